// Localised texts put onto widgets: a found text replaces the form's English
// one, a missing item leaves the widget alone, and button boxes always get
// their (possibly English) captions.
#include <gtest/gtest.h>

#include "foundation/ALocalize.h"
#include "support/TestHost.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Puts one sample language file into a temporary folder, loads it into the shared localizer and
// checks the texts that reach real Qt widgets. Each test starts from a reset localizer with no
// language chosen, so a test that wants translations selects one itself.
CHmSingletonResetRegistrar s_resetLoc("HM_GetLoc", [] { HM_ResetLoc(); });

class LocalizeWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HM_ResetLoc();
        m_sFolder = m_Host.DataFolder() + "Language";
        // The folder has to exist before the copy, because QFile::copy does not create missing
        // directories.
        QDir().mkpath(QString(m_sFolder));
        QFile::copy(VELLOMAR_TEST_DATA "/lang-sample/vmx_de.txt", QString(m_sFolder) + "/vmx_de.txt");
        m_pLoc = HM_GetLoc();
        ASSERT_TRUE(m_pLoc->Init(m_sFolder));
    }
    // The reset keeps a language chosen in one test from reaching the next.
    void TearDown() override { HM_ResetLoc(); }

    CHmTestHost m_Host;
    CHmString m_sFolder;
    CHmLocalize* m_pLoc = nullptr;
};

TEST_F(LocalizeWidgetsTest, FoundTextsReplaceTheFormsAndMissingOnesKeepThem)
{
    ASSERT_TRUE(m_pLoc->SelectLanguageID(1031));
    const int units = m_pLoc->GetDlgIndex("Units");
    ASSERT_GE(units, 0);

    QLabel label("inches");
    QPushButton button("metres");
    QAction action("mm");
    QGroupBox group("ft");
    m_pLoc->LocalizeDlgItem(units, 3, &label);
    m_pLoc->LocalizeDlgItem(units, 7, &button);
    m_pLoc->LocalizeDlgItem(units, 1, &action); // not in the file
    m_pLoc->LocalizeDlgItem(units, 7, &group);
    // The hint goes to the tooltip only, so this button ends with item 7 as its text and item 3 as
    // its tooltip.
    m_pLoc->LocalizeHint(units, 3, &button);
    // The cast picks the button overload; the call passes by returning without touching a widget.
    m_pLoc->LocalizeHint(units, 2, static_cast<QAbstractButton*>(nullptr));

    EXPECT_EQ(label.text(), "Zoll");
    EXPECT_EQ(button.text(), "Meter");
    EXPECT_EQ(action.text(), "mm");
    EXPECT_EQ(group.title(), "Meter");
    EXPECT_EQ(button.toolTip(), "Zoll");
}

TEST_F(LocalizeWidgetsTest, ButtonBoxesAlwaysGetCaptions)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    // Marker texts show that the captions checked below were written by LocalizeButtonBox.
    box.button(QDialogButtonBox::Ok)->setText("x");
    box.button(QDialogButtonBox::Yes)->setText("y");

    // No language chosen: the English captions.
    m_pLoc->LocalizeButtonBox(&box);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "Yes");

    ASSERT_TRUE(m_pLoc->SelectLanguageID(1031));
    m_pLoc->LocalizeButtonBox(&box);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    // With a language chosen, the fallback works per button: Cancel is translated while Yes stays
    // English.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "Yes");
}

} // namespace
