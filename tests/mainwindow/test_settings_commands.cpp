// The window's settings commands: the options command opens the options
// dialog, and an accepted change of a default colour reaches the built-in
// library objects that still held the old one.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "app/AppCore.h"
#include "foundation/Options.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "project/OptionsDlg.h"
#include "widgets/ColorPickerLabel.h"

// Both tests drive command 70 through the main toolbar entry point and act on the options dialog
// from a handler registered beforehand. The handler must be armed before the command runs, since
// the checks after the command read what it did while the dialog was open. The first test accepts
// a new line colour and follows it into the options and the library; the second only inspects the
// category list and rejects.
TEST(SettingsCommands, TheOptionsCommandOpensTheOptionsDialogAndCarriesANewLineColourToTheLibrary)
{
    CHmWindowUnderTest window;
    EXPECT_FALSE(HM_IsPendingCommand(70));
    CHmUserLibrary& library = window.Core()->m_UserLibrary;
    CHmPart builtIn;
    // The part takes the current default before the dialog opens, because only objects still
    // holding the old colour are expected to change.
    builtIn.m_clLineColor = static_cast<uint32_t>(HM_GetOptions()->nDefLineColor);
    library.m_Parts.insert(library.m_Parts.begin(), builtIn);
    // The part was inserted at the front, so the first user index moves up by one to count it
    // among the built-in objects and keep user parts on the user side.
    ++library.m_nFirstUserIndex;

    CHmModalAnswers answers;
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<CHmOptionsDlg*>(modal);
        if (!dialog)
            return false;
        CHmColorDialogParams result;
        result.m_nColor = 0x0000FF;
        // The sender tells the dialog which colour is being set, here the line colour.
        result.m_pSender = dialog->ImgLine;
        dialog->ColorDialogFinalize(&result);
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(70), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Options"));
    EXPECT_EQ(HM_GetOptions()->nDefLineColor, 0x0000FF);
    EXPECT_EQ(library.m_Parts.front().m_clLineColor, 0x0000FFu);
}

TEST(SettingsCommands, EachOfTheOptionsDialogsFiveCategoriesShowsItsPicture)
{
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    int categories = 0;
    QStringList withoutPicture;
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHmOptionsDlg*>(modal);
        if (!dialog)
            return false;
        categories = dialog->listCat->count();
        // Names are collected rather than checked here, so a failure lists every category lacking
        // a picture.
        for (int row = 0; row < categories; ++row)
            if (dialog->listCat->item(row)->icon().pixmap(16, 16).isNull())
                withoutPicture << dialog->listCat->item(row)->text();
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/options-categories.png");
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(70), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(categories, 5);
    EXPECT_TRUE(withoutPicture.isEmpty()) << withoutPicture.join(", ").toStdString();
}
