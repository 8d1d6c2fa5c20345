// The options dialog: what it shows of the stored settings, what OK writes
// back (intervals, units, country and language), and that Cancel leaves the
// settings alone. A picture of the dialog goes to the artefacts.

#include "app/AppTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "project/OptionsDlg.h"

namespace
{
// Binary mode writes the "\n" bytes unchanged on every platform, and an existing file is emptied
// first. A failed ASSERT leaves only this helper, before the null file is written to; the calling
// test runs on.
void WriteText(const CHmString& path, const char* text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
}

// A click goes through the button's own signal, so the dialog's OK handling has run by the time
// this returns and the stored options can be read on the next line.
void PressOk(CHmOptionsDlg& dialog)
{
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
}
} // namespace

class OptionsDlg : public AppCoreTest
{
protected:
    // Q_INIT_RESOURCE declares a global function, so it must not be used inside a namespace; the
    // fixture therefore stands outside the unnamed one above. The Language folder is made here
    // because fopen creates no folders.
    OptionsDlg()
    {
        Q_INIT_RESOURCE(vellomar);
        m_sData = m_Host.RootPath() + "progdata/";
        QDir().mkpath(m_sData + "Language");
        m_pCore->m_sDataFolder = m_sData;
    }

    // Two languages with their default countries, and three countries.
    void WriteLanguageFolder()
    {
        // Only keys under [Countries] count as countries: XX sits in [Other], and the country test
        // expects three entries, not four.
        WriteText(m_sData + "Language/countries.ini",
                  "[Countries]\nUS=United States\nDE=Germany\nFR=France\n[Other]\nXX=Never shown\n");
        WriteText(m_sData + "Language/vmx_en.txt",
                  "[Main]\nEncoding=utf-8\nLanguage=English\nLanguageID=1033;en\nDefCountry=US\n"
                  "[OptionsDlg]\nItem1=Options\n");
        // LanguageID carries the number before the semicolon, so choosing this file makes the
        // selected ID 1031. Item20 of the main menu is the only source here for the word "Sprache"
        // that a later test looks for.
        WriteText(m_sData + "Language/vmx_de.txt",
                  "[Main]\nEncoding=utf-8\nLanguage=Deutsch\nLanguageID=1031;de\nDefCountry=DE\n"
                  "[OptionsDlg]\nItem1=Optionen\n[MainMenu]\nItem20=Sprache...\n");
        // Init comes last so that both language files are already in the folder when it is handed
        // over.
        HM_GetLoc()->Init(m_sData + "Language");
    }

    CHmString m_sData;
};

TEST_F(OptionsDlg, ANegativeAutosaveIntervalShowsAnUncheckedBoxWithItsMagnitudeAndCheckingStoresIt)
{
    // One number holds two facts: its sign says whether autosave is on, its magnitude is the
    // interval. -5 is therefore "off, 5", and ticking the box turns it into 5 without retyping.
    HM_GetOptions()->nAutoSaveInterval = -5;
    CHmOptionsDlg dialog(nullptr);
    EXPECT_FALSE(dialog.ChkAutoSave->isChecked());
    EXPECT_FALSE(dialog.EdAutoSave->isEnabled());
    EXPECT_EQ(dialog.EdAutoSave->text(), QString("5"));
    dialog.ChkAutoSave->click();
    EXPECT_TRUE(dialog.EdAutoSave->isEnabled());
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(HM_GetOptions()->nAutoSaveInterval, 5);
}

TEST_F(OptionsDlg, IntervalFieldsAreTruncatedAndTheBoxCarriesTheSign)
{
    struct
    {
        const char* text;
        bool checked;
        // "2.9" loses its fraction and gives 2. A ticked "0" is raised to 1, because zero has no
        // sign to say "on"; unticked it stays 0. An unticked "7" is stored as -7. "abc" is no
        // number, so the earlier 14 survives.
        int stored;
    } cases[] = {{"2.9", true, 2}, {"0", true, 1}, {"0", false, 0}, {"7", false, -7}, {"abc", true, 14}};
    for (const auto& c : cases)
    {
        // Set afresh in each round: the "abc" row expects the old value back, and without this it
        // would start from the -7 of the row before.
        HM_GetOptions()->nAutoCheckVersionInterval = 14;
        CHmOptionsDlg dialog(nullptr);
        dialog.ChkCheckVersion->setChecked(c.checked);
        dialog.EdCheckVersion->setText(c.text);
        PressOk(dialog);
        EXPECT_EQ(HM_GetOptions()->nAutoCheckVersionInterval, c.stored) << c.text << " " << c.checked;
    }
}

TEST_F(OptionsDlg, AnUnknownDefaultUnitShowsCentimetreAndOkWritesCm)
{
    HM_GetOptions()->sDefaultUnit = "parsec";
    CHmOptionsDlg dialog(nullptr);
    // An unknown name falls back to entry 1 of the 8 units. OK then writes that entry, so "parsec"
    // is replaced by "cm" even though the user touched nothing.
    EXPECT_EQ(dialog.CbDefUnit->currentIndex(), 1);
    EXPECT_EQ(dialog.CbDefUnit->count(), 8);
    PressOk(dialog);
    EXPECT_EQ(HM_GetOptions()->sDefaultUnit, CHmString("cm"));
}

TEST_F(OptionsDlg, CancelLeavesTheSettingsAsTheyWere)
{
    HM_GetOptions()->nAutoSaveInterval = 3;
    CHmOptionsDlg dialog(nullptr);
    dialog.EdAutoSave->setText("40");
    dialog.ChkAutoOpenLast->setChecked(!HM_GetOptions()->bAutoOpenLastProject);
    const bool open = HM_GetOptions()->bAutoOpenLastProject;
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(HM_GetOptions()->nAutoSaveInterval, 3);
    EXPECT_EQ(HM_GetOptions()->bAutoOpenLastProject, open);
}

