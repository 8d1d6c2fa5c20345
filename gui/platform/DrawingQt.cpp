#include "platform/DrawingQt.h"

#include "platform/GlyphSpritesQt.h"
#include "platform/KeptTable.h"

#include "foundation/CoreState.h"
#include "foundation/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QTransform>

#include <algorithm>
#include <string_view>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "platform/RowBandsQt.h"
#include "platform/SaveFileQt.h"
#include "platform/ShapeSpritesQt.h"
#include "platform/TurnedTextFontsQt.h"
#include "platform/WideLinesQt.h"

namespace {

// 128 megapixels: a 32-bit picture of that size takes 512 MiB.
std::atomic<long long> g_nMaxPicturePixels{128LL * 1024 * 1024};
// The toolkit refuses larger single sides anyway; refuse them before it tries.
constexpr int kMaxPictureSide = 65535;

// While the core prints a page, pens and hatches follow the printer's resolution.
bool CorePrinting()
{
    const CHmCoreState* core = HM_FindCoreState();
    return core && core->m_bPrinting;
}

QColor ToQColor(unsigned colour, unsigned char alpha)
{
    return QColor((int)(colour & 0xFF), (int)((colour >> 8) & 0xFF), (int)((colour >> 16) & 0xFF), alpha);
}

unsigned FromQColor(const QColor& c)
{
    return (unsigned)c.red() | ((unsigned)c.green() << 8) | ((unsigned)c.blue() << 16);
}

QPointF P(int x, int y)
{
    return QPointF(x + 0.5, y + 0.5);
}

QRectF R(int l, int t, int r, int b)
{
    return QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
}

Qt::BrushStyle HatchStyle(int hatch)
{
    switch (hatch)
    {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

bool DeclaredSizeAcceptable(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return false;
    return (long long)size.width() * size.height() <= g_nMaxPicturePixels.load();
}

} // namespace

// Reads a picture, refusing before decoding when the declared size is absurd.
// A header without a size is decoded under the toolkit's allocation limit.
QImage HM_ReadPictureFile(const QString& file)
{
    QFile device;
    if (!HM_OpenRegularFile(device, file))
        return QImage();
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QImage();
    const QSize declared = reader.size();
    if (declared.isValid() && !DeclaredSizeAcceptable(declared))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    if (!DeclaredSizeAcceptable(image.size()))
        return QImage();
    return image;
}

namespace
{

class CHmQtPictureFileIO : public IHmPictureFileIO
{
public:
    bool LoadPicture(const CHmString& file, unsigned char** pixels, int* width, int* height, int* bytesPerLine,
                     CHmPicBuf::EHmFormat* format) override
    {
        return CHmQtDC::LoadPicture(file, pixels, width, height, bytesPerLine, format);
    }
    bool SavePicture(const CHmString& file, CHmPicBuf* picture) override
    {
        return CHmQtDC::SavePicture(file, picture);
    }
    bool GetPictureDimensions(const CHmString& file, int& width, int& height) override
    {
        return CHmQtDC::GetPictureDimensions(file, width, height);
    }
};

CHmQtPictureFileIO g_QtPictureFileIO;

CHmDC* MakeOffscreenDC(int w, int h, bool quality)
{
    return new CHmQtDC(w, h, quality, false);
}

// Installs the services as soon as this file is linked in; the program and the
// tests also call InstallPlatformServices explicitly.
struct SHmQtDrawingRegistrar
{
    SHmQtDrawingRegistrar() { CHmQtDC::InstallPlatformServices(); }
} g_QtDrawingRegistrar;

} // namespace

QImage::Format hm_getQImageFormat(CHmPicBuf* picture)
{
    if (!picture)
        return QImage::Format_Invalid;
    switch (picture->m_nFormat)
    {
    case CHmPicBuf::FormatRGB24: return QImage::Format_RGB888;
    case CHmPicBuf::FormatRGB32: return QImage::Format_RGB32;
    case CHmPicBuf::FormatRGBA: return QImage::Format_RGBA8888;
    case CHmPicBuf::FormatARGB32Premul: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

void hm_pictureQImageCleanupFunction(void* picture)
{
    if (picture)
        static_cast<CHmPicBuf*>(picture)->Release();
}

void CHmQtDC::InstallPlatformServices()
{
    HM_SetPictureFileIO(&g_QtPictureFileIO);
    CHmDC::SetNewDCFactory(&MakeOffscreenDC);
}

void CHmQtDC::SetMaxPicturePixels(long long pixels)
{
    g_nMaxPicturePixels = pixels;
}

long long CHmQtDC::MaxPicturePixels()
{
    return g_nMaxPicturePixels.load();
}

bool CHmQtDC::LoadPicture(const CHmString& file, unsigned char** pixels, int* width, int* height,
                          int* bytesPerLine, CHmPicBuf::EHmFormat* format)
{
    QImage image = HM_ReadPictureFile(QString(file));
    if (image.isNull())
        return false;
    CHmPicBuf::EHmFormat outFormat = CHmPicBuf::FormatRGB24;
    if (image.hasAlphaChannel())
    {
        if (image.format() != QImage::Format_RGBA8888)
            image = image.convertToFormat(QImage::Format_RGBA8888);
        outFormat = CHmPicBuf::FormatRGBA;
    }
    else if (image.format() != QImage::Format_RGB888)
        image = image.convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return false;
    const std::size_t bytes = (std::size_t)image.bytesPerLine() * (std::size_t)image.height();
    unsigned char* block = HmPicAllocPixels(bytes);
    if (!block)
        return false;
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(block + (std::size_t)row * image.bytesPerLine(), image.constScanLine(row),
                    (std::size_t)image.bytesPerLine());
    *pixels = block;
    *width = image.width();
    *height = image.height();
    *bytesPerLine = (int)image.bytesPerLine();
    *format = outFormat;
    return true;
}

bool CHmQtDC::SavePicture(const CHmString& file, CHmPicBuf* picture)
{
    if (!picture || !picture->m_pPixels)
        return false;
    const QImage::Format format = hm_getQImageFormat(picture);
    if (format == QImage::Format_Invalid)
        return false;
    const QImage image(picture->m_pPixels, picture->m_nWidth, picture->m_nHeight, picture->m_nRowLength, format);
    // Written beside the file and put in its place only when complete: a
    // writer that gives up half-way must not leave the old picture destroyed.
    const QString name(file);
    const QByteArray type = QFileInfo(name).suffix().toLower().toLatin1();
    if (type.isEmpty() || !QImageWriter::supportedImageFormats().contains(type))
        return false;
    return HM_SavePictureFile(image, name, type.constData());
}

bool CHmQtDC::GetPictureDimensions(const CHmString& file, int& width, int& height)
{
    QFile device;
    if (!HM_OpenRegularFile(device, QString(file)))
        return false;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    if (size.isValid())
    {
        width = size.width();
        height = size.height();
        return true;
    }
    const QImage image = HM_ReadPictureFile(QString(file));
    if (image.isNull() || image.width() < 0 || image.height() < 0)
        return false;
    width = image.width();
    height = image.height();
    return true;
}

CHmQtDC::CHmQtDC(QPainter* painter, bool quality, bool grey) : CHmDC(quality, grey), m_pPainter(painter)
{
    InitPainter();
}

CHmQtDC::CHmQtDC(int width, int height, bool quality, bool grey) : CHmDC(quality, grey)
{
    m_bOffScreen = true;
    m_pOwnPixmap = new QPixmap(std::max(1, width), std::max(1, height));
    m_pPainter = new QPainter(m_pOwnPixmap);
    InitPainter();
}

void CHmQtDC::InitPainter()
{
    if (!m_pPainter)
        return;
    m_pPainter->setRenderHint(QPainter::Antialiasing, m_bSmoothing);
    m_pPainter->setRenderHint(QPainter::TextAntialiasing, true);
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

CHmQtDC::~CHmQtDC()
{
    ClearOldPensAndBrushes();
    DropPath();
    if (m_pOwnPixmap)
    {
        m_pPainter->end();
        delete m_pPainter;
        delete m_pOwnPixmap;
    }
}

int CHmQtDC::PathElementCount() const
{
    return m_pPath ? m_pPath->elementCount() : 0;
}

int CHmQtDC::GetDPI()
{
    if (m_pPainter && m_pPainter->device())
        return m_pPainter->device()->logicalDpiY();
    return 96;
}

bool CHmQtDC::EnableSmoothing(bool on)
{
    const bool previous = m_bSmoothing;
    m_bSmoothing = on;
    m_pPainter->setRenderHint(QPainter::Antialiasing, on);
    return previous;
}

bool CHmQtDC::SetInterpolationQuality(bool smooth)
{
    const bool previous = m_pPainter->testRenderHint(QPainter::SmoothPixmapTransform);
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return previous;
}

void CHmQtDC::SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box)
{
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double corners[4][2] = {{(double)box.left, (double)box.top},
                                  {(double)box.right, (double)box.top},
                                  {(double)box.right, (double)box.bottom},
                                  {(double)box.left, (double)box.bottom}};
    auto rotate = [](double& x, double& y, double degrees) {
        const double a = degrees / 180.0 * M_PI;
        const double nx = x * std::cos(a) - y * std::sin(a), ny = x * std::sin(a) + y * std::cos(a);
        x = nx;
        y = ny;
    };
    double minX = 1e300, minY = 1e300, maxX = -1e300;
    for (const auto& c : corners)
    {
        double x = c[0] - cx, y = c[1] - cy;
        rotate(x, y, -angle);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
    }
    double sx = minX, sy = minY, ex = maxX, ey = minY;
    rotate(sx, sy, angle);
    rotate(ex, ey, angle);
    QLinearGradient gradient(QPointF(sx + cx, sy + cy), QPointF(ex + cx, ey + cy));
    gradient.setColorAt(0, ToQColor(colour1, 255));
    gradient.setColorAt(1, ToQColor(colour2, 255));
    m_pPainter->setBrush(QBrush(gradient));
    CHmDC::SelectGradientBrush(colour1, colour2, angle, box);
}

QImage CHmQtDC::WrapForDrawing(CHmPicBuf* picture)
{
    CHmPicBuf* held = picture;
    if (m_nColorMode == ColorModeGray && (picture->Comps() == 3 || picture->Comps() == 4))
    {
        CHmPicBuf* grey = CHmPicBuf::CreateNew();
        if (grey->LocalAlloc(picture->m_nFormat, picture->m_nWidth, picture->m_nHeight))
        {
            // Start from a copy so the alpha bytes, which the grey conversion
            // leaves alone, are the picture's own.
            std::memcpy(grey->m_pPixels, picture->m_pPixels,
                        (std::size_t)picture->m_nRowLength * (std::size_t)picture->m_nHeight);
            grey->ConvertToGray(picture);
            held = grey;
        }
        else
        {
            grey->Release();
            picture->AddRef();
        }
    }
    else
        picture->AddRef();
    return QImage(held->m_pPixels, held->m_nWidth, held->m_nHeight, held->m_nRowLength, hm_getQImageFormat(held),
                  &hm_pictureQImageCleanupFunction, held);
}

void CHmQtDC::SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture)
{
    if (!picture || !picture->m_pPixels || picture->m_nWidth <= 0 || picture->m_nHeight <= 0)
    {
        CHmDC::SelectTextureBrush(scale, angle, offsetX, offsetY, picture);
        return;
    }
    const int w = (int)(picture->m_nWidth * scale + 1.5), h = (int)(picture->m_nHeight * scale + 1.5);
    CHmPicBuf* used = picture->CacheForSize(std::max(1, w), std::max(1, h), true, true);
    double remaining = scale;
    if (used != picture)
        remaining = picture->m_nWidth * scale / used->m_nWidth;
    QBrush brush(WrapForDrawing(used));
    QTransform transform;
    if (offsetX != 0 || offsetY != 0)
        transform.translate(offsetX, offsetY);
    if (std::abs(angle) >= 1e-7)
        transform.rotate(angle);
    transform.scale(remaining, remaining);
    brush.setTransform(transform);
    m_pPainter->setBrush(brush);
    CHmDC::SelectTextureBrush(remaining, angle, offsetX, offsetY, used);
}

int CHmQtDC::GetBkMode()
{
    return m_pPainter->backgroundMode() == Qt::OpaqueMode ? 2 : 1;
}

int CHmQtDC::SetBkMode(int mode)
{
    const int previous = GetBkMode();
    if (mode == 1)
        m_pPainter->setBackgroundMode(Qt::TransparentMode);
    else if (mode == 2)
        m_pPainter->setBackgroundMode(Qt::OpaqueMode);
    return previous;
}

unsigned CHmQtDC::GetBkColor()
{
    return FromQColor(m_pPainter->background().color());
}

unsigned CHmQtDC::SetBkColor(unsigned colour, unsigned char alpha)
{
    const unsigned previous = GetBkColor();
    const QColor c = ToQColor(C2G(colour), alpha);
    // Each object sets the background again, mostly to the one it has.
    const QBrush& current = m_pPainter->background();
    if (DrawingCachesEnabled() && current.style() == Qt::SolidPattern && current.color() == c &&
        current.transform().isIdentity())
        return previous;
    m_pPainter->setBackground(QBrush(c));
    return previous;
}

void CHmQtDC::SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha)
{
    int w = std::max(1, width);
    if (CorePrinting() && !(style & 0x100000))
        w = w * GetDPI() / 112;
    // Objects choose the same few pens over and over; the pens made last are
    // handed again, which the painter knows at once for the one it holds.
    const SHmToolChoice choice{style & 0xF, std::max(1, w), colour, alpha};
    const bool remember = DrawingCachesEnabled();
    if (remember)
        if (const QPen* made = m_Pens.Find(choice))
        {
            m_pPainter->setPen(*made);
            return;
        }
    QPen pen(ToQColor(colour, alpha));
    pen.setWidth(std::max(1, w));
    switch (style & 0xF)
    {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    m_pPainter->setPen(pen);
    if (remember)
        m_Pens.Keep(choice, pen);
}

void CHmQtDC::SelectBrush_int(unsigned type, unsigned colour, int hatch, unsigned char alpha)
{
    // Brushes are handed again like pens; a printed hatch follows the
    // printer and is made afresh.
    const SHmToolChoice choice{type, hatch, colour, alpha};
    const bool remember = DrawingCachesEnabled() && !(type == 2 && CorePrinting());
    if (remember)
        if (const QBrush* made = m_Brushes.Find(choice))
        {
            m_pPainter->setBrush(*made);
            return;
        }
    const QColor c = ToQColor(colour, alpha);
    QBrush brush(c, Qt::SolidPattern);
    if (type == 1)
        brush = QBrush(Qt::NoBrush);
    else if (type == 2 && hatch >= 0 && hatch <= 5)
    {
        brush = QBrush(c, HatchStyle(hatch));
        if (CorePrinting())
        {
            QImage pattern(128, 128, QImage::Format_ARGB32);
            pattern.fill(Qt::transparent);
            {
                QPainter p(&pattern);
                p.fillRect(pattern.rect(), brush);
            }
            QBrush textured(pattern);
            const double factor = (m_pPainter && m_pPainter->device() ? GetDPI() : 96) / 112.0;
            textured.setTransform(QTransform::fromScale(factor, factor));
            brush = textured;
        }
    }
    m_pPainter->setBrush(brush);
    if (remember)
        m_Brushes.Keep(choice, brush);
}

namespace {

// XML has no form for most control characters, for U+FFFE and U+FFFF or for
// half a surrogate pair; the SVG writer copies texts as they are, so such a
// character in a caption made the whole drawing unreadable. Markup in a font
// name would even end its attribute: no font's name holds any.
QString XmlSafe(const QString& text, bool name)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate())
        {
            out += QChar(QChar::ReplacementCharacter);
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (name && (u == '"' || u == '\'' || u == '<' || u == '>' || u == '&' || u < 0x20))
            continue;
        out += c;
    }
    return out;
}

} // namespace

bool CHmQtDC::WritesXml() const
{
    return m_pPainter && m_pPainter->paintEngine() && m_pPainter->paintEngine()->type() == QPaintEngine::SVG;
}

QString CHmQtDC::QtText(const CHmString& text) const
{
    // A caption is measured and then drawn, and the next object's caption
    // is mostly the same text: the text converted last is handed again.
    if (!DrawingCachesEnabled())
        return QString(text);
    if (!m_bLastTextValid || m_sLastText != text.str())
    {
        m_sLastText = text.str();
        m_LastQText = QString(text);
        m_bLastTextValid = true;
    }
    return m_LastQText;
}

QString CHmQtDC::TextFor(const CHmString& text) const
{
    return WritesXml() ? XmlSafe(QtText(text), false) : QtText(text);
}

void CHmQtDC::SelectFont_int(const CHmFont& font)
{
    // Captions and symbols choose the same few fonts over and over (a label
    // its own and the plan's again after it); a font made before is handed
    // again for the same choice, as pens are, and not even set again while
    // the painter still holds it.
    const bool xml = WritesXml();
    const bool remember = DrawingCachesEnabled();
    const int dpi = m_pPainter->device() ? m_pPainter->device()->logicalDpiY() : 0;
    if (remember)
        for (SHmMadeFont& m : m_MadeFonts)
            if (m.valid && m.resolution == m_nFontResolution && m.xml == xml && m.choice.m_sFace == font.m_sFace &&
                m.choice.m_dSize == font.m_dSize && m.choice.m_bBold == font.m_bBold &&
                m.choice.m_bItalic == font.m_bItalic && m.choice.m_bUnderline == font.m_bUnderline &&
                m.choice.m_bStrikeOut == font.m_bStrikeOut && (m.choice.m_dAngle != 0) == (font.m_dAngle != 0))
            {
                if (m.dpi != dpi || !(m_pPainter->font() == m.applied))
                {
                    m_pPainter->setFont(m.made);
                    m.applied = m_pPainter->font();
                    m.dpi = dpi;
                }
                m_dTextAngle = font.m_dAngle;
                return;
            }
    QFont f(xml ? XmlSafe(QString(font.m_sFace), true) : QString(font.m_sFace));
    f.setPointSize(std::max(1, (int)font.m_dSize));
    f.setWeight(font.m_bBold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.m_bItalic);
    f.setUnderline(font.m_bUnderline);
    f.setStrikeOut(font.m_bStrikeOut);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (font.m_dAngle != 0)
        f.setHintingPreference(QFont::PreferNoHinting);
    if (m_nFontResolution > 0)
        f.setPixelSize(std::max(1, (int)(m_nFontResolution * font.m_dSize / 72)));
    m_pPainter->setFont(f);
    m_dTextAngle = font.m_dAngle;
    if (remember)
    {
        SHmMadeFont& m = m_MadeFonts[m_nNextMadeFont];
        m_nNextMadeFont = (m_nNextMadeFont + 1) % kMadeFonts;
        m = SHmMadeFont{f, m_pPainter->font(), font, m_nFontResolution, dpi, xml, true};
    }
}

void CHmQtDC::Line(int x1, int y1, int x2, int y2)
{
    if (m_pPath)
    {
        m_pPath->moveTo(P(x1, y1));
        m_pPath->lineTo(P(x2, y2));
        return;
    }
    DrawLine(QLineF(P(x1, y1), P(x2, y2)));
}

void CHmQtDC::DrawLine(const QLineF& line)
{
    if (m_pPainter->pen().widthF() > 1.0)
    {
        QRect whole = WholeView();
        if (m_bWholeClip)
            whole &= m_WholeClip;
        if (HM_DrawWideLineAsUnder(*m_pPainter, line, whole))
            return;
    }
    m_pPainter->drawLine(line);
}

QRect CHmQtDC::WholeView() const
{
    if (!m_WholeView.isNull() || !m_pPainter || !m_pPainter->device())
        return m_WholeView;
    const QTransform& t = m_pPainter->worldTransform();
    const QPaintDevice* device = m_pPainter->device();
    return QRect(0, 0, device->width(), device->height())
        .translated(-static_cast<int>(std::trunc(t.dx())), -static_cast<int>(std::trunc(t.dy())));
}

void CHmQtDC::Lines(const HmPOINT* ends, int count)
{
    // A thin solid pen strokes each line of a batch on its own, anti-aliased
    // just as a single line; only then is it one call (a wider pen fills the
    // batch as one outline, a dash pattern runs on from line to line, and the
    // aliased stroker joins the pixels of one line to the next).
    const QPen& pen = m_pPainter->pen();
    if (m_pPath || !ends || count <= 1 || !DrawingCachesEnabled() ||
        !m_pPainter->testRenderHint(QPainter::Antialiasing) || pen.widthF() > 1.0 || pen.style() != Qt::SolidLine ||
        m_pPainter->combinedTransform().type() > QTransform::TxTranslate)
    {
        CHmDC::Lines(ends, count);
        return;
    }
    QVarLengthArray<QLineF, 16> lines(count);
    for (int i = 0; i < count; ++i)
        lines[i] = QLineF(P(ends[2 * i].x, ends[2 * i].y), P(ends[2 * i + 1].x, ends[2 * i + 1].y));
    m_pPainter->drawLines(lines.constData(), count);
}

void CHmQtDC::MoveTo(int x, int y)
{
    m_ptCurrent = HmPOINT{x, y};
    if (m_pPath)
        m_pPath->moveTo(P(x, y));
}

void CHmQtDC::LineTo(int x, int y)
{
    if (m_pPath)
        m_pPath->lineTo(P(x, y));
    else
        DrawLine(QLineF(P(m_ptCurrent.x, m_ptCurrent.y), P(x, y)));
    m_ptCurrent = HmPOINT{x, y};
}

void CHmQtDC::Rectangle(int left, int top, int right, int bottom)
{
    if (left == -1 && top == -1 && right == -1 && bottom == -1)
        return;
    if (m_pPath)
        m_pPath->addRect(R(left, top, right, bottom));
    else
        m_pPainter->drawRect(R(left, top, right, bottom));
}

void CHmQtDC::RoundRect(int left, int top, int right, int bottom, int radius)
{
    m_pPainter->drawRoundedRect(R(left, top, right, bottom), radius, radius, Qt::AbsoluteSize);
}

void CHmQtDC::Ellipse(int left, int top, int right, int bottom)
{
    if (m_pPath)
        m_pPath->addEllipse(R(left, top, right, bottom));
    else
        m_pPainter->drawEllipse(R(left, top, right, bottom));
}

namespace
{
// Objects draw the same outlines frame after frame (an ellipse is four
// curves, a door's swing one, an angle's arc a few); the painter's path of
// each, once drawn, holds what the painter made of it, so an outline drawn
// again costs neither the path nor that. Keyed by every number the path is
// made from; each thread keeps its own, the last two generations of them.
thread_local std::uint64_t t_nKeptOutlinesMade = 0;

struct SHmKeptPathKey
{
    static constexpr int kMaxValues = 28;
    int kind = 0;
    int count = 0;
    std::array<int, kMaxValues> values{};
    bool operator==(const SHmKeptPathKey& o) const
    {
        return kind == o.kind && count == o.count &&
               std::equal(values.begin(), values.begin() + count, o.values.begin());
    }
};

size_t qHash(const SHmKeptPathKey& k, size_t seed = 0)
{
    return qHashBits(k.values.data(), sizeof(int) * static_cast<size_t>(k.count),
                     seed ^ static_cast<size_t>(k.kind * (SHmKeptPathKey::kMaxValues + 1) + k.count));
}

enum EHmKeptPathKind : int
{
    eKeptBezier = 1,
    eKeptArc = 2,
};

class CHmKeptPaths
{
public:
    // The path kept for `key`, made by `make` when it is not kept.
    template <class TMake>
    const QPainterPath& Get(const SHmKeptPathKey& key, TMake make)
    {
        const auto it = m_Current.constFind(key);
        if (it != m_Current.cend())
            return *it;
        // Found among the older ones it stays there: moved, it would fill
        // the current generation with paths already kept, so that a frame
        // of more outlines than a generation holds would turn the
        // generations over before it meets its first ones again, and no
        // outline of it would ever be found.
        const auto old = m_Previous.constFind(key);
        if (old != m_Previous.cend())
            return *old;
        ++t_nKeptOutlinesMade;
        return Keep(key, make());
    }

private:
    const QPainterPath& Keep(const SHmKeptPathKey& key, QPainterPath path)
    {
        // A band's thread keeps its share: the paths of its rows. (Twice
        // that would find the few a band's rows hold beyond its share, but
        // the paths of past zooms the threads hold would grow by as much.)
        if (static_cast<std::size_t>(m_Current.size()) >= CHmQtDC::ThreadCacheBudget(kGeneration))
        {
            m_Previous = std::move(m_Current);
            m_Current = QHash<SHmKeptPathKey, QPainterPath>();
        }
        return *m_Current.insert(key, std::move(path));
    }

