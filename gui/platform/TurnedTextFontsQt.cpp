#include "platform/TurnedTextFontsQt.h"

#include "platform/DrawingQt.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace {

// The style choices a twin adds, every combination of them one twin: the
// font matcher consults them for bitmap fonts only, and the glyph drawing
// never.
constexpr QFont::StyleStrategy kTwinChoiceList[] = {QFont::PreferQuality, QFont::PreferMatch,  QFont::PreferOutline,
                                                    QFont::PreferDevice,  QFont::PreferBitmap, QFont::PreferDefault};
// Sixty-four sectors of 5.625 degrees, one per twin: labels turned every
// degree put at most six turnings in a sector, within the ten an engine
// keeps, leaving room for the few other turnings a plan's texts in the same
// font bring.
// The sectors are centred on multiples of their width, so that no border
// falls on a whole or half degree, where rounding could put a turning on
// either side.
constexpr int kTwins = 1 << std::size(kTwinChoiceList);
constexpr int kTwinChoices = []
{
    int all = 0;
    for (const QFont::StyleStrategy choice : kTwinChoiceList)
        all |= choice;
    return all;
}();
// Fonts given twins per thread.
constexpr qsizetype kTwinnedFonts = 16;
// Probes larger than this are not drawn: glyphs that large are drawn as
// outlines, not kept, so a twin would gain nothing.
constexpr int kProbeSide = 256;

QFont::StyleStrategy TwinChoices(int twin)
{
    int choices = 0;
    for (size_t bit = 0; bit < std::size(kTwinChoiceList); ++bit)
        if (twin & (1 << bit))
            choices |= kTwinChoiceList[bit];
    return QFont::StyleStrategy(choices);
}

// Whether the twin's engine reads the font's own face: a font found another
// way (a bitmap font, a missing family stood in for) is drawn in the font.
bool SameFace(const QFont& font, const QFont& twin)
{
    const QRawFont a = QRawFont::fromFont(font), b = QRawFont::fromFont(twin);
    if (!a.isValid() || !b.isValid())
        return false;
    const QByteArray head = a.fontTable("head");
    return !head.isEmpty() && head == b.fontTable("head") && a.familyName() == b.familyName() &&
           a.styleName() == b.styleName() && a.pixelSize() == b.pixelSize() && a.weight() == b.weight() &&
           a.style() == b.style() && a.hintingPreference() == b.hintingPreference();
}

QTransform Turning(const QTransform& t)
{
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
}

// The probe text drawn as a caption line is drawn, under `turning`, moved by
// a fraction of a pixel; a null image when it does not fit a probe.
QImage DrawProbe(const QFont& font, const QTransform& turning, const QPointF& fraction)
{
    const QString text = QStringLiteral("Ag0,5 mW");
    const QRectF box = turning.mapRect(QFontMetricsF(font).boundingRect(text)).adjusted(-3, -3, 3, 3);
    if (!box.isValid() || box.width() > kProbeSide || box.height() > kProbeSide)
        return QImage();
    QImage image(box.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black));
    painter.setTransform(turning * QTransform::fromTranslate(-box.left() + fraction.x(), -box.top() + fraction.y()));
    const std::unique_ptr<QTextLayout> layout = HM_LayOutTextLine(font, text);
    if (!layout)
        return QImage();
    const QTextLine line = layout->lineAt(0);
    line.draw(&painter, QPointF(0, -line.ascent()));
    return image;
}

// Whether the twin draws as the font does: the probe at the turning that
// asked for the twin and at its sector's middle direction, each on whole
// pixels and between them.
bool DrawsAlike(const QFont& font, const QFont& twin, const QTransform& turning, int sector)
{
    const double scale = std::sqrt(std::abs(turning.determinant()));
    const double middle = sector * 360.0 / kTwins - 180.0;
    const QTransform across =
        QTransform().rotate(middle).scale(scale, turning.determinant() < 0 ? -scale : scale);
    for (const QTransform& t : {Turning(turning), across})
        for (const QPointF fraction : {QPointF(0, 0), QPointF(0.375, 0.625)})
        {
            const QImage a = DrawProbe(font, t, fraction);
            if (a.isNull() || a != DrawProbe(twin, t, fraction))
                return false;
        }
    return true;
}

} // namespace

std::unique_ptr<QTextLayout> HM_LayOutTextLine(const QFont& font, const QString& text)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
    {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (!line.isValid() || layout->lineCount() != 1)
        return nullptr;
    return layout;
}

int HM_TurnedTextTwinCount()
{
    return kTwins;
}

int HM_TurnedTextTwinFor(const QTransform& turning)
{
    const double angle = std::atan2(turning.m12(), turning.m11());
    const int sector = int(std::floor((angle + std::numbers::pi) / (2 * std::numbers::pi) * kTwins + 0.5));
    return std::clamp(sector, 0, kTwins) % kTwins;
}

QFont HM_TurnedTextTwinCandidate(const QFont& font, int twin)
{
    if (twin <= 0 || twin >= kTwins || (font.styleStrategy() & kTwinChoices))
        return font;
    QFont other = font;
    other.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | TwinChoices(twin)));
    return other;
}

SHmTurnedFont HM_TurnedTextFont(const QFont& font, int fontKey, const QTransform& turning)
{
    const int twin = HM_TurnedTextTwinFor(turning);
    if (twin == 0)
        return {font, 0};
    // The font keys are never given twice, so a twin found for a key is
    // the twin of this very font. Per thread: each band's thread has font
    // engines of its own.
    thread_local QHash<qint64, SHmTurnedFont> twins;
    thread_local QSet<int> twinned;
    const qint64 key = (qint64(fontKey) << 8) | twin;
    const auto found = twins.constFind(key);
    if (found != twins.constEnd())
        return *found;
    // A twin's engine and the glyphs it keeps live as long as the texts laid
    // out in it, so the fonts given twins are few (each zoom brings its own
    // sizes); texts in fonts past them are drawn in the font itself. A
    // band's thread gives twins to its share of them.
    if (!twinned.contains(fontKey) &&
        static_cast<std::size_t>(twinned.size()) >= CHmQtDC::ThreadCacheBudget(kTwinnedFonts))
        return {font, 0};
    twinned.insert(fontKey);
    SHmTurnedFont made{font, 0};
    const QFont candidate = HM_TurnedTextTwinCandidate(font, twin);
    if (!(candidate == font) && SameFace(font, candidate) && DrawsAlike(font, candidate, turning, twin))
        made = SHmTurnedFont{candidate, twin};
    twins.insert(key, made);
    return made;
}
