// The polygon editor's interactive side: drawing a shape point by point, the
// vertex handles, dragging and inserting vertices, the popup commands,
// mirroring, rotating, nudging and what it paints over the plan.

#include <algorithm>
#include <cmath>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/PolygonEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/CoreState.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kSourceTouch = 1;
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr int kKeyLeft = 4096, kKeyRight = 4097, kKeyUp = 4098, kKeyDown = 4099;
constexpr int kKeyEscape = 4100, kKeyEnter = 4101;
constexpr int kKeyLeftButton = 4108;
constexpr int kCursorCoreChooses = 1, kCursorArrow = 2, kCursorCross = 3, kCursorSizeAll = 4;
constexpr double kPi = 3.14159265358979323846;

EHmMouseCursor Cursor(int c)
{
    return static_cast<EHmMouseCursor>(c);
}

// The tolerance is absolute and in plan units, so unlike SnapTo this test does not depend on the
// zoom.
bool SamePoint(const CHmDPoint& a, const CHmDPoint& b)
{
    return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}

// Snaps each coordinate of p separately to v when it lies within the snap
// distance on screen.
void SnapTo(CHmDPoint& p, const CHmDPoint& v, double zoom)
{
    const double snap = CHmHitDist::ResizeSnap();
    // The second test reads p after the first has run, but the axes are independent, so a point
    // can take its x from v and keep its own y. The plan difference is scaled to pixels: 3 units
    // at zoom 2 count as 6.
    if (std::fabs(p.x - v.x) * zoom <= snap)
        p.x = v.x;
    if (std::fabs(p.y - v.y) * zoom <= snap)
        p.y = v.y;
}

HmPOINT DevicePoint(const CHmDPoint& p, double zoom, int dx, int dy)
{
    // Adding one half before truncating rounds a positive sum to the nearest pixel: 10.6 becomes
    // 11.1 and then 11.
    return HmPOINT{HmTruncToDevice(p.x * zoom + dx + 0.5), HmTruncToDevice(p.y * zoom + dy + 0.5)};
}
} // namespace

void CHmPolygonEditor::RoundPoint(CHmDPoint& p) const
{
    if (m_pProject)
        m_pProject->SubUnitCorrection(&p, eHmDblPlain);
}

// ---- Handles and hit tests ----

void CHmPolygonEditor::RebuildHandles(double zoom)
{
    // Clearing comes before the check, so no handles stay behind when there is no shape to edit.
    m_VertexHandles.Clear();
    if (!EditsShape())
        return;
    const bool touchOnly = g_pAppHelper->IsTouchOnlyDevice();
    m_VertexHandles.m_Symbols.reserve(m_Polygon.m_Points.size());
    for (size_t i = 0; i < m_Polygon.m_Points.size(); ++i)
    {
        const CHmDPoint& v = m_Polygon.m_Points[i];
        // Handle positions are pixels from the plan's origin, without the view offset. The pointer
        // methods therefore subtract leftPix and topPix before they test a handle, and OnDraw
        // passes the offset when painting.
        const HmPOINT pos{HmRoundToDevice(v.x * zoom), HmRoundToDevice(v.y * zoom)};
        CHmSelSymbol& s = m_VertexHandles.m_Symbols.emplace_back(&pos);
        // The owner is the vertex index, and the pointer code uses handle and vertex numbers
        // interchangeably. Handles must therefore stay one per point and in the same order, which
        // is why each insertion or removal is followed by a rebuild.
        s.m_nOwner = static_cast<int>(i);
        s.m_nCode = CHmSelSymbol::eCentre;
        s.m_nKind = 2;
        s.m_nHitRadius = CHmHitDist::SelSymbol() * (touchOnly ? 2 : 1);
    }
}

void CHmPolygonEditor::OnZoomChanged()
{
    // Besides real zoom changes, the editing commands call this after altering points, to bring
    // the handles back in line with them.
    if (EditsShape())
        RebuildHandles(CoreView().zoom);
}

