#pragma once

// CHmIconCache: pictures of project files for the project browser's list,
// without blocking the window. A request gets a stored thumbnail or a
// default picture at once; a missing thumbnail is queued and drawn by one of
// three low-priority reader threads. One cache serves the whole run.

#include <QIcon>
#include <QObject>
#include <QString>
#include <QHash>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>

class CHmIconCache;

class CHmIconReader : public QThread
{
    Q_OBJECT

public:
    explicit CHmIconReader(CHmIconCache* cache) : QThread(nullptr), pCache(cache) {}

    CHmIconCache* pCache;
    // The stop request, written by the GUI thread and read by the reader and
    // by its drawing, which takes it as its cancel flag; always accessed
    // through SetStop and StopRequested.
    alignas(std::atomic_ref<bool>::required_alignment) bool bStop = false;

    void SetStop(bool stop) { std::atomic_ref<bool>(bStop).store(stop); }
    bool StopRequested() { return std::atomic_ref<bool>(bStop).load(); }

    void createThumbIcon(const QString& path);

protected:
    void run() override;
};

class CHmIconCache : public QObject
{
    Q_OBJECT

public:
    CHmIconCache();
    // Stops the readers and frees them: they have no parent of their own.
    ~CHmIconCache() override;

    void startThreads();
    // Returns once all three readers have ended.
    void stopThreads();
    // Any thread.
    QIcon fileIcon(const QString& path);
    bool requestNewItem(QString& path);
    // A reader's wait for work: the next path, or false once it is asked to
    // stop. An idle reader sleeps until either comes, so a stop is at once.
    bool waitForItem(QString& path, CHmIconReader* reader);
    void storeReadIcon(const QString& path, const QIcon& icon);
    static QIcon defaultIcon(const QString& path);
    static QIcon associatedIcon(const QString& path);

    // Thumbnails kept at most: a folder of 100,000 projects must not hold
    // 100,000 pictures. One that was dropped is drawn again when asked for.
    static constexpr size_t kMaxIcons = 2048;

    // Paths waiting at most: a list scrolled through a hundred thousand
    // projects asks for each page it painted; the pages left behind go first.
    static constexpr size_t kMaxQueued = 512;

    // For tests: the paths waiting, in the order the readers take them, and
    // whether a reader runs.
    QStringList Queue();
    bool ReadersRunning() const;

Q_SIGNALS:
    void iconReadingFinished(const QString& sFilename);
    void iconRefreshPossible();

private:
    // Under mutex: takes the next path waiting, false when none is.
    bool TakeNext(QString& path);

    // The standard library's lock and condition, which the thread sanitizer
    // follows through a reader's wait as well.
    std::mutex mutex;
    std::condition_variable work; // a path was queued, or the readers are to stop
    // The paths waiting, the latest request first: what the list paints now
    // is drawn before what it painted a while ago.
    std::list<QString> queue;
    QHash<QString, std::list<QString>::iterator> queued; // to find a path in one step
    std::map<QString, QIcon> icons;
    std::deque<QString> iconOrder; // oldest first, for dropping
    CHmIconReader* pReader1;
    CHmIconReader* pReader2;
    CHmIconReader* pReader3;
    int nLastRefreshQueueSize = 0;
};

extern CHmIconCache* g_pIconReader;
