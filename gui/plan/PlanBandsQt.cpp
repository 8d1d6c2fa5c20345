#include "plan/PlanBandsQt.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/AppCore.h"
#include "platform/DrawingQt.h"

namespace
{
// Fewer rows than this per band cost more than they save: each band's own
// pass over the floor, and the objects across its edges, which every band
// they reach into draws (on a plan at best fit, bands of 47 rows drew 1.27
// times the objects of one thread, of 72 rows 1.12 times).
constexpr int kMinBandRows = 72;
// Bands asked for by number may be thinner, down to this.
constexpr int kMinAskedBandRows = 32;
constexpr int kMaxBandThreads = 16;
// The toolkit shares out a fill of 96 spans or more among its pool's
// threads; a strip of this many rows stays below that with a few spans a
// row.
constexpr int kBandUnderlayStripRows = 16;

// Threads that wait for runs of numbered pieces of work. Plain threads with
// the standard library's locks, so that ThreadSanitizer sees every order
// they make; the toolkit's per-thread data of each is made on first use.
class CHmBandWorkers
{
public:
    explicit CHmBandWorkers(int threads)
    {
        for (int i = 0; i < threads; ++i)
            m_Threads.emplace_back([this, i, threads] { Serve(i + 1, threads + 1); });
    }

    ~CHmBandWorkers()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
        }
        m_Wake.notify_all();
        for (std::thread& t : m_Threads)
            t.join();
    }

    CHmBandWorkers(const CHmBandWorkers&) = delete;
    CHmBandWorkers& operator=(const CHmBandWorkers&) = delete;

    int ThreadCount() const { return static_cast<int>(m_Threads.size()); }

    void Run(int count, const std::function<void(int)>& body)
    {
        const std::lock_guard<std::mutex> one(m_RunMutex);
        auto claimed = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            claimed[static_cast<size_t>(i)].store(false, std::memory_order_relaxed);
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_pBody = &body;
            m_nCount = count;
            m_pClaimed = claimed.get();
            m_nBusy = static_cast<int>(m_Threads.size());
            ++m_nGeneration;
        }
        m_Wake.notify_all();
        Work(body, count, claimed.get(), 0);
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Finished.wait(lock, [this] { return m_nBusy == 0; });
        m_pBody = nullptr;
        m_pClaimed = nullptr;
    }

private:
    // Piece i belongs to seat i % seats (the caller is seat 0, thread t seat
    // t + 1), so that while the count stays each piece is done on the same
    // thread run after run, and that thread's caches and the toolkit's fonts
    // and glyph caches of it meet the same work again. A seat done with its
    // own takes what is left of the others', from the last.
    void Work(const std::function<void(int)>& body, int count, std::atomic<bool>* claimed, int seat)
    {
        const int seats = static_cast<int>(m_Threads.size()) + 1;
        auto take = [&](int i) { return !claimed[static_cast<size_t>(i)].exchange(true, std::memory_order_acq_rel); };
        for (int i = seat; i < count; i += seats)
            if (take(i))
                body(i);
        for (int i = count - 1; i >= 0; --i)
            if (i % seats != seat && !claimed[static_cast<size_t>(i)].load(std::memory_order_relaxed) && take(i))
                body(i);
    }

    void Serve(int seat, int seats)
    {
        // Each thread draws about one of the seats' shares of the plan.
        CHmQtDC::SetThreadCacheShare(seats);
        unsigned seen = 0;
        for (;;)
        {
            const std::function<void(int)>* body = nullptr;
            std::atomic<bool>* claimed = nullptr;
            int count = 0;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Wake.wait(lock, [&] { return m_bStop || m_nGeneration != seen; });
                if (m_bStop)
                    return;
                seen = m_nGeneration;
                body = m_pBody;
                claimed = m_pClaimed;
                count = m_nCount;
            }
            Work(*body, count, claimed, seat);
            bool last = false;
            {
                const std::lock_guard<std::mutex> lock(m_Mutex);
                last = --m_nBusy == 0;
            }
            if (last)
                m_Finished.notify_one();
        }
    }

    std::vector<std::thread> m_Threads;
    std::mutex m_RunMutex;
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Finished;
    const std::function<void(int)>* m_pBody = nullptr;
    int m_nCount = 0;
    std::atomic<bool>* m_pClaimed = nullptr;
    int m_nBusy = 0;
    unsigned m_nGeneration = 0;
    bool m_bStop = false;
};

