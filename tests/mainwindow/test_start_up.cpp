// What the window opens at start decides what the user sees first and
// whether a file given to the program is honoured. These cases check the
// command line (first file only, every switch) and that a first run opens
// the sample flat, with its entry in the Samples menu.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>

#include <algorithm>

#include "document/Floor.h"
#include "foundation/Utils.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "foundation/MyIniFile.h"
#include "support/WaitFor.h"

#include <QIcon>
#include <QImage>
#include <QScreen>

// These tests build the main window under different stored settings and arguments, then check what
// it opened, asked or saved. Some results are ready once the constructor returns, such as the
// opened project and the dock widths; others come from a late start that runs after the first
// show, so those tests show the window and wait. Most use the ready-made window fixture, which
// begins as a first run. The two that need a stored language write the settings file first,
// construct the window themselves and delete the global core afterwards.
TEST(StartUp, TheCommandLineTakesTheFirstFileAndEverySwitch)
{
    const CHmString first = HmTestDataPath("project-two-rooms.vep");
    {
        // The file stands between switches on purpose: the -bd before it must not be taken for a
        // file, the second name must be ignored, and the switches after it must still be read.
        CHmWindowUnderTest window({"vellomar", "-bd", QString(first), "other.vep", "-bd", "-newinstance"});
        EXPECT_EQ(window->GetCommandLineFile(), first);
        EXPECT_TRUE(window->GetProgramDataFolder().EndsWith("../../../../../../../../"));
        EXPECT_TRUE(CHmUtils::AnotherInstanceRunning());
        EXPECT_EQ(window.Core()->m_sProjectPath, first);
    }
    // This flag is static and outlives the window, so it is cleared for the tests that follow in
    // the same process.
    CHmUtils::SetRunFromAnotherInstance(false);
}

TEST(StartUp, AFirstRunWithoutAFileOpensTheSampleFlat)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(window->m_bFirstRun);
    // A sample opens without a file name of its own, so Save asks for one.
    EXPECT_TRUE(window.Core()->m_sProjectPath.IsEmpty());
    EXPECT_GT(window.Project()->GetFloor()->m_nPartCount, 5);
    EXPECT_TRUE(window.Core()->GetRecentFile(0).EndsWith("Sample.vep"));
    EXPECT_EQ(window->GetMainToolbar()->FindAction(8)->text(), "&1  Samples/Sample.vep");
    ASSERT_NE(window->m_pSamplesMenu, nullptr);
    QStringList samples;
    for (QAction* action : window->m_pSamplesMenu->actions())
        samples << action->text();
    EXPECT_TRUE(samples.contains("Sample"));
}

TEST(StartUp, AFirstRunPicksTheLanguageClosestToTheSystems)
{
    // With this list "pt-BR" must give 1046 although "pt" comes first, so an exact match beats a
    // bare language. In the next list only "pt" is left and 2070 is taken. In the last, the empty
    // code must not count as a match, and the result is 1033, which is not in the list at all.
    const std::vector<std::pair<int, CHmString>> both = {{2070, "pt"}, {1046, "pt-BR"}, {1031, "de"}};
    const std::vector<std::pair<int, CHmString>> generic = {{1031, "de"}, {2070, "pt"}};
    const std::vector<std::pair<int, CHmString>> other = {{1031, "de"}, {1036, ""}};
    EXPECT_EQ(CHmMainWindow::ChooseFirstRunLanguage("pt-BR", both), 1046);
    EXPECT_EQ(CHmMainWindow::ChooseFirstRunLanguage("pt-BR", generic), 2070);
    EXPECT_EQ(CHmMainWindow::ChooseFirstRunLanguage("pt-BR", other), 1033);
    EXPECT_EQ(CHmMainWindow::ChooseFirstRunLanguage("de-AT", both), 1031);
}

TEST(StartUp, AFirstRunOpensOnMostOfTheScreenCentredWithTheWholeSampleInView)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(window->m_bFirstRun);
    window->show();
    // The late start after the first show fits the plan.
    const double zoomBefore = window.Core()->m_dZoom;
    // A change of zoom is the sign that the fit has happened. The result of the wait is not
    // checked here; the size checks below decide.
    HmWaitFor([&]() { return window.Core()->m_dZoom != zoomBefore; }, 3000);
    HmWait(50);
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The tolerance is a share of the screen: on an area 1000 pixels wide, a frame of 750 to 850
    // passes.
    EXPECT_NEAR(frame.width(), area.width() * 0.8, area.width() * 0.05);
    EXPECT_NEAR(frame.height(), area.height() * 0.8, area.height() * 0.05);
    EXPECT_NEAR(frame.center().x(), area.center().x(), 4);
    EXPECT_NEAR(frame.center().y(), area.center().y(), 4);
    // Best fit: the whole plan in the view, and not much room left over.
    const QSize view = window->GetScrollArea()->viewport()->size();
    // Plan size times zoom gives view pixels; the extra pixel allowed below absorbs rounding.
    const double planW = window.Project()->GetTotalWidth() * window.Core()->m_dZoom;
    const double planH = window.Project()->GetTotalHeight() * window.Core()->m_dZoom;
    EXPECT_LE(planW, view.width() + 1);
    EXPECT_LE(planH, view.height() + 1);
    // Only the tighter direction has to be nearly full. A plan drawn 900 by 500 in a 1000 by 800
    // view gives 0.9 and 0.625, and the larger value passes.
    EXPECT_GT(std::max(planW / view.width(), planH / view.height()), 0.8);
}