    static constexpr qsizetype kGeneration = 2048;
    QHash<SHmKeptPathKey, QPainterPath> m_Current, m_Previous;
};

CHmKeptPaths& ThreadKeptPaths()
{
    static thread_local CHmKeptPaths paths;
    return paths;
}

// The path PolyBezier strokes: from the first point through curves of three
// points each, a trailing incomplete group left out.
QPainterPath BezierRunPath(const HmPOINT* points, int count)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(P(points[0].x, points[0].y));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(P(points[i].x, points[i].y), P(points[i + 1].x, points[i + 1].y),
                     P(points[i + 2].x, points[i + 2].y));
    return path;
}

// The run of points as a key; false for a run too long to keep.
bool BezierRunKey(const HmPOINT* points, int count, SHmKeptPathKey& key)
{
    if (2 * count > SHmKeptPathKey::kMaxValues)
        return false;
    key.kind = eKeptBezier;
    key.count = 2 * count;
    for (int i = 0; i < count; ++i)
    {
        key.values[static_cast<size_t>(2 * i)] = points[i].x;
        key.values[static_cast<size_t>(2 * i + 1)] = points[i].y;
    }
    return true;
}

// The proof of a set costs about a millisecond, so the sets outlive one
// context; each thread keeps its own, as the band drawers do.
CHmQtShapeSprites& ThreadSprites()
{
    static thread_local CHmQtShapeSprites sprites;
    return sprites;
}

// The boxes as the painter's rectangles, but for the box Rectangle leaves out
// where `drawnNone`.
std::vector<QRectF> PainterBoxes(const HmRECT* boxes, int count, bool drawnNone)
{
    std::vector<QRectF> rects;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const HmRECT& b = boxes[i];
        if (!drawnNone && b.left == -1 && b.top == -1 && b.right == -1 && b.bottom == -1)
            continue;
        rects.push_back(R(b.left, b.top, b.right, b.bottom));
    }
    return rects;
}
} // namespace

