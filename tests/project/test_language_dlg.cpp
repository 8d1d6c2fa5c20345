// The language and country dialog: OK needs a country, the stored country
// wins over the language's own, codes compare exactly, and OK selects the
// language and relocalises the window.

#include "app/AppTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "project/LanguageDlg.h"

// Drives CHmLanguageDlg over two language files and three countries written to a temporary data
// folder, so the expected texts depend on the fixture alone. The constructor writes the files
// first and then points HM_GetLoc() at them. The dialog takes its state from the shared
// HM_GetOptions() and HM_GetLoc(), so a test sets the options before it builds a dialog, clicks a
// button and then reads both back.
class LanguageDlg : public AppCoreTest
{
protected:
    LanguageDlg()
    {
        const CHmString data = m_Host.RootPath() + "progdata/";
        QDir().mkpath(data + "Language");
        m_pCore->m_sDataFolder = data;
        Write(data + "Language/countries.ini", "[Countries]\nUS=United States\nDE=Germany\nFR=France\n");
        Write(data + "Language/vmx_en.txt", "[Main]\nEncoding=utf-8\nLanguage=English\nLanguageID=1033;en\n"
                                            "DefCountry=US\n[Messages]\nItem1=OK\n");
        Write(data + "Language/vmx_de.txt", "[Main]\nEncoding=utf-8\nLanguage=Deutsch\nLanguageID=1031;de\n"
                                            "DefCountry=DE\n[LanguagesDlg]\nItem1=Sprache wählen\n");
        HM_GetLoc()->Init(data + "Language");
    }
    // ASSERT_ macros leave the enclosing function with a plain return, which a constructor does
    // not allow, so writing stands in a void function of its own. Binary mode keeps the line ends
    // as the text gives them.
    static void Write(const CHmString& path, const char* text)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
    }
};

TEST_F(LanguageDlg, OkWithoutACountryShowsTheErrorAndKeepsTheDialogOpen)
{
    HM_GetOptions()->sCountry = "us"; // codes compare exactly: no entry matches
    CHmLanguageDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("Select Language"));
    EXPECT_EQ(dialog.CbCountry->currentIndex(), -1);
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("Please select your country."));
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Error"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(HM_GetOptions()->sCountry, CHmString("us"));
}

// With no country stored, English brings its DefCountry=US. FR is the default of neither language,
// so France can only come from the option.
TEST_F(LanguageDlg, TheStoredCountryWinsOverTheDefaultCountryOfTheLanguage)
{
    CHmLanguageDlg first(nullptr);
    EXPECT_EQ(first.LsLang->currentItem()->text(), QString("English"));
    EXPECT_EQ(first.CbCountry->currentText(), QString("United States"));
    HM_GetOptions()->sCountry = "FR";
    CHmLanguageDlg dialog(nullptr);
    EXPECT_EQ(dialog.CbCountry->currentText(), QString("France"));
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/language_dlg.png"));
}

TEST_F(LanguageDlg, OkStoresTheCountrySelectsTheLanguageAndRelocalises)
{
    int relocalised = 0;
    SHmLanguageServices services;
    services.localizeApp = [&relocalised]() { ++relocalised; };
    CHmLanguageDlg dialog(nullptr, services);
    // value(0) gives null rather than failing when no item matches, and the ID check below would
    // then show it.
    dialog.LsLang->setCurrentItem(dialog.LsLang->findItems("Deutsch", Qt::MatchExactly).value(0));
    dialog.CbCountry->setCurrentIndex(1);
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(HM_GetOptions()->sCountry, CHmString("DE"));
    EXPECT_EQ(HM_GetLoc()->GetSelectedLanguageID(), 1031);
    EXPECT_EQ(relocalised, 1);
    CHmLanguageDlg again(nullptr);
    // The German half is Item1 of [LanguagesDlg] in vmx_de.txt, so a new dialog proves the switch
    // took effect.
    EXPECT_EQ(again.windowTitle(), QString::fromUtf8("Sprache wählen / Select the Language"));
}

// The option must be empty when the test starts, as the last check compares with empty and not
// with a remembered value.
TEST_F(LanguageDlg, CancelChangesNothing)
{
    CHmLanguageDlg dialog(nullptr);
    dialog.CbCountry->setCurrentIndex(2);
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(HM_GetOptions()->sCountry.IsEmpty());
}
