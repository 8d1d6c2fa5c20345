// The smallest working forms of operations that the plan input and the
// commands call and whose full bodies belong to other concerns. Each one here
// does only what its callers rely on; the full ones replace these functions
// when they join.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "walls/FloorPlan.h"

void CHmAppCore::SetHomeScreenEditPicker(int widget, int item)
{
    m_nHomePickerWidget = widget;
    m_nHomePickerItem = item;
}

// ---- Stand-ins for operations of the commands whose Parts are built
// elsewhere: the area labels, dimension lines and layers, the colour choice
// and the rooms dialog. Each does nothing but what is safe: no undo step, no
// change. Whoever builds one removes it here and its line in AppCore.h. ----

void CHmAppCore::UpdateAreaLabels() {}

void CHmAppCore::InsertAreaLabels(bool, int) {}

void CHmAppCore::DimensionAllWalls() {}

void CHmAppCore::MoveCaptionsToNewLayer() {}

void CHmAppCore::DimensionOneWall(int) {}

void CHmAppCore::DimensionSelectedObjects() {}

void CHmAppCore::SelectColorForRegion(int) {}

// Opens the dialog without completing the room-side wall appearances first.
void CHmAppCore::ShowRoomsTuningDialog(int room)
{
    const int rooms = m_pFloorPlan ? static_cast<int>(m_pFloorPlan->m_Rooms.size()) : 0;
    g_pAppHelper->RoomsTuningShowModal(room < rooms ? room : -1, m_pFloorPlan);
}