int CHmPolygonEditor::HitTestPolyLine(const CHmDPoint& planPoint, EHmEventSource source)
{
    // Four pixels at 96 dpi, scaled with the screen and converted to plan units below. At 192 dpi
    // that is 8 pixels, 16 for touch, and at zoom 2 the touch reach is 8 plan units.
    double tolerance = g_pAppHelper->GetLogicalDpi() * 4.0 / 96.0;
    if (static_cast<int>(source) == kSourceTouch)
        tolerance *= 2.0;
    const double zoom = CoreView().zoom;
    int edge = -1;
    if (!m_Polygon.PtOnPolygonLine(planPoint, tolerance / (zoom > 0.0 ? zoom : 1.0), &edge, IsOpen()))
        return -1;
    // Edge i runs from vertex i to the one after it, so callers insert a new vertex on it at i +
    // 1. A miss gives -1.
    return edge;
}

// ---- Popup commands ----

void CHmPolygonEditor::OnPopupRemovePoint()
{
    // The menu hides the command at the minimum, but a key or a stale menu
    // may still send it; a shape below its minimum could not be written back.
    if (!ValidVertex(m_nSelIndex) || static_cast<int>(m_Polygon.m_Points.size()) <= MinPolyVertexCount())
        return;
    // The undo step has to be caught before the points change, and after the checks, so that a
    // refused command leaves no step behind.
    CatchUndoStep(true);
    const auto at = static_cast<std::ptrdiff_t>(m_nSelIndex);
    m_Polygon.m_Points.erase(m_Polygon.m_Points.begin() + at);
    // The flag list can be shorter than the point list, hence the separate range check. The erased
    // flag belongs to the edge that began at this vertex; the edge before it keeps its own flag
    // and now ends at the following vertex.
    if (static_cast<size_t>(m_nSelIndex) < m_Polygon.m_Bezier.size())
        m_Polygon.m_Bezier.erase(m_Polygon.m_Bezier.begin() + at);
    // After the erase the old index would denote the next vertex, or none at all, so the selection
    // is dropped.
    m_nSelKind = SelNone;
    g_pAppHelper->RebuildContextToolbar();
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmPolygonEditor::OnPopupPointProperties()
{
    if (!ValidVertex(m_nSelIndex) || !m_pProject)
        return;
    const CHmDPoint& v = m_Polygon.m_Points[static_cast<size_t>(m_nSelIndex)];
    const SView view = CoreView();
    const int x = HmTruncToDevice(view.zoom * v.x) + view.leftPix;
    const int y = HmTruncToDevice(view.zoom * v.y) + view.topPix;
    // The dialog is anchored to a one-pixel rectangle at the vertex, in view coordinates with the
    // offset included.
    HmRECT anchor = HmRectMake(x, y, x + 1, y + 1);
    // Clamping keeps a unit number outside the table from indexing past the unit texts.
    const int unit = std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1);
    g_pAppHelper->WallVertexPropDlgShow(CHmPlanVertex(v), -19181.0, CHmUnits::wsUnitText[unit], &anchor);
}