std::mutex g_WorkersMutex;
// Stopped with the application, never by the destruction of statics: the
// fonts and glyph caches the threads made belong to the toolkit, whose
// per-thread storage may be gone by then (a process that ends without
// ending its application leaves them waiting).
CHmBandWorkers* g_pWorkers = nullptr;

void StopBandWorkers()
{
    const std::lock_guard<std::mutex> lock(g_WorkersMutex);
    delete g_pWorkers;
    g_pWorkers = nullptr;
}

} // namespace

void HM_StopBandThreads()
{
    StopBandWorkers();
}

namespace
{
CHmBandWorkers& Workers()
{
    const std::lock_guard<std::mutex> lock(g_WorkersMutex);
    if (!g_pWorkers)
    {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        g_pWorkers = new CHmBandWorkers(std::clamp(cores - 1, 0, kMaxBandThreads - 1));
        if (QCoreApplication::instance())
            qAddPostRoutine(&StopBandWorkers);
    }
    return *g_pWorkers;
}

// The picture the context paints into, when it is one whose rows can be
// shared by band pictures, and the painter only moves the origin by whole
// pixels.
QImage* BandablePicture(CHmQtDC& dc)
{
    QPainter* painter = dc.Painter();
    if (!painter || !painter->isActive() || !painter->device() || painter->device()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(painter->device());
    if (image->isNull() || image->depth() < 8 || image->devicePixelRatio() != 1.0)
        return nullptr;
    const QTransform t = painter->worldTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()))
        return nullptr;
    return image;
}

// A band's painter starts as the whole one stands.
void CopyPainterState(const QPainter& from, QPainter& to)
{
    to.setRenderHints(from.renderHints());
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setFont(from.font());
    to.setBackground(from.background());
    to.setBackgroundMode(from.backgroundMode());
    to.setBrushOrigin(from.brushOrigin());
    to.setCompositionMode(from.compositionMode());
    to.setOpacity(from.opacity());
}
} // namespace

void HM_RunOnBandThreads(int count, const std::function<void(int)>& body)
{
    if (count <= 0)
        return;
    if (count == 1)
    {
        body(0);
        return;
    }
    Workers().Run(count, body);
}

int HM_BandThreadCount()
{
    return Workers().ThreadCount() + 1;
}

