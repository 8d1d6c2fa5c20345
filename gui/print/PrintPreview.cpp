// The print dialog's preview: every page the printout would have, drawn by
// the same page painter on a copy of the layout scaled to about twice the
// cell size and then smoothed down. Pages outside the range are grey.

#include "print/PrintDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"
#include "platform/DrawingQt.h"
#include "print/PrintDlgForm.h"

namespace
{
// Pages beyond this many stay blank in the preview: drawing each would make
// every change of a setting slow.
constexpr int kMaxPreviewPagesWithContents = 25;
constexpr unsigned kPreviewFlags = 513;  // captions, no white rectangle under the floor
constexpr QRgb kOutOfRange = qRgb(200, 200, 200);
} // namespace

// Moves the scale and multi-page controls into the working settings, recalculates the layout and
// updates the texts that depend on it. The drawing itself happens later, in ImgPreviewPaint.
void CHmPrintDlg::ShowPreview()
{
    // The flag starts out true, so calls made before it is cleared do nothing.
    if (m_bBusy)
        return;
    Ui_CHmPrintDlg& ui = *m_pUi;
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::ePrintDlg];
    CHmPrintConfig& cfg = m_Calc.m_Settings;
    cfg.m_bMultiPage = ui.ChkMultiPage->isChecked();
    bool red = false;
    if (ui.RbScale->isChecked())
    {
        cfg.m_dScale = DblRead(CHmString(ui.EdPrintInScale->text()), -1.0);
        if (!m_Calc.Calculate(false))
        {
            // The asked scale gives no layout. A scale of -1 is what Maximize uses too, so the
            // preview falls back to the fitted layout while the typed text stays visible on red.
            cfg.m_dScale = -1.0;
            m_Calc.Calculate(false);
            ui.EdPrintInScale->setStyleSheet("QLineEdit { background-color: #FFA0A0;}");
            red = true;
        }
    }
    else
    {
        cfg.m_dScale = -1.0;
        m_Calc.Calculate(false);
    }
    // Also clears the red left by an earlier refused scale, including after a switch to Maximize.
    if (!red)
        ui.EdPrintInScale->setStyleSheet(QString());

    CHmString title =
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 9, "Preview");
    const int pages = m_Calc.m_nPagesX * m_Calc.m_nPagesY;
    if (pages > 1)
        title += " - " + CHmString(pages) + " " + loc->LocalizeDlgString(section, 28, "pages");
    ui.BoxPreview->setTitle(title);

    CHmString scaleText = loc->LocalizeDlgString(section, 17, "Scale:") + " 1 : ";
    // The scale the page will state: a scale that does not fit gives way
    // to the fitted one.
    if (m_Calc.m_bAskedScale)
        scaleText += CHmString(ui.EdPrintInScale->text());
    else
        scaleText += HM_DblFormat(DblRound2x(m_Calc.m_dScaleRatio), eHmDblPlain);
    ui.ChkScaleTextScale->setText(scaleText);

    // Without a project only the working settings and options follow the controls; the project
    // itself is written on OK. The update call merely schedules a repaint.
    SavePrintConfig(nullptr);
    ui.ImgPreview->update();
}