void CHmPolygonEditor::FinalizePointPropDlg(const CHmPlanVertex* vertex, double)
{
    // The answer goes to whichever vertex is selected now, so the index is checked again. NaN and
    // infinite coordinates are turned away before an undo step is caught.
    if (!vertex || !ValidVertex(m_nSelIndex) || !std::isfinite(vertex->x) || !std::isfinite(vertex->y))
        return;
    CatchUndoStep(true);
    m_Polygon.m_Points[static_cast<size_t>(m_nSelIndex)].Set(vertex->x, vertex->y);
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmPolygonEditor::OnPopupConvertSegment(bool curved)
{
    if (!ValidVertex(m_nSelIndex))
        return;
    CatchUndoStep(true);
    // The selected index is read as an edge here. The flags are fitted first because the write
    // below has no range check of its own.
    FitBezierFlags();
    m_Polygon.m_Bezier[static_cast<size_t>(m_nSelIndex)] = curved;
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RebuildContextToolbar();
}

void CHmPolygonEditor::OnPopupSplitEdge()
{
    if (!ValidVertex(m_nSelIndex))
        return;
    CatchUndoStep(true);
    FitBezierFlags();
    // The midpoint and the flag are both copied before the insertions, which shift the elements
    // behind the edge. Splitting edge 2 puts the new point at index 3, the old vertex 3 becomes 4,
    // and edges 2 and 3 both carry the old flag, so a curved edge gives two curved halves.
    const CHmDPoint q = m_Polygon.GetPointOnLine(m_nSelIndex, 0.5, IsOpen());
    const auto at = static_cast<std::ptrdiff_t>(m_nSelIndex) + 1;
    const bool flag = m_Polygon.m_Bezier[static_cast<size_t>(m_nSelIndex)];
    m_Polygon.m_Points.insert(m_Polygon.m_Points.begin() + at, q);
    m_Polygon.m_Bezier.insert(m_Polygon.m_Bezier.begin() + at, flag);
    // The handles must be rebuilt before SetMovingSymbol, because the new index refers to the
    // enlarged list.
    OnZoomChanged();
    m_nSelKind = SelVertex;
    ++m_nSelIndex;
    m_VertexHandles.SetMovingSymbol(m_nSelIndex);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RebuildContextToolbar();
}

// ---- Mirroring and rotating ----

bool CHmPolygonEditor::CanTransformShape() const
{
    // A shape being drawn is excluded because its last point is only the one following the
    // pointer, not a placed vertex.
    return EditsShape() && m_nState != StateWaiting && m_nState != StateDrawing &&
           static_cast<int>(m_Polygon.m_Points.size()) >= MinPolyVertexCount();
}

void CHmPolygonEditor::OnMirror(bool horizontally)
{
    if (!CanTransformShape())
        return;
    CatchUndoStep(true);
    m_Polygon.Mirror(horizontally, true);
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmPolygonEditor::OnRotate(int degrees)
{
    if (!CanTransformShape())
        return;
    CatchUndoStep(true);
    m_Polygon.Rotate(degrees, true);
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
}

// ---- Drawing a new shape ----

CHmDPoint CHmPolygonEditor::DrawingPoint(CHmDPoint p, unsigned flags, double zoom) const
{
    // The last point follows the pointer, so the last placed vertex is at n - 2. Snapping to the
    // first point helps to close the shape, and snapping to the placed one gives level or upright
    // edges. The latter is applied second, so it has the final say when both are in reach.
    const size_t n = m_Polygon.m_Points.size();
    if (n >= 2)
    {
        SnapTo(p, m_Polygon.m_Points.front(), zoom);
        SnapTo(p, m_Polygon.m_Points[n - 2], zoom);
    }
    if ((flags & kShift) && n >= 2)
    {
        // With Shift the edge turns to the nearest multiple of 22.5 degrees, with the bearing
        // measured clockwise from straight up. For dx 10 and dy -9 the bearing is about 48, k is
        // floor(59.25 / 22.5) = 2 and the angle becomes 45. The length is the larger of the two
        // distances, 10, so the point lands about 7.07 right of and 7.07 above the placed vertex.
        const CHmDPoint& f = m_Polygon.m_Points[n - 2];
        const double dx = p.x - f.x, dy = p.y - f.y;
        const double r = std::sqrt(dx * dx + dy * dy);
        double bearing = 0.0;
        // When the pointer is exactly on the placed vertex there is no direction to compute; the
        // length is then zero and the point stays there.
        if (r > 0.0)
        {
            const double c = -dy / r;
            // Rounding can push the quotient slightly outside -1 to 1, where acos would return
            // NaN.
            bearing = c < -1.0 ? 180.0 : c > 1.0 ? 0.0 : std::acos(c) * 180.0 / kPi;
            if (dx < 0.0)
                bearing = -bearing;
        }
        const double k = std::floor((bearing + 11.25) / 22.5);
        const double a = k * 22.5 * kPi / 180.0;
        const double len = std::max(std::fabs(dx), std::fabs(dy));
        p.Set(f.x + len * std::sin(a), f.y - len * std::cos(a));
    }
    // Rounding comes last so that it applies to the final position, after snapping and turning.
    RoundPoint(p);
    return p;
}

void CHmPolygonEditor::RepaintAround(const CHmDPoint& p, double zoom, int leftPix, int topPix) const
{
    // The polygon still holds the old position while p is the new one, so the box covers both.
    // Callers must therefore call this before they store the new point, or the old lines would
    // stay on screen.
    CHmDRect box = m_Polygon.GetBoundingRect();
    if (m_Polygon.m_Points.empty())
        box = CHmDRect(p.x, p.y, p.x, p.y);
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
    HmRECT dirty = HmRectMake(HmTruncToDevice(box.left * zoom) + leftPix, HmTruncToDevice(box.top * zoom) + topPix,
                              HmTruncToDevice(box.right * zoom) + leftPix,
                              HmTruncToDevice(box.bottom * zoom) + topPix);
    // The margin leaves room for line widths and handles that reach beyond the bare coordinates.
    HmInflateRect(&dirty, 10, 10);
    g_pAppHelper->DrawRoom(&dirty);
}

void CHmPolygonEditor::FinishDrawing()
{
    std::vector<CHmDPoint>& points = m_Polygon.m_Points;
    // Drops the point that was following the pointer. After clicks at A, B and C the list is A, B,
    // C, C, and this leaves the three placed points.
    if (!points.empty())
        points.pop_back();
    if (points.size() >= 3)
    {
        // Repeated clicks on one spot, as a double click produces, would leave edges of zero
        // length. Neighbouring duplicates are merged, and a last point equal to the first is
        // removed, so the count tested below is that of distinct corners.
        std::vector<CHmDPoint> kept;
        kept.reserve(points.size());
        for (const CHmDPoint& p : points)
            if (kept.empty() || !SamePoint(kept.back(), p))
                kept.push_back(p);
        points = std::move(kept);
        if (points.size() >= 3 && SamePoint(points.front(), points.back()))
            points.pop_back();
    }
    // A finished polyline closes the editor at once, while a finished polygon stays open in the
    // editing state.
    if (m_nMode == ModePolyline && points.size() >= 2)
    {
        FitBezierFlags();
        m_nState = StateEditing;
        g_pAppHelper->SetMainViewStatusMessage(CHmString());
        CloseThroughCore(false);
        return;
    }
    if (m_nMode == ModePolygon && points.size() >= 3)
    {
        FitBezierFlags();
        SetKindFromArea();
        m_nState = StateEditing;
    }
    else
    {
        // Too few points make no shape, so the editor goes back to waiting and the next click
        // starts afresh.
        m_Polygon.m_Points.clear();
        m_Polygon.m_Bezier.clear();
        m_nState = StateWaiting;
    }
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RefreshMainViewCursor();
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
}

// ---- Pointer ----

bool CHmPolygonEditor::OnMouseDown(EHmMouseButton button, unsigned, double x, double y, EHmEventSource source,
                                   bool&)
{
    const int b = static_cast<int>(button);
    if (!EditsShape())
        return b != kButtonLeft;
    const SView view = CoreView();
    // h is in pixels from the plan's origin and serves the handles; p is in plan units and serves
    // the polygon. With x 250, leftPix 50 and zoom 2, h.x is 200 and p.x is 100.
    const CHmDPoint h(x - view.leftPix, y - view.topPix);
    const CHmDPoint p(h.x / view.zoom, h.y / view.zoom);
    const bool touch = static_cast<int>(source) == kSourceTouch;
    CHmLocalize* loc = HM_GetLoc();

    if (b == kButtonLeft && m_nState == StateWaiting)
    {
        // The whole drawing is one change: undo takes the shape back to
        // what it was before the first point.
        CatchUndoStep(true);
        CHmDPoint first = p;
        RoundPoint(first);
        m_nState = StateDrawing;
        m_Polygon.Zero();
        // The first copy is the placed vertex, the second is the one that OnMouseMove overwrites
        // as the pointer moves.
        m_Polygon.m_Points.push_back(first);
        m_Polygon.m_Points.push_back(first);
        g_pAppHelper->DrawRoom(nullptr);
        g_pAppHelper->SetMainViewStatusMessage(
            loc->LocalizeMessage(96, "Use Esc or double click to finish the polygon.") + " " +
            loc->LocalizeMessage(128, "Right click to remove last point.") + " " +
            loc->LocalizeMessage(94, "Use Shift to rotate the object in 45deg multiples."));
        return true;
    }
    if (m_nState == StateDrawing)
    {
        CHmDPoint q = p;
        RoundPoint(q);
        if (b == kButtonLeft)
        {
            // The vertex this click fixes is the point already at the end of the list, snapped and
            // turned by DrawingPoint. The pushed q merely becomes the next point to follow the
            // pointer.
            m_Polygon.m_Points.push_back(q);
            g_pAppHelper->DrawRoom(nullptr);
        }
        else if (b == kButtonRight && m_Polygon.m_Points.size() >= 3)
        {
            m_Polygon.m_Points.pop_back();
            m_Polygon.m_Points.back() = q;
            g_pAppHelper->DrawRoom(nullptr);
        }
        return true;
    }
    if (m_nState != StateEditing)
        return true;

    if (b == kButtonLeft)
    {
        const bool panning = g_pAppHelper->IsTouchPanning();
        bool onHandle = false;
        // During touch panning a selected vertex can be dragged from anywhere, without hitting its
        // handle.
        if (panning && m_nSelKind == SelVertex && ValidVertex(m_nSelIndex))
        {
            m_VertexHandles.SetMovingSymbol(m_nSelIndex);
            onHandle = true;
        }
        else
        {
            if (!touch)
                m_VertexHandles.IsOverSymbol(h.x, h.y);
            onHandle = m_VertexHandles.TestStartResizing(h.x, h.y, source);
        }
        if (onHandle)
        {
            const int m = m_VertexHandles.GetResizingSymbolIdx();
            // The mouse drags a handle straight away. Touch needs two presses: the first selects
            // the vertex, and one on the same vertex then starts the drag.
            if (!touch || (m_nSelKind == SelVertex && m == m_nSelIndex))
            {
                // OnMouseMove catches no undo steps, so this one at the press makes the whole drag
                // a single change.
                CatchUndoStep(true);
                m_VertexHandles.StartResizing(h.x, h.y);
                m_nState = StateDragging;
                const int vertex = m_VertexHandles.GetResizingPartNo();
                if (ValidVertex(vertex))
                    m_ptDragStart = m_Polygon.m_Points[static_cast<size_t>(vertex)];
                return true;
            }
            m_nSelKind = SelVertex;
            m_nSelIndex = m;
            g_pAppHelper->DrawRoom(nullptr);
            g_pAppHelper->RebuildContextToolbar();
            return true;
        }
        const int m = HitTestPolyLine(p, source);
        if (m >= 0)
        {
            // A mouse press on an edge inserts a vertex there and drags it in the same movement,
            // with insertion and drag sharing one undo step. Touch only selects the edge.
            if (!touch)
            {
                CatchUndoStep(true);
                FitBezierFlags();
                const auto at = static_cast<std::ptrdiff_t>(m) + 1;
                const bool flag = m_Polygon.m_Bezier[static_cast<size_t>(m)];
                m_Polygon.m_Points.insert(m_Polygon.m_Points.begin() + at, p);
                m_Polygon.m_Bezier.insert(m_Polygon.m_Bezier.begin() + at, flag);
                // The new vertex has no handle until the rebuild, so this must come before the
                // drag is started on handle m + 1.
                RebuildHandles(view.zoom);
                g_pAppHelper->DrawRoom(nullptr);
                m_VertexHandles.SetMovingSymbol(m + 1);
                m_VertexHandles.StartResizing(h.x, h.y);
                m_ptDragStart = p;
                m_nState = StateDragging;
                return true;
            }
            if (m_nSelKind != SelSegment || m_nSelIndex != m)
            {
                m_nSelKind = SelSegment;
                m_nSelIndex = m;
                g_pAppHelper->DrawRoom(nullptr);
                g_pAppHelper->RebuildContextToolbar();
            }
            return true;
        }
        // A tap that hits neither handle nor edge clears the selection.
        if (touch && m_nSelKind != SelNone)
        {
            m_nSelKind = SelNone;
            g_pAppHelper->DrawRoom(nullptr);
            g_pAppHelper->RebuildContextToolbar();
        }
        return true;
    }
    if (b == kButtonRight)
    {
        bool onVertex = false, curved = false;
        // Handles are tested before edges because a vertex also lies on its edges and would
        // otherwise be taken for one.
        if (static_cast<int>(m_VertexHandles.IsOverSymbol(h.x, h.y)) != 0)
        {
            m_nSelKind = SelVertex;
            m_nSelIndex = m_VertexHandles.GetResizingPartNo();
            onVertex = true;
        }
        else
        {
            const int m = HitTestPolyLine(p, source);
            if (m < 0)
                return true;
            m_nSelKind = SelSegment;
            m_nSelIndex = m;
            // An edge beyond the end of the flag list counts as straight.
            curved = static_cast<size_t>(m) < m_Polygon.m_Bezier.size() && m_Polygon.m_Bezier[static_cast<size_t>(m)];
        }
        g_pAppHelper->ShowPolygonEditorPopupMenu(onVertex, curved);
        g_pAppHelper->RefreshMainViewCursor();
    }
    return true;
}

bool CHmPolygonEditor::OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool&)
{
    if (!EditsShape())
        return false;
    const SView view = CoreView();
    const CHmDPoint h(x - view.leftPix, y - view.topPix);
    const CHmDPoint p(h.x / view.zoom, h.y / view.zoom);
    if (m_nState == StateDrawing)
    {
        if (m_Polygon.m_Points.empty())
            return true;
        const CHmDPoint q = DrawingPoint(p, flags, view.zoom);
        // Must precede the assignment below, since the repaint box takes the old position from the
        // polygon.
        RepaintAround(q, view.zoom, view.leftPix, view.topPix);
        m_Polygon.m_Points.back() = q;
        return true;
    }
    if (m_nState != StateDragging)
        return true;
    // The button may have been released where no mouse-up reached the editor. The drag is then
    // ended here instead of the vertex sticking to the pointer.
    if (!g_pAppHelper->GetKeyState(static_cast<EHmKey>(kKeyLeftButton)))
    {
        OnMouseUp(static_cast<EHmMouseButton>(kButtonLeft), flags, x, y, source);
        return true;
    }
    const int i = m_VertexHandles.GetResizingPartNo();
    const int n = static_cast<int>(m_Polygon.m_Points.size());
    if (!ValidVertex(i))
        return true;
    CHmDPoint target = p;
    if (static_cast<int>(source) == kSourceTouch)
    {
        // With the mouse the vertex goes to the pointer itself; with touch it keeps its distance
        // from the finger. A vertex at 100 units and zoom 2 lies at pixel 200; a finger pressed at
        // 210 and now at 230 gives (200 + 230 - 210) / 2 = 110.
        const CHmDPoint h0 = m_VertexHandles.GetResizingStart();
        target.Set((m_ptDragStart.x * view.zoom + h.x - h0.x) / view.zoom,
                   (m_ptDragStart.y * view.zoom + h.y - h0.y) / view.zoom);
    }
    // Snapping to both neighbours makes it easy to get level and upright edges. Adding n before
    // the modulo keeps the index from going negative: vertex 0 of 5 has vertex 4 before it.
    SnapTo(target, m_Polygon.m_Points[static_cast<size_t>((i - 1 + n) % n)], view.zoom);
    SnapTo(target, m_Polygon.m_Points[static_cast<size_t>((i + 1) % n)], view.zoom);
    RoundPoint(target);
    RepaintAround(target, view.zoom, view.leftPix, view.topPix);
    m_Polygon.m_Points[static_cast<size_t>(i)] = target;
    // Only the dragged handle is moved; the list is not rebuilt while a drag is using it.
    if (CHmSelSymbol* handle = m_VertexHandles.SafeGetSymbol(i))
        *handle = HmPOINT{HmTruncToDevice(view.zoom * target.x), HmTruncToDevice(view.zoom * target.y)};
    return true;
}

bool CHmPolygonEditor::OnMouseUp(EHmMouseButton, unsigned, double, double, EHmEventSource)
{
    if (!EditsShape())
        return false;
    if (m_nState == StateDragging)
    {
        m_nState = StateEditing;
        m_VertexHandles.EndResizing();
        // The moves repainted only the area around the shape, so the end of the drag repaints
        // everything.
        g_pAppHelper->DrawRoom(nullptr);
    }
    return true;
}

bool CHmPolygonEditor::OnDblClick(double, double)
{
    if (EditsShape() && m_nState == StateDrawing)
        FinishDrawing();
    return true;
}

EHmMouseCursor CHmPolygonEditor::GetMouseCursor(unsigned, double x, double y)
{
    if (!EditsShape())
        return Cursor(kCursorCoreChooses);
    // The states are checked before the hit tests, so the cursor stays the same throughout a drag
    // or a drawing, whatever lies beneath it.
    if (m_nState == StateDragging)
        return Cursor(kCursorSizeAll);
    if (m_nState == StateWaiting || m_nState == StateDrawing)
        return Cursor(kCursorCross);
    const SView view = CoreView();
    const double hx = x - view.leftPix, hy = y - view.topPix;
    const EHmMouseCursor over = m_VertexHandles.IsOverSymbol(hx, hy);
    if (static_cast<int>(over) != 0)
        return over;
    // The cross over an edge announces that a press would insert a vertex. Source 0 selects the
    // narrower, non-touch tolerance.
    if (HitTestPolyLine(CHmDPoint(hx / view.zoom, hy / view.zoom), static_cast<EHmEventSource>(0)) >= 0)
        return Cursor(kCursorCross);
    return Cursor(kCursorArrow);
}

// ---- Keys ----

bool CHmPolygonEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    const int k = static_cast<int>(key);
    if (k == kKeyEscape)
    {
        // Escape during a drawing finishes it and keeps the placed points rather than discarding
        // them. Otherwise QueryCanClose is asked only once the core is idle.
        if (m_nState == StateDrawing)
            FinishDrawing();
        else if (CoreIsIdle() && QueryCanClose())
            CloseThroughCore(true);
    }
    else if (k == kKeyEnter && flags == kCtrl && CoreIsIdle())
        CloseThroughCore(false);
    return true;
}

