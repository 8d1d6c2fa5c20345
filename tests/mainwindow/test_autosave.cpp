// Autosave exists so that a crash loses at most a few minutes of work. These
// cases check that a copy only ever replaces the previous one completely,
// that a copy which could not be put in place is reported as failed, that a
// copy left half-way through its move is still offered at the next start,
// and that the copy never changes how the project itself looks (modified
// flag, file name).

#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTest>

#include "foundation/Utils.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{
QByteArray ReadAll(const CHmString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OpenTwoRoomsModified(CHmWindowUnderTest& window)
{
    ASSERT_TRUE(window->OpenFile(HmTestDataPath("project-two-rooms.vep"), false));
    window.Project()->m_bModified = true;
}
} // namespace

TEST(Autosave, ACopyReplacesTheAutosaveFileAndLeavesTheProjectAsItWas)
{
    CHmWindowUnderTest window;
    OpenTwoRoomsModified(window);
    const CHmString file = CHmUtils::GetAutoSaveFile();
    ASSERT_FALSE(file.IsEmpty());
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older copy");
    }
    const CHmString path = window.Core()->m_sProjectPath;
    window->SaveProjectToAutoSaveFile();

    EXPECT_TRUE(ReadAll(file).size() > 100);
    EXPECT_FALSE(QFile::exists(file + ".new"));
    EXPECT_TRUE(window.Project()->IsModified());
    EXPECT_EQ(window.Core()->m_sProjectPath, path);
}

TEST(Autosave, ACopyThatCannotTakeItsPlaceIsReportedAsFailed)
{
    CHmWindowUnderTest window;
    OpenTwoRoomsModified(window);
    const CHmString file = CHmUtils::GetAutoSaveFile();
    // A folder of that name with something in it: the move onto it fails.
    ASSERT_TRUE(QDir().mkpath(QString(file) + "/blocker"));

    CHmModalAnswers answers;
    answers.Button(HM_MSG_OK);
    answers.Arm();
    window->SaveProjectToAutoSaveFile();
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].text.startsWith("Automatic project saving failed."));
    EXPECT_FALSE(QFile::exists(file + ".new"));
    EXPECT_TRUE(window.Project()->IsModified());
    QDir(QString(file)).removeRecursively();
}

TEST(Autosave, TheTimerCopiesOnlyChangedProjectsOnceTheIntervalHasPassed)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(window->OpenFile(HmTestDataPath("project-two-rooms.vep"), false));
    const CHmString file = CHmUtils::GetAutoSaveFile();
    struct Case
    {
        int interval;
        bool modified;
        unsigned elapsed;
        bool copied;
    };
    const Case cases[] = {
        {2, true, 119000, false}, {2, true, 120000, true}, {2, false, 600000, false},
        {-1, true, 600000, false}, {0, true, 0, true},
    };
    for (const Case& c : cases)
    {
        QFile::remove(file);
        HM_GetOptions()->nAutoSaveInterval = c.interval;
        window.Project()->m_bModified = c.modified;
        window->m_nLastSaveTick = g_pAppHelper->GetTickCount() - c.elapsed;
        window->OnAutoSaveTimer();
        EXPECT_EQ(QFile::exists(file), c.copied) << c.interval << " " << c.elapsed;
    }
}

TEST(Autosave, ACopyLeftBeforeItsMoveIsOfferedAndRestoredWithoutAName)
{
    CHmWindowUnderTest window;
    // The state a crash between writing the copy and moving it leaves on the
    // very first copy: only the complete ".new" file.
    const CHmString file = CHmUtils::GetAutoSaveFile();
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(HmTestDataPath("project-two-rooms.vep"), QString(file) + ".new"));
    g_sAutoSaveFile.Clear();

    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES);
    answers.Arm();
    EXPECT_TRUE(window->CheckForAutoSave(false));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].text, "An automatically saved project was found. Do you want to load it?");
    EXPECT_TRUE(window.Core()->m_sProjectPath.IsEmpty());
    EXPECT_TRUE(window.Project()->IsModified());
    EXPECT_GT(window.Project()->GetFloor()->m_nPartCount + static_cast<int>(window.Project()->GetFloorCount()), 1);
}

TEST(Autosave, DecliningTheRecoveryKeepsTheCopy)
{
    CHmWindowUnderTest window;
    const CHmString file = CHmUtils::GetAutoSaveFile();
    ASSERT_TRUE(QFile::copy(HmTestDataPath("project-two-rooms.vep"), QString(file)));
    g_sAutoSaveFile.Clear();
    CHmModalAnswers answers;
    answers.Button(HM_MSG_NO);
    answers.Arm();
    EXPECT_FALSE(window->CheckForAutoSave(false));
    EXPECT_TRUE(QFile::exists(file));
}

namespace
{
// What the status bar's left side shows each time it is painted.
class CHmPaintedStatus : public QObject
{
public:
    explicit CHmPaintedStatus(CHmMainStatusBar* bar) : m_pBar(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pBar && event->type() == QEvent::Paint)
            m_Shown << QString(m_pBar->LeftText());
        return false;
    }
    CHmMainStatusBar* m_pBar;
    QStringList m_Shown;
};
} // namespace

TEST(Autosave, TheStatusBarSaysARecoveryCopyWasWrittenNotThatTheUntitledProjectWasSaved)
{
    CHmWindowUnderTest window;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    window.Core()->StartNewProject(500, 400, 1, false);
    window.Project()->m_bModified = true;
    ASSERT_TRUE(window.Core()->m_sProjectPath.IsEmpty()) << "the project has no file of its own";
    CHmPaintedStatus painted(window->GetStatusBar());
    HM_GetOptions()->nAutoSaveInterval = 0;
    window->OnAutoSaveTimer();

    ASSERT_TRUE(QFile::exists(CHmUtils::GetAutoSaveFile()));
    const QString expected = "Autosave: A recovery copy of the project was written.";
    EXPECT_TRUE(painted.m_Shown.contains(expected)) << painted.m_Shown.join(" | ").toStdString();
    for (const QString& shown : painted.m_Shown)
        EXPECT_FALSE(shown.contains("was saved")) << shown.toStdString();
    EXPECT_TRUE(window.Project()->IsModified()) << "the project itself is still unsaved";
}