// Has to run while the label handles its paint event, because Qt allows painting on a widget only
// then.
void CHmPrintDlg::ImgPreviewPaint()
{
    QLabel* label = m_pUi->ImgPreview;
    const int W = label->width() - 2;
    const int H = label->height() - 2;
    // At least one cell each way, which also keeps the divisions below away from zero.
    const int A = std::max(1, m_Calc.m_nPagesX);
    const int D = std::max(1, m_Calc.m_nPagesY);
    if (W <= 0 || H <= 0 || !(m_Calc.m_dPageWidth > 0) || !(m_Calc.m_dPageHeight > 0))
        return;

    CHmPrintSizeCalculator copy = m_Calc;
    // Makes a page twice as wide as its share of the label. With W 400, two pages across and a
    // page width of 4000, f is 800 / 8000 = 0.1, so a page is 400 pixels wide for a cell of at
    // most 200.
    const double f = 2.0 * W / (A * m_Calc.m_dPageWidth);
    copy.Scale(f, f);
    const double Tw = copy.m_nTotalWidth, Th = copy.m_nTotalHeight;
    if (!(Tw > 0) || !(Th > 0))
        return;
    // The smaller factor fits the whole grid in both directions. With W 400, H 300 and a total of
    // 800 by 1200, m is 0.25; for two pages across and one down, c is 100, r is 300 and the grid
    // starts at x0 100.
    const double m = std::min(W / Tw, H / Th);
    const int c = (W - 2 * static_cast<int>((W - Tw * m) * 0.5)) / A;
    const int r = (H - 2 * static_cast<int>((H - Th * m) * 0.5)) / D;
    const int x0 = (W - c * A) / 2;
    const int y0 = (H - r * D) / 2;
    // Kept for ImgPreviewMouseMove, which finds the page under the pointer from these four
    // numbers.
    m_nPreviewGrid[0] = x0;
    m_nPreviewGrid[1] = y0;
    m_nPreviewGrid[2] = A;
    m_nPreviewGrid[3] = D;
    if (c <= 0 || r <= 0)
        return;

    QPainter painter(label);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    CHmAppCore* core = HM_GetCore();
    const int flags = kPreviewFlags | (core->m_bBlackAndWhite ? CHmAppCore::HM_DRAWFLAG_BLACK_WHITE : 0);
    const bool grey = !m_Calc.m_Settings.m_bColor;
    const bool quality = HM_GetOptions()->bAntiAliasing;
    const int pageW = static_cast<int>(copy.m_dPageWidth), pageH = static_cast<int>(copy.m_dPageHeight);
    const qreal ratio = label->devicePixelRatioF();
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < A; ++i)
        {
            // Pages count row by row from 0, while the range text counts from 1, hence k + 1
            // below. With three across, row 1 and column 2 give k 5, which is page 6.
            const int k = j * A + i;
            // Pictures only, never pixmaps: the page drawing must not depend
            // on the windowing system's resources.
            QImage page(std::max(1, pageW), std::max(1, pageH), QImage::Format_RGB32);
            page.fill(IsPageInPrintRange(k + 1) ? qRgb(255, 255, 255) : kOutOfRange);
            if (A * D <= kMaxPreviewPagesWithContents)
            {
                QPainter pagePainter(&page);
                auto* dc = new CHmQtDC(&pagePainter, quality, grey);
                dc->m_nFontResolution = copy.m_nResY;
                core->PrintProjectPage(dc, k, &copy, flags);
                // The device context works on pagePainter, so it is deleted first; the painter
                // then ends before the picture is read for scaling.
                delete static_cast<CHmDC*>(dc);
                pagePainter.end();
            }
            // Scaled in device pixels so the preview stays sharp on dense screens: a cell of 100
            // at ratio 2 becomes 200 pixels, and the ratio set on it brings it back to 100 when
            // drawn.
            QImage cell = page.scaled(static_cast<int>(c * ratio), static_cast<int>(r * ratio), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
            cell.setDevicePixelRatio(ratio);
            const int x = x0 + i * c, y = y0 + j * r;
            painter.drawImage(QPoint(x, y), cell);
            // The outline's right and bottom lines fall one pixel past the cell, onto the next
            // cell's first line, so neighbours share a line.
            painter.drawRect(QRect(QPoint(x, y), QPoint(x + c - 1, y + r - 1)));
        }
}

void CHmPrintDlg::ImgPreviewMouseMove(int x, int y)
{
    QLabel* label = m_pUi->ImgPreview;
    const int x0 = m_nPreviewGrid[0], y0 = m_nPreviewGrid[1];
    const int A = m_nPreviewGrid[2], D = m_nPreviewGrid[3];
    QString text;
    if ((A > 1 || D > 1) && x >= x0 && y >= y0 && x <= label->width() - x0 && y <= label->height() - y0)
    {
        const int cellW = (label->width() - 2 * x0) / A;
        const int cellH = (label->height() - 2 * y0) / D;
        if (cellW > 0 && cellH > 0)
        {
            // The clamp catches the far edge and division remainders. With x0 10, cells 50 wide
            // and three across, x 160 gives column 3, which becomes 2.
            const int col = std::clamp((x - x0) / cellW, 0, A - 1);
            const int row = std::clamp((y - y0) / cellH, 0, D - 1);
            text = QString::number(col + A * row + 1);
        }
    }
    // An empty text removes the tooltip, and hideText also closes one that is already showing.
    label->setToolTip(text);
    if (text.isEmpty())
        QToolTip::hideText();
}
