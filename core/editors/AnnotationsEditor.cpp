/*
 * Turns freehand strokes into annotations of the project's current floor and removes them again. A
 * stroke in progress lives in m_CurrentStroke, where OnDraw shows it; FinishStroke smooths it and
 * moves it into the floor's list. Adding and erasing both take an undo step first and then look up
 * the list again, as the step may have replaced it. On saving, the target gets the backup project
 * with the live comments and annotations put on top.
 */
#include "editors/AnnotationsEditor.h"

#include <cmath>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/CurveFit.h"
#include "foundation/DPolygon.h"
#include "graphics/SelSymbol.h"

CHmAnnotationsEditor::CHmAnnotationsEditor()
{
    m_bCoreHandlesInput = false;
}

CHmAnnotation* CHmAnnotationsEditor::FloorAnnotations()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    return floor ? &floor->m_Annotations : nullptr;
}

CHmString CHmAnnotationsEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(202, "Annotations Editor");
}

bool CHmAnnotationsEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    switch (code)
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_Undo:
    case HmCmd_Redo:
    case HmCmd_SelectionTool:
    case HmCmd_PenRed:
    case HmCmd_PenBlue:
    case HmCmd_PenBlack:
    case HmCmd_Highlighter:
    case HmCmd_Eraser:
    case HmCmd_ClearAnnotations:
        return true;
    default:
        return false;
    }
}

// Thins the stroke first, then fits curves to what is left. Both limits are screen distances
// divided by the zoom: at zoom 0.5 the 3 becomes 6 plan units and the 5 becomes 10. The negated
// test also turns away a zoom that is not a number.
void CHmAnnotationsEditor::ApproximatePolyline(CHmDPolygon& stroke, double zoom)
{
    if (stroke.m_Points.empty() || !(zoom > 0.0))
        return;
    std::vector<CHmDPoint> kept;
    kept.push_back(stroke.m_Points.front());
    const double minStep = 3.0 / zoom;
    for (size_t i = 1; i < stroke.m_Points.size(); ++i)
    {
        const CHmDPoint& p = stroke.m_Points[i];
        // Measured from the last point kept, so slow movement still adds up. With a step of 6,
        // points at 0, 2, 4 and 7 leave 0 and 7.
        if (std::hypot(p.x - kept.back().x, p.y - kept.back().y) >= minStep)
            kept.push_back(p);
    }
    std::vector<CHmDPoint> out;
    out.push_back(kept.front());
    if (kept.size() >= 2)
    {
        const int n = static_cast<int>(kept.size());
        // Both directions point from an end into the stroke.
        CHmDPoint start = kept[1] - kept[0];
        CHmDPoint end = kept[static_cast<size_t>(n - 2)] - kept[static_cast<size_t>(n - 1)];
        start.Normalize();
        end.Normalize();
        FitCurves::FitCubic(kept, 0, n - 1, start, end, 5.0 / zoom, out);
    }
    CHmDPolygon fitted;
    // The fit is laid out as a point, two control points, the next point and so on. Seven entries
    // give stroke points 0, 3 and 6, with 1, 2, 4 and 5 as controls; the last point starts no
    // segment.
    for (size_t i = 0; i < out.size(); i += 3)
    {
        fitted.m_Points.push_back(out[i]);
        const bool segment = i + 3 < out.size();
        fitted.m_Bezier.push_back(segment);
        if (segment)
        {
            fitted.m_BezierControlPoints.push_back(out[i + 1]);
            fitted.m_BezierControlPoints.push_back(out[i + 2]);
        }
    }
    stroke = fitted;
}

void CHmAnnotationsEditor::EraseAllAnnotsAtPos(const CHmDPoint& p, double zoom)
{
    CHmAnnotation* notes = FloorAnnotations();
    if (!notes || !(zoom > 0.0))
        return;
    bool removed = false;
    // Runs backwards so that a removal does not shift the items still to be tested.
    for (int i = static_cast<int>(notes->m_Items.size()) - 1; i >= 0; --i)
    {
        const CHmAnnotation::CHmAnnotItem& item = notes->m_Items[static_cast<size_t>(i)];
        const double tolerance = CHmHitDist::SelSymbol() / zoom + (item.m_bZoom ? item.m_dWidth : item.m_dWidth / zoom);
        const auto& points = item.m_Stroke.m_Points;
        bool hit = false;
        if (points.size() == 1)
            // A dot has no edge to touch.
            hit = std::hypot(points[0].x - p.x, points[0].y - p.y) <= tolerance;
        else if (!points.empty())
        {
            int edge = -1;
            hit = item.m_Stroke.PtOnPolygonLine(p, tolerance, &edge);
            // Strokes are open lines: the edge back to the first point is no
            // part of them.
            if (hit && points.size() >= 3 && edge == static_cast<int>(points.size()) - 1)
                hit = false;
        }
        if (!hit)
            continue;
        // Taken just before the first removal, so a miss leaves no undo step, and while the flag
        // stays set further erasing shares this one.
        if (!m_bEraseUndoTaken)
        {
            CatchUndoStep(true);
            m_bEraseUndoTaken = true;
            notes = FloorAnnotations();
        }
        notes->RemoveItem(i);
        removed = true;
    }
    if (removed)
        g_pAppHelper->DrawRoom(nullptr);
}

void CHmAnnotationsEditor::FinishStroke()
{
    m_bDrawing = false;
    if (m_CurrentStroke.m_Stroke.m_Points.empty())
        return;
    if (m_CurrentStroke.m_Stroke.m_Points.size() > 4)
        ApproximatePolyline(m_CurrentStroke.m_Stroke);
    CatchUndoStep(true);
    if (CHmAnnotation* notes = FloorAnnotations())
        notes->m_Items.push_back(m_CurrentStroke);
    m_CurrentStroke.m_Stroke.Zero();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAnnotationsEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    if (m_bDrawing && dc)
        m_CurrentStroke.Draw(dc, zoom, dx, dy);
}

bool CHmAnnotationsEditor::Deactivate(bool cancel)
{
    m_bDrawing = false;
    m_bErasing = false;
    m_CurrentStroke.m_Stroke.Zero();
    return EndEditing(cancel, true);
}

bool CHmAnnotationsEditor::WriteStateToProject(CHmProject* target)
{
    if (!target || !m_pProject)
        return false;
    const CHmAnnotation* live = FloorAnnotations();
    // Copied before CopyTo overwrites the target, so the strokes survive even if the target is the
    // live project.
    const std::vector<CHmAnnotation::CHmAnnotItem> kept =
        live ? live->m_Items : std::vector<CHmAnnotation::CHmAnnotItem>();
    m_BackupProject.m_sComments = m_pProject->m_sComments;
    m_BackupProject.CopyTo(target);
    if (CHmFloor* floor = target->GetFloor())
        floor->m_Annotations.m_Items = kept;
    return true;
}
