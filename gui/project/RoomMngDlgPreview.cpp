// The rooms dialog's two pictures (the plan preview and the unfolded side
// view), their mouse handling and exports, and the statistics under the list.

#include "project/RoomMngDlg.h"
#include "platform/SaveFileQt.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FileDialog.h"

namespace
{
// Passed where the side view paint passes the panel colour, because the export draws no panel
// behind the picture.
constexpr unsigned kSideViewExportBackground = 0xFFFFFF;
const char* const kPngFilter = "PNG image (*.png)";

CHmString SaveImageCaption()
{
    return HM_GetLoc()->LocalizeMessage(23, "Save as image");
}
} // namespace

// Fits the floor's bounding rectangle into w by h pixels, centres it, and leaves the result in
// m_dZoom, m_nOffX and m_nOffY, which the painting and the hit tests share. When it returns false,
// the three keep their earlier values.
bool CHmRoomMngDlg::LayoutPreview(int w, int h)
{
    CHmFloor* floor = m_Project.GetFloor();
    CHmDRect rect;
    if (!floor || floor->m_Walls.GetWallCount() == 0 || !floor->m_Walls.GetRoomDims(rect))
        return false;
    const double thickness = floor->m_dWallThickness;
    const double width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The fit leaves 10 pixels free on either side and one wall thickness around the rectangle.
    // With w = 420, a width of 780 and a thickness of 10 this gives 400 / 800 = 0.5.
    const double fitX = (w - 20) / (width + 2 * thickness);
    const double fitY = (h - 20) / (height + 2 * thickness);
    // The project's base zoom is the upper limit, so a small floor is not blown up to fill the
    // widget.
    m_dZoom = std::min({m_Project.m_dBaseZoom, fitX, fitY});
    // A widget of 20 pixels or less gives a zero or negative fit. Written as a negation, the test
    // catches NaN as well. The fallback keeps the zoom positive, which PlanHitTest needs for its
    // division.
    if (!(m_dZoom > 0.0))
        m_dZoom = m_Project.m_dBaseZoom > 0.0 ? m_Project.m_dBaseZoom : 1.0;
    // A plan coordinate p is shown at p * zoom + offset. With w = 420, width 780, left 100 and
    // zoom 0.5 the offset is 15 - 50 = -35, so the left edge lands at pixel 15 and the right edge
    // at 405, 15 pixels from either border.
    m_nOffX = static_cast<int>((w - width * m_dZoom) / 2 - rect.left * m_dZoom);
    m_nOffY = static_cast<int>((h - height * m_dZoom) / 2 - rect.top * m_dZoom);
    return true;
}

void CHmRoomMngDlg::ImgPreviewPaint()
{
    QWidget* widget = ui->ImgPreview;
    // The layout is computed anew for each paint, so the mouse handlers work with the zoom and
    // offsets of the picture on screen after a resize too.
    if (!LayoutPreview(widget->width(), widget->height()))
        return;
    QPainter painter(widget);
    CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
    GMDrawDarkerRoundPanel(dc, widget->width() - 1, widget->height() - 1, palette(), true, true);
    HM_GetCore()->DrawRoomMngOverview(&dc, &m_Project, &m_Plan, m_nSelRegion, m_nSelWall, m_nStatUnit, m_nOffX,
                                      m_nOffY, m_dZoom, m_nHotRegion, m_nHotWall);
}

void CHmRoomMngDlg::ImgSideViewPaint()
{
    QWidget* widget = ui->ImgPreviewSide;
    QPainter painter(widget);
    CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
    const unsigned panel = GMDrawDarkerRoundPanel(dc, widget->width() - 1, widget->height() - 1, palette(), true, true);
    // m_SideOutlines goes along to be filled with the outlines as drawn; SideOutlineAt later looks
    // up the mouse position in them.
    HM_GetCore()->DrawRoomMngSideView(&dc, &m_Project, &m_Plan, m_nSelRegion, m_nSelWall, widget->width(),
                                      widget->height(), m_SideOutlines, panel);
}

QImage CHmRoomMngDlg::RenderPlanImage()
{
    QImage image(ui->ImgPreview->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The image has the widget's size, so this layout gives the values a paint would and the mouse
    // handlers are not disturbed. A floor without walls leaves the image fully transparent.
    if (LayoutPreview(image.width(), image.height()))
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
        HM_GetCore()->DrawRoomMngOverview(&dc, &m_Project, &m_Plan, m_nSelRegion, m_nSelWall, m_nStatUnit, m_nOffX,
                                          m_nOffY, m_dZoom, m_nHotRegion, m_nHotWall);
    }
    return image;
}

