#pragma once

// The drawing context over a QPainter, and picture files through the
// toolkit's image reader and writer.

#include "graphics/ADrawingDC.h"
#include "graphics/PicBuf.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>

class CHmQtRowBands;
class QPainter;
class QPainterPath;
class QPixmap;
class QRectF;

// The one reader of picture files the program does not make itself: only
// a regular file is opened (a pipe, a device or a kernel table named as a
// picture is refused at once, never waited on), and a declared size past
// the program's limits is refused before decoding. Null when refused or
// unreadable.
QImage HM_ReadPictureFile(const QString& path);

// Toolkit image format of a picture's pixel format; Format_Invalid for others.
QImage::Format hm_getQImageFormat(CHmPicBuf* picture);
// Cleanup function of toolkit images built over a picture's rows: drops one
// reference of the picture.
void hm_pictureQImageCleanupFunction(void* picture);

class CHmQtDC : public CHmDC
{
public:
    CHmQtDC(QPainter* painter, bool quality, bool grey);
    CHmQtDC(int width, int height, bool quality, bool grey);
    ~CHmQtDC() override;

    // Installs the picture file functions and the off-screen context maker in
    // the core. Called at start-up by the program and by the tests.
    static void InstallPlatformServices();

    static bool LoadPicture(const CHmString& file, unsigned char** pixels, int* width, int* height,
                            int* bytesPerLine, CHmPicBuf::EHmFormat* format);
    static bool SavePicture(const CHmString& file, CHmPicBuf* picture);
    static bool GetPictureDimensions(const CHmString& file, int& width, int& height);

    // Pictures whose declared size exceeds this many pixels are refused before
    // anything is allocated for them.
    static void SetMaxPicturePixels(long long pixels);
    static long long MaxPicturePixels();

    // The drawing caches and shortcuts (measured text boxes, pictures of
    // repeated small shapes, a clip of the whole device for a cleared clip)
    // are on by default; a test turns them off to prove a redraw with them
    // draws the very same pixels.
    static void SetDrawingCachesEnabled(bool on);
    static bool DrawingCachesEnabled();
    // Kept text lines are drawn as their glyphs where that places every
    // glyph as drawing the line does; a test turns it off to compare.
    static void SetTextGlyphRunsEnabled(bool on);
    static bool TextGlyphRunsEnabled();
    // Each thread keeps caches of its own. A thread that draws one of
    // `parts` shares of a picture (a band of the plan) keeps that share of
    // their budgets, so that all the bands' threads together hold about what
    // one thread drawing the whole picture holds; 1 until set.
    static void SetThreadCacheShare(int parts);
    // The budget `whole` less this thread's share of it (never below 1).
    static std::size_t ThreadCacheBudget(std::size_t whole);
    // The outlines (curves, arcs) this thread has made afresh to keep, so
    // that a test can tell them from the ones drawn from what was kept.
    static std::uint64_t KeptOutlinesMade();

    int GetDPI() override;
    bool EnableSmoothing(bool on) override;
    bool SetInterpolationQuality(bool smooth) override;
    void SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box) override;
    void SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture) override;
    int GetBkMode() override;
    int SetBkMode(int mode) override;
    unsigned GetBkColor() override;
    unsigned SetBkColor(unsigned colour, unsigned char alpha) override;
    void SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha) override;
    void SelectBrush_int(unsigned type, unsigned colour, int hatch, unsigned char alpha) override;
    void SelectFont_int(const CHmFont& font) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Lines(const HmPOINT* ends, int count) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int radius) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Ellipses(const HmRECT* boxes, int count) override;
    void Rectangles(const HmRECT* boxes, int count) override;
    void Pie(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) override;
    void Arc(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) override;
    void Polygon(const HmPOINT* points, int count) override;
    void Polyline(const HmPOINT* points, int count) override;
    void PolyBezier(const HmPOINT* points, int count) override;
    void PolyBezierTo(const HmPOINT* points, int count) override;
    void BezierOutline(const HmPOINT* points, int count) override;
    void SetPixelV(int x, int y, unsigned colour) override;
    void DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label) override;
    void TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned colour) override;
    bool GetTextExtentPoint(const CHmString& text, HmSIZE& size) override;
    bool GetTextOutBounds(const CHmString& text, int x, int y, unsigned flags, HmRECT& box) override;
    void BeginPath() override;
    void EndPath() override;
    void StrokeAndFillPath() override;
    void SetClipRect(const HmRECT& box) override;
    void SetPartialClipRect(const HmRECT& box, const HmRECT& whole) override;
    void ClearClipping() override;
    void DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth) override;

    using CHmDC::Line;
    using CHmDC::LineTo;
    using CHmDC::MoveTo;

    // Every clip the context sets, and its clearing, stay within this
    // rectangle (in the painter's coordinates): one band of a plan drawn in
    // bands on several threads into one picture.
    void SetOuterClip(const QRect& rect);
    // Its clips are its own again.
    void ClearOuterClip();
    // What a redraw of the whole view paints (in the painter's coordinates;
    // the painter's device unless set): a clip that is only part of it cuts
    // no wide line otherwise than a whole redraw does.
    void SetWholeView(const QRect& rect) { m_WholeView = rect; }
    QRect WholeView() const;

    QPainter* Painter() const { return m_pPainter; }
    bool HasOpenPath() const { return m_pPath != nullptr; }
    int PathElementCount() const;

