// The thumbnail grid of the texture library window: how many cells fit, how
// each is drawn (fitted or as a real-size tile crop, marks, caption, section
// heading, the edited item's highlight), the thumbnail cache beside
// downloaded textures, hit testing, and the hover and drop overlays.

#include "library/TextureLibraryDlg.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "foundation/AppHelper.h"
#include "foundation/Utils.h"
#include "graphics/PicBuf.h"
#include "libraries/TextureLibrary.h"
#include "library/TextureLibraryDlgUi.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"

namespace
{
constexpr int kLargestCell = 148;
// A fitted grid whose cells would be smaller than this is given up for a scrolling one.
constexpr int kSmallestThumb = 128;
constexpr int kCaptionStrip = 15;
constexpr double kTileCropCm = 120.0;
constexpr unsigned kBackground = 0xFAF3EE;

void DrawMark(CHmQtDC& dc, const char* resource, int x, int y)
{
    const QImage icon(resource);
    if (!icon.isNull())
        dc.Painter()->drawImage(QPoint(x, y), icon);
}
} // namespace

// Converts the crop limit into picture pixels by the ratio of pixel width to real width, rounded
// to nearest. A 1000 pixel picture covering 240 cm gives 1000 * 120 / 240 = 500. Widths up to the
// limit, zero included, return -1, so the division never sees a zero.
int CHmTextureLibraryDlg::TileCropSourceWidth(int pictureWidth, double metricWidthCm)
{
    if (metricWidthCm > kTileCropCm)
        return static_cast<int>(pictureWidth * kTileCropCm / metricWidthCm + 0.5);
    return -1;
}

// Coordinates are those of the grid image. Left and top are inset by 4 while right and bottom lie
// on the cell boundary, which leaves a gap between neighbours. With 3 columns and cells of 130 by
// 145, index 4 gives left 134, top 149, right 260, bottom 290. The minimum of one column keeps the
// modulo defined before a layout exists.
HmRECT CHmTextureLibraryDlg::GetLibItemRect(int index) const
{
    const int columns = std::max(1, m_nColumns);
    const int c = index % columns, r = index / columns;
    return HmRectMake(c * m_nCellWidth + 4, r * m_nCellHeight + 4, (c + 1) * m_nCellWidth,
                      (r + 1) * m_nCellHeight);
}

