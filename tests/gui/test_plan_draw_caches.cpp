// The drawing caches only save work: a plan of captioned objects of every
// kind, drawn at several zooms with the caches warm, and drawn in bands
// right after each step of a zoom, must show exactly the pixels of the same
// redraw with every cache off.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <array>
#include <memory>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "plan/PlanBandsQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

// Drawn on one thread, or in that many bands.
QImage Redraw(CHmAppCore* core, double zoom, int bands = 0)
{
    core->m_dZoom = zoom;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    if (bands > 0)
        HM_DrawProjectInBands(core, dc, 0, 0, HmRECT{0, 0, kW, kH}, flags, bands);
    else
        core->DrawProject(&dc, 0, 0, HmRECT{0, 0, kW, kH}, flags);
    painter.end();
    return image;
}

void SetEveryCache(bool on)
{
    CHmQtDC::SetDrawingCachesEnabled(on);
    CHmAppCore::SetPlanCachesEnabled(on);
}

int Differing(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}

bool Blank(const QImage& image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    return image == blank;
}
} // namespace

TEST(PlanDrawCaches, ARedrawWithWarmCachesEqualsOneWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 600);
    SHmDrawingCachesRestored restore;
    CHmAppCore::SetBandsPayFromParts(0);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    // Each case zooms from the one before (0 bands: on one thread); the zoom
    // goes back to zooms it left, where what was kept for them must not
    // serve. The first redraw after the step measures every object afresh.
    struct SCase
    {
        double zoom;
        int bands;
    };
    for (const SCase& c : {SCase{0.5, 0}, SCase{1.0, 0}, SCase{2.5, 0}, SCase{1.3, 7}, SCase{1.0, 13},
                           SCase{2.5, 5}, SCase{1.0, 9}})
    {
        core->m_dZoom = c.zoom;
        core->RebuildRoom();
        SetEveryCache(true);
        const QImage stepped = Redraw(core, c.zoom, c.bands);
        const QImage cached = Redraw(core, c.zoom, c.bands);
        SetEveryCache(false);
        const QImage plain = Redraw(core, c.zoom);
        SetEveryCache(true);
        if (c.zoom == 1.0 && c.bands == 0)
            cached.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-caches.png");
        EXPECT_EQ(Differing(plain, stepped), 0) << "right after the step to zoom " << c.zoom << " in " << c.bands
                                                << " bands";
        EXPECT_EQ(Differing(plain, cached), 0) << "at zoom " << c.zoom << " in " << c.bands << " bands";
        EXPECT_FALSE(Blank(cached)) << "the plan must show its objects at zoom " << c.zoom;
    }
    CHmAppCore::SetBandsPayFromParts(1000);
}