namespace {
// Settings of a user who has chosen this language before: not a first run.
bool StoreLanguage(int language)
{
    CHmIniWriter config(CHmOptions::GetSettingsFilePath());
    if (!config.IsOpened())
        return false;
    config.StartSection("Options");
    config.WriteInteger("Language", language);
    // The result of closing is passed on, so a failed write stops the test at its setup.
    return config.Close();
}
} // namespace

TEST(StartUp, AStoredLanguageWhoseFileIsMissingIsSavedBackUnchanged)
{
    HM_ResetOptions();
    {
        CHmTestHost host;
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        // The language must be in the file before the window is constructed, because the window
        // decides there whether this is a first run.
        ASSERT_TRUE(StoreLanguage(1040));
        {
            // The window receives a pointer to this list, so the list is declared first and
            // outlives it.
            const QStringList arguments{"vellomar"};
            CHmMainWindow window(nullptr, &arguments);
            EXPECT_FALSE(window.m_bFirstRun);
            // Whatever the window falls back to, it is not the missing one.
            EXPECT_NE(HM_GetLoc()->GetSelectedLanguageID(), 1040);
        }
        // The inner scope has ended, so the window is destroyed before the core it used. The
        // pointer is then cleared so that nothing later finds the deleted core.
        delete g_pAppCore;
        g_pAppCore = nullptr;
        // The options go back to defaults before loading, so the 1040 checked next comes from the
        // file and not from memory.
        HM_ResetOptions();
        HM_GetOptions()->LoadFromRegistry();
        EXPECT_EQ(HM_GetOptions()->nLanguage, 1040);
        HM_ResetOptions();
    }
}

TEST(StartUp, AFirstRunOffersTheLanguageDialogOnceTheWindowIsUp)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(window->m_bFirstRun);
    window.KeepStartQuestions();
    CHmModalAnswers answers;
    // Starts as true so that a handler that never ran cannot pass the final check.
    bool askedForCountry = true;
    answers.Custom([&askedForCountry](QWidget* modal) {
        auto* dialog = qobject_cast<CHmLanguageDlg*>(modal);
        if (!dialog)
            return false;
        askedForCountry = dialog->m_bAskForCountry;
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->show();
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 5000));
    // Nothing pending means the language dialog really appeared and used up its answer.
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_FALSE(askedForCountry);
}

TEST(StartUp, ALaterStartWithoutACountryAsksForItAndKeepsTheChoice)
{
    HM_ResetOptions();
    {
        CHmTestHost host;
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        ASSERT_TRUE(StoreLanguage(1033));
        CHmMainWindow::SetDataFolder(CHmString(VELLOMAR_RESOURCES) + "/");
        {
            const QStringList arguments{"vellomar"};
            CHmMainWindow window(nullptr, &arguments);
            ASSERT_FALSE(window.m_bFirstRun);
            CHmModalAnswers answers;
            // Answers are queued in the order the questions come: the message first, then the
            // dialog with the country list.
            answers.Button(HM_MSG_OK); // "Please select your country."
            answers.Custom([](QWidget* modal) {
                auto* dialog = qobject_cast<CHmLanguageDlg*>(modal);
                if (!dialog || !dialog->m_bAskForCountry)
                    return false;
                const auto& codes = dialog->CountryCodes();
                const auto de = std::find(codes.begin(), codes.end(), CHmString("DE"));
                if (de == codes.end())
                    return false;
                // The position in the code list is used as the combo box row, so both must be in
                // the same order. If DE were the third code, the distance would be 2 and the third
                // row would be chosen.
                dialog->CbCountry->setCurrentIndex(int(de - codes.begin()));
                dialog->accept();
                return true;
            });
            answers.Arm();
            window.show();
            ASSERT_TRUE(HmWaitFor([&] { return window.IsLateStartDone(); }, 8000));
            EXPECT_EQ(answers.Pending(), 0u);
            ASSERT_GE(answers.Seen().size(), 1u);
            EXPECT_EQ(answers.Seen()[0].text, QString("Please select your country."));
            EXPECT_EQ(HM_GetOptions()->sCountry, CHmString("DE"));
        }
        delete g_pAppCore;
        g_pAppCore = nullptr;
        HM_ResetOptions();
    }
}

TEST(StartUp, DockWidthsNeverStoredTakeThePanelsOwnWidths)
{
    // A fresh set of settings holds 0 for both.
    CHmWindowUnderTest window;
    // Values above 0 show that the window replaced the unset widths while it was being
    // constructed.
    EXPECT_GT(HM_GetOptions()->nLeftDockWidth, 0);
    EXPECT_GT(HM_GetOptions()->nRightDockWidth, 0);
}

TEST(StartUp, TheWindowCarriesTheProgramsOwnIconAtEveryDrawnSize)
{
    CHmWindowUnderTest window;
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    {
        // The size must be listed by the icon itself, since a pixmap request alone could be met by
        // scaling another size.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(pixels, pixels))) << pixels;
        // The picture drawn for that size, not the toolkit's generic one.
        const QImage drawn(QString(":/icons/app/%1/%2.png").arg(pixels).arg(CHmMainWindow::kDesktopId));
        ASSERT_FALSE(drawn.isNull()) << pixels;
        // Both images are converted to one format because images of different formats do not
        // compare equal. The ratio of 1.0 keeps the pixmap at the stated pixel size on scaled
        // screens.
        EXPECT_EQ(icon.pixmap(QSize(pixels, pixels), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << pixels;
    }
}