void CHmQtDC::Ellipses(const HmRECT* boxes, int count)
{
    if (!boxes || count <= 0)
        return;
    if (!m_pPath && DrawingCachesEnabled())
    {
        const std::vector<QRectF> rects = PainterBoxes(boxes, count, true);
        if (ThreadSprites().DrawEllipses(m_pPainter, rects.data(), count))
            return;
    }
    CHmDC::Ellipses(boxes, count);
}

void CHmQtDC::Rectangles(const HmRECT* boxes, int count)
{
    if (!boxes || count <= 0)
        return;
    if (!m_pPath && DrawingCachesEnabled())
    {
        const std::vector<QRectF> rects = PainterBoxes(boxes, count, false);
        if (ThreadSprites().DrawRects(m_pPainter, rects.data(), static_cast<int>(rects.size())))
            return;
    }
    CHmDC::Rectangles(boxes, count);
}

void CHmQtDC::Pie(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep)
{
    if (m_pPath)
        return;
    m_pPainter->drawPie(QRectF(left, top, right - left - 1, bottom - top - 1), (int)(-start * 16),
                        (int)(-sweep * 16));
}

void CHmQtDC::Arc(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep)
{
    const QRectF box = R(left, top, right, bottom);
    if (m_pPath)
    {
        m_pPath->arcMoveTo(box, -start);
        m_pPath->arcTo(box, -start, -sweep);
        return;
    }
    const int a = (int)(-start * 16), alen = (int)(-sweep * 16);
    const QPaintEngine* engine = m_pPainter->paintEngine();
    if (!DrawingCachesEnabled() || !engine || engine->type() != QPaintEngine::Raster)
    {
        m_pPainter->drawArc(box, a, alen);
        return;
    }
    // The path the painter strokes for the arc.
    SHmKeptPathKey key;
    key.kind = eKeptArc;
    key.count = 6;
    key.values = {left, top, right, bottom, a, alen};
    const QPainterPath& path = ThreadKeptPaths().Get(key, [&]() {
        const QRectF rect = box.normalized();
        QPainterPath arc;
        arc.arcMoveTo(rect, a / 16.0);
        arc.arcTo(rect, a / 16.0, alen / 16.0);
        return arc;
    });
    m_pPainter->strokePath(path, m_pPainter->pen());
}

