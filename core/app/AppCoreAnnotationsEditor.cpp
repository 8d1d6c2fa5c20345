// The annotations editor's operations that reach the core: its start, the
// pointer in the plan view's coordinates, the tools and the closing keys.

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/AnnotationsEditor.h"
#include "foundation/CommandCodes.h"

namespace
{
// Turns toolbar, pointer and key input into strokes and erasures among the annotations. A press of
// button 1 starts a stroke or an erasing pass according to m_nTool, moves carry it on, and the
// release ends it, a stroke through FinishStroke. The flags m_bDrawing and m_bErasing carry that
// state between the handlers; a press clears both before it sets one. Pointer positions arrive in
// pixels and pass through PlanPoint, while repainting goes the other way, from plan units back to
// pixels.
CHmDPoint PlanPoint(double x, double y)
{
    const CHmAppCore* core = HM_GetCore();
    // The margin is in pixels, so it comes off before the division: pixel 100 with a margin of 40
    // at zoom 2 is plan coordinate 30.
    return CHmDPoint((x - core->m_nLeftMarginPix) / core->m_dZoom, (y - core->m_nTopMarginPix) / core->m_dZoom);
}
} // namespace

bool CHmAnnotationsEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    // With both flags down, a move that arrives before the first press is ignored by OnMouseMove.
    m_nTool = Tool_RedPen;
    m_bDrawing = false;
    m_bErasing = false;
    m_CurrentStroke.m_Stroke.Zero();
    BeginEditing();
    return true;
}

void CHmAnnotationsEditor::EraseAllAnnotsAtPos(const CHmDPoint& p)
{
    EraseAllAnnotsAtPos(p, HM_GetCore()->m_dZoom);
}

void CHmAnnotationsEditor::ApproximatePolyline(CHmDPolygon& stroke)
{
    ApproximatePolyline(stroke, HM_GetCore()->m_dZoom);
}

bool CHmAnnotationsEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    int tool = -1;
    switch (code)
    {
    case HmCmd_SelectionTool: tool = Tool_Selection; break;
    case HmCmd_PenRed: tool = Tool_RedPen; break;
    case HmCmd_PenBlue: tool = Tool_BluePen; break;
    case HmCmd_PenBlack: tool = Tool_BlackPen; break;
    case HmCmd_Highlighter: tool = Tool_Highlighter; break;
    case HmCmd_Eraser: tool = Tool_Eraser; break;
    // Clearing is a single action, not a tool: it returns before m_nTool is assigned, so the
    // current tool stays chosen.
    case HmCmd_ClearAnnotations:
        CatchUndoStep(true);
        if (CHmAnnotation* notes = FloorAnnotations())
            notes->Reset();
        g_pAppHelper->DrawRoom(nullptr);
        return true;
    default:
        return false;
    }
    m_nTool = tool;
    HM_GetCore()->CheckMouseStateToolbarButtons(code);
    return true;
}

bool CHmAnnotationsEditor::OnMouseDown(EHmMouseButton button, unsigned, double x, double y, EHmEventSource,
                                       bool& letCore)
{
    letCore = false;
    m_bDrawing = false;
    m_bErasing = false;
    if (button != 1)
        return false;
    const CHmDPoint p = PlanPoint(x, y);
    // The range test needs the pens and the highlighter to stay consecutive in the enum.
    if (m_nTool >= Tool_RedPen && m_nTool <= Tool_Highlighter)
    {
        m_bDrawing = true;
        // A fresh item keeps the highlighter's alpha, width and zoom flag out of the next pen
        // stroke. The red pen uses the item's defaults.
        m_CurrentStroke = CHmAnnotation::CHmAnnotItem();
        // OnMouseMove reads the last point, so a stroke must hold one as long as m_bDrawing is
        // set.
        m_CurrentStroke.m_Stroke.m_Points.push_back(p);
        switch (m_nTool)
        {
        case Tool_BluePen: m_CurrentStroke.m_nColor = 16711680; break;
        case Tool_BlackPen: m_CurrentStroke.m_nColor = 0; break;
        case Tool_Highlighter:
        {
            m_CurrentStroke.m_nColor = 260858;
            m_CurrentStroke.m_nAlpha = 128;
            const double baseZoom = m_pProject && m_pProject->m_dBaseZoom > 0.0 ? m_pProject->m_dBaseZoom : 1.0;
            // A base zoom of 2 gives 7.5 plan units, which is 15 pixels again at zoom 2. The
            // fallback of 1 above avoids a division by zero.
            m_CurrentStroke.m_dWidth = 15.0 / baseZoom;
            m_CurrentStroke.m_bZoom = true;
            break;
        }
        default: break;
        }
        return true;
    }
    if (m_nTool == Tool_Eraser)
    {
        m_bErasing = true;
        m_bEraseUndoTaken = false;
        EraseAllAnnotsAtPos(p);
        return true;
    }
    return false;
}

bool CHmAnnotationsEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover)
{
    showHover = false;
    if (!m_bDrawing && !m_bErasing)
        return false;
    // The button may have been released without a mouse-up arriving here, so the gesture is ended
    // from the move.
    if (!g_pAppHelper->GetKeyState(HmKey_LeftButton))
    {
        OnMouseUp(static_cast<EHmMouseButton>(1), flags, x, y, source);
        return true;
    }
    const CHmDPoint p = PlanPoint(x, y);
    if (m_bErasing && m_nTool == Tool_Eraser)
        EraseAllAnnotsAtPos(p);
    else if (m_bDrawing)
    {
        auto& points = m_CurrentStroke.m_Stroke.m_Points;
        const CHmDPoint previous = points.back();
        points.push_back(p);
        const CHmAppCore* core = HM_GetCore();
        CHmDRect dirty(previous.x, previous.y, p.x, p.y);
        // The pointer may have moved left or up, which would leave the rectangle inverted.
        dirty.NormalizeRect();
        dirty = dirty * core->m_dZoom;
        dirty.OffsetRect(core->m_nLeftMarginPix, core->m_nTopMarginPix);
        // The highlighter's half width reaches past the points.
        const double grow = 10.0 + (m_CurrentStroke.m_bZoom ? m_CurrentStroke.m_dWidth * core->m_dZoom
                                                            : m_CurrentStroke.m_dWidth);
        dirty.InflateRect(grow, grow);
        g_pAppHelper->DrawRoom(dirty);
    }
    return true;
}

bool CHmAnnotationsEditor::OnMouseUp(EHmMouseButton, unsigned, double, double, EHmEventSource)
{
    if (m_bDrawing)
        FinishStroke();
    m_bErasing = false;
    return true;
}

EHmMouseCursor CHmAnnotationsEditor::GetMouseCursor(unsigned, double, double)
{
    return m_nTool == Tool_Selection ? HmCursor_Arrow2 : HmCursor_Cross;
}

bool CHmAnnotationsEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    CHmAppCore* core = HM_GetCore();
    // With nothing to drop, Escape goes on to the core like the other keys.
    if (key == HmKey_Escape && (core->m_nInterActionState != HmInterAction_None || m_bDrawing))
    {
        // Escape first drops the stroke being drawn.
        m_bDrawing = false;
        m_CurrentStroke.m_Stroke.Zero();
        g_pAppHelper->DrawRoom(nullptr);
        return true;
    }
    core->CloseEditorByKey(key, flags);
    return true;
}
