// The language files the program ships: each one has every item the
// command captions and menu titles ask for, and switching the window to
// German relabels its menus and toolbars at once, switching back restores
// English. A picture of the German window goes to the artefacts.

#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>

#include <string>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{
CHmString LanguageFolder()
{
    return CHmString(QString(VELLOMAR_TEST_DATA) + "/../../resources/Language");
}

QStringList MenuTitles(CHmMainWindow* window)
{
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    return titles;
}
} // namespace

TEST(ShippedLanguages, EveryFileHasEveryCommandCaptionAndMenuTitle)
{
    CHmTestHost host;
    std::vector<CHmAppCore::SHmCaptionKey> keys = CHmAppCore::GetCommandCaptionKeys();
    for (int item : {1, 9, 17, 19, 24, 26, 42, 48, 82, 89})
        keys.push_back({"MainMenu", item, ""});
    for (int item : {1, 2, 4, 5})
        keys.push_back({"LanguagesDlg", item, ""});
    ASSERT_GT(keys.size(), 100u);
    for (const char* file : {"vmx_en.txt", "vmx_de.txt", "vmx_fr.txt"})
    {
        HM_ResetLoc();
        CHmLocalize* loc = HM_GetLoc();
        ASSERT_TRUE(loc->InitWithLanguageFile(LanguageFolder() + "/" + file)) << file;
        for (const CHmAppCore::SHmCaptionKey& key : keys)
        {
            // Messages 103 is the side command's caption and, with another
            // English text, the side dialog's title: the files leave it out
            // so that each keeps its own English.
            if (std::string(key.section) == "Messages" && key.item == 103)
                continue;
            CHmString text;
            EXPECT_TRUE(loc->LocalizeDlgStringEx(loc->GetDlgIndex(key.section), key.item, text))
                << file << " " << key.section << " " << key.item;
        }
    }
    HM_ResetLoc();
}

TEST(ShippedLanguages, SwitchingToGermanRelabelsMenusAndToolbarsAndBackRestoresEnglish)
{
    CHmWindowUnderTest window;
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_GE(loc->FindLanguageByID(1031), 0) << "the shipped German file is found";
    ASSERT_TRUE(loc->SelectLanguageID(1033));
    window->LocalizeApp();
    CHmMainToolbar* toolbar = window->GetMainToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->FindAddAction(111, -1)->text(), QString("Show Grid"));
    EXPECT_TRUE(MenuTitles(window.Window()).contains("Edit"));

    ASSERT_TRUE(loc->SelectLanguageID(1031));
    window->LocalizeApp();
    EXPECT_EQ(toolbar->FindAddAction(111, -1)->text(), QString("Raster anzeigen"));
    EXPECT_TRUE(toolbar->FindAddAction(5, -1)->text().startsWith("Speichern"));
    EXPECT_TRUE(MenuTitles(window.Window()).contains("Bearbeiten")) << MenuTitles(window.Window()).join("|").toStdString();
    window->resize(1100, 700);
    window->show();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(window->grab().save(QString(VELLOMAR_ARTEFACTS) + "/main_window_german.png"));

    ASSERT_TRUE(loc->SelectLanguageID(1033));
    window->LocalizeApp();
    EXPECT_EQ(toolbar->FindAddAction(111, -1)->text(), QString("Show Grid"));
    EXPECT_TRUE(MenuTitles(window.Window()).contains("Edit"));
}