namespace
{
// Every way a caption is drawn, each into its own cell of a picture: boxes
// of several sizes and alignments, texts with trailing spaces, tabs, line
// breaks, right-to-left words, decorated and turned fonts.
constexpr const char* kCaptionTexts[] = {"Desk",
                                 "12' 4 1/2\"",
                                 "Wide  ",
                                 "  lead",
                                 "tab\there",
                                 "two\nlines",
                                 "cr\rin",
                                 "A caption far too long for its box",
                                 "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                 "mixed \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D end",
                                 "...",
                                         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 3\xC2\xB0"};
constexpr unsigned kCaptionFlags[] = {0x15, 0x35, 0x115, 0x0, 0x2, 0x1A, 0x125, 0x8015, 0x16, 0x9};
constexpr int kCaptionBoxes[][2] = {{60, 20}, {18, 9}, {40, 60}, {5, 5}};
constexpr double kCaptionFontSizes[] = {1, 6, 11, 23};

QImage DrawTextCases()
{
    const int cols = 24, cell = 60;
    QImage image(cols * cell, 40 * cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    int k = 0;
    for (const double size : kCaptionFontSizes)
        for (int style = 0; style < 3; ++style)
        {
            CHmFont font;
            font.m_dSize = size;
            font.m_bBold = style == 1;
            font.m_bUnderline = style == 2;
            font.m_dAngle = style == 1 ? 37 : 0;
            dc.SelectFont(font);
            for (const char* text : kCaptionTexts)
                for (const unsigned f : kCaptionFlags)
                {
                    const int x = (k % cols) * cell + k % 3, y = (k / cols) * cell / 3;
                    const auto& s = kCaptionBoxes[k % 4];
                    HmRECT box{x, y, x + s[0], y + s[1]};
                    dc.DrawText(text, box, f, 0x102030, false);
                    dc.TextOut(text, x + 5, y + 10, (k % 3) * 8, 0x302010);
                    ++k;
                }
            dc.SelectOldFont();
        }
    painter.end();
    return image;
}
} // namespace

namespace
{
// The boxes every caption case measures to, on a painter moved by (dx, dy).
std::vector<std::array<int, 4>> MeasureTextCases(double dx, double dy)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setWorldTransform(QTransform::fromTranslate(dx, dy));
    CHmQtDC dc(&painter, true, false);
    std::vector<std::array<int, 4>> boxes;
    int k = 0;
    for (const double size : kCaptionFontSizes)
        for (const bool bold : {false, true})
        {
            CHmFont font;
            font.m_dSize = size;
            font.m_bBold = bold;
            dc.SelectFont(font);
            for (const char* text : kCaptionTexts)
                for (const unsigned f : kCaptionFlags)
                {
                    const int x = (k * 37) % 500 - 250, y = (k * 53) % 400 - 200;
                    const auto& s = kCaptionBoxes[k % 4];
                    HmRECT box{x, y, x + s[0], y + s[1]};
                    dc.DrawText(text, box, f | 0x400, 0, false);
                    boxes.push_back({box.left, box.top, box.right, box.bottom});
                    ++k;
                }
            dc.SelectOldFont();
        }
    painter.end();
    return boxes;
}
} // namespace

// The painter lays text out in its own coordinates: a painter moved by the
// view's place or a band's offset measures each caption to the box it
// measures to in place, whole or fractional the move, cached or not.
TEST(PlanDrawCaches, ACaptionMeasuredOnAMovedPainterGetsTheBoxItGetsOnAPainterInPlace)
{
    SHmDrawingCachesRestored restore;
    for (const bool caches : {false, true})
    {
        CHmQtDC::SetDrawingCachesEnabled(caches);
        const auto inPlace = MeasureTextCases(0, 0);
        for (const auto& move : {QPointF(7, -3), QPointF(-1250, 9000), QPointF(0.5, 0.25), QPointF(123456, -0.75)})
            EXPECT_EQ(MeasureTextCases(move.x(), move.y()), inPlace)
                << "moved by " << move.x() << ", " << move.y() << (caches ? " with" : " without") << " caches";
    }
}

TEST(PlanDrawCaches, CachedCaptionTextsDrawThePixelsOfTextsLaidOutAfresh)
{
    SHmDrawingCachesRestored restore;
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plain = DrawTextCases();
    CHmQtDC::SetDrawingCachesEnabled(true);
    DrawTextCases();
    const QImage cached = DrawTextCases();
    EXPECT_EQ(Differing(plain, cached), 0);
    EXPECT_FALSE(Blank(plain));
}

namespace
{
// A caption in a box and the same text at a point, long enough to be kept
// apart from its key's own bytes, one after the other in one context.
QImage DrawCaptionTexts(const char* text)
{
    QImage image(360, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    CHmFont font;
    font.m_dSize = 9;
    dc.SelectFont(font);
    HmRECT box{4, 4, 354, 40};
    dc.DrawText(text, box, 0x8015, 0x102030, false);
    dc.TextOut(text, 8, 60, 0, 0x302010);
    dc.SelectOldFont();
    painter.end();
    return image;
}
} // namespace

TEST(PlanDrawCaches, ACaptionWhoseTextChangesByOneLetterDrawsTheNewText)
{
    // Both texts of one length, in the same box and font: only their bytes
    // tell the kept layouts apart.
    const char* const before = "Living room sofa, three seats";
    const char* const after = "Living room sofa, three seatz";
    SHmDrawingCachesRestored restore;
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plainBefore = DrawCaptionTexts(before), plainAfter = DrawCaptionTexts(after);
    ASSERT_NE(Differing(plainBefore, plainAfter), 0);
    CHmQtDC::SetDrawingCachesEnabled(true);
    std::unique_ptr<QThread> thread(QThread::create(
        [&]
        {
            // A thread of its own starts with cold caches.
            DrawCaptionTexts(before);
            EXPECT_EQ(Differing(DrawCaptionTexts(before), plainBefore), 0);
            EXPECT_EQ(Differing(DrawCaptionTexts(after), plainAfter), 0);
            EXPECT_EQ(Differing(DrawCaptionTexts(before), plainBefore), 0);
        }));
    thread->start();
    thread->wait();
}

namespace
{
// Labels turned at far more angles than a font engine keeps the glyphs of,
// in several fonts, each text at many places (its glyphs then fall on
// several fractions of a pixel).
QImage DrawTurnedTexts()
{
    const char* const texts[] = {"Desk", "12.5 m\xC2\xB2", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 3\xC2\xB0", "~"};
    QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    int k = 0;
    for (const double size : {6.0, 9.0, 14.0})
        for (int style = 0; style < 2; ++style)
            for (int turn = 0; turn < 100; ++turn)
            {
                CHmFont font;
                font.m_dSize = size;
                font.m_bBold = style == 1;
                font.m_bItalic = turn % 7 == 3;
                font.m_dAngle = turn * 3.6 + (turn % 3) * 0.25;
                dc.SelectFont(font);
                for (const char* text : texts)
                {
                    dc.TextOut(text, 30 + (k * 37) % 1140, 30 + (k * 53) % 840, (k % 3) * 8, 0x203040);
                    ++k;
                }
                dc.SelectOldFont();
            }
    painter.end();
    return image;
}
} // namespace

TEST(PlanDrawCaches, TextsTurnedAtManyAnglesDrawThePixelsOfTextsDrawnWithoutCaches)
{
    SHmDrawingCachesRestored restore;
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plain = DrawTurnedTexts();
    CHmQtDC::SetDrawingCachesEnabled(true);
    const QImage first = DrawTurnedTexts();
    const QImage warm = DrawTurnedTexts();
    EXPECT_EQ(Differing(plain, first), 0);
    EXPECT_EQ(Differing(plain, warm), 0);
    EXPECT_FALSE(Blank(plain));
}

namespace
{
// Shapes of every kind, turned and tilted, hatched or see-through, large
// enough at the higher zoom to be filled in many bands of rows.
QImage DrawFilledShapes(double zoom)
{
    const int types[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_OCTAGON, HM_PT_POLYGON,
                         HM_PT_ARROW,     HM_PT_TABLE,  HM_PT_TRIANGLE, HM_PT_DOOR,   HM_PT_WINDOW};
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    for (int i = 0; i < 120; ++i)
    {
        CHmPart p;
        p.m_nType = static_cast<int16_t>(types[i % 11]);
        p.m_dPosX = (i % 12) * 70.0 / zoom + 5;
        p.m_dPosY = (i / 12) * 58.0 / zoom + 5;
        p.m_dWidth = 10 + (i * 7) % 50;
        p.m_dHeight = 8 + (i * 5) % 45;
        p.m_dZHeight = 20 + (i * 3) % 60;
        p.m_dRotation = (i * 37) % 360;
        p.m_dRotation3D = (i % 3 == 0) ? (i * 29) % 180 : 0;
        p.m_nFillStyle = i % 7;
        p.m_AppearFill.m_Material1.m_nTransparency = (i % 4 == 1) ? 40 : 0;
        p.m_clLineColor = 0x202020;
        p.SetFillColor(0x3366CC + (i % 200));
        if (p.m_nType == HM_PT_POLYGON)
            p.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p.m_nType == HM_PT_TABLE)
            p.SetTableRowsCols(2, 2);
        p.DrawToHdc(&dc, nullptr, 1, 0, 0, zoom, 0, (i % 5 == 2) ? 50 : 0, 1.0);
    }
    painter.end();
    return image;
}
} // namespace

TEST(PlanDrawCaches, HatchedAndSeeThroughShapesFilledInBandsShowThePixelsOfOneFill)
{
    SHmDrawingCachesRestored restore;
    for (const double zoom : {1.0, 3.0})
    {
        CHmQtDC::SetDrawingCachesEnabled(false);
        const QImage plain = DrawFilledShapes(zoom);
        CHmQtDC::SetDrawingCachesEnabled(true);
        const QImage banded = DrawFilledShapes(zoom);
        EXPECT_EQ(Differing(plain, banded), 0) << "at zoom " << zoom;
        EXPECT_FALSE(Blank(plain)) << "at zoom " << zoom;
    }
}

// The caches belong to the thread that draws: a worker that drew captions
// and ended leaves nothing behind that another thread's drawing could meet,
// and draws what the main thread draws.
TEST(PlanDrawCaches, AWorkerThreadDrawsCaptionsAsTheMainThreadAndEndsCleanly)
{
    QImage onWorker;
    std::unique_ptr<QThread> worker(QThread::create([&] { onWorker = DrawTextCases(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    worker.reset();
    const QImage onMain = DrawTextCases();
    EXPECT_EQ(onWorker, onMain);
}

// Drag steps as the plan view paints them: only the dirty rectangle of each
// step (grown by 20 pixels) is repainted, through the floor's object index
// and the kept extents. The picture after them must equal a full redraw that
// walks every object with every cache off. Labels whose text runs far past
// their boxes stand beside the dragged group's path; the fuller plan holds
// turned labels among every kind, whose lines are placed from the box their
// text is measured to.
class PlanDragSteps : public testing::TestWithParam<bool>
{
};

TEST_P(PlanDragSteps, RepaintsOfAnObjectAndOfAGroupEqualAFullRedrawWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    const bool everyKind = GetParam();
    HM_FillVariedPlan(core, kW, kH, 600, everyKind);
    CHmFloor* floor = core->m_pProject->GetFloor();
    for (int i = 0; i < 600; i += 30)
    {
        CHmPart* label = floor->SafeGetPart(i);
        label->m_nType = HM_PT_LABEL;
        label->m_sCaption = "A label whose text runs right across the path of the dragged objects";
        label->InvalidateCache();
    }
    SHmDrawingCachesRestored restore;
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    const struct
    {
        const char* what;
        std::vector<int> selected;
        double dx, dy;
    } drags[] = {
        {"one object", {250}, 3.0, -2.0},
        {"a group", {243, 244, 245, 246, 273, 274, 275, 276, 303, 304, 305, 306}, -4.0, 3.0},
    };
    for (const auto& drag : drags)
    {
        core->ClearSelection(false);
        for (int index : drag.selected)
            core->AddToSelection(index, false);
        QImage shown = Redraw(core, 1.0);
        for (int step = 0; step < 12; ++step)
        {
            HmRECT dirty = HmRectMake(0, 0, 0, 0);
            core->AddObjectToDirtyRect(&dirty, floor->SafeGetPart(drag.selected.front()), true);
            core->AddSelectionToDirtyRect(&dirty);
            core->MoveSelection(drag.dx, drag.dy, &dirty);
            core->AddSelectionToDirtyRect(&dirty);
            HmInflateRect(&dirty, 20, 20);
            QPainter painter(&shown);
            const QRect area(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
            painter.setClipRect(area);
            painter.fillRect(area, Qt::white);
            CHmQtDC dc(&painter, true, false);
            core->DrawProject(&dc, 0, 0, dirty, flags);
            painter.end();
        }
        SetEveryCache(false);
        const QImage plain = Redraw(core, 1.0);
        SetEveryCache(true);
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        shown.save(QString(VELLOMAR_ARTEFACTS) + "/plan-drag-steps-" + (drag.selected.size() > 1 ? "group" : "one") +
                   (everyKind ? "-every-kind" : "") + ".png");
        EXPECT_EQ(Differing(shown, plain), 0) << "after dragging " << drag.what;
    }
    core->ClearSelection(false);
}

INSTANTIATE_TEST_SUITE_P(PlanDrawCaches, PlanDragSteps, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "EveryKindWithTurnedLabels" : "TwelveKinds");
                         });