// Inverse of GetLibItemRect, using the columns, rows and cell size left by the last
// RenderLibTextures. On failure *index stays untouched, and null may be passed when the position
// is not wanted.
bool CHmTextureLibraryDlg::GetLibItemFromPoint(int x, int y, int* index) const
{
    const CHmTextureLibPage* page = GetCurrentLibPage();
    if (!page || m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return false;
    const int column = (x - 2) / m_nCellWidth;
    const int row = (y - 2) / m_nCellHeight;
    // Integer division truncates toward zero: a point a little left of or
    // above the first cell still lands in it.
    if (column < 0 || column >= m_nColumns || row < 0 || row >= m_nRows)
        return false;
    const int i = row * m_nColumns + column;
    // The last row may be partly filled: with 5 items in 3 columns, row 1 column 2 gives 5, which
    // is no item.
    if (i >= static_cast<int>(page->m_Items.size()))
        return false;
    if (index)
        *index = i;
    return true;
}

// Chooses a layout, stores it for hit testing, then paints the cells into one image that becomes
// the label's pixmap. There is no repainting of single cells.
void CHmTextureLibraryDlg::RenderLibTextures()
{
    const int largest = CHmUtils::ScaleToHighDPI(kLargestCell);
    const int smallest = CHmUtils::ScaleToHighDPI(kSmallestThumb);
    const double W = ui->ScrollBoxThumbs->width() - 1;
    const double H = ui->ScrollBoxThumbs->height() - 1;
    int labelWidth = static_cast<int>(W) - 1;

    CHmTextureLibPage* page = GetCurrentLibPage();
    const int n = page ? static_cast<int>(page->m_Items.size()) : 0;
    // One caption anywhere on the page gives every cell the strip, so all rows keep the same
    // height.
    int strip = 0;
    if (n >= 1)
        for (const CHmTextureLibItem& item : page->m_Items)
            if (!item.m_sCaption.IsEmpty())
                strip = CHmUtils::ScaleToHighDPI(kCaptionStrip);

    double best = 0.0;
    int bestColumns = 1;
    // Tries column counts from 3 (or fewer items) up to a single row and keeps the largest cell; a
    // tie goes to more columns. With W = 600, H = 300, no strip and 5 items, 3 and 4 columns both
    // give 147.5 and 5 give 119, so 4 win. The n >= 1 test keeps c from being zero in the
    // divisions.
    for (int c = std::min(n, 3); n >= 1 && c <= n; ++c)
    {
        const int r = (n + c - 1) / c;
        const double s = std::min({static_cast<double>(largest), (W - 5) / c, (H - 5 - r * strip) / r});
        if (s >= best)
        {
            best = s;
            bestColumns = c;
        }
    }
    int columns = 1;
    double size = largest;
    bool scrolling = false;
    if (n == 0)
        strip = 0;
    else if (n >= 2 && best >= smallest)
    {
        columns = bestColumns;
        size = best;
    }
    else if (n >= 2)
    {
        // Cells share the width left beside the vertical scroll bar: 600 - 5 - 15 = 580 holds 4
        // columns of 128, widened to 145 each.
        scrolling = true;
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        labelWidth -= extent;
        columns = static_cast<int>((W - 5 - extent) / smallest);
        if (columns > 0)
            size = (W - 5 - extent) / columns;
    }
    // Too narrow for even one smallest cell: the earlier layout and picture stay as they are.
    if (columns <= 0)
        return;
    m_nColumns = columns;
    m_nRows = (n + columns - 1) / columns;
    m_nCellWidth = static_cast<int>(size);
    m_nCellHeight = m_nCellWidth + strip;
    const int labelHeight = scrolling ? m_nRows * m_nCellHeight + 4 : static_cast<int>(H) - 1;
    labelWidth = std::max(1, labelWidth);
    ui->ImgThumbs->setFixedSize(labelWidth, std::max(1, labelHeight));

    const qreal ratio = ui->ImgThumbs->devicePixelRatioF();
    QImage image(QSize(labelWidth, std::max(1, labelHeight)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The painter has its own scope so that painting has ended before the image is turned into
        // a pixmap.
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        dc.EnableSmoothing(false);
        dc.SetBkMode(1);
        dc.SelectPen(0, 1, kBackground);
        dc.SelectBrush(0, kBackground);
        dc.Rectangle(0, 0, labelWidth, labelHeight);

        if (m_bEditing && page && m_nSelectedItem >= 0 && m_nSelectedItem < n)
        {
            HmRECT box = GetLibItemRect(m_nSelectedItem);
            HmInflateRect(&box, 3, 3);
            dc.EnableSmoothing(true);
            dc.SelectPen(0, 1, 0xFF9933);
            dc.SelectBrush(0, 0xFFEFE0);
            dc.RoundRect(box.left, box.top, box.right - 1, box.bottom - 1, 2);
            dc.EnableSmoothing(false);
            HmInflateRect(&box, -2, -2);
            HmRECT whole = HmRectMake(0, 0, labelWidth, labelHeight);
            dc.SelectPen(5, 0, 0);
            dc.SelectGradientBrush(0xFFEDDA, 0xFFD9B4, 90, whole);
            dc.Rectangle(box.left, box.top, box.right, box.bottom);
        }

        CHmFont font;
        font.m_sFace = QFont().defaultFamily();
        // Qt reports a point size of -1 for a font set in pixels, hence the fallback.
        font.m_dSize = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 9.0;
        dc.SelectFont(font);

        const CHmString downloads = CHmTextureLibrary::GetDownloadTextureFolder();
        for (int i = 0; i < n; ++i)
        {
            CHmTextureLibItem& item = page->m_Items[static_cast<size_t>(i)];
            HmRECT cell = GetLibItemRect(i);
            HmRECT area = cell;
            area.bottom -= strip;
            const bool tile = (item.m_Appearance.m_nTextureFlags & 1u) != 0;
            // Thumbnails are cached only for files under the download folder that are shown on a
            // read-only page; other textures are drawn from the picture itself.
            const bool cached = page->m_bReadOnly && CHmUtils::ContainsPath(item.GetTextureFile(), downloads);
            const CHmString cacheFile = CHmTextureLibItem::GetTextureThumbnailFilename(item.GetTextureFile());
            bool drawn = false;
            if (cached && g_pAppHelper->FileExists(cacheFile))
                if (CHmPicBuf* thumb = CHmPicBuf::CreateFromFile(cacheFile, CHmPicBuf::LoadQualityNormal))
                {
                    HmRECT fit{};
                    // The thumbnail may have been stored for another cell size, so it is fitted
                    // anew. A tiled texture was cropped before it was stored and needs no second
                    // crop.
                    thumb->CalcBestFitRect(fit, area, 0x22);
                    dc.DrawPicture(fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, 0.0, thumb, true);
                    thumb->Release();
                    drawn = true;
                }
            if (!drawn)
            {
                bool holds = false;
                CHmPicBuf* picture = item.m_Appearance.GetTextureImage(holds, !cached);
                if (picture && picture->m_nWidth > 0 && picture->m_nHeight > 0)
                {
                    // A tiled texture fills the whole cell and narrows the source; any other keeps
                    // the whole source and fits the destination to it.
                    HmRECT dest = area, source = HmRectMake(0, 0, picture->m_nWidth, picture->m_nHeight);
                    if (tile)
                        picture->CalcCropFitRect(source, area,
                                                 TileCropSourceWidth(picture->m_nWidth, item.m_dTileWidth), 0x22);
                    else
                        picture->CalcBestFitRect(dest, area, 0x22);
                    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
                    const int sw = source.right - source.left, sh = source.bottom - source.top;
                    CHmPicBuf* thumb = nullptr;
                    if (cached && dw > 0 && dh > 0)
                    {
                        // A thumbnail that cannot be allocated is released and set to null, which
                        // sends the cell to the direct drawing below; a non-null one has already
                        // been drawn by then.
                        thumb = CHmPicBuf::CreateNew();
                        if (thumb->LocalAlloc(picture->m_nFormat, dw, dh))
                        {
                            thumb->StretchLinearFromPic(picture, source.left, source.top, sw, sh);
                            thumb->SaveToFile(cacheFile);
                            dc.DrawPicture(dest.left, dest.top, dw, dh, 0.0, thumb, true);
                        }
                        else
                        {
                            thumb->Release();
                            thumb = nullptr;
                        }
                    }
                    if (thumb)
                        thumb->Release();
                    else
                        dc.DrawPictureRect(dest.left, dest.top, dw, dh, picture, source.left, source.top, sw, sh,
                                           true);
                }
                if (picture && holds)
                    picture->Release();
            }

            int offset = 0;
            // The link mark takes the corner and shifts the next mark 14 to the left; with both
            // marks shown, offset ends at 28.
            if (!m_bEditing && !item.m_sManufacturerLink.IsEmpty())
            {
                DrawMark(dc, ":/icons/linkopen.png", cell.right - 12, cell.bottom - 12);
                offset = 14;
            }
            if (item.m_Appearance.m_nTextureFlags & 0x0Eu)
            {
                DrawMark(dc, ":/icons/rgbmix10.png", cell.right - 12 - offset, cell.bottom - 12);
                offset += 14;
            }
            if (strip > 0 && !item.m_sCaption.IsEmpty())
            {
                HmRECT textBox = cell;
                HmSIZE extent{};
                // The text box gives way to the marks only when the caption would not fit with
                // their width kept free on both sides. In a 140 wide cell with offset 28, a
                // caption wider than 84 gets a box 28 narrower.
                if (offset > 0 && dc.GetTextExtentPoint(item.m_sCaption, extent) &&
                    extent.cx > m_nCellWidth - 2 * offset)
                    textBox.right -= offset;
                dc.DrawText(item.m_sCaption, textBox, 0x8029, 0x000000, false);
            }
            if (!item.m_sSection.IsEmpty())
            {
                dc.SelectPen(5, 0, 0);
                dc.SelectBrush(0, 0xFFFFFF, 0, 128);
                dc.Rectangle(cell.left, cell.top, cell.right + 1, cell.top + strip + 4);
                dc.SelectPen(0, 2, 0x808080);
                dc.Line(cell.left, cell.top, cell.right, cell.top);
                dc.Line(cell.left, cell.top, cell.left, cell.top + strip + 3);
                HmRECT textBox = cell;
                dc.DrawText(item.m_sSection, textBox, 0x8020, 0x000000, false);
            }
        }
    }
    ui->ImgThumbs->setPixmap(QPixmap::fromImage(image));
    // The old hover index belongs to the previous layout; clearing it hides the frame until the
    // next mouse move.
    m_nHoverIndex = -1;
    DrawLibTempSelection();
}

// Takes grid image coordinates. The hand cursor appears in the lower right corner of an item with
// a link, from 16 inside its edges, a little more than the 12 by which the mark is set in.
void CHmTextureLibraryDlg::HoverAt(int x, int y)
{
    int index = -1;
    if (!GetLibItemFromPoint(x, y, &index))
        index = -1;
    m_nHoverIndex = index;
    bool onLink = false;
    if (index >= 0)
    {
        const CHmTextureLibPage* page = GetCurrentLibPage();
        const HmRECT cell = GetLibItemRect(index);
        onLink = page && !page->m_Items[static_cast<size_t>(index)].m_sManufacturerLink.IsEmpty() &&
                 x >= cell.right - 16 && y >= cell.bottom - 16;
    }
    ui->ImgThumbs->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    DrawLibTempSelection();
}

void CHmTextureLibraryDlg::DrawLibTempSelection()
{
    if (m_nHoverIndex < 0)
    {
        m_pHoverFrame->hide();
        return;
    }
    HmRECT box = GetLibItemRect(m_nHoverIndex);
    HmInflateRect(&box, 2, 2);
    m_pHoverFrame->setDrawnLines(0);
    m_pHoverFrame->setGeometryOverImage(ui->ImgThumbs, box.left, box.top, box.right - box.left,
                                        box.bottom - box.top);
    m_pHoverFrame->show();
    m_pHoverFrame->raise();
}

// Marks the right side of the target cell for a drop after it and the left side for one before; a
// negative target hides the marker.
void CHmTextureLibraryDlg::DrawLibReorderMarker()
{
    if (m_nDropTarget < 0)
    {
        m_pDropMarker->hide();
        return;
    }
    HmRECT box = GetLibItemRect(m_nDropTarget);
    box.left -= 2;
    box.right += 2;
    m_pDropMarker->setDrawnLines(m_bDropAfter ? CHmThumbBorderWidget::eRight : CHmThumbBorderWidget::eLeft);
    m_pDropMarker->setGeometryOverImage(ui->ImgThumbs, box.left, box.top, box.right - box.left,
                                        box.bottom - box.top);
    m_pDropMarker->show();
    m_pDropMarker->raise();
    m_pDropMarker->update();
}
