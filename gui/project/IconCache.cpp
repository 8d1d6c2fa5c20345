/*
 * Answers icon requests at once and has missing thumbnails drawn in the background. fileIcon puts
 * an unknown path at the front of a shared queue, a sleeping reader takes it through waitForItem,
 * createThumbIcon draws it, and storeReadIcon keeps the result and emits the signals. The cache's
 * mutex guards the queue, its lookup table and the stored icons, while stop requests travel in
 * each reader's own flag. Readers use the cache until they end, so stopThreads has to finish
 * before the cache goes away.
 */
#include "project/IconCache.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

#include "app/AppCore.h"
#include "foundation/hmString.h"
#include "platform/DrawingQt.h"
#include "project/ThreadHandOver.h"

CHmIconCache* g_pIconReader = nullptr;

namespace
{
constexpr int kIconSide = 128;
constexpr int kDrawSide = 512;
constexpr int kRefreshStep = 8;

QImage TransparentImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(0x00FFFFFF);
    return image;
}
} // namespace

CHmIconCache::CHmIconCache()
    : pReader1(new CHmIconReader(this)), pReader2(new CHmIconReader(this)), pReader3(new CHmIconReader(this))
{
}

void CHmIconCache::startThreads()
{
    // stopThreads leaves the flags set; without clearing them a restarted reader would leave run
    // at its first waitForItem.
    for (CHmIconReader* reader : {pReader1, pReader2, pReader3})
        reader->SetStop(false);
    for (CHmIconReader* reader : {pReader1, pReader2, pReader3})
    {
        HmAnnounceHandOver(reader);
        reader->start(QThread::LowPriority);
    }
}

CHmIconCache::~CHmIconCache()
{
    // Readers work on this object's mutex and queue, and destroying a QThread that still runs
    // aborts the program.
    stopThreads();
    delete pReader1;
    delete pReader2;
    delete pReader3;
}

void CHmIconCache::stopThreads()
{
    {
        // The flags change under the mutex because a reader that had just found nothing to do, but
        // was not yet asleep, would otherwise miss notify_all and sleep on.
        const std::lock_guard<std::mutex> lock(mutex);
        for (CHmIconReader* reader : {pReader1, pReader2, pReader3})
            reader->SetStop(true);
        work.notify_all();
    }
    for (CHmIconReader* reader : {pReader1, pReader2, pReader3})
    {
        // The mutex is free again by now: a woken reader has to take it to leave its wait, so
        // waiting here with it held would deadlock.
        reader->wait();
        HmTakeHandOver(reader);
    }
}

QIcon CHmIconCache::fileIcon(const QString& path)
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = icons.find(path);
    if (found != icons.end())
        return found->second;
    const auto waiting = queued.constFind(path);
    // splice moves the node without invalidating the iterator kept in queued, so the lookup entry
    // stays right.
    if (waiting != queued.constEnd())
        queue.splice(queue.begin(), queue, *waiting);
    else
    {
        queued.insert(path, queue.insert(queue.begin(), path));
        work.notify_one();
        if (queue.size() > kMaxQueued)
        {
            queued.remove(queue.back());
            queue.pop_back();
        }
    }
    return defaultIcon(path);
}

bool CHmIconCache::requestNewItem(QString& path)
{
    const std::lock_guard<std::mutex> lock(mutex);
    return TakeNext(path);
}

bool CHmIconCache::TakeNext(QString& path)
{
    if (queue.empty())
        return false;
    path = queue.front();
    queue.pop_front();
    queued.remove(path);
    return true;
}

bool CHmIconCache::waitForItem(QString& path, CHmIconReader* reader)
{
    std::unique_lock<std::mutex> lock(mutex);
    work.wait(lock, [&] { return !queue.empty() || reader->StopRequested(); });
    return !reader->StopRequested() && TakeNext(path);
}

QStringList CHmIconCache::Queue()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return QStringList(queue.begin(), queue.end());
}

bool CHmIconCache::ReadersRunning() const
{
    return pReader1->isRunning() || pReader2->isRunning() || pReader3->isRunning();
}

void CHmIconCache::storeReadIcon(const QString& path, const QIcon& icon)
{
    if (icon.isNull())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // A path asked for again while a reader draws it is queued anew and can be stored twice;
        // only the first store adds it to iconOrder, which keeps one entry per icon.
        if (icons.insert_or_assign(path, icon).second)
            iconOrder.push_back(path);
        while (icons.size() > kMaxIcons && !iconOrder.empty())
        {
            icons.erase(iconOrder.front());
            iconOrder.pop_front();
        }
    }
    // Emitted without the lock, since a directly connected slot that calls fileIcon would lock the
    // same non-recursive mutex.
    Q_EMIT iconReadingFinished(path);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const int n = static_cast<int>(queue.size());
        // Limits refreshes to queue changes of more than 8: after a refresh at 20 waiting paths,
        // 12 is passed over and 11 refreshes again. An empty queue always refreshes, so the last
        // thumbnails are announced too.
        if (n != 0 && std::abs(nLastRefreshQueueSize - n) <= kRefreshStep)
            return;
        nLastRefreshQueueSize = n;
    }
    Q_EMIT iconRefreshPossible();
}

QIcon CHmIconCache::defaultIcon(const QString& path)
{
    // One picture per kind of file, made once: a folder lists thousands.
    static std::mutex made;
    static std::map<QString, QIcon> kinds;
    const QString kind = QFileInfo(path).suffix().toLower();
    const QString key = kind == QLatin1String("veo") || kind == QLatin1String("vel") ? kind : QString();
    // fileIcon arrives here holding the cache's mutex, so nothing done under this lock may take
    // that one.
    const std::lock_guard<std::mutex> lock(made);
    const auto known = kinds.find(key);
    if (known != kinds.end())
        return known->second;
    QImage image = TransparentImage(kIconSide);
    {
        QPainter painter(&image);
        associatedIcon(path).paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    return kinds.emplace(key, QIcon(QPixmap::fromImage(image))).first->second;
}

QIcon CHmIconCache::associatedIcon(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("veo"))
        return QIcon(":/icons/veFileObjectIcon32.png");
    if (suffix == QLatin1String("vel"))
        return QIcon(":/icons/veFileLibraryIcon32.png");
    return QIcon(":/icons/veFileIcon32.png");
}

void CHmIconReader::run()
{
    HmTakeHandOver(this);
    QString path;
    while (pCache->waitForItem(path, this))
        createThumbIcon(path);
    HmAnnounceHandOver(this);
}

void CHmIconReader::createThumbIcon(const QString& path)
{
    // A pipe or a device put in a file's place would block the reader for
    // good, and with it the browser's closing, which waits for the readers.
    if (!QFileInfo(path).isFile())
        return;
    QImage image = TransparentImage(kDrawSide);
    bool drawn = false;
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        // A stop cuts the drawing short: the browser's closing waits for it.
        drawn = !StopRequested() && CHmAppCore::DrawProjectThumb(&dc, CHmString(path), kDrawSide, kDrawSide, &bStop);
    }
    // A drawing that failed or was cut short is not stored, so the file keeps its default picture
    // and a later fileIcon queues it again.
    if (!drawn || StopRequested())
        return;
    QImage scaled = image.scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
        QPainter painter(&scaled);
        CHmIconCache::associatedIcon(path).paint(&painter, scaled.rect(), Qt::AlignLeft | Qt::AlignBottom,
                                                 QIcon::Normal, QIcon::Off);
    }
    pCache->storeReadIcon(path, QIcon(QPixmap::fromImage(scaled)));
}