namespace {

// Rows per band of a banded fill: few enough that no band of a plan's
// shapes reaches the span count at which the painter goes parallel.
constexpr int kFillBandRows = 16;

// Curves are flattened to points between whole pixels (see CHmQtRowBands).
bool Curved(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).isCurveTo())
            return true;
    return false;
}

// Four corners (a fifth closing one) on axis-parallel sides: the painter
// fills such a polygon as a rectangle.
bool UprightRectangle(const QPolygonF& p)
{
    const qsizetype n = p.size();
    if (n != 4 && !(n == 5 && p[0] == p[4]))
        return false;
    return (p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y()) ||
           (p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x());
}

} // namespace

// The painter hands the spans of one fill with a pattern or a translucent
// brush to worker threads once they are more than a few dozen (about 32
// rows of a shape); for the small shapes of a plan waking those threads
// costs several times the fill itself. Such fills are drawn in bands of
// rows instead, each clipped to its rows: the rasteriser works out every
// pixel's coverage from the whole outline whatever the clip, so the pixels
// are the same.
bool CHmQtDC::FillsInBands() const
{
    if (!DrawingCachesEnabled() || !m_pPainter->testRenderHint(QPainter::Antialiasing))
        return false;
    const QBrush& brush = m_pPainter->brush();
    if (brush.style() == Qt::NoBrush || (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255))
        return false;
    const QPaintEngine* engine = m_pPainter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           m_pPainter->worldTransform().type() == QTransform::TxNone;
}

void CHmQtDC::DrawInBands(const QRectF& bounds, const std::function<void(QPainter*)>& draw, bool rowPainters,
                          bool curved, const QPolygonF* polygon)
{
    // The pen's width reaches beyond the outline; a band clips rows only.
    const int margin = (int)std::ceil(m_pPainter->pen().widthF()) + 2;
    const int top = (int)std::floor(bounds.top()) - margin, bottom = (int)std::ceil(bounds.bottom()) + margin;
    if (bottom - top <= kFillBandRows)
    {
        draw(m_pPainter);
        return;
    }
    if (rowPainters)
    {
        if (!m_pRowBands)
            m_pRowBands = std::make_unique<CHmQtRowBands>();
        const QPointF* outline = polygon && !curved ? polygon->constData() : nullptr;
        if (m_pRowBands->Fill(m_pPainter, top, bottom, draw, curved, outline, outline ? (int)polygon->size() : 0))
        {
            // Each pixel still takes the fill first and then the outline.
            if (m_pPainter->pen().style() != Qt::NoPen)
            {
                const QBrush brush = m_pPainter->brush();
                m_pPainter->setBrush(Qt::NoBrush);
                draw(m_pPainter);
                m_pPainter->setBrush(brush);
            }
            return;
        }
    }
    const int left = (int)std::floor(bounds.left()) - margin, right = (int)std::ceil(bounds.right()) + margin;
    for (int y = top; y < bottom; y += kFillBandRows)
    {
        m_pPainter->save();
        m_pPainter->setClipRect(QRect(left, y, right - left, kFillBandRows), Qt::IntersectClip);
        draw(m_pPainter);
        m_pPainter->restore();
    }
}

void CHmQtDC::Polygon(const HmPOINT* points, int count)
{
    if (!points || count <= 0)
        return;
    QPolygonF& polygon = m_Scratch;
    polygon.resize(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = P(points[i].x, points[i].y);
    if (m_pPath)
    {
        m_pPath->addPolygon(polygon);
        m_pPath->closeSubpath();
        return;
    }
    const auto draw = [&](QPainter* painter) { painter->drawPolygon(polygon.constData(), count, Qt::OddEvenFill); };
    if (FillsInBands())
    {
        double top = polygon[0].y(), bottom = top, left = polygon[0].x(), right = left;
        for (const QPointF& p : polygon)
        {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
            left = std::min(left, p.x());
            right = std::max(right, p.x());
        }
        DrawInBands(QRectF(left, top, right - left, bottom - top), draw, !UprightRectangle(polygon), false,
                    &polygon);
    }
    else
        draw(m_pPainter);
}

void CHmQtDC::Polyline(const HmPOINT* points, int count)
{
    if (!points || count <= 0)
        return;
    QPolygonF& polyline = m_Scratch;
    polyline.resize(count);
    for (int i = 0; i < count; ++i)
        polyline[i] = P(points[i].x, points[i].y);
    if (m_pPath)
        m_pPath->addPolygon(polyline);
    else
        m_pPainter->drawPolyline(polyline);
}

void CHmQtDC::PolyBezier(const HmPOINT* points, int count)
{
    if (!points || count < 1)
        return;
    SHmKeptPathKey key;
    if (!m_pPath && DrawingCachesEnabled() && BezierRunKey(points, count, key))
    {
        m_ptCurrent = points[(count - 1) / 3 * 3];
        m_pPainter->strokePath(ThreadKeptPaths().Get(key, [&]() { return BezierRunPath(points, count); }),
                               m_pPainter->pen());
        return;
    }
    QPainterPath own;
    QPainterPath& path = m_pPath ? *m_pPath : own;
    path.moveTo(P(points[0].x, points[0].y));
    // A trailing incomplete group is ignored.
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(P(points[i].x, points[i].y), P(points[i + 1].x, points[i + 1].y),
                     P(points[i + 2].x, points[i + 2].y));
    m_ptCurrent = points[(count - 1) / 3 * 3];
    if (!m_pPath)
        m_pPainter->strokePath(own, m_pPainter->pen());
}

void CHmQtDC::PolyBezierTo(const HmPOINT* points, int count)
{
    if (!points || count < 3)
        return;
    QPainterPath own;
    QPainterPath& path = m_pPath ? *m_pPath : own;
    if (!m_pPath)
        own.moveTo(P(m_ptCurrent.x, m_ptCurrent.y));
    int i = 0;
    for (; i + 2 < count; i += 3)
        path.cubicTo(P(points[i].x, points[i].y), P(points[i + 1].x, points[i + 1].y),
                     P(points[i + 2].x, points[i + 2].y));
    m_ptCurrent = points[i - 1];
    if (!m_pPath)
        m_pPainter->strokePath(own, m_pPainter->pen());
}

void CHmQtDC::BezierOutline(const HmPOINT* points, int count)
{
    SHmKeptPathKey key;
    if (m_pPath || !points || count < 4 || !DrawingCachesEnabled() || !BezierRunKey(points, count, key))
    {
        CHmDC::BezierOutline(points, count);
        return;
    }
    m_ptCurrent = points[(count - 1) / 3 * 3];
    DrawOutline(ThreadKeptPaths().Get(key, [&]() { return BezierRunPath(points, count); }));
}

void CHmQtDC::SetPixelV(int x, int y, unsigned colour)
{
    const QPen previous = m_pPainter->pen();
    if (!DrawingCachesEnabled())
        m_pPainter->setPen(QPen(ToQColor(colour, 255), 1));
    else
    {
        // Measure lines and symbols set the end pixels of their lines in
        // one colour: the pen is the one SelectPen makes for that choice.
        const SHmToolChoice choice{0, 1, colour, 255};
        const QPen* made = m_Pens.Find(choice);
        m_pPainter->setPen(made ? *made : m_Pens.Keep(choice, QPen(ToQColor(colour, 255), 1)));
    }
    m_pPainter->drawPoint(P(x, y));
    m_pPainter->setPen(previous);
}

namespace {

int TextFlags(unsigned flags)
{
    int f = 0;
    if (flags & 0x02)
        f |= Qt::AlignRight;
    else if (flags & 0x01)
        f |= Qt::AlignHCenter;
    else
        f |= Qt::AlignLeft;
    if (flags & 0x08)
        f |= Qt::AlignBottom;
    else if (flags & 0x04)
        f |= Qt::AlignVCenter;
    else
        f |= Qt::AlignTop;
    if (flags & 0x10)
        f |= Qt::TextWordWrap;
    if (flags & 0x20)
        f |= Qt::TextSingleLine;
    if (flags & 0x100)
        f |= Qt::TextDontClip;
    return f;
}

} // namespace

namespace {

// A measured text box depends on the font, the text, the box's size and the
// flags only; the box's place moves the result by the same whole pixels.
// Captions repeat the same few texts in boxes of few sizes, and measuring
// lays the text out from scratch each time, so a plan redraw measures each
// combination once.
// Texts stand in the keys as the caption's own bytes: a kept text is found
// without making the toolkit's string of it. A caption is looked up by a
// key over its bytes where they are (most captions are longer than a
// string holds without a heap block); only a key kept holds a copy.
struct SHmTextBoxSize
{
    int font = 0;
    // The painter's transform without its move, as a number (0: none).
    int transform = 0;
    int width = 0, height = 0, flags = 0, dpi = 0;
    bool operator==(const SHmTextBoxSize&) const = default;
};

struct SHmTextBoxProbe
{
    SHmTextBoxSize box;
    std::string_view text;
};

// A caption's text as a kept key holds it: most captions are longer than a
// string holds in place, and a look-up compares the text of the key it
// lands on, which a repaint has long since let go from the processor's
// caches: held within the key, the text comes with the key's own line.
class CHmKeptText
{
public:
    CHmKeptText() = default;
    explicit CHmKeptText(std::string_view text) { Assign(text); }
    CHmKeptText(const CHmKeptText& other) { Assign(other.View()); }
    CHmKeptText& operator=(const CHmKeptText& other)
    {
        if (this != &other)
            Assign(other.View());
        return *this;
    }
    // A text moved from is left empty, with no block: made again, it takes
    // a block of its own instead of writing where the moved one was.
    CHmKeptText(CHmKeptText&& other) noexcept { Take(other); }
    CHmKeptText& operator=(CHmKeptText&& other) noexcept
    {
        if (this != &other)
            Take(other);
        return *this;
    }
    void Assign(std::string_view text)
    {
        m_nLength = text.size();
        char* to = m_Inline;
        if (m_nLength > sizeof m_Inline)
        {
            if (m_nLength > m_nHeld)
            {
                m_pHeap = std::make_unique<char[]>(m_nLength);
                m_nHeld = m_nLength;
            }
            to = m_pHeap.get();
        }
        if (m_nLength)
            std::memcpy(to, text.data(), m_nLength);
    }
    std::string_view View() const
    {
        return std::string_view(m_nLength > sizeof m_Inline ? m_pHeap.get() : m_Inline, m_nLength);
    }

private:
    void Take(CHmKeptText& other) noexcept
    {
        m_nLength = other.m_nLength;
        m_nHeld = other.m_nHeld;
        m_pHeap = std::move(other.m_pHeap);
        if (m_nLength <= sizeof m_Inline && m_nLength)
            std::memcpy(m_Inline, other.m_Inline, m_nLength);
        other.m_nLength = 0;
        other.m_nHeld = 0;
    }

    std::size_t m_nLength = 0;
    std::size_t m_nHeld = 0;
    char m_Inline[48];
    std::unique_ptr<char[]> m_pHeap;
};

struct SHmTextBoxKey
{
    SHmTextBoxSize box;
    CHmKeptText text;
    SHmTextBoxKey() = default;
    explicit SHmTextBoxKey(const SHmTextBoxProbe& p) { Assign(p); }
    // Made the probe's key again, the text keeping its heap block.
    void Assign(const SHmTextBoxProbe& p)
    {
        box = p.box;
        text.Assign(p.text);
    }
    bool operator==(const SHmTextBoxProbe& o) const { return box == o.box && text.View() == o.text; }
};

size_t HashBytes(std::string_view text, size_t seed)
{
    return qHash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), seed);
}