QImage CHmRoomMngDlg::RenderSideImage()
{
    QImage image(ui->ImgPreviewSide->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
    // The export's outlines are its own: the screen's stay for the mouse.
    std::vector<CHmDPolygon> outlines;
    // The -1 stands where the paint passes the selected wall, so the exported picture is drawn
    // with no wall selected.
    HM_GetCore()->DrawRoomMngSideView(&dc, &m_Project, &m_Plan, m_nSelRegion, -1, image.width(), image.height(),
                                      outlines, kSideViewExportBackground);
    return image;
}

// Draws and handles the mouse for both preview widgets, which are plain QWidgets without handlers
// of their own. Returning true keeps the widget from processing the event itself. Qt delivers
// moves without a pressed button only while the widget has mouse tracking on.
bool CHmRoomMngDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool plan = watched == ui->ImgPreview;
    if (!plan && watched != ui->ImgPreviewSide)
        return QDialog::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::Paint:
        // A QPainter may be opened on a widget only while its paint event is being delivered, so
        // both paint methods must be reached from here and not called directly; other code calls
        // update().
        plan ? ImgPreviewPaint() : ImgSideViewPaint();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        const int x = static_cast<int>(std::lround(at.x())), y = static_cast<int>(std::lround(at.y()));
        if (event->type() == QEvent::MouseButtonPress)
            plan ? ImgPreviewMouseDown(x, y) : ImgPreviewSideMouseDown(x, y);
        else
            plan ? ImgPreviewMouseMove(x, y) : ImgPreviewSideMouseMove(x, y);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

int CHmRoomMngDlg::PlanHitTest(int x, int y, int& region)
{
    // Inverse of the layout's mapping: with offset -35 and zoom 0.5, pixel 15 becomes plan
    // coordinate 100. FindRegion takes plan coordinates, while the two wall tests below take the
    // raw pixel plus offsets and zoom. Callers must have checked that the zoom is positive.
    const CHmDPoint point((x - m_nOffX) / m_dZoom, (y - m_nOffY) / m_dZoom);
    region = m_Plan.FindRegion(point);
    if (region >= 0)
        return m_Plan.GetWallSegmentAtPointInRegion(x, y, region, m_nOffX, m_nOffY, m_dZoom);
    return m_Plan.GetOuterRegionAndWallSegmentAtPoint(x, y, region, m_nOffX, m_nOffY, m_dZoom);
}

void CHmRoomMngDlg::ImgPreviewMouseMove(int x, int y)
{
    if (m_Plan.m_Rooms.empty() || !(m_dZoom > 0.0))
        return;
    int region = -1;
    const int wall = PlanHitTest(x, y, region);
    // Repaints only when the hovered region or wall changes, not on every mouse move.
    if (region != m_nHotRegion || wall != m_nHotWall)
    {
        m_nHotRegion = region;
        m_nHotWall = wall;
        ui->ImgPreview->update();
    }
    ui->ImgPreview->setCursor(region >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Stores the wall's description for UpdateRoomInfo, which only reads it, so this must run first
// whenever the selected wall changes.
void CHmRoomMngDlg::SelectWallText(int region, int wall)
{
    CHmFloor* floor = m_Project.GetFloor();
    CHmFloorRegion* r = m_Plan.GetInnerOtOuterRegion(region);
    if (!floor || !r)
        return;
    m_sSelWallText = floor->GetWallsInfoString(r, 0, m_Project.m_nUnit, m_nStatUnit, wall, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr);
}

void CHmRoomMngDlg::ImgPreviewMouseDown(int x, int y)
{
    if (!(m_dZoom > 0.0))
        return;
    int region = -1;
    const int wall = PlanHitTest(x, y, region);
    if (region >= 0)
    {
        const int row = GetRegionListRowFromIdx(region);
        // setCurrentRow emits nothing when the row is already current, so in that case
        // LsRoomsClick is called directly. A region without a list row takes the same path.
        if (row >= 0 && row != ui->LsRooms->currentRow())
            ui->LsRooms->setCurrentRow(row); // runs LsRoomsClick
        else
            LsRoomsClick();
        ui->LsRooms->setFocus();
    }
    if (wall >= 0)
    {
        // Set after the list has been handled, so the clicked wall stands whatever LsRoomsClick
        // did to the selection.
        m_nSelWall = wall;
        SelectWallText(region, wall);
        UpdateRoomInfo();
        ui->ImgPreview->update();
        ui->ImgPreviewSide->update();
    }
}

// The position in m_SideOutlines serves as the wall number. Where outlines overlap, the first one
// wins; with no outlines the result is -1.
int CHmRoomMngDlg::SideOutlineAt(int x, int y) const
{
    const CHmDPoint at(x, y);
    for (size_t i = 0; i < m_SideOutlines.size(); ++i)
        if (m_SideOutlines[i].PtInPolygon(at))
            return static_cast<int>(i);
    return -1;
}

void CHmRoomMngDlg::ImgPreviewSideMouseMove(int x, int y)
{
    if (!GetSelRegion())
        return;
    const int wall = SideOutlineAt(x, y);
    ui->ImgPreviewSide->setCursor(wall >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Both views share the hovered pair, so the region is compared too: wall 3 may still be marked
    // in another room from the plan. Only the plan is repainted, since the side view is not given
    // the hovered wall.
    if (wall != m_nHotWall || m_nSelRegion != m_nHotRegion)
    {
        m_nHotRegion = m_nSelRegion;
        m_nHotWall = wall;
        ui->ImgPreview->update();
    }
}

void CHmRoomMngDlg::ImgPreviewSideMouseDown(int x, int y)
{
    if (!GetSelRegion())
        return;
    const int wall = SideOutlineAt(x, y);
    if (wall >= 0)
    {
        if (wall == m_nSelWall)
            return;
        m_nSelWall = wall;
        SelectWallText(m_nSelRegion, wall);
    }
    else
    {
        if (m_nSelWall == -1)
            return;
        // A click beside the walls clears the selection. The old wall text may stay, because
        // UpdateRoomInfo uses it only while a wall is selected.
        m_nSelWall = -1;
    }
    UpdateRoomInfo();
    ui->ImgPreview->update();
    ui->ImgPreviewSide->update();
}

void CHmRoomMngDlg::on_BtnPreviewSave_clicked()
{
    // The list's heading without its colon is the suggested file name. text() returns a copy, so
    // the label itself is unchanged.
    const CHmString name(ui->LbRoomsList->text().remove(':'));
    const CHmString file = CHmFileDialog::getSaveFileName(this, SaveImageCaption(), name, kPngFilter);
    if (file.IsEmpty())
        return;
    if (!HM_SavePictureFile(RenderPlanImage(), QString(file)))
        HM_ReportFileNotWritten(QString(file), this);
}

void CHmRoomMngDlg::BtnSideViewSaveClick()
{
    if (!GetSelRegion())
        return;
    // item() returns null for a row outside the list; the name then comes from RegionDisplayName.
    const QListWidgetItem* item = ui->LsRooms->item(GetRegionListRowFromIdx(m_nSelRegion));
    const CHmString name = item ? CHmString(item->text()) : RegionDisplayName(m_nSelRegion);
    const CHmString file = CHmFileDialog::getSaveFileName(this, SaveImageCaption(), name, kPngFilter);
    if (file.IsEmpty())
        return;
    if (!HM_SavePictureFile(RenderSideImage(), QString(file)))
        HM_ReportFileNotWritten(QString(file), this);
}

void CHmRoomMngDlg::UpdateRoomInfo()
{
    CHmFloorRegion* region = GetSelRegion();
    const bool wallSelected = region && m_nSelWall >= 0;
    if (region)
    {
        ShowAppearance(ui->ImgFloorColor, region->m_FloorAppearance);
        ShowAppearance(ui->ImgCeilingColor, region->m_CeilingAppearance);
        ShowAppearance(ui->ImgWallColor, region->m_WallAppearance);
        if (wallSelected)
            ShowAppearance(ui->ImgSelWallColor, SelectedWallAppearance());
    }
    ui->LbSelWallColor->setEnabled(wallSelected);
    ui->ImgSelWallColor->setEnabled(wallSelected);

    int lengthUnit = m_nStatUnit;
    const int areaUnit = m_nStatUnit;
    // With statistics in feet, a project in inches and the option set, lengths are given in inches
    // while areas stay in feet.
    if (m_nStatUnit == CHmUnits::eFoot && m_Project.m_nUnit == CHmUnits::eInch && HM_GetOptions()->bConvertFeetInEdit)
        lengthUnit = CHmUnits::eInch;
    CHmString text;
    if (CHmFloor* floor = m_Project.GetFloor())
        text = floor->GetFloorInfoString(region, m_Project.m_nUnit, lengthUnit, areaUnit, m_dTotalArea, m_dOuterArea);
    if (wallSelected && !m_sSelWallText.IsEmpty())
    {
        CHmLocalize* loc = HM_GetLoc();
        // Indents each line of the wall text by two spaces: "a\nb" appears below the heading as "
        // a" and "  b".
        text += loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 8, "Selected Wall") + ":\n  " +
                m_sSelWallText.ReplaceAll("\n", "\n  ");
    }
    ui->LbStatistics->setText(text);
}

CHmString CHmRoomMngDlg::StatisticsTable()
{
    CHmFloor* floor = m_Project.GetFloor();
    if (!floor)
        return CHmString();
    return floor->GetFloorStatisticalString(&m_Plan, m_Project.m_nUnit, m_Project.GetStatisticalUnit());
}

void CHmRoomMngDlg::ExportStatistics()
{
    QApplication::clipboard()->setText(StatisticsTable(), QClipboard::Clipboard);
}

// Only records the request. Declining the precision question leaves the flag as it was, so an
// earlier confirmed request still counts.
void CHmRoomMngDlg::InsertAreas()
{
    // Without a question to ask (no main window), the request stands as asked.
    if (!m_Services.askForAreaPrecision || m_Services.askForAreaPrecision())
        m_bInsertAreasRequest = true;
}