bool CHmPolygonEditor::OnKeyArrowsPressed(EHmKey key, unsigned flags)
{
    if (!g_pAppHelper->IsTouchOnlyDevice() || m_nSelKind != SelVertex || !ValidVertex(m_nSelIndex))
        return true;
    const SView view = CoreView();
    // One step is one pixel at the rounding zoom: at 4 it is 0.25 units, or 1.25 with Shift.
    double step = view.roundingZoom > 0.0 ? 1.0 / view.roundingZoom : 1.0;
    if (flags & kShift)
        step *= 5.0;
    double dx = 0.0, dy = 0.0;
    switch (static_cast<int>(key))
    {
    case kKeyLeft: dx = -step; break;
    case kKeyRight: dx = step; break;
    case kKeyUp: dy = -step; break;
    case kKeyDown: dy = step; break;
    default: break;
    }
    // Successive nudges of the same vertex share one undo step; a new one is caught when another
    // vertex is nudged.
    if (m_nSelIndex != m_nArrowUndoItem)
    {
        CatchUndoStep(true);
        m_nArrowUndoItem = m_nSelIndex;
    }
    CHmDPoint& v = m_Polygon.m_Points[static_cast<size_t>(m_nSelIndex)];
    v.Set(v.x + dx, v.y + dy);
    OnZoomChanged();
    g_pAppHelper->DrawRoom(nullptr);
    return true;
}

