// The thumbnail icon cache: a request queues a path once and answers with a
// default picture at once; the readers draw it and announce it; stopping
// returns after the readers ended; a file that is no project fails cleanly.

#include "app/AppTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "foundation/Units.h"
#include "project/IconCache.h"

class IconCache : public AppCoreTest
{
protected:
    IconCache()
    {
        m_pCore->StartNewProject(500, 300, CHmUnits::eCentimeter, false);
        m_sSaved = m_Host.DocsFolder() + "plan.vep";
        m_pCore->m_sProjectPath = m_sSaved;
        EXPECT_TRUE(m_pCore->SaveMainProject());
    }
    // Lets the readers' queued signals in; the guard only ends a broken run.
    static void WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    CHmString m_sSaved;
};

TEST_F(IconCache, TwoRequestsForAQueuedPathQueueItOnceAndAnswerAtOnce)
{
    CHmIconCache cache;
    const QIcon first = cache.fileIcon("/a/plan.vep");
    cache.fileIcon("/a/other.vep");
    cache.fileIcon("/a/plan.vep");
    EXPECT_EQ(cache.Queue(), (QStringList{"/a/plan.vep", "/a/other.vep"}));
    EXPECT_EQ(first.pixmap(128, 128).size(), QSize(128, 128));
    QString next;
    ASSERT_TRUE(cache.requestNewItem(next));
    EXPECT_EQ(next, "/a/plan.vep");
}

// A list scrolled far asks for each page it painted: the page in view is
// drawn first and the oldest requests are dropped past the bound.
TEST_F(IconCache, TheLatestRequestIsTakenFirstAndPastTheBoundTheOldestRequestsAreDropped)
{
    CHmIconCache cache;
    const int asked = static_cast<int>(CHmIconCache::kMaxQueued) + 100;
    for (int i = 0; i < asked; ++i)
        cache.fileIcon(QString("/a/plan-%1.vep").arg(i));
    const QStringList waiting = cache.Queue();
    ASSERT_EQ(waiting.size(), static_cast<qsizetype>(CHmIconCache::kMaxQueued));
    EXPECT_EQ(waiting.first(), QString("/a/plan-%1.vep").arg(asked - 1));
    EXPECT_EQ(waiting.last(), "/a/plan-100.vep");
    EXPECT_FALSE(waiting.contains("/a/plan-99.vep"));
    // Painted again, a waiting path moves to the front.
    cache.fileIcon("/a/plan-100.vep");
    QString next;
    ASSERT_TRUE(cache.requestNewItem(next));
    EXPECT_EQ(next, "/a/plan-100.vep");
    // A dropped one is asked again when it is painted again.
    cache.fileIcon("/a/plan-0.vep");
    ASSERT_TRUE(cache.requestNewItem(next));
    EXPECT_EQ(next, "/a/plan-0.vep");
}

TEST_F(IconCache, AThumbnailArrivesThroughTheSignalAndIsStoredThenStoppingWaitsForTheReaders)
{
    CHmIconCache cache;
    QStringList finished;
    int refreshes = 0;
    QObject::connect(&cache, &CHmIconCache::iconReadingFinished, &cache,
                     [&](const QString& path) { finished << path; });
    QObject::connect(&cache, &CHmIconCache::iconRefreshPossible, &cache, [&]() { ++refreshes; });
    const QString path = QString(m_sSaved);
    const QString cut = QString(m_Host.WriteFile("docs/cut.vep", CHmTestHost::ReadFile(m_sSaved).substr(0, 50)));
    cache.fileIcon(path);
    cache.fileIcon(cut);
    cache.startThreads();
    WaitFor([&]() { return finished.size() >= 2; });
    cache.stopThreads();
    EXPECT_TRUE(finished.contains(path));
    EXPECT_TRUE(finished.contains(cut)) << "a cut file is drawn as an empty project";
    EXPECT_GE(refreshes, 1);
    EXPECT_TRUE(cache.Queue().isEmpty());
    // Stored now: asked again, nothing is queued.
    cache.fileIcon(path);
    EXPECT_TRUE(cache.Queue().isEmpty());
}

TEST_F(IconCache, ANullIconIsNeverStored)
{
    CHmIconCache cache;
    int finished = 0;
    QObject::connect(&cache, &CHmIconCache::iconReadingFinished, &cache, [&](const QString&) { ++finished; });
    cache.storeReadIcon("/a/plan.vep", QIcon());
    EXPECT_EQ(finished, 0);
    cache.fileIcon("/a/plan.vep");
    EXPECT_EQ(cache.Queue().size(), 1);
}
