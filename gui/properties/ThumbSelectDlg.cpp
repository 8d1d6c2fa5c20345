/*
 * Shows a grid of thumbnails in which one click picks a tile and closes the dialog.
 * PrepareForSubTypes or PrepareImage has to run before the dialog is shown: each sets the column
 * count, tile size, tile count and selection, then paints the whole grid into one pixmap on the
 * label. The event filter turns mouse positions on that label back into tiles with the same
 * numbers. m_nSelection counts from 1; it holds the current choice at first and the clicked tile
 * after acceptance.
 */
#include "properties/ThumbSelectDlg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "graphics/PicBuf.h"
#include "libraries/LibraryPages.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Side of a square tile for object variants, in pixels.
constexpr int kTile = 100;
// Side of one cell in a picture sheet at full size; PrepareImage shrinks it when the sheet does
// not fit the screen.
constexpr int kSheetCell = 56;
constexpr int kScreenMargin = 60;
constexpr unsigned kPenNull = 5;
constexpr unsigned kBrushHollow = 1;
} // namespace

CHmThumbSelectDlg::CHmThumbSelectDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmThumbSelectDlg");
    resize(318, 318);
    setWindowTitle("Dialog");
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName("horizontalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pImage = new QLabel(this);
    m_pImage->setObjectName("ThumbImage");
    m_pImage->setMinimumSize(300, 300);
    // Without tracking, the label would get move events only while a button is held, and the hover
    // border would not follow the mouse.
    m_pImage->setMouseTracking(true);
    layout->addWidget(m_pImage);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint) &
                   ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    m_pHover = new CHmThumbBorderWidget(this);
    // The border lies over the image, so it has to let mouse events through; otherwise it would
    // take the moves and clicks meant for the label.
    m_pHover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pHover->hide();
    m_pImage->installEventFilter(this);
}

// Usable screen size for the widget, then for the primary screen, with a fixed size as the last
// resort when there is no screen at all.
QSize CHmThumbSelectDlg::AvailableScreen(QWidget* widget)
{
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1280, 1024);
}

// The prepare methods give the image a fixed size, which Qt also stores as its minimum, so this is
// the size of the grid. Before that it is the 300 by 300 set in the constructor.
QSize CHmThumbSelectDlg::GridSize() const
{
    return m_pImage->minimumSize();
}

// Takes an index from 0, row by row. With 3 columns of 100 pixel tiles, index 7 is column 1, row
// 2, so its corner is at (100, 200).
QRect CHmThumbSelectDlg::TileRect(int index) const
{
    const int col = index % std::max(1, m_nColumns);
    const int row = index / std::max(1, m_nColumns);
    return QRect(col * m_nTileWidth, row * m_nTileHeight, m_nTileWidth, m_nTileHeight);
}