bool CHmPolygonEditor::OnInterActionFinish(bool)
{
    if (!EditsShape())
        return false;
    // On a touch screen the last point is a tapped one, not one following a
    // hovering pointer: the extra point pressed here is the one finishing
    // drops. Outside a drawing the press would only start or clear things.
    if (m_nState == StateDrawing)
    {
        bool letCore = true;
        // The position 0, 0 is harmless because FinishDrawing pops this very point.
        OnMouseDown(static_cast<EHmMouseButton>(kButtonLeft), 0, 0, 0, static_cast<EHmEventSource>(kSourceTouch),
                    letCore);
        OnDblClick(0, 0);
    }
    g_pAppHelper->ShowInterActionView(false, CHmString());
    return true;
}

// ---- Painting ----

void CHmPolygonEditor::DrawLengthLabels(CHmDC* dc, const std::vector<HmPOINT>& points)
{
    const int n = static_cast<int>(points.size());
    if (n < 2 || (m_nState != StateDrawing && m_nState != StateDragging))
        return;
    // While drawing, the closing edge does not exist yet, even in polygon mode. Five points give
    // four labelled edges when open and five when closed.
    const bool open = m_nState == StateDrawing || IsOpen();
    const int segments = open ? n - 1 : n;
    const int dragged = m_VertexHandles.GetResizingPartNo();
    for (int i = 0; i < segments; ++i)
    {
        if (m_nState == StateDragging)
        {
            const bool curved = static_cast<size_t>(i) < m_Polygon.m_Bezier.size() &&
                                m_Polygon.m_Bezier[static_cast<size_t>(i)];
            // Moving a vertex changes only the edge it starts and the one before it; for vertex 0
            // of 5 these are edges 0 and 4. Curved edges get no label, as the straight distance
            // between their ends is not their length.
            if (curved || (i != dragged && i != (dragged - 1 + n) % n))
                continue;
        }
        const HmPOINT& a = points[static_cast<size_t>(i)];
        const HmPOINT& b = points[static_cast<size_t>((i + 1) % n)];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double len = std::sqrt(ex * ex + ey * ey);
        // Very short edges have no room for a label, and the check also rules out a division by
        // zero below.
        if (len < 5.0)
            continue;
        const int mx = a.x + static_cast<int>(ex) / 2, my = a.y + static_cast<int>(ey) / 2;
        // The label sits 20 pixels from the middle of the edge, at right angles to it. For an
        // outline edge from (0, 0) to (100, 0) that is (50, -20), above the line; other kinds get
        // the opposite side.
        const double side = m_Polygon.m_iKind == CHmDPolygon::KIND_OUTLINE ? 1.0 : -1.0;
        const int lx = HmTruncToDevice(mx + side * 20.0 * ey / len);
        const int ly = HmTruncToDevice(my - side * 20.0 * ex / len);
        const CHmDPoint& pa = m_Polygon.m_Points[static_cast<size_t>(i)];
        const CHmDPoint& pb = m_Polygon.m_Points[static_cast<size_t>((i + 1) % n)];
        // Measured between the plan points rather than the pixels, so the figure does not change
        // with the zoom.
        double distance = std::hypot(pb.x - pa.x, pb.y - pa.y);
        DblRound2(distance);
        dc->TextOut(CHmString(distance), lx, ly, 37, 0);
    }
}

void CHmPolygonEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    if (!dc || !EditsShape() || !m_pProject)
        return;
    // A local copy, so that setting the size leaves the project's caption font as it was.
    CHmFont font = m_pProject->m_CaptionFont;
    font.m_dSize = 8.0;
    dc->SelectFont(font);
    const int n = static_cast<int>(m_Polygon.m_Points.size());
    // A drawing in progress may have fewer points than the minimum and is still painted; otherwise
    // the prompt stands in for the shape.
    if (m_nState == StateWaiting || (m_nState != StateDrawing && n < MinPolyVertexCount()))
    {
        CHmLocalize* loc = HM_GetLoc();
        const CHmString prompt = m_nMode == ModePolygon
                                     ? loc->LocalizeMessage(127, "Click to start drawing polygon")
                                     : loc->LocalizeMessage(205, "Click to start drawing polyline");
        dc->TextOut(prompt, HmTruncToDevice(zoom * m_rcPart.left + dx), HmTruncToDevice(zoom * m_rcPart.top + dy), 0,
                    0);
        dc->SelectOldFont();
        return;
    }
    dc->SelectPen(0, 1, m_nLineColor, 255);
    dc->SelectHatchBrush(m_nFillColor, m_nFillStyle, 255, 0xEEFFFFFE);
    std::vector<HmPOINT> points;
    points.reserve(m_Polygon.m_Points.size());
    for (const CHmDPoint& p : m_Polygon.m_Points)
        points.push_back(DevicePoint(p, zoom, dx, dy));
    std::vector<HmPOINT> controls;
    controls.reserve(m_Polygon.m_BezierControlPoints.size());
    for (const CHmDPoint& p : m_Polygon.m_BezierControlPoints)
        controls.push_back(DevicePoint(p, zoom, dx, dy));
    // An unfinished shape is drawn as a plain open line, without curves or handles.
    if (m_nState == StateDrawing)
        dc->Polyline(points.data(), n);
    else
    {
        GMDrawBezierPolygon(*dc, points.data(), n, &m_Polygon.m_Bezier, controls.data(),
                            static_cast<unsigned long>(controls.size()), IsOpen());
        if (g_pAppHelper->IsTouchOnlyDevice() && ValidVertex(m_nSelIndex))
        {
            if (m_nSelKind == SelVertex)
            {
                const HmPOINT& v = points[static_cast<size_t>(m_nSelIndex)];
                CHmSelSymbol::DrawTouchCircle(dc, v.x, v.y);
            }
            else if (m_nSelKind == SelSegment)
            {
                // The selected edge is painted over the finished shape with a second pen, which
                // must be put back before the outer pen is restored below.
                dc->SelectPen(0, 3, 0x3232FF, 255);
                GMDrawBezierPolygonEdge(*dc, points.data(), n, &m_Polygon.m_Bezier, controls.data(),
                                        static_cast<unsigned long>(controls.size()), m_nSelIndex, IsOpen());
                dc->SelectOldPen();
            }
        }
        m_VertexHandles.DrawToHdc(dc, dx, dy);
    }
    dc->SelectOldBrush();
    dc->SelectOldPen();
    // The labels need the font selected at the top, so it is released only after them.
    DrawLengthLabels(dc, points);
    dc->SelectOldFont();
}
