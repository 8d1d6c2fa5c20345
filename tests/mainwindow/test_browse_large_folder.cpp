// The Browse command on a folder of a hundred thousand projects, as a user's
// shared folder may hold: the window's event loop keeps running while the
// browser lists the folder, is scrolled with the keys and the scroll bar,
// draws the thumbnails it shows, opens the folder in its tree and closes, and
// the memory it takes does not follow the number of files; closed while it
// still reads the folder, it closes at once. The longest pause of the loop is
// measured with a heartbeat timer; the bound asserted is loose, for loaded
// machines, and the figures go to the test's record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "mainwindow/MainWindowTestSupport.h"
#include "project/IconCache.h"
#include "project/ProjectBrowserDlg.h"
#include "support/WaitFor.h"

namespace
{
constexpr int kProjects = 100000;
// A file system allows only so many names for one file (ext4: 65,000).
constexpr int kNamesPerCopy = 50000;

// The longest time between two turns of the event loop, from a timer that
// asks to run every few milliseconds.
class CHmLoopGapMeter
{
public:
    CHmLoopGapMeter()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            const qint64 now = m_Clock.elapsed();
            m_nLongest = std::max(m_nLongest, now - m_nLast);
            m_nLast = now;
        });
        m_Clock.start();
        m_Timer.start();
    }
    qint64 LongestMs() const { return m_nLongest; }

private:
    QTimer m_Timer;
    QElapsedTimer m_Clock;
    qint64 m_nLast = 0;
    qint64 m_nLongest = 0;
};

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

QImage PictureOf(const QVariant& decoration)
{
    return decoration.value<QIcon>().pixmap(128, 128).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Lets the loop run for that long.
void Pause(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

TEST(BrowseLargeFolder, AHundredThousandProjectsAreListedScrolledOpenedInTheTreeAndClosedWithoutTheWindowPausing)
{
    CHmWindowUnderTest window;
    const CHmString folder = window.Host().DocsFolder() + "shared/";
    ASSERT_TRUE(QDir().mkpath(QString(folder)));
    // One real project (with its floor picture beside it), under many names.
    HmCopyOfTwoRooms(folder, "two-rooms.vep");
    for (int i = 0; i < kProjects; ++i)
    {
        const std::string copy = std::string(folder.c_str()) + "copy-" + std::to_string(i / kNamesPerCopy);
        if (i % kNamesPerCopy == 0)
            ASSERT_TRUE(QFile::copy(QString(folder + "two-rooms.vep"), QString::fromStdString(copy)));
        char name[32];
        std::snprintf(name, sizeof name, "plan-%06d.vep", i);
        ASSERT_EQ(link(copy.c_str(), (std::string(folder.c_str()) + name).c_str()), 0) << std::strerror(errno);
    }
    ASSERT_TRUE(QFile::remove(QString(folder + "two-rooms.vep")));
    HM_GetOptions()->sLastOpenFolder = folder;

    const long residentBefore = ResidentKiB();
    long residentOpen = 0;
    int listed = 0;
    bool thumbnailsShown = false;
    size_t waitingAtMost = 0;
    QString topAfterEnd;
    bool treeRead = false;
    int subfolders = -1;
    CHmModalAnswers answers;
    HmAnswerModal<CHmProjectBrowserDlg>(answers, [&](CHmProjectBrowserDlg* dialog) {
        auto* list = dialog->findChild<QListView*>("lstFiles");
        CHmThumbFileSystemModel* model = dialog->FileModel();
        HmWaitFor([&] { return model->rowCount(list->rootIndex()) == kProjects; }, 60000);
        listed = model->rowCount(list->rootIndex());
        const QImage fallback = PictureOf(CHmIconCache::defaultIcon("x.vep"));
        const auto topShowsItsThumbnail = [&] {
            const QModelIndex top = list->indexAt(QPoint(20, 20));
            return top.isValid() && PictureOf(model->data(top, Qt::DecorationRole)) != fallback;
        };
        // Down a page at a time, as with the keys, then along the bar as
        // when its handle is dragged, then to the end.
        list->setFocus();
        for (int page = 0; page < 20; ++page)
        {
            QTest::keyClick(list, Qt::Key_PageDown);
            Pause(50);
            waitingAtMost = std::max(waitingAtMost, static_cast<size_t>(g_pIconReader->Queue().size()));
        }
        thumbnailsShown = HmWaitFor(topShowsItsThumbnail, 60000);
        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 1; step <= 20; ++step)
        {
            bar->setValue(bar->maximum() * step / 20);
            Pause(50);
            waitingAtMost = std::max(waitingAtMost, static_cast<size_t>(g_pIconReader->Queue().size()));
        }
        QTest::keyClick(list, Qt::Key_End);
        Pause(50);
        thumbnailsShown = thumbnailsShown && HmWaitFor(topShowsItsThumbnail, 60000);
        topAfterEnd = model->fileInfo(list->indexAt(QPoint(20, 20))).fileName();
        // Opened in the tree with the arrow key: its subfolders are read
        // beside the window, and it has none.
        auto* tree = dialog->findChild<QTreeView*>("treeDirs");
        auto* folders = qobject_cast<CHmFolderTreeModel*>(tree->model());
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Right);
        treeRead = HmWaitFor([&] { return folders->IsRead(tree->currentIndex()); }, 60000);
        subfolders = folders->rowCount(tree->currentIndex());
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/project-browser-100000.png");
        residentOpen = ResidentKiB();
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
    });
    answers.Arm();
    CHmLoopGapMeter gaps;
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(80), -1);
    Pause(100); // the pause of the closing, if any, ends here
    ASSERT_EQ(answers.Seen().size(), 1u);
    // Opened again and closed at once, while its list is still being read.
    HmAnswerModal<CHmProjectBrowserDlg>(answers, [](CHmProjectBrowserDlg* dialog) {
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
    });
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(80), -1);
    Pause(100);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(listed, kProjects);
    EXPECT_TRUE(thumbnailsShown) << "the thumbnails of the items in view are drawn";
    EXPECT_LE(waitingAtMost, CHmIconCache::kMaxQueued) << "only what was painted waits";
    // The list ends with the last names: it is sorted as names are read.
    EXPECT_GE(topAfterEnd, QString("plan-099900.vep")) << topAfterEnd.toStdString();
    EXPECT_TRUE(treeRead);
    EXPECT_EQ(subfolders, 0);
    EXPECT_FALSE(g_pIconReader->ReadersRunning()) << "the readers stop when the browser closes";
    EXPECT_LT(gaps.LongestMs(), 1000) << "the window's loop paused for " << gaps.LongestMs() << " ms";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(residentOpen - residentBefore, 300 * 1024) << "KiB more with the browser open";
#endif
    ::testing::Test::RecordProperty("longest_loop_pause_ms", static_cast<int>(gaps.LongestMs()));
    ::testing::Test::RecordProperty("resident_growth_kib", static_cast<int>(residentOpen - residentBefore));
    std::printf("longest loop pause %lld ms, resident growth %ld KiB\n", static_cast<long long>(gaps.LongestMs()),
                residentOpen - residentBefore);
}