// Paints the object once per appearance or handle type. The part is changed while it is drawn and
// restored afterwards, so nothing may return between those two steps.
bool CHmThumbSelectDlg::PrepareForSubTypes(CHmPart* part, int current, EPartTypes kind)
{
    CHmLocalize* loc = HM_GetLoc();
    m_nTileWidth = m_nTileHeight = kTile;
    // A library object is looked up by its shape instead of its own type.
    const int T = part->m_nType == HM_PT_LIBRARYOBJECT ? part->GetShape(false) : part->m_nType;
    m_nTileCount = kind == eSubTypes ? CHmPart::GetSubTypeCount(T, part->m_nLibObjID)
                                     : CHmPart::GetHandleTypeCount(T, part->m_nLibObjID);
    m_nTileCount = std::max(1, m_nTileCount);
    setWindowTitle(kind == eSubTypes ? loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 37, "Appearance")
                                     : loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 45, "Handle type"));
    // Aims at a square grid: 5 variants give 3 columns and, rounded up, (5 + 3 - 1) / 3 = 2 rows.
    // A screen too narrow for that lowers the column count, but never below one.
    m_nColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(m_nTileCount))));
    const int available = AvailableScreen(this).width() - kScreenMargin;
    if (m_nColumns * kTile > available)
        m_nColumns = std::max(1, available / kTile);
    const int rows = (m_nTileCount + m_nColumns - 1) / m_nColumns;
    const int w = m_nColumns * kTile, h = rows * kTile;
    m_pImage->setMinimumSize(0, 0);
    m_pImage->setFixedSize(w, h);
    // The caller's index counts from 0, the selection from 1, so -1 ends up as no selection.
    m_nSelection = current + 1;
    m_nHoverCol = m_nHoverRow = -1;

    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    // The inner block ends the painter before the picture is turned into a pixmap.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        CHmQtDC dc(&painter, true, false);
        DrawBackground(&dc, w, h);
        DrawSelection(&dc);

        double ew = part->m_dWidth;
        // Variants seen from the front are scaled by the object's height above the floor plan, the
        // others by its depth in plan.
        double eh = CHmPart::AreSubTypesForFrontView(T, part->m_nLibObjID) ? part->m_dZHeight : part->m_dHeight;
        if (ew <= 0.0 || eh <= 0.0)
        {
            ew = 100.0;
            eh = 150.0;
        }
        // Fits the object into the tile with about 8 pixels of margin and centres it. The fallback
        // size of 100 by 150 gives a scale of min(84 / 150, 84 / 100) = 0.56, so it is drawn 56 by
        // 84 at offset (22, 8).
        const double scale = std::min((kTile - 16) / eh, (kTile - 16) / ew);
        const int ox = std::max(0, static_cast<int>((kTile - ew * scale) * 0.5 + 0.5));
        const int oy = std::max(0, static_cast<int>((kTile - eh * scale) * 0.5 + 0.5));

        // The object is drawn in every variant and then gets its own fields back.
        const int16_t subType = part->m_nSubType;
        const int16_t handleType = part->m_nHandleType;
        const double rotation = part->m_dRotation;
        const bool snap = part->m_bSnapToWall;
        // Rotation and wall snapping are switched off so that each variant is drawn upright. The
        // cache is dropped here and again after the restore, so no drawing made with the temporary
        // values stays behind.
        part->m_dRotation = 0.0;
        part->m_bSnapToWall = false;
        part->InvalidateCache();
        CHmAppCore* core = HM_GetCore();
        const int unit = core && core->m_pProject ? core->m_pProject->m_nUnit : 1;
        dc.SelectPen(0, 0, part->m_clLineColor & 0xFFFFFFu);
        for (int i = 0; i < m_nTileCount; ++i)
        {
            if (kind == eSubTypes)
                part->m_nSubType = static_cast<int16_t>(i);
            else
                part->m_nHandleType = static_cast<int16_t>(i);
            const QRect tile = TileRect(i);
            part->SubTypeDraw(&dc, unit, tile.x() + ox, tile.y() + oy, scale, false, false);
        }
        dc.SelectOldPen();
        part->m_nSubType = subType;
        part->m_nHandleType = handleType;
        part->m_dRotation = rotation;
        part->m_bSnapToWall = snap;
        part->InvalidateCache();
    }
    m_pImage->setPixmap(QPixmap::fromImage(picture));
    adjustSize();
    resize(minimumSizeHint());
    return true;
}

// Shows a sheet of ready-made thumbnails, with index counted from 1. Returns false when the sheet
// cannot be loaded or has no size; the grid is then not prepared.
bool CHmThumbSelectDlg::PrepareImage(const CHmString& file, int index)
{
    setWindowTitle(HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 13, "Thumbnail"));
    CHmAppCore* core = HM_GetCore();
    const CHmLibrary3DImage* found = core ? core->FindLib3DImage(file) : nullptr;
    // A sheet the core has not loaded is read for this picker only; the
    // temporary sheet takes over the picture's reference.
    std::unique_ptr<CHmLibrary3DImage> temporary;
    if (!found)
    {
        CHmPicBuf* picture = CHmLibrary3DImage::LoadPngImage(file);
        if (!picture)
            return false;
        temporary = std::make_unique<CHmLibrary3DImage>(file, picture);
        found = temporary.get();
    }
    CHmPicBuf* sheet = found->m_pPicture;
    if (!sheet || sheet->m_nWidth <= 0 || sheet->m_nHeight <= 0)
        return false;
    m_nColumns = std::max(1, found->m_nColumns);
    m_nTileCount = found->m_nCellCount;
    const QSize available = AvailableScreen(this) - QSize(kScreenMargin, kScreenMargin);
    int w = sheet->m_nWidth, h = sheet->m_nHeight;
    m_nTileWidth = m_nTileHeight = kSheetCell;
    // A sheet too big for the screen is shrunk by the tighter of the two ratios, in whole pixels
    // per tile. A sheet of 1120 by 560 with 20 columns, on 840 by 900 usable pixels, gets k =
    // 0.75, tiles of 42 and a width of 840.
    if (w > available.width() || h > available.height())
    {
        const double k = std::min(static_cast<double>(available.height()) / h,
                                  static_cast<double>(available.width()) / w);
        m_nTileWidth = m_nTileHeight = std::max(1, static_cast<int>(k * kSheetCell));
        w = m_nColumns * m_nTileWidth;
        h = (m_nTileCount / m_nColumns) * m_nTileHeight;
    }
    m_pImage->setMinimumSize(0, 0);
    m_pImage->setFixedSize(w, h);
    // An index beyond the last cell selects nothing.
    m_nSelection = m_nTileCount >= 1 && index <= m_nTileCount ? index : -1;
    m_nHoverCol = m_nHoverRow = -1;

    QImage picture(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        CHmQtDC dc(&painter, true, false);
        DrawBackground(&dc, w, h);
        // Scales the sheet by tile size over cell size, so its cells line up with the hit-test
        // grid even after the tile size was rounded down.
        const int sheetW = m_nColumns * m_nTileWidth * sheet->m_nWidth / std::max(1, m_nColumns * kSheetCell);
        const int sheetH = sheet->m_nHeight * sheetW / std::max(1, sheet->m_nWidth);
        // A sheet with transparency lets a highlight painted beneath it show through. An opaque
        // one would cover it, so its selection is outlined on top afterwards.
        if (sheet->HasAlpha())
        {
            DrawSelection(&dc);
            dc.DrawPicture(0, 0, sheetW, sheetH, 0.0, sheet, true);
        }
        else
        {
            dc.DrawPicture(0, 0, sheetW, sheetH, 0.0, sheet, true);
            DrawThickRedSelection(&dc);
        }
    }
    m_pImage->setPixmap(QPixmap::fromImage(picture));
    adjustSize();
    return true;
}