size_t qHash(const SHmTextBoxProbe& k, size_t seed = 0)
{
    const SHmTextBoxSize& b = k.box;
    return qHashMulti(HashBytes(k.text, seed), b.font, b.transform, b.width, b.height, b.flags, b.dpi);
}

// The number `keys` holds for `value`, or a new one, never given before
// (the table is emptied when it holds many).
template <class T> int KeyNumber(QHash<T, int>& keys, int& next, const T& value)
{
    const auto found = keys.constFind(value);
    if (found != keys.constEnd())
        return *found;
    if (keys.size() >= 4096)
        keys.clear();
    keys.insert(value, next);
    return next++;
}

// Fonts stand in the keys of the text caches as small numbers: hashing and
// comparing a font costs far more than the short text beside it. The painter
// keeps its font object until another font is chosen, so the last font is
// recognised at once by its shared data. Numbers are never given twice, so
// a key made before the table was emptied never matches another font.
int FontKey(const QFont& font)
{
    // A label chooses its font and the plan's again after it: the few
    // fonts met last are compared before the table is asked.
    constexpr int kRecent = 4;
    thread_local QFont recent[kRecent];
    thread_local int recentKeys[kRecent] = {-1, -1, -1, -1};
    thread_local int nextRecent = 0;
    thread_local int lastRecent = 0;
    if (recentKeys[lastRecent] >= 0 && font == recent[lastRecent])
        return recentKeys[lastRecent];
    for (int i = 0; i < kRecent; ++i)
        if (recentKeys[i] >= 0 && font == recent[i])
        {
            // The painter's copy is held from now on: it is recognised at
            // once by its shared data.
            recent[i] = font;
            lastRecent = i;
            return recentKeys[i];
        }
    thread_local QHash<QFont, int> keys;
    thread_local int next = 0;
    const int key = KeyNumber(keys, next, font);
    recent[nextRecent] = font;
    recentKeys[nextRecent] = key;
    lastRecent = nextRecent;
    nextRecent = (nextRecent + 1) % kRecent;
    return key;
}

std::atomic<bool> g_bDrawingCaches{true};
std::atomic<bool> g_bTextGlyphRuns{true};

// Enough for every caption combination of a large plan; dropped whole when
// full, since a plan redraw refills what it uses at once.
constexpr qsizetype kTextBoxCacheLimit = 20000;

// The box a text takes does not depend on the pen, but a painter without
// one lays out no text and answers an empty box at the origin: labels are
// drawn without a pen and placed from this box, and a context measuring
// them has a pen of its own. It is measured as with a pen, always.
QRect BoundingRectAsDrawn(QPainter* painter, const QRect& layout, int flags, const QString& text)
{
    if (!painter->isActive() || painter->pen().style() != Qt::NoPen)
        return painter->boundingRect(layout, flags, text);
    const QPen none = painter->pen();
    painter->setPen(QPen(Qt::black));
    const QRect bound = painter->boundingRect(layout, flags, text);
    painter->setPen(none);
    return bound;
}

// The painter lays text out in its own coordinates, so a move of the painter
// (the view's place, a band's offset) leaves the measured box as it is and
// the captions of every band share their entries. The rest of the transform
// stands in the key as a number, given to no other transform (0: none).
int TransformKey(const QTransform& t)
{
    // The painter knows the kind of its transform: a move alone (the view's
    // place, a band's offset) is none, and asks for no copy.
    if (t.type() <= QTransform::TxTranslate)
        return 0;
    const QTransform kept = t.isAffine() ? QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0) : t;
    if (kept.type() == QTransform::TxNone)
        return 0;
    thread_local QTransform last;
    thread_local int lastKey = -1;
    if (lastKey > 0 && kept == last)
        return lastKey;
    thread_local QHash<QTransform, int> keys;
    thread_local int next = 1;
    const int key = KeyNumber(keys, next, kept);
    last = kept;
    lastKey = key;
    return key;
}

// The glyphs of a laid-out line, in the line's own coordinates. Drawing a
// line goes through its items, formats and decorations before it hands the
// painter the same glyphs at the same places; handed over directly they
// skip that walk. Where the painter would round a glyph's place to 64ths
// otherwise than the line's drawing does, the line is drawn itself.
struct SHmLineGlyphs
{
    // Mostly one run (one font): it is kept in place, any more after it.
    QGlyphRun first;
    QList<QGlyphRun> more;
    // The least offset of a glyph from the line's origin (64ths, exact).
    QPointF least;
    // False when the glyphs are not drawn as the line's drawing draws them
    // (fonts large enough to be drawn as outlines).
    bool usable = false;
    // Their coverage, taken when the line is drawn again.
    mutable CHmQtGlyphSprites sprites;
};

SHmLineGlyphs LineGlyphs(const QTextLine& line)
{
    SHmLineGlyphs out;
    const QList<QGlyphRun> runs = line.glyphRuns();
    out.usable = !runs.isEmpty();
    if (out.usable)
    {
        out.first = runs.front();
        out.more = runs.mid(1);
    }
    qreal minX = 0, minY = 0;
    bool first = true;
    for (const QGlyphRun& run : runs)
    {
        // The painter draws glyphs from its glyph cache up to 64 pixels and
        // larger ones as outlines, which go another way for glyph runs.
        const QRawFont font = run.rawFont();
        if (!font.isValid() || font.pixelSize() > 48 || run.overline() || run.underline() || run.strikeOut() ||
            run.glyphIndexes().size() != run.positions().size())
            out.usable = false;
        for (const QPointF& p : run.positions())
        {
            minX = first ? p.x() : std::min(minX, p.x());
            minY = first ? p.y() : std::min(minY, p.y());
            first = false;
        }
    }
    out.least = QPointF(minX, minY);
    return out;
}

