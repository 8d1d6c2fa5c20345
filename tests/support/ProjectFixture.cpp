/*
 * Fills a project with sample records for tests that need something in many of its lists. Records
 * of the whole project go in first, then a second floor is added, and one loop resets and fills
 * both floors. Some values depend on the floor's index, such as the wall size and the room name,
 * which tells the floors apart. It appends to what is there, so it expects a project that starts
 * with exactly one floor.
 */
#include "support/ProjectFixture.h"

#include "document/VEProject.h"
#include "objects/PartPayload.h"

void HmFillProjectWithEveryRecord(CHmProject& p, const CHmString& texture, const CHmString& attached)
{
    p.m_sComments = "first line\nsecond line";
    p.m_Viewpoints.m_Viewpoints.emplace_back(CHmDPoint(120, 80), 45.0, 0.0, true, true, 0, CHmString("Door"));
    CHmAttachments::CHmAttachItem item;
    item.m_sFile = attached;
    item.m_Position = CHmDPoint(50, 60);
    item.m_sName = "Notes";
    p.m_Attachments.m_Items.push_back(item);
    p.m_Terrain.m_Points.emplace_back(-100.0, -50.0, 3.0);
    // The loop below uses indexes 0 and 1, so one floor must exist before this one is added.
    p.m_Floors.push_back(new CHmFloor());
    for (int f = 0; f < 2; ++f)
    {
        CHmFloor* floor = p.m_Floors[(size_t)f];
        floor->Reset(&p);
        // The first size is 400 on floor 0 and 500 on floor 1.
        floor->m_Walls.SetAsBasicRect(400 + f * 100, 300, 12, 250);
        CHmHoleInFloor hole;
        hole.m_Pos = CHmDPoint(100, 100);
        hole.m_dWidth = 80;
        hole.m_dHeight = 60;
        floor->m_Walls.m_Holes.push_back(hole);
        floor->m_Layers.AddLayer("Furniture");
        CHmFloorPlanDef::CFloorPlanItem room;
        room.m_FirstPoint = CHmDPoint(6, 6);
        room.m_SecondPoint = CHmDPoint(394, 6);
        room.m_sName = f == 0 ? "Living room" : "Bedroom";
        floor->m_FloorPlanDef.m_Items.push_back(room);
        CHmAnnotation::CHmAnnotItem stroke;
        stroke.m_Stroke.m_Points.push_back(CHmDPoint(10, 10));
        stroke.m_Stroke.m_Points.push_back(CHmDPoint(90, 40));
        floor->m_Annotations.m_Items.push_back(stroke);

        // Each part is filled in before the next GetNewObject call, so no part pointer is used
        // after another part has been added.
        CHmPart* table = floor->GetNewObject(nullptr, true);
        table->m_bUsed = true;
        table->m_dPosX = 30 + f;
        table->m_nLayer = 1;
        table->m_AppearFill.m_Material1.m_sTexture = texture;
        CHmPart* complex = floor->GetNewObject(nullptr, true);
        complex->m_bUsed = true;
        complex->m_nType = HM_PT_COMPLEX;
        for (int s = 0; s < 2; ++s)
        {
            CHmPart sub;
            sub.m_bUsed = true;
            // Gives 100 and 400 for the two sub-objects.
            sub.m_dPosX = 100 + 300 * s;
            sub.m_AppearFill.m_Material1.m_sTexture = texture;
            complex->m_SubParts.push_back(sub);
        }
        CHmPart* stairs = floor->GetNewObject(nullptr, true);
        stairs->m_bUsed = true;
        stairs->m_nType = HM_PT_LIBRARYOBJECT;
        stairs->m_nLibObjID = 65;
        // The payload is made for the same number as m_nLibObjID; change both together.
        stairs->m_pPayload = CHmPartPayload::CreateNew(65);
    }
}
