// Turned texts are drawn in twins of their font so that the font engines
// keep their glyphs between frames. A twin may stand in only where it draws
// every pixel as the font itself does: at every turning, on every fraction
// of a pixel, into pictures and into windows, whatever the font engines met
// before. Drawn through a plan's drawing context, turned texts then show the
// pixels of texts drawn without any cache, in whichever order the turnings
// are first met.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawingQt.h"
#include "platform/TurnedTextFontsQt.h"
#include "support/ReferencePicture.h"

namespace
{

struct SFontCase
{
    const char* family;
    int pixels;
    bool bold, italic;
};

// Turnings every 5 degrees and off them, each on a whole pixel and between
// pixels, at the plan's own scale and at a zoom.
struct STurnCase
{
    double angle, scale;
    QPointF fraction;
};

std::vector<STurnCase> TurnCases()
{
    std::vector<STurnCase> cases;
    for (int step = 0; step < 72; ++step)
        for (int variant = 0; variant < 3; ++variant)
            cases.push_back({step * 5.0 + variant * 0.3, variant == 2 ? 1.7 : 1.0,
                             variant == 0 ? QPointF(0, 0) : QPointF(0.25 * variant, 0.4 + 0.15 * variant)});
    return cases;
}

// The font as the drawing context makes a turned text's font, resolved for
// the painter's device.
QFont TurnedFont(QPainter& painter, const SFontCase& c)
{
    QFont font(c.family);
    font.setPixelSize(c.pixels);
    font.setWeight(c.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(c.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    return painter.font();
}

const QString kText = QStringLiteral("Dk 1,5m");
constexpr int kPageWidth = 1024, kPageHeight = 768;

// Each turning's text in a square cell of its own that no other text
// reaches, as many cells as a page holds.
struct SPages
{
    int side = 0, across = 0, perPage = 0, pages = 0;
};

SPages Pages(const QFont& font)
{
    const QFontMetricsF metrics(font);
    SPages p;
    p.side = int(1.7 * 2 * (metrics.horizontalAdvance(kText) / 2 + metrics.height())) + 4;
    p.across = kPageWidth / p.side;
    p.perPage = p.across * (kPageHeight / p.side);
    p.pages = int((TurnCases().size() + p.perPage - 1) / p.perPage);
    return p;
}

// Laid out and drawn as the drawing context draws a caption line, in the
// font's twin `twin`, the cases in the given order.
void DrawPage(QPainter& painter, const SFontCase& c, int twin, bool reversed, int page)
{
    const QFont own = TurnedFont(painter, c);
    const QFont font = HM_TurnedTextTwinCandidate(own, twin);
    const SPages p = Pages(own);
    const std::vector<STurnCase> cases = TurnCases();
    const int first = page * p.perPage;
    const int count = std::min<int>(p.perPage, int(cases.size()) - first);
    painter.setPen(QPen(QColor(0x20, 0x30, 0x40)));
    for (int n = 0; n < count; ++n)
    {
        const int cell = reversed ? count - 1 - n : n;
        const STurnCase& t = cases[first + cell];
        const std::unique_ptr<QTextLayout> layout = HM_LayOutTextLine(font, kText);
        ASSERT_TRUE(layout);
        const QTextLine line = layout->lineAt(0);
        painter.save();
        painter.translate(QPointF((cell % p.across) * p.side + p.side / 2, (cell / p.across) * p.side + p.side / 2) +
                          t.fraction);
        painter.scale(t.scale, t.scale);
        painter.rotate(t.angle);
        line.draw(&painter, QPointF(-std::round(line.naturalTextWidth() / 2), -line.ascent()));
        painter.restore();
    }
}

std::vector<QImage> Pictures(const SFontCase& c, int twin, QImage::Format format, bool reversed)
{
    std::vector<QImage> pages;
    for (int page = 0;; ++page)
    {
        QImage image(kPageWidth, kPageHeight, format);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (page >= Pages(TurnedFont(painter, c)).pages)
            break;
        DrawPage(painter, c, twin, reversed, page);
        painter.end();
        pages.push_back(image);
    }
    return pages;
}

// A window that paints with a painter on itself: the raster engine then
// takes its glyph format from the font engine rather than from a picture.
class CPaintedWindow : public QWidget
{
public:
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        paint(painter);
    }
};

std::vector<QImage> Shown(const SFontCase& c, int twin)
{
    CPaintedWindow window;
    window.setFixedSize(kPageWidth, kPageHeight);
    window.show();
    std::vector<QImage> pages;
    int count = 1;
    for (int page = 0; page < count; ++page)
    {
        window.paint = [&](QPainter& painter) {
            count = Pages(TurnedFont(painter, c)).pages;
            DrawPage(painter, c, twin, false, page);
        };
        window.repaint();
        QCoreApplication::processEvents();
        pages.push_back(
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

// The fonts engines are kept per thread: a thread of its own meets them
// fresh.
template <class F> void InFreshThread(F&& f)
{
    QThread* thread = QThread::create(std::forward<F>(f));
    thread->start();
    thread->wait();
    delete thread;
}

int Differing(const QImage& a, const QImage& b)
{
    return HmDifferingPixels(a, b);
}

bool Blank(const QImage& image)
{
    return HmAllWhite(image);
}

const SFontCase kFonts[] = {
    {"Tahoma", 5, false, false}, {"Tahoma", 9, false, false}, {"Tahoma", 13, true, false},
    {"Tahoma", 19, false, true}, {"Arial", 8, false, false},  {"Arial", 12, true, true},
    {"Courier New", 10, false, false},
};
} // namespace

TEST(TurnedTextFonts, EveryTwinDrawsTextsAsTheFontAtEveryTurningAndFractionOfAPixelInPicturesAndWindows)
{
    ASSERT_GT(HM_TurnedTextTwinCount(), 1);
    const auto same = [](const std::vector<QImage>& a, const std::vector<QImage>& b) {
        int differing = a.size() == b.size() ? 0 : -1;
        for (size_t i = 0; differing >= 0 && i < a.size(); ++i)
            differing += Differing(a[i], b[i]);
        return differing;
    };
    for (const SFontCase& c : kFonts)
    {
        const std::string name = std::string(c.family) + " " + std::to_string(c.pixels) + " px" +
                                 (c.bold ? " bold" : "") + (c.italic ? " italic" : "");
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
        {
            const std::vector<QImage> font = Pictures(c, 0, format, false);
            ASSERT_FALSE(font.empty() || Blank(font[0])) << name;
            for (int twin = 1; twin < HM_TurnedTextTwinCount(); ++twin)
            {
                // The twin's engine is met fresh, first at the last turning.
                std::vector<QImage> twinPictures;
                InFreshThread([&] { twinPictures = Pictures(c, twin, format, true); });
                EXPECT_EQ(same(font, twinPictures), 0) << name << ", twin " << twin << ", format " << format;
            }
        }
        const std::vector<QImage> fontShown = Shown(c, 0);
        ASSERT_FALSE(fontShown.empty() || Blank(fontShown[0])) << name;
        for (int twin = 1; twin < HM_TurnedTextTwinCount(); ++twin)
            EXPECT_EQ(same(fontShown, Shown(c, twin)), 0) << name << ", twin " << twin << " in a window";
    }
}

TEST(TurnedTextFonts, TheTwinOfATurningDependsOnTheTurningAloneAndEveryTwinDrawsSome)
{
    std::vector<int> drawn(HM_TurnedTextTwinCount(), 0);
    for (int step = 0; step < 360; ++step)
    {
        QTransform turning = QTransform::fromTranslate(step * 3.5, -step).rotate(step + 0.5);
        const int twin = HM_TurnedTextTwinFor(turning);
        ASSERT_GE(twin, 0);
        ASSERT_LT(twin, HM_TurnedTextTwinCount());
        // Neither a move nor a zoom changes the twin.
        EXPECT_EQ(twin, HM_TurnedTextTwinFor(QTransform::fromScale(2.5, 2.5).rotate(step + 0.5)));
        ++drawn[twin];
    }
    for (int twin = 0; twin < HM_TurnedTextTwinCount(); ++twin)
        EXPECT_GT(drawn[twin], 0) << "twin " << twin;
    // Each twin's engine is met by few enough of a plan's turnings (labels
    // every 10 degrees) to keep all of their glyphs.
    std::vector<int> perTwin(HM_TurnedTextTwinCount(), 0);
    for (int angle = 0; angle < 360; angle += 10)
        ++perTwin[HM_TurnedTextTwinFor(QTransform().rotate(angle))];
    for (const int count : perTwin)
        EXPECT_LE(count, 6);
}

TEST(TurnedTextFonts, AFontWithTheTwinsStyleChoicesOfItsOwnIsDrawnInItself)
{
    QFont font("Tahoma");
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality));
    for (int step = 0; step < 8; ++step)
    {
        const QTransform turning = QTransform().rotate(step * 45 + 10);
        const SHmTurnedFont turned = HM_TurnedTextFont(font, 1 << 20, turning);
        EXPECT_EQ(turned.twin, 0);
        EXPECT_EQ(turned.font, font);
    }
}

namespace
{
// Turned captions through the drawing context, each in a place of its own
// (where no other reaches), in the given order of turnings.
QImage DrawTurnedCaptions(bool reversed)
{
    const char* const texts[] = {"Desk", "12.5 m\xC2\xB2", "W3"};
    constexpr int kTurns = 72, kPlace = 100, kAcross = 12;
    QImage image(kAcross * kPlace, kTurns * 2 / kAcross * kPlace, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    for (int n = 0; n < kTurns * 2; ++n)
    {
        const int k = reversed ? kTurns * 2 - 1 - n : n;
        CHmFont font;
        font.m_dSize = k < kTurns ? 8 : 12;
        font.m_dAngle = (k % kTurns) * 5 + 2.5;
        dc.SelectFont(font);
        dc.TextOut(texts[k % 3], (k % kAcross) * kPlace + kPlace / 2, (k / kAcross) * kPlace + kPlace / 2,
                   (k % 3) * 8, 0x203040);
        dc.SelectOldFont();
    }
    painter.end();
    return image;
}
} // namespace

TEST(TurnedTextFonts, TurnedCaptionsMetInEitherOrderShowThePixelsOfCaptionsDrawnWithoutCaches)
{
    QImage plain, forward, backward, forwardWarm;
    CHmQtDC::SetDrawingCachesEnabled(false);
    InFreshThread([&] { plain = DrawTurnedCaptions(false); });
    CHmQtDC::SetDrawingCachesEnabled(true);
    InFreshThread([&] {
        forward = DrawTurnedCaptions(false);
        forwardWarm = DrawTurnedCaptions(false);
    });
    InFreshThread([&] { backward = DrawTurnedCaptions(true); });
    EXPECT_FALSE(Blank(plain));
    EXPECT_EQ(Differing(plain, forward), 0);
    EXPECT_EQ(Differing(plain, forwardWarm), 0);
    EXPECT_EQ(Differing(plain, backward), 0);
}