// Whether the line's glyphs, handed to the painter at `at`, land where the
// line's drawing puts them. The line rounds its origin to 64ths of a pixel
// and adds the glyphs' offsets (whole 64ths) and the painter's move; the
// painter rounds the sum at once, half away from zero. The two agree for a
// painter neither turned nor scaled, moved by whole 64ths, and an origin on
// whole 64ths, or one between them whose glyphs all land on its own side
// of zero.
bool GlyphsPlaceAsLine(QPainter* painter, const SHmLineGlyphs& glyphs, const QPointF& at)
{
    if (!glyphs.usable || !g_bTextGlyphRuns.load(std::memory_order_relaxed))
        return false;
    // The painter's whole transform is its world transform (a device that
    // scales, a window or a redirection would add theirs), a move at most.
    if (painter->viewTransformEnabled())
        return false;
    const QTransform& t = painter->worldTransform();
    if (t.type() > QTransform::TxTranslate || painter->deviceTransform() != t)
        return false;
    constexpr qreal kLimit = 1 << 24;
    const auto whole64ths = [&](qreal v) {
        const qreal s = v * 64;
        return std::fabs(s) < kLimit && s == std::floor(s);
    };
    if (!whole64ths(t.dx()) || !whole64ths(t.dy()))
        return false;
    const auto agrees = [&](qreal origin, qreal least, qreal move) {
        if (whole64ths(origin))
            return true;
        // Only halves of a 64th come here from the kept layouts' centring.
        if (!whole64ths(origin * 2))
            return false;
        return origin > 0 && origin + least + move > 0;
    };
    return agrees(at.x(), glyphs.least.x(), t.dx()) && agrees(at.y(), glyphs.least.y(), t.dy());
}

// Draws line `index` of `layout`, whose glyphs are `glyphs`, at `at`; through
// the glyphs' pictures unless `pictures` is false (they were asked already).
void DrawKeptLine(QPainter* painter, const QTextLayout& layout, int index, const SHmLineGlyphs& glyphs,
                  const QPointF& at, bool pictures = true)
{
    if (!GlyphsPlaceAsLine(painter, glyphs, at))
    {
        layout.lineAt(index).draw(painter, at);
        return;
    }
    if (pictures && glyphs.sprites.Draw(painter, glyphs.first, glyphs.more, at, nullptr))
        return;
    painter->drawGlyphRun(at, glyphs.first);
    for (const QGlyphRun& run : glyphs.more)
        painter->drawGlyphRun(at, run);
}

struct SHmKeptLine
{
    // From the box's corner.
    QPointF offset;
    SHmLineGlyphs glyphs;
};

// Drawing a text into a box lays it out from scratch on every call: the
// text is itemised, shaped and broken into lines before a glyph is drawn,
// and a plan's captions repeat few texts in few box sizes. The laid-out
// text is kept per font, text, box size and flags, and drawn again with
// the same line positions, offsets and clipping the painter's own text
// drawing uses, so the pixels are the same.
struct SHmTextBoxLayout
{
    QTextLayout layout;
    // Each line (mostly one, kept in place), and whether the text reaches
    // out of the box (then it is clipped to it).
    SHmKeptLine first;
    std::vector<SHmKeptLine> more;
    int lineCount = 0;
    bool clip = false;
    const SHmKeptLine& Line(int i) const { return i == 0 ? first : more[static_cast<size_t>(i - 1)]; }
};

// Looked up over the text's bytes where they are, as a text in a box is.
struct SHmTextLineProbe
{
    int font = 0;
    std::string_view text;
    int dpi = 0;
    int twin = 0;
};

struct SHmTextLineKey
{
    int font = 0;
    CHmKeptText text;
    int dpi = 0;
    int twin = 0;
    SHmTextLineKey(int f, std::string_view t, int d, int w) : font(f), text(t), dpi(d), twin(w) {}
    explicit SHmTextLineKey(const SHmTextLineProbe& p) : font(p.font), text(p.text), dpi(p.dpi), twin(p.twin) {}
    bool operator==(const SHmTextLineProbe& o) const
    {
        return font == o.font && dpi == o.dpi && twin == o.twin && text.View() == o.text;
    }
    bool operator==(const SHmTextLineKey& o) const
    {
        return *this == SHmTextLineProbe{o.font, o.text.View(), o.dpi, o.twin};
    }
};

size_t qHash(const SHmTextLineProbe& k, size_t seed = 0)
{
    return qHashMulti(HashBytes(k.text, seed), k.font, k.dpi, k.twin);
}

size_t qHash(const SHmTextLineKey& k, size_t seed = 0)
{
    return qHash(SHmTextLineProbe{k.font, k.text.View(), k.dpi, k.twin}, seed);
}

// Only the raster painter, a plain font and text whose paragraph runs left
// to right (a right-to-left one is aligned mirrored) take the cached path;
// anything else (vector files, decorations, which the painter draws after
// whole lines, text of several length variants) is drawn as before. What
// the text alone decides is asked only of a text not kept yet: a kept one
// passed.
bool CachedTextPainter(QPainter* painter)
{
    if (!g_bDrawingCaches.load(std::memory_order_relaxed) || !painter->isActive() ||
        painter->pen().style() == Qt::NoPen || painter->layoutDirection() == Qt::RightToLeft)
        return false;
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QFont& font = painter->font();
    return !(font.underline() || font.strikeOut() || font.overline());
}

bool CachedTextKeepable(const QString& text)
{
    return !text.isEmpty() && !text.isRightToLeft() && !text.contains(QChar(0x9C));
}

int DeviceDpi(QPainter* painter)
{
    return painter->device() ? painter->device()->logicalDpiY() : 0;
}

void LayOutTextBox(SHmTextBoxLayout& out, QPainter* painter, const QRectF& r, int flags, QString text)
{
    const bool dontClip = flags & Qt::TextDontClip;
    const bool wordWrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    const bool singleLine = flags & Qt::TextSingleLine;
    // Tabs are not expanded (the flags never ask for it): they stand as spaces.
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            text[i] = u' ';
        else if (c == u'\n')
            text[i] = QChar::LineSeparator;
    }
    QTextLayout& layout = out.layout;
    layout.setText(text);
    layout.setFont(painter->font());
    QTextOption option;
    option.setTextDirection(painter->layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const QFontMetricsF metrics(painter->font());
    const qreal lineWidth = wordWrap ? std::max<qreal>(0, r.width()) : 0x01000000;
    const qreal leading = metrics.leading();
    qreal height = -leading, width = 0;
    layout.beginLayout();
    for (;;)
    {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        // Lines start on whole pixels.
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (!dontClip && height >= r.height())
            break;
    }
    layout.endLayout();

    qreal yOff = 0, xOff = 0;
    if (flags & Qt::AlignBottom)
        yOff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yOff = (r.height() - height) / 2;
    if (flags & Qt::AlignRight)
        xOff = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        xOff = (r.width() - width) / 2;
    const QRectF bounds(r.x() + xOff, r.y() + yOff, width, height);
    out.clip = !dontClip && !r.contains(bounds);
    for (int i = 0; i < layout.lineCount(); ++i)
    {
        const qreal advance = layout.lineAt(i).horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        SHmKeptLine kept{QPointF(x, yOff), LineGlyphs(layout.lineAt(i))};
        if (i == 0)
            out.first = std::move(kept);
        else
            out.more.push_back(std::move(kept));
    }
    out.lineCount = layout.lineCount();
}

// What is kept of a text in a box: the box it takes, measured, and the
// text laid out for drawing, each made when first asked, wrapped over lines
// as its flags ask and on one line. A caption is measured and then drawn in
// a box of the same size and flags: both find the one entry, the second at
// once. One too high for its box is measured again on one line, and drawn
// so where that fits: the same entry serves that too (a plan at best fit
// measures most captions both ways).
struct SHmTextBoxEntry
{
    struct SHmWay
    {
        bool measured = false;
        // Relative to the box's corner.
        QRect bound;
        // Kept in place: drawing a caption reaches one place fewer.
        std::optional<SHmTextBoxLayout> layout;
    };
    // Index 1: on one line.
    SHmWay way[2];
};

// The flags as they stand in the key of a text in a box (without the one
// line's, which picks its way), and the way.
int TextBoxKeyFlags(int flags)
{
    return flags & ~static_cast<int>(Qt::TextSingleLine);
}

int TextBoxWay(int flags)
{
    return (flags & Qt::TextSingleLine) ? 1 : 0;
}

struct SHmTextBoxKeyHash
{
    size_t operator()(const SHmTextBoxProbe& k) const { return qHash(k); }
};

