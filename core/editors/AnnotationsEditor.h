#pragma once

// CHmAnnotationsEditor: freehand annotations drawn over the plan of the
// current floor with three pens and a highlighter, erased stroke by stroke.
// It takes every pointer event and key itself. A finished stroke is thinned
// and fitted with cubic Bezier segments, so a note keeps its shape with few
// points. Only the current floor's annotations leave the editor.
//
// The operations that reach the core (pointer, keys, the tools) live with
// the core (app/AppCoreAnnotationsEditor.cpp).

#include "document/Attachments.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/Decimal.h"

class CHmDPolygon;

class CHmAnnotationsEditor : public IHmSpecialEditor
{
public:
    enum ETool : int
    {
        Tool_Selection = 0,
        Tool_RedPen = 1,
        Tool_BlackPen = 2,
        Tool_BluePen = 3,
        Tool_Highlighter = 4,
        Tool_Eraser = 5,
    };

    CHmAnnotationsEditor();

    // Starts the editor on the core's project with the red pen; true when it
    // is active afterwards (also when it already was).
    bool Activate();

    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    bool OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover) override;
    bool OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                     bool& letCore) override;
    bool OnMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source) override;
    EHmMouseCursor GetMouseCursor(unsigned flags, double x, double y) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    void OnDraw(CHmDC* dc, double zoom, int dx, int dy) override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Annotations; }

    // Removes every annotation of the current floor under the plan point, at
    // the core's zoom.
    void EraseAllAnnotsAtPos(const CHmDPoint& p);
    void EraseAllAnnotsAtPos(const CHmDPoint& p, double zoom);
    // Thins the stroke and fits it with Bezier segments, at the core's zoom.
    void ApproximatePolyline(CHmDPolygon& stroke);
    // The same at a given zoom (pixels per plan unit).
    static void ApproximatePolyline(CHmDPolygon& stroke, double zoom);

    // ---- Members ----
    int m_nTool = Tool_RedPen;
    bool m_bDrawing = false;
    bool m_bErasing = false;
    CHmAnnotation::CHmAnnotItem m_CurrentStroke;
    bool m_bEraseUndoTaken = false;

private:
    CHmAnnotation* FloorAnnotations();
    void FinishStroke();
};