TEST_F(OptionsDlg, OnTheDesktopItOpensOnTheLanguagePageWithTheViewPageHidden)
{
    CHmOptionsDlg dialog(nullptr);
    ASSERT_EQ(dialog.listCat->count(), 5);
    // The view page is hidden but keeps its row, so the page numbers are the same on the desktop
    // and on touch devices: language is row 1 on both.
    EXPECT_TRUE(dialog.listCat->item(0)->isHidden());
    EXPECT_EQ(dialog.listCat->currentRow(), 1);
    EXPECT_EQ(dialog.listCat->item(1)->text(), QString("Language"));
    EXPECT_EQ(dialog.LbCaptionFont->text(), QString("Caption font: Tahoma 8pt"));
    EXPECT_EQ(dialog.LbCaptionPrintFont->text(), QString("Print: Tahoma 10pt"));
    // Counted just before OK and compared as a difference, since drawing done earlier must not
    // pass for the redraw that OK causes.
    const int draws = m_Host.CallCount("DrawRoom");
    PressOk(dialog);
    EXPECT_GT(m_Host.CallCount("DrawRoom"), draws);
}

TEST_F(OptionsDlg, TheStoredCountryWinsOverTheLanguagesDefaultAndAnUnlistedOneIsKept)
{
    WriteLanguageFolder();
    {
        // No country is stored yet, so the choice comes from DefCountry of the current language:
        // English gives US, shown as United States.
        CHmOptionsDlg dialog(nullptr);
        ASSERT_EQ(dialog.CbCountry->count(), 3);
        EXPECT_EQ(dialog.LsLang->currentItem()->text(), QString("English"));
        EXPECT_EQ(dialog.CbCountry->currentText(), QString("United States"));
    }
    HM_GetOptions()->sCountry = "FR";
    {
        CHmOptionsDlg dialog(nullptr);
        EXPECT_EQ(dialog.CbCountry->currentText(), QString("France"));
        dialog.listCat->setCurrentRow(1);
        // QPixmap's save makes no folders, so the artefact folder has to exist before the first
        // picture.
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/options_dlg_language.png"));
        dialog.listCat->setCurrentRow(3);
        EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/options_dlg_defaults.png"));
    }
    HM_GetOptions()->sCountry = "ZZ";
    CHmOptionsDlg dialog(nullptr);
    // With ZZ stored nothing is selected. OK must not take that as an empty choice, or opening and
    // confirming the dialog would wipe a country the list lacks.
    EXPECT_EQ(dialog.CbCountry->currentIndex(), -1);
    PressOk(dialog);
    EXPECT_EQ(HM_GetOptions()->sCountry, CHmString("ZZ"));
}

TEST_F(OptionsDlg, ChoosingAnotherLanguageLoadsItAndRelocalisesTheWindow)
{
    WriteLanguageFolder();
    int relocalised = 0;
    SHmOptionsServices services;
    // The callback holds a reference to the counter, which is declared before the dialog and so
    // outlives it.
    services.localizeApp = [&relocalised]() { ++relocalised; };
    CHmOptionsDlg dialog(nullptr, services);
    const QList<QListWidgetItem*> german = dialog.LsLang->findItems("Deutsch", Qt::MatchExactly);
    ASSERT_EQ(german.size(), 1);
    dialog.LsLang->setCurrentItem(german.front());
    PressOk(dialog);
    // Selecting the language and pressing OK together lead to exactly one relocalisation.
    EXPECT_EQ(relocalised, 1);
    EXPECT_EQ(HM_GetLoc()->GetSelectedLanguageID(), 1031);
    CHmOptionsDlg again(nullptr);
    EXPECT_EQ(again.windowTitle(), QString("Optionen"));
    // The English word stays in front so that the page can be found in any language; the German
    // half is "Sprache..." without its dots. The label below reuses the same entry with a colon.
    EXPECT_EQ(again.listCat->item(1)->text(), QString("Language / Sprache"));
    EXPECT_EQ(again.LbLang->text(), QString("Sprache:"));
}

TEST_F(OptionsDlg, OnATouchDeviceAViewBoxActsAtOnceAndCancelDoesNotUndoIt)
{
    // Set before the dialog is built, because the constructor already chooses the starting page:
    // row 0 here, row 1 on the desktop.
    m_Host.SetTouchOnlyDevice(true);
    HM_GetOptions()->bShowGrid = true;
    std::vector<std::pair<int, bool>> checked;
    SHmOptionsServices services;
    services.checkAction = [&checked](int code, bool on) { checked.emplace_back(code, on); };
    CHmOptionsDlg dialog(nullptr, services);
    EXPECT_EQ(dialog.listCat->currentRow(), 0);
    EXPECT_FALSE(dialog.listCat->item(0)->isHidden());
    const int draws = m_Host.CallCount("DrawRoom");
    dialog.ChkShowGrid->click();
    EXPECT_FALSE(HM_GetOptions()->bShowGrid);
    EXPECT_GT(m_Host.CallCount("DrawRoom"), draws);
    // One click reports five actions, not just the changed one; the grid's is the third, code 111
    // with its new state off.
    ASSERT_EQ(checked.size(), 5u);
    EXPECT_EQ(checked[2], std::make_pair(111, false));
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(HM_GetOptions()->bShowGrid);
}