void HM_DrawProjectInBands(CHmAppCore* core, CHmQtDC& whole, int x, int y, const HmRECT& update, int flags, int bands,
                           const std::function<void(QPainter&, CHmQtDC&)>& under)
{
    const QRect updated(update.left, update.top, update.right - update.left, update.bottom - update.top);
    // What lies under the plan, within the update and `rows`, into one of
    // the painters.
    // A band paints it in strips of few rows: the toolkit hands a fill of
    // many spans from a thread outside its own pool to that pool's threads
    // and waits for them, so that every band's fills would wait in one
    // queue, on threads more than the processors, behind the others'.
    const auto underOn = [&](QPainter& painter, CHmQtDC& dc, const QRect& rows, bool inBand) {
        const QRect clip = rows & updated;
        if (!under || clip.isEmpty())
            return;
        const int strip = inBand ? kBandUnderlayStripRows : clip.height();
        for (int top = clip.top(); top <= clip.bottom(); top += strip)
        {
            painter.save();
            painter.setClipRect(QRect(clip.left(), top, clip.width(), std::min(strip, clip.bottom() + 1 - top)));
            under(painter, dc);
            painter.restore();
        }
    };
    const auto drawWhole = [&] {
        if (whole.Painter())
            underOn(*whole.Painter(), whole, updated, false);
        if (core)
            core->DrawProject(&whole, x, y, update, flags);
    };
    if (!core)
    {
        drawWhole();
        return;
    }
    QImage* image = BandablePicture(whole);
    if (!image || !core->CanDrawProjectInBands())
    {
        drawWhole();
        return;
    }
    QPainter* painter = whole.Painter();
    const int h = image->height();
    const QTransform t = painter->worldTransform();
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    // The bands share out what the update paints (a pixel around it) where
    // it lies in the picture, and no more: a band within it draws only what
    // reaches into its rows, one that strays beyond it all the update holds.
    HmRECT banded{-dx, -dy, image->width() - dx, h - dy};
    HmRECT painted = update;
    HmInflateRect(&painted, 1, 1);
    const int rows = HmIntersectRect(&banded, &banded, &painted) ? banded.bottom - banded.top : 0;
    const int minRows = bands <= 0 ? kMinBandRows : kMinAskedBandRows;
    if (bands <= 0)
        bands = HM_BandThreadCount();
    bands = std::clamp(std::min(bands, rows / minRows), 1, 64);
    if (bands == 1)
    {
        drawWhole();
        return;
    }
    uchar* bits = image->bits();
    const qsizetype bpl = image->bytesPerLine();

    // Each band paints a picture of the whole size over the same rows, clipped
    // to its own: the toolkit cuts lines at the picture's edges before it
    // steps along them, so a band the size of its rows would step a line
    // across its edge a little differently from the whole picture.
    struct SHmBandSurface
    {
        std::unique_ptr<QImage> image;
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<CHmQtDC> dc;
    };
    std::vector<SHmBandSurface> surfaces(static_cast<size_t>(bands));
    std::vector<CHmAppCore::SHmPlanBand> planBands(static_cast<size_t>(bands));
    for (int i = 0; i < bands; ++i)
    {
        const int y0 = banded.top + rows * i / bands, y1 = banded.top + rows * (i + 1) / bands;
        planBands[static_cast<size_t>(i)].area = HmRECT{banded.left, y0, banded.right, y1};
        SHmBandSurface& s = surfaces[static_cast<size_t>(i)];
        s.image = std::make_unique<QImage>(bits, image->width(), h, bpl, image->format());
        s.image->setDotsPerMeterX(image->dotsPerMeterX());
        s.image->setDotsPerMeterY(image->dotsPerMeterY());
        if (image->format() == QImage::Format_Indexed8)
            s.image->setColorTable(image->colorTable());
    }
    const QRect wholeView = whole.WholeView();
    // Painters are opened on the threads that use them: each thread's
    // fonts and glyph caches are its own.
    core->DrawProjectInBands(
        &whole, planBands,
        [&](int count, const std::function<void(int)>& body) {
            HM_RunOnBandThreads(count, [&](int i) {
                SHmBandSurface& s = surfaces[static_cast<size_t>(i)];
                const HmRECT& area = planBands[static_cast<size_t>(i)].area;
                s.painter = std::make_unique<QPainter>(s.image.get());
                CopyPainterState(*painter, *s.painter);
                s.painter->setWorldTransform(QTransform::fromTranslate(dx, dy));
                s.dc = std::make_unique<CHmQtDC>(s.painter.get(), whole.m_bQuality,
                                                 whole.m_nColorMode == CHmDC::ColorModeGray);
                s.dc->m_nFontResolution = whole.m_nFontResolution;
                s.dc->SetWholeView(wholeView);
                s.dc->EnableSmoothing(painter->testRenderHint(QPainter::Antialiasing));
                s.dc->SetOuterClip(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
                planBands[static_cast<size_t>(i)].dc = s.dc.get();
                body(i);
                s.dc.reset();
                s.painter->end();
                s.painter.reset();
            });
        },
        x, y, update, flags,
        // Runs that only prepare the objects open no painters.
        &HM_RunOnBandThreads,
        // A band paints what lies under its rows itself, as it starts, not
        // in a run of its own before the bands: that run's start and its
        // slowest thread held every band back.
        under ? CHmAppCore::HmBandUnderlay([&](int i) {
            if (i < 0)
            {
                underOn(*painter, whole, updated, false);
                return;
            }
            SHmBandSurface& s = surfaces[static_cast<size_t>(i)];
            const HmRECT& area = planBands[static_cast<size_t>(i)].area;
            underOn(*s.painter, *s.dc, QRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
                    true);
        })
              : CHmAppCore::HmBandUnderlay());
}

bool HM_PainterDevicePlacement(const QPainter& painter, const QPaintDevice*& device, QPoint& at)
{
    device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform placed = painter.deviceTransform();
    if (!device || placed.type() > QTransform::TxTranslate || placed.dx() != std::trunc(placed.dx()) ||
        placed.dy() != std::trunc(placed.dy()))
        return false;
    at = QPoint(static_cast<int>(placed.dx()), static_cast<int>(placed.dy()));
    return true;
}
