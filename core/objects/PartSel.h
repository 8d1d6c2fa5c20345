#pragma once

// The handle sets of the plan: CHmSelectionHolder, an ordered list of handles
// with the state of the drag in progress, and CHmPartSelection, the handles of
// the selected objects of a floor and what dragging one of them does.
//
// Where the bodies live:
//   PartSel.cpp                 the holder: picking, drag state, drawing
//   PartSelHandles.cpp          placing object handles and applying a drag
//   document/PartSelFloor.cpp   collecting a floor's selection, a drag step on a floor

#include <vector>

#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "graphics/SelSymbol.h"

class CHmDC;
class CHmFloor;
class CHmPart;

// Where a pointer event came from: 0 mouse, 1 touch (a tap or a pan gesture),
// 2 a synthetic move. The plan input names the values.
enum EHmEventSource : int;

class CHmSelectionHolder
{
public:
    CHmSelectionHolder() = default;

    // Removes all handles and forgets the drag.
    void Clear();

    /* 0 */ virtual EHmMouseCursor IsOverSymbol(double x, double y);
    /* 1 */ virtual bool TestStartResizing(double x, double y, EHmEventSource source);
    /* 2 */ virtual void StartResizing(double x, double y);
    /* 3 */ virtual void EndResizing();
    /* 4 */ virtual bool IsResizing();
    /* 5 */ virtual CHmDPoint GetResizingStart();
    /* 6 */ virtual CHmDPoint GetResizingSymbolPos();
    /* 7 */ virtual int GetResizingPartNo();
    // The moving handle's index; a stale index (the handles were rebuilt with
    // fewer entries) is forgotten and -1 returned.
    /* 8 */ virtual int GetResizingSymbolIdx();
    /* 9 */ virtual CHmSelSymbol* GetResizingSymbol();
    /* 10 */ virtual void SetMovingSymbol(int index);

    CHmSelSymbol* SafeGetSymbol(int i);
    // Draws in normal colours whatever the context's colour mode, so handles
    // stay visible on grey or faded plans.
    void DrawToHdc(CHmDC* dc, double dx, double dy);

    bool m_bResizing = false;
    int m_nMovingSymbol = -1;
    CHmDPoint m_ResizingStart;
    // Set when a drag starts; the derived set captures the owner's state on
    // the first move and clears it, so every move starts from that state.
    bool m_bFirstMovePending = false;
    std::vector<CHmSelSymbol> m_Symbols;
    int m_nOwnerCount = 0;
    // The handle chosen by a tap on a touch screen, -1 none; set by the core.
    int m_nTouchSymbol = -1;
};

class CHmPartSelection : public CHmSelectionHolder
{
public:
    CHmPartSelection() = default;

    // Rebuilds the handles of every used and selected object of the floor.
    void Collect(CHmFloor* floor, double zoom);
    // Moves the existing handles of one object to its current geometry.
    void UpdateSymbol(CHmPart* part, int owner, double zoom);
    // Places one resize or rotation handle on the quad of device corners;
    // width and length are the quad's edge lengths in pixels.
    void UpdateRegularSymbolPos(CHmSelSymbol& symbol, const CHmDPoint* quad, double width, double length);
    // The point a turning drag turns about, in plan units.
    CHmDPoint GetRotationCenter(CHmPart* part, int code);
    // Applies the drag of the moving handle to the object; (x, y) is the
    // pointer in zoomed plan pixels, flags the key modifiers (1 Shift, 2 Ctrl,
    // 4 Alt). True when the object may have changed.
    bool MouseMovePart(int code, double angle, CHmPart* part, double x, double y, double zoom, unsigned flags,
                       EHmEventSource source);
    // One move of a handle drag on the floor: the object follows, is snapped
    // to its wall again and its handles move with it; dirty grows by where
    // the object was and is.
    bool OnMouseMove(CHmFloor* floor, double x, double y, double zoom, unsigned flags, EHmEventSource source,
                     HmRECT* dirty);

    // The state of the dragged object at the start of the drag.
    double m_dInitWidth = 0.0;
    double m_dInitLength = 0.0;         // a door's length is its width
    double m_dInitZHeight = 0.0;
    CHmDPoint m_InitPos;
    double m_dInitRotation = 0.0;
    double m_dInitAngle = 0.0;          // opening of an angle object
    double m_dTrackedRotation = 0.0;    // a wall-snapped object's turn as the drag goes
    CHmDPoint m_Pivot;                  // plan units
    CHmDPoint m_HandleStart;            // zoomed plan pixels
    CHmDPoint m_InitVertex;             // plan units; zero when the handle names no vertex

private:
    void CaptureInitialState(CHmPart* part, int code);
    bool TurnPart(int code, CHmPart* part, double x, double y, double zoom, unsigned flags, EHmEventSource source);
    bool MoveLineEnd(int code, CHmPart* part, double x, double y, double zoom, unsigned flags);
    bool MovePolylineVertex(CHmPart* part, double x, double y, double zoom);
    bool MoveAnglePoint(int code, CHmPart* part, double x, double y, double zoom, unsigned flags);
    bool ResizeFromHandle(int code, double angle, CHmPart* part, double x, double y, double zoom, unsigned flags);
    void AddPartSymbols(CHmPart* part, int owner, double zoom, bool sideEditorActive);
};
