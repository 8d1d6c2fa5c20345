// The polygon editor's steps that need the core: the plan view's zoom and
// margins, the core's selection, its command captions, its pointer state,
// and closing the editor through the core's switch so that an accepted edit
// becomes one undo step of the core.

#include "app/AppCore.h"

#include "editors/PolygonEditor.h"

CHmPolygonEditor::SView CHmPolygonEditor::CoreView()
{
    const CHmAppCore* core = HM_GetCore();
    SView view;
    view.zoom = core->m_dZoom > 0.0 ? core->m_dZoom : 1.0;
    view.leftPix = core->m_nLeftMarginPix;
    view.topPix = core->m_nTopMarginPix;
    view.roundingZoom = core->m_dRoundingZoom > 0.0 ? core->m_dRoundingZoom : view.zoom;
    return view;
}

void CHmPolygonEditor::ClearCoreSelection()
{
    HM_GetCore()->ClearSelection(true);
}

CHmString CHmPolygonEditor::CommandCaption(int code)
{
    return HM_GetCore()->GetMainToolbarButtonHint(static_cast<EHmMainToolbarButtonCode>(code), false);
}

bool CHmPolygonEditor::CoreIsIdle()
{
    return HM_GetCore()->m_nInterActionState == HmInterAction_None;
}

void CHmPolygonEditor::CloseThroughCore(bool discard)
{
    HM_GetCore()->ActivatePolygonEditor(false, discard, -1, nullptr);
}