void CHmThumbSelectDlg::DrawBackground(CHmDC* dc, int w, int h)
{
    // Smoothing is off for crisp edges, and the former setting is put back for whatever is drawn
    // next.
    const bool smooth = dc->EnableSmoothing(false);
    dc->SelectPen(kPenNull, 0, 0);
    dc->SelectBrush(0, 0xFAF3EE);
    dc->Rectangle(0, 0, w + 1, h + 1);
    dc->SelectOldBrush();
    dc->SelectOldPen();
    dc->EnableSmoothing(smooth);
}

void CHmThumbSelectDlg::DrawSelection(CHmDC* dc)
{
    if (m_nSelection < 1)
        return;
    // Back from the selection counted from 1 to the tile index counted from 0.
    const QRect r = TileRect(m_nSelection - 1);
    HmRECT box{r.left(), r.top(), r.left() + m_nTileWidth - 1, r.top() + m_nTileHeight - 1};
    dc->SelectPen(0, 1, 0xFF9933);
    dc->SelectBrush(0, 0xFFEFE0);
    dc->RoundRect(box.left, box.top, box.right, box.bottom, 2);
    dc->SelectOldBrush();
    dc->SelectOldPen();
    const bool smooth = dc->EnableSmoothing(false);
    dc->SelectPen(kPenNull, 0, 0);
    dc->SelectGradientBrush(0xFFEDDA, 0xFFD9B4, 90, box);
    dc->Rectangle(box.left + 3, box.top + 3, box.right - 1, box.bottom - 1);
    dc->SelectOldBrush();
    dc->SelectOldPen();
    dc->EnableSmoothing(smooth);
}

void CHmThumbSelectDlg::DrawThickRedSelection(CHmDC* dc)
{
    if (m_nSelection < 1)
        return;
    const QRect r = TileRect(m_nSelection - 1);
    const bool smooth = dc->EnableSmoothing(false);
    dc->SelectPen(0, 3, 0x0000FF);
    dc->SelectBrush(kBrushHollow, 0);
    // Adds the tile size to the left and top, because QRect::right() and bottom() lie one pixel
    // short of the true edge.
    dc->Rectangle(r.left(), r.top(), r.left() + m_nTileWidth, r.top() + m_nTileHeight);
    dc->SelectOldBrush();
    dc->SelectOldPen();
    dc->EnableSmoothing(smooth);
}

// The inverse of TileRect: with 3 columns of 100 pixel tiles, (250, 130) is column 2, row 1.
// Positions outside the tiles, including the empty end of a last row, leave the hover tile as it
// was.
void CHmThumbSelectDlg::ThumbImageMouseMove(int x, int y)
{
    if (m_nTileWidth <= 0 || m_nTileHeight <= 0 || x < 0 || y < 0)
        return;
    const int col = x / m_nTileWidth;
    const int row = y / m_nTileHeight;
    if (col >= m_nColumns)
        return;
    if ((col != m_nHoverCol || row != m_nHoverRow) && col + row * m_nColumns < m_nTileCount)
    {
        m_nHoverCol = col;
        m_nHoverRow = row;
        m_pHover->setGeometryOverImage(m_pImage, col * m_nTileWidth, row * m_nTileHeight, m_nTileWidth,
                                       m_nTileHeight);
    }
}

bool CHmThumbSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pImage)
        return QDialog::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::MouseMove:
    {
        const QPointF p = static_cast<QMouseEvent*>(event)->position();
        ThumbImageMouseMove(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
        // Still -1 until the mouse has reached a first tile, so the border does not appear before
        // it has a place.
        if (m_nHoverCol >= 0)
        {
            m_pHover->show();
            m_pHover->raise();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
        if (m_nHoverCol >= 0 && m_nHoverRow >= 0)
        {
            // Column 2, row 1 in a grid of 3 columns gives selection 6. The highlighted tile is
            // taken, not the position of the click.
            m_nSelection = m_nHoverCol + m_nHoverRow * m_nColumns + 1;
            accept();
        }
        return true;
    case QEvent::Leave:
        // Only hides the border; the hover tile stays stored, so coming back to the same tile just
        // shows it again.
        m_pHover->hide();
        return QDialog::eventFilter(watched, event);
    default:
        return QDialog::eventFilter(watched, event);
    }
}