private:
    void InitPainter();
    // The painter writes an XML drawing (SVG): its texts and font names
    // become element text and attributes there.
    bool WritesXml() const;
    QString TextFor(const CHmString& text) const;
    // The text as the toolkit's string.
    QString QtText(const CHmString& text) const;
    // A toolkit image over the picture's rows holding one reference of it (a
    // grey copy in the grey colour mode).
    QImage WrapForDrawing(CHmPicBuf* picture);
    // Fills with a pattern or a translucent brush are drawn in bands of rows.
    bool FillsInBands() const;
    // The pen texts of this colour are drawn with, made once for a run of
    // texts in one colour.
    const QPen& TextPen(unsigned colour);
    // `draw` draws the shape on the painter it is handed; `rowPainters` lets
    // the fill go through painters over the bands' rows (not for an upright
    // rectangle, which the painter fills by another rasteriser); a `curved`
    // outline is filled through painters from the picture's top; the
    // `polygon` of a straight outline lets its fill take taller bands where
    // they stay clear of the painter's threads.
    void DrawInBands(const QRectF& bounds, const std::function<void(QPainter*)>& draw, bool rowPainters,
                     bool curved, const QPolygonF* polygon = nullptr);
    // Draws a line, a wide one as a redraw of the whole view draws it.
    void DrawLine(const QLineF& line);
    // Strokes and fills a closed outline, in bands where the fill wants them.
    void DrawOutline(const QPainterPath& path);
    // Lets go of the open path (the kept one stays for the next).
    void DropPath();

    // What a pen or a brush was made of: its style or type, its width or
    // hatch, colour and alpha.
    struct SHmToolChoice
    {
        unsigned kind = 0;
        int detail = 0;
        unsigned colour = 0;
        unsigned char alpha = 0;
        bool operator==(const SHmToolChoice&) const = default;
        friend size_t qHash(const SHmToolChoice& c, size_t seed = 0)
        {
            return qHashMulti(seed, c.kind, c.detail, c.colour, c.alpha);
        }
    };

    // The tools made: objects, their parts and their symbols choose the same
    // pens and brushes over and over, and the painter knows a tool it holds
    // at once. The last few are looked through first (a new one takes the
    // oldest one's place), then all made, up to a bound.
    template <class TTool>
    struct SHmToolMemo
    {
        static constexpr int kRecent = 4;
        static constexpr qsizetype kMost = 1024;
        std::array<TTool, kRecent> tools;
        std::array<SHmToolChoice, kRecent> choices;
        int count = 0, next = 0;
        QHash<SHmToolChoice, TTool> made;
        // The tool made for `choice`; null when none was.
        const TTool* Find(const SHmToolChoice& choice)
        {
            for (int i = 0; i < count; ++i)
                if (choices[static_cast<size_t>(i)] == choice)
                    return &tools[static_cast<size_t>(i)];
            const auto it = made.constFind(choice);
            if (it == made.cend())
                return nullptr;
            return &Recent(choice, *it);
        }
        const TTool& Keep(const SHmToolChoice& choice, const TTool& tool)
        {
            if (made.size() >= kMost)
                made.clear();
            made.insert(choice, tool);
            return Recent(choice, tool);
        }
        const TTool& Recent(const SHmToolChoice& choice, const TTool& tool)
        {
            const size_t slot = static_cast<size_t>(next);
            tools[slot] = tool;
            choices[slot] = choice;
            next = (next + 1) % kRecent;
            count = std::min(count + 1, kRecent);
            return tools[slot];
        }
    };

    QPainter* m_pPainter = nullptr;
    SHmToolMemo<QPen> m_Pens;
    SHmToolMemo<QBrush> m_Brushes;
    // The fonts made last, what each was made of, and the painter's font
    // as it held it after the font was set (it is set again only when the
    // painter holds another).
    struct SHmMadeFont
    {
        QFont made, applied;
        CHmFont choice;
        int resolution = 0, dpi = 0;
        bool xml = false, valid = false;
    };
    static constexpr int kMadeFonts = 4;
    SHmMadeFont m_MadeFonts[kMadeFonts];
    int m_nNextMadeFont = 0;
    // The text converted last and its conversion.
    mutable std::string m_sLastText;
    mutable QString m_LastQText;
    mutable bool m_bLastTextValid = false;
    QPen m_TextPen;
    unsigned m_nTextPenColour = 0;
    bool m_bTextPenValid = false;
    bool m_bSmoothing = true;
    QPixmap* m_pOwnPixmap = nullptr;
    QPainterPath* m_pPath = nullptr;
    // The path of the last outline begun, cleared and filled again for the
    // next one rather than made anew.
    std::unique_ptr<QPainterPath> m_pKeptPath;
    HmPOINT m_ptCurrent{0, 0};
    double m_dTextAngle = 0;
    // Reused for each polygon drawn.
    QPolygonF m_Scratch;
    // Painters over bands of the picture's rows, made on the first banded fill.
    std::unique_ptr<CHmQtRowBands> m_pRowBands;
    bool m_bOuterClip = false;
    QRect m_OuterClip;
    QRect m_WholeView;
    // The clip a redraw of the whole view would have now (none when not set).
    bool m_bWholeClip = false;
    QRect m_WholeClip;
};
