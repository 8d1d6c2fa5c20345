/*
 * Checks that monitoring judges a file by the digest of its content and not by the watcher's
 * signal alone. The tests start monitoring a file in the test host's folder, count the fileChanged
 * signals while the file is rewritten, and compare it with the stored digest. StartMonitoring
 * takes that reference digest, so it has to be called again once new content is accepted.
 */
#include "support/TestHost.h"

#include "document/FileMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Lets the watcher deliver; true when a notification came within the time.
bool WaitForNotification(const int& count, int before, int milliseconds = 2000)
{
    // The watcher's signals arrive through the event loop, so sleeping alone would never change
    // the count; the timer ends the wait when no signal comes.
    QElapsedTimer timer;
    timer.start();
    while (count == before && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return count != before;
}

void Touch(const CHmString& path)
{
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Moving both times on by 60 seconds makes the change visible even where the file system keeps
    // coarse times.
    utimbuf times{st.st_atime + 60, st.st_mtime + 60};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

} // namespace

TEST(FileMonitor, TouchIsNoChangeButNewContentIsOnce)
{
    CHmTestHost host;
    const CHmString path = host.WriteFile("plan.vep", "Room\nWidth=400\n");
    CHmFileChangeMonitor monitor;
    int notifications = 0;
    QObject::connect(monitor.GetWatcher(), &QFileSystemWatcher::fileChanged, [&](const QString&) { ++notifications; });
    ASSERT_TRUE(monitor.StartMonitoring(path));
    EXPECT_TRUE(monitor.IsMonitoring());
    EXPECT_EQ(monitor.GetDigest().Length(), 128);

    // A touch notifies, but the content is what it was.
    Touch(path);
    // The result is not checked: the digest must match whether or not the touch was reported in
    // time.
    WaitForNotification(notifications, 0);
    EXPECT_TRUE(monitor.IsMonitoringHashIdentical(path));

    // Another program writes new content: a real change.
    const int before = notifications;
    // Width=500 is as long as Width=400, so the file size stays the same and the digest has to
    // tell the difference.
    host.WriteFile("plan.vep", "Room\nWidth=500\n");
    EXPECT_TRUE(WaitForNotification(notifications, before));
    EXPECT_FALSE(monitor.IsMonitoringHashIdentical(path));

    // The user declines to reload: the new content becomes the reference.
    ASSERT_TRUE(monitor.StartMonitoring(path));
    EXPECT_TRUE(monitor.IsMonitoringHashIdentical(path));
}

TEST(FileMonitor, OwnSaveBetweenStopAndStartIsNotReported)
{
    CHmTestHost host;
    const CHmString path = host.WriteFile("plan.vep", "first");
    CHmFileChangeMonitor monitor;
    int notifications = 0;
    QObject::connect(monitor.GetWatcher(), &QFileSystemWatcher::fileChanged, [&](const QString&) { ++notifications; });
    ASSERT_TRUE(monitor.StartMonitoring(path));
    monitor.StopMonitoring();
    EXPECT_FALSE(monitor.IsMonitoring());
    host.WriteFile("plan.vep", "saved by us");
    // This wait is expected to run out, hence 300 ms instead of the default 2000.
    EXPECT_FALSE(WaitForNotification(notifications, 0, 300));
    ASSERT_TRUE(monitor.StartMonitoring(path));
    EXPECT_TRUE(monitor.IsMonitoringHashIdentical(path));
}

TEST(FileMonitor, DigestsAndUnwatchablePaths)
{
    CHmTestHost host;
    const CHmString empty = host.WriteFile("empty.vep", "");
    // An empty file still has a full digest, which keeps it apart from a missing file, whose
    // digest is the empty string.
    EXPECT_EQ(CHmFileChangeMonitor::GetFileHash(empty),
              "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a6"
              "15b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26");
    const CHmString abc = host.WriteFile("abc.vep", "abc");
    EXPECT_EQ(CHmFileChangeMonitor::GetFileHash(abc),
              "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e"
              "10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0");
    EXPECT_EQ(CHmFileChangeMonitor::GetFileHash(host.DataPath("missing.vep")), "");

    CHmFileChangeMonitor monitor;
    // A bare name without a folder is refused, while the full path of a missing file is accepted
    // further down.
    EXPECT_FALSE(monitor.StartMonitoring("plan.vep"));
    EXPECT_FALSE(monitor.IsMonitoring());
    EXPECT_FALSE(monitor.IsMonitoringHashIdentical("plan.vep")); // no reference

    // An unreadable file leaves no reference: any notification is a change.
    ASSERT_TRUE(monitor.StartMonitoring(host.DataPath("missing.vep")));
    EXPECT_TRUE(monitor.GetDigest().IsEmpty());
    // The reference and the missing file's digest are both empty here, and two empty digests must
    // not count as a match.
    EXPECT_FALSE(monitor.IsMonitoringHashIdentical(host.DataPath("missing.vep")));
}