// The entries stay where they are made until the cache is emptied, so the
// entry found last is kept at hand with its key.
SHmTextBoxEntry& TextBoxEntry(const SHmTextBoxProbe& key)
{
    thread_local CHmKeptTable<SHmTextBoxKey, SHmTextBoxEntry, SHmTextBoxKeyHash> cache(
        CHmQtDC::ThreadCacheBudget(kTextBoxCacheLimit));
    thread_local SHmTextBoxKey lastKey;
    thread_local SHmTextBoxEntry* last = nullptr;
    // Only this finds and makes entries, so the last one stays valid until
    // the next call here.
    if (last && lastKey == key)
        return *last;
    last = &cache.FindOrAdd(key);
    lastKey.Assign(key);
    return *last;
}

// `qtext` makes the toolkit's string of the text `bytes`, asked only when
// the text is laid out.
template <class TQtText>
QRect MeasureTextBox(QPainter* painter, const QRect& layout, int flags, const std::string& bytes, TQtText qtext)
{
    if (!g_bDrawingCaches.load(std::memory_order_relaxed) || !painter->isActive())
        return BoundingRectAsDrawn(painter, layout, flags, qtext());
    SHmTextBoxEntry::SHmWay& entry =
        TextBoxEntry(SHmTextBoxProbe{{FontKey(painter->font()), TransformKey(painter->worldTransform()), layout.width(),
                                      layout.height(), TextBoxKeyFlags(flags),
                                      painter->device() ? painter->device()->logicalDpiY() : 0},
                                     bytes})
            .way[TextBoxWay(flags)];
    if (entry.measured)
        return entry.bound.translated(layout.topLeft());
    const QRect bound = BoundingRectAsDrawn(painter, layout, flags, qtext());
    entry.bound = bound.translated(-layout.topLeft());
    entry.measured = true;
    return bound;
}

// Draws the text `bytes` into the box from the cache; false when the text
// must be drawn the painter's own way. `qtext` makes the toolkit's string.
template <class TQtText>
bool DrawCachedTextBox(QPainter* painter, const QRect& box, int flags, const std::string& bytes, TQtText qtext)
{
    if (bytes.empty() || !CachedTextPainter(painter))
        return false;
    // The layout does not depend on the painter's transform: it stands in
    // the key as none.
    SHmTextBoxEntry::SHmWay& kept =
        TextBoxEntry(SHmTextBoxProbe{
                         {FontKey(painter->font()), 0, box.width(), box.height(), TextBoxKeyFlags(flags), DeviceDpi(painter)},
                         bytes})
            .way[TextBoxWay(flags)];
    if (!kept.layout)
    {
        const QString text = qtext();
        if (!CachedTextKeepable(text))
            return false;
        LayOutTextBox(kept.layout.emplace(), painter, QRectF(QPointF(0, 0), QSizeF(box.size())), flags, text);
    }
    // Drawing asks no other text of the cache, which keeps the entry.
    const SHmTextBoxLayout* entry = &*kept.layout;
    const QRectF r(box);
    // A clip to the box alone is left to the glyphs' pictures, which save
    // the painter's state and clip it only for a line they do not draw.
    const bool ownClip = entry->clip && !painter->hasClipping();
    bool clipped = false;
    const auto clip = [&] {
        painter->save();
        painter->setClipRect(r, Qt::IntersectClip);
        clipped = true;
    };
    if (entry->clip && !ownClip)
        clip();
    for (int i = 0; i < entry->lineCount; ++i)
    {
        const SHmKeptLine& line = entry->Line(i);
        const QPointF at = r.topLeft() + line.offset;
        if (ownClip && !clipped)
        {
            if (GlyphsPlaceAsLine(painter, line.glyphs, at) &&
                line.glyphs.sprites.Draw(painter, line.glyphs.first, line.glyphs.more, at, &box))
                continue;
            clip();
            DrawKeptLine(painter, entry->layout, i, line.glyphs, at, false);
            continue;
        }
        DrawKeptLine(painter, entry->layout, i, line.glyphs, at);
    }
    if (clipped)
        painter->restore();
    return true;
}

// A text drawn at a point: one line, laid out once per font and text, with
// the font's whole-pixel height the caller places it by.
struct SHmTextLine
{
    QTextLayout layout;
    SHmLineGlyphs glyphs;
    qreal ascent = 0;
    int height = 0;
};

// A turned text is laid out in the twin of the painter's font its turning
// picks (0: the font itself). `qtext` makes the toolkit's string of `bytes`.
template <class TQtText>
const SHmTextLine* CachedTextLine(QPainter* painter, const std::string& bytes, bool turned, TQtText qtext)
{
    if (bytes.empty() || !CachedTextPainter(painter))
        return nullptr;
    // A text the cache does not keep (it is drawn the painter's own way) is
    // remembered as such: that depends on the text and the font alone.
    struct SHmTextLineEntry
    {
        bool tried = false;
        std::optional<SHmTextLine> line;
    };
    struct SHmTextLineKeyHash
    {
        size_t operator()(const SHmTextLineProbe& k) const { return qHash(k); }
    };
    thread_local CHmKeptTable<SHmTextLineKey, SHmTextLineEntry, SHmTextLineKeyHash> cache(
        CHmQtDC::ThreadCacheBudget(kTextBoxCacheLimit));
    const int fontKey = FontKey(painter->font());
    const SHmTurnedFont font =
        turned ? HM_TurnedTextFont(painter->font(), fontKey, painter->combinedTransform()) : SHmTurnedFont{};
    SHmTextLineEntry& kept = cache.FindOrAdd(SHmTextLineProbe{fontKey, bytes, DeviceDpi(painter), font.twin});
    if (kept.tried)
        return kept.line ? &*kept.line : nullptr;
    kept.tried = true;
    const QString text = qtext();
    if (!CachedTextKeepable(text) || text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t') ||
        text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator))
        return nullptr;
    SHmTextLine* entry = &kept.line.emplace();
    entry->layout.setText(text);
    entry->layout.setFont(font.twin ? font.font : painter->font());
    QTextOption option;
    option.setTextDirection(painter->layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    entry->layout.setTextOption(option);
    entry->layout.setCacheEnabled(true);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    if (line.isValid())
    {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    entry->layout.endLayout();
    if (!line.isValid() || entry->layout.lineCount() != 1)
    {
        kept.line.reset();
        return nullptr;
    }
    entry->ascent = line.ascent();
    entry->glyphs = LineGlyphs(line);
    const QFontMetrics metrics(painter->font());
    entry->height = metrics.ascent() + metrics.descent();
    return entry;
}

} // namespace

void CHmQtDC::SetDrawingCachesEnabled(bool on)
{
    g_bDrawingCaches.store(on, std::memory_order_relaxed);
}

bool CHmQtDC::DrawingCachesEnabled()
{
    return g_bDrawingCaches.load(std::memory_order_relaxed);
}

namespace
{
thread_local int t_nCacheShare = 1;
} // namespace

std::uint64_t CHmQtDC::KeptOutlinesMade()
{
    return t_nKeptOutlinesMade;
}

void CHmQtDC::SetThreadCacheShare(int parts)
{
    t_nCacheShare = std::max(parts, 1);
}

std::size_t CHmQtDC::ThreadCacheBudget(std::size_t whole)
{
    return std::max<std::size_t>(whole / static_cast<std::size_t>(t_nCacheShare), 1);
}

void CHmQtDC::SetTextGlyphRunsEnabled(bool on)
{
    g_bTextGlyphRuns.store(on, std::memory_order_relaxed);
}

bool CHmQtDC::TextGlyphRunsEnabled()
{
    return g_bTextGlyphRuns.load(std::memory_order_relaxed);
}

const QPen& CHmQtDC::TextPen(unsigned colour)
{
    const unsigned shown = C2G(colour);
    if (!m_bTextPenValid || shown != m_nTextPenColour)
    {
        m_TextPen = QPen(ToQColor(shown, 255));
        m_nTextPenColour = shown;
        m_bTextPenValid = true;
    }
    return m_TextPen;
}

void CHmQtDC::DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label)
{
    const QRect layout(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
    const int f = TextFlags(flags);
    if (flags & 0x400)
    {
        const QRect bound = MeasureTextBox(m_pPainter, layout, f, text.str(), [&] { return QtText(text); });
        box.left = bound.left();
        box.top = bound.top();
        box.right = bound.left() + bound.width();
        box.bottom = bound.top() + bound.height();
        return;
    }
    const QPen previous = m_pPainter->pen();
    m_pPainter->setPen(TextPen(colour));
    // The cached path draws on the raster painter alone, which writes no XML.
    if (!DrawCachedTextBox(m_pPainter, layout, f, text.str(), [&] { return QtText(text); }))
        m_pPainter->drawText(layout, f, TextFor(text));
    m_pPainter->setPen(previous);
}

namespace {
// Where TextOut puts the baseline of a line `h` high, below its point.
int TextOutBaseline(int h, unsigned flags)
{
    if ((flags & 0x18) == 0x18)
        return 0;
    if ((flags & 0x18) == 0x08)
        return -(h / 4);
    return h / 3;
}

int TextOutHeight(QPainter* painter, const SHmTextLine* cached)
{
    if (cached)
        return cached->height;
    const QFontMetrics metrics(painter->font());
    return metrics.ascent() + metrics.descent();
}
} // namespace

void CHmQtDC::TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned colour)
{
    const QPen previous = m_pPainter->pen();
    m_pPainter->setPen(TextPen(colour));
    // Only the transform changes for the turned text: it alone is put
    // back, without copying the painter's whole state.
    const QTransform before = m_pPainter->worldTransform();
    const bool turned = m_dTextAngle != 0;
    if (turned)
    {
        m_pPainter->translate(x, y);
        m_pPainter->rotate(m_dTextAngle);
    }
    const SHmTextLine* cached = CachedTextLine(m_pPainter, text.str(), turned, [&] { return QtText(text); });
    const int h = TextOutHeight(m_pPainter, cached);
    const int baseline = y + TextOutBaseline(h, flags);
    const auto draw = [&](const QPointF& at) {
        if (cached)
            DrawKeptLine(m_pPainter, cached->layout, 0, cached->glyphs, QPointF(at.x(), at.y() - cached->ascent));
        else
            m_pPainter->drawText(at, TextFor(text));
    };
    if (turned)
    {
        draw(QPointF(0, baseline - y));
        m_pPainter->setWorldTransform(before);
    }
    else
        draw(QPointF(x, baseline));
    m_pPainter->setPen(previous);
}

