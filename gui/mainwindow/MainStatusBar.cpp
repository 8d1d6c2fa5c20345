/*
 * Paints two texts over the standard status bar: on the left a status message, a handle readout or
 * a project summary, on the right the pointer's position on the plan. Apart from the status
 * message, the texts are rebuilt from the core and the current project in each paint, so a change
 * shows only once the bar is repainted. The free functions above the class build the pieces and
 * return an empty string where there is nothing to tell.
 */
#include "mainwindow/MainStatusBar.h"

#include <QCursor>
#include <QPainter>

#include <cmath>
#include <cstdlib>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainRenderArea.h"

namespace {

CHmString UnitText(const CHmProject& project)
{
    const int unit = project.m_nUnit;
    // The index is checked before the table is read; a unit out of range leaves the number without
    // a unit.
    return unit >= 0 && unit < CHmUnits::kUnitCount ? CHmUnits::wsUnitText[unit] : CHmString();
}

CHmString Message(int item, const char* english)
{
    return HM_GetLoc()->LocalizeMessage(item, english);
}

CHmString PropertiesText(int item, const char* english)
{
    return HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], item, english);
}

bool IsRotationHandle(int code)
{
    // Both ends of the range count: 20 and 37 rotate, 19 and 38 give the size readout.
    return code == 9 || code == 11 || (code >= 20 && code <= 37);
}

// The readout while a handle of an object is dragged; empty when the handle
// or its object is gone.
CHmString HandleText(CHmAppCore& core, const CHmProject& project)
{
    CHmSelSymbol* handle = core.m_Selection.GetResizingSymbol();
    if (!handle)
        return CHmString();
    // The handle knows its object only by number, so the part is looked up on the current floor
    // and may be missing.
    CHmFloor* floor = core.m_pProject->GetFloor();
    const CHmPart* part = floor ? floor->SafeGetPart(handle->m_nOwner) : nullptr;
    if (!part)
        return CHmString();
    if (IsRotationHandle(handle->m_nCode))
        return PropertiesText(8, "Rotation:") + " " + CHmString(part->m_dRotation) + "\xC2\xB0 -- " +
               Message(94, "Use Shift to rotate the object in 45deg multiples.");
    return PropertiesText(17, "Size") + ": " + HM_DblFormat(part->m_dWidth, eHmDblInchesGlyphs) + " \xC3\x97 " +
           HM_DblFormat(part->m_dHeight, eHmDblInchesGlyphs) + " " + UnitText(project);
}

CHmString SummaryText(CHmAppCore& core, CHmProject& project)
{
    const double base = project.m_dBaseZoom > 0.0 ? project.m_dBaseZoom : 1.0;
    // Percent of the base zoom, rounded by adding 0.5 before the cast: zoom 1.0 on base 1.5 gives
    // 67.17, shown as 67%.
    const CHmString zoom =
        Message(20, "Zoom") + ": " + CHmString(static_cast<int>(core.m_dZoom / base * 100.0 + 0.5)) + "%";
    CHmString text = Message(17, "Project") + ": " + HM_DblFormat(project.m_dWidth, eHmDblFeetInchesGlyphs) +
                     " \xC3\x97 " + HM_DblFormat(project.m_dHeight, eHmDblFeetInchesGlyphs) + " " +
                     UnitText(project);
    const int floors = static_cast<int>(project.GetFloorCount());
    if (floors > 1)
        text += ", " + Message(115, "Floor") + ": " + CHmString(project.m_nCurrentFloor + 1) + "/" +
                CHmString(floors);
    if (const CHmFloor* floor = project.GetFloor())
    {
        const int layers = floor->m_Layers.GetLayerCount();
        if (layers > 1)
            text += ", " + CHmString(layers) + " " + Message(58, "layers");
    }
    text += " -- " + zoom;
    if (!g_pAppHelper->IsTouchOnlyDevice())
        text += " -- " + Message(132, "Use Ctrl + mouse wheel to zoom.");
    return text;
}

const char* AxisLetter(int code)
{
    // The sign is dropped, so -2 also gives y; any code but 2 and 3 gives x.
    switch (std::abs(code))
    {
    case 2: return "y";
    case 3: return "z";
    default: return "x";
    }
}

} // namespace

CHmMainStatusBar::CHmMainStatusBar(QWidget* parent) : QStatusBar(parent) {}

CHmString CHmMainStatusBar::LeftText() const
{
    if (!m_sStatusMessage.IsEmpty())
        return m_sStatusMessage;
    CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject)
        return CHmString();
    if (core->m_nInterActionState == HmInterAction_Resizing)
        return HandleText(*core, *core->m_pProject);
    return SummaryText(*core, *core->m_pProject);
}

CHmString CHmMainStatusBar::PointerText(double px, double py)
{
    CHmAppCore* core = HM_GetCore();
    const CHmProject* project = core->m_pProject;
    // Written as a negated test so that NaN is turned away too; a zoom of zero must not reach the
    // divisions below.
    if (!project || !(px > 0.0 && py > 0.0) || core->m_dZoom <= 0.0)
        return CHmString();
    // Margins are in pixels, so they come off before the division: pixel 250, margin 50 and zoom 2
    // give 100.
    double x = (px - core->m_nLeftMarginPix) / core->m_dZoom;
    double y = (py - core->m_nTopMarginPix) / core->m_dZoom;
    core->TranslateCoordImageToLocal(x, y);
    if (project->m_bSubUnitMoves)
        project->SubUnitCorrection(x, y, eHmDblPlain);
    else
    {
        // Unlike a cast, floor keeps steps even below zero: -0.5 becomes -1, not 0.
        x = std::floor(x);
        y = std::floor(y);
    }
    CHmString text = CHmString("(") + AxisLetter(core->m_nUserAxisX) + ": " + CHmString(x) + " " +
                     AxisLetter(core->m_nUserAxisY) + ": " + CHmString(y) + " " + UnitText(*project) + ")";
    if (project->m_bUserCoord)
        text += " L";
    return text;
}

void CHmMainStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    const QString left = LeftText();
    QString right;
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    if (window && window->m_pRenderArea)
    {
        // Screen position to view pixels, then to plan image pixels: 300 in the view with the
        // origin at 40 is 260.
        const QPoint p = window->m_pRenderArea->mapFromGlobal(QCursor::pos()) - window->m_pRenderArea->GetViewOrigin();
        right = PointerText(p.x(), p.y());
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(rect().translated(3, 0), Qt::AlignLeft | flags, left);
    painter.drawText(rect().adjusted(0, 0, -20, 0), Qt::AlignRight | flags, right);
}