namespace {
// The ink's box of a text at its point, before it is turned.
QRect TextOutInk(QPainter* painter, const std::string& bytes, const QString& s, unsigned flags)
{
    const int h = TextOutHeight(painter, CachedTextLine(painter, bytes, false, [&] { return s; }));
    // The device's metrics, as the glyphs are drawn; the ink's box may lie
    // past the advance (italics, overhangs). A quarter line and two pixels
    // more for smoothing, underlines and the rounding of turned outlines.
    const QFontMetrics metrics(painter->font(), painter->device());
    QRect ink = metrics.boundingRect(s).united(
        QRect(0, -metrics.ascent(), metrics.horizontalAdvance(s), metrics.ascent() + metrics.descent()));
    const int grow = h / 4 + 2;
    ink.adjust(-grow, TextOutBaseline(h, flags) - grow, grow, TextOutBaseline(h, flags) + grow);
    return ink;
}
} // namespace

bool CHmQtDC::GetTextOutBounds(const CHmString& text, int x, int y, unsigned flags, HmRECT& box)
{
    const QString s = TextFor(text);
    // Text laid from right to left may start left of its point.
    if (!m_pPainter || s.isRightToLeft() || m_pPainter->layoutDirection() == Qt::RightToLeft)
        return false;
    // The plan measures the captions of every object at each new zoom, and
    // they repeat few texts: each font's metrics are asked once a text (on
    // band threads the font's metrics also wait on the toolkit's font lock).
    QRect ink;
    if (DrawingCachesEnabled() && m_pPainter->isActive())
    {
        // It depends on the font, the text (as written into XML or not),
        // the device's resolution and where the baseline sits (the flags'
        // bits for these stand in the key where a line's twin font does).
        thread_local QHash<SHmTextLineKey, QRect> cache;
        SHmTextLineKey key{FontKey(m_pPainter->font()), text.str(), DeviceDpi(m_pPainter),
                           static_cast<int>(flags & 0x18) | (WritesXml() ? 0x100 : 0)};
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            ink = *found;
        else
        {
            ink = TextOutInk(m_pPainter, text.str(), s, flags);
            if (cache.size() >= kTextBoxCacheLimit)
                cache.clear();
            cache.insert(std::move(key), ink);
        }
    }
    else
        ink = TextOutInk(m_pPainter, text.str(), s, flags);
    // Placed and turned as TextOut places and turns it.
    QTransform placed = QTransform::fromTranslate(x, y);
    if (m_dTextAngle != 0)
        placed.rotate(m_dTextAngle);
    const QRectF bound = placed.mapRect(QRectF(ink));
    box = HmRECT{static_cast<int>(std::floor(bound.left())), static_cast<int>(std::floor(bound.top())),
                 static_cast<int>(std::ceil(bound.right())), static_cast<int>(std::ceil(bound.bottom()))};
    return true;
}

namespace {

struct SHmTextExtentKey
{
    int font = 0;
    std::string text;
    bool operator==(const SHmTextExtentKey& o) const { return font == o.font && text == o.text; }
};

size_t qHash(const SHmTextExtentKey& k, size_t seed = 0)
{
    return qHashMulti(HashBytes(k.text, seed), k.font);
}

} // namespace

bool CHmQtDC::GetTextExtentPoint(const CHmString& text, HmSIZE& size)
{
    // The extent depends on the font and the text alone (the metrics are not
    // the painter's), and the measure of captions repeats the same few.
    const auto measure = [](const QFont& font, const QString& s) {
        const QFontMetrics metrics(font);
        return HmSIZE{metrics.horizontalAdvance(s), metrics.ascent() + metrics.descent()};
    };
    if (!DrawingCachesEnabled())
    {
        size = measure(m_pPainter->font(), QtText(text));
        return true;
    }
    thread_local QHash<SHmTextExtentKey, HmSIZE> cache;
    SHmTextExtentKey key{FontKey(m_pPainter->font()), text.str()};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
    {
        size = *found;
        return true;
    }
    size = measure(m_pPainter->font(), QtText(text));
    if (cache.size() >= kTextBoxCacheLimit)
        cache.clear();
    cache.insert(std::move(key), size);
    return true;
}

void CHmQtDC::DropPath()
{
    if (m_pPath != m_pKeptPath.get())
        delete m_pPath;
    m_pPath = nullptr;
}

void CHmQtDC::BeginPath()
{
    DropPath();
    if (DrawingCachesEnabled())
    {
        // A cleared path holds just what a new one holds.
        if (!m_pKeptPath)
            m_pKeptPath = std::make_unique<QPainterPath>();
        else
            m_pKeptPath->clear();
        m_pPath = m_pKeptPath.get();
    }
    else
        m_pPath = new QPainterPath();
    m_pPath->setFillRule(Qt::OddEvenFill);
}

void CHmQtDC::EndPath()
{
}

void CHmQtDC::DrawOutline(const QPainterPath& path)
{
    if (FillsInBands())
        DrawInBands(
            path.controlPointRect(), [&](QPainter* painter) { painter->drawPath(path); }, true, Curved(path));
    else
        m_pPainter->drawPath(path);
}

void CHmQtDC::StrokeAndFillPath()
{
    if (!m_pPath)
        return;
    DrawOutline(*m_pPath);
    DropPath();
}

void CHmQtDC::SetClipRect(const HmRECT& box)
{
    const QRect r(box.left, box.top, box.right - box.left, box.bottom - box.top);
    m_pPainter->setClipRect(m_bOuterClip ? r & m_OuterClip : r);
    m_bWholeClip = true;
    m_WholeClip = r;
}

void CHmQtDC::SetPartialClipRect(const HmRECT& box, const HmRECT& whole)
{
    SetClipRect(box);
    m_WholeClip = QRect(whole.left, whole.top, whole.right - whole.left, whole.bottom - whole.top);
}

void CHmQtDC::ClearClipping()
{
    m_bWholeClip = false;
    if (m_bOuterClip)
    {
        m_pPainter->setClipRect(m_OuterClip);
        return;
    }
    // Without a clip of its own a raster painter sends every few pixels of an
    // anti-aliased line or outline through the device's span clipper; with
    // a clip of the whole device the line stroker clips by itself and blends
    // at once, several times faster for the very same pixels.
    const QTransform& t = m_pPainter->combinedTransform();
    if (DrawingCachesEnabled() && m_pPainter->paintEngine() && m_pPainter->paintEngine()->type() == QPaintEngine::Raster &&
        m_pPainter->device() && t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) &&
        t.dy() == std::trunc(t.dy()) && std::abs(t.dx()) < 1e6 && std::abs(t.dy()) < 1e6)
    {
        const QPaintDevice* device = m_pPainter->device();
        m_pPainter->setClipRect(QRect(-(int)t.dx(), -(int)t.dy(), device->width(), device->height()));
        return;
    }
    m_pPainter->setClipping(false);
}

void CHmQtDC::SetOuterClip(const QRect& rect)
{
    m_bOuterClip = true;
    m_OuterClip = rect;
    m_pPainter->setClipRect(rect);
}

void CHmQtDC::ClearOuterClip()
{
    m_bOuterClip = false;
    ClearClipping();
}

void CHmQtDC::DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth)
{
    if (!picture || !picture->m_pPixels || w <= 0 || h <= 0)
        return;
    if (hm_getQImageFormat(picture) == QImage::Format_Invalid)
        return;
    const bool previousSmooth = m_pPainter->testRenderHint(QPainter::SmoothPixmapTransform);
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (angle != -19182 && angle != -19181 && std::isfinite(angle))
    {
        angle = std::fmod(angle, 360.0);
        if (angle < 0)
            angle += 360;
    }
    CHmPicBuf* used = picture->CacheForSize(w, h, smooth, true);
    {
        const QImage image = WrapForDrawing(used);
        if (std::abs(angle) < 1e-7)
            m_pPainter->drawImage(QRectF(x, y, w, h), image);
        else
        {
            m_pPainter->save();
            m_pPainter->translate(x, y);
            m_pPainter->rotate(angle);
            m_pPainter->drawImage(QRectF(0, 0, w, h), image);
            m_pPainter->restore();
        }
    }
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, previousSmooth);
}
