// Undo and redo by whole-project snapshots: the steps, the limit, the
// present-state slot, and states that come back equal to what was recorded.
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "support/ProjectFixture.h"
#include "support/GroupMembers.h"
#include "support/TestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class UndoTest : public testing::Test
{
protected:
    // The saved text stands for the whole state: two projects are equal when
    // they save to the same bytes.
    std::string Text(CHmProject& project)
    {
        const CHmString path = m_Host.DataPath("state.vep");
        project.m_bReportErrors = false;
        EXPECT_TRUE(project.SaveToFile(path, false, nullptr)) << project.GetLastError().c_str();
        return CHmTestHost::ReadFile(path);
    }

    // One edit of a different kind for each step, so that a snapshot that
    // lost any part of the project shows.
    static void Change(CHmProject& p, int step)
    {
        p.m_sComments = CHmString("state ") + CHmString(step + 1);
        switch (step % 5)
        {
        case 0:
        {
            CHmPart* part = p.GetFloor()->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_dPosX = 10.0 * step;
            part->m_dPosY = 5.0 + step;
            part->m_sCaption = CHmString("object ") + CHmString(step);
            break;
        }
        case 1:
        {
            CHmWall wall;
            wall.Set(0, 10.0 * step, 300, 10.0 * step, CHmWall::ALIGN_CENTER, 12, 250, 250, true, false);
            p.GetFloor()->m_Walls.m_Walls.push_back(wall);
            break;
        }
        case 2:
            p.m_Terrain.m_Points.emplace_back(step, 2.0 * step, 3.0 * step);
            break;
        case 3:
            p.m_Floors.push_back(new CHmFloor());
            p.m_nCurrentFloor = static_cast<int>(p.m_Floors.size()) - 1;
            break;
        default:
            p.m_dGridSize += 7;
            p.m_nSkyColor = 0x00FF00u + static_cast<unsigned>(step);
            break;
        }
    }

    CHmTestHost m_Host;
};

TEST_F(UndoTest, UndoAndRedoAcrossTenChangesRestoreEqualProjects)
{
    CHmProject live;
    CHmUndoManager undo(&live);
    undo.SetUndoLimit(40);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());

    std::vector<std::string> states{Text(live)};
    for (int i = 0; i < 10; ++i)
    {
        undo.AddToUndoList(&live);
        Change(live, i);
        states.push_back(Text(live));
    }
    EXPECT_EQ(undo.GetSnapshotCount(), 11);

    for (int i = 9; i >= 0; --i)
    {
        ASSERT_TRUE(undo.CanUndo());
        undo.MakeUndo(&live)->CopyTo(&live);
        EXPECT_EQ(Text(live), states[i]) << "undo to state " << i;
    }
    EXPECT_FALSE(undo.CanUndo());
    for (int i = 1; i <= 10; ++i)
    {
        ASSERT_TRUE(undo.CanRedo());
        undo.MakeRedo()->CopyTo(&live);
        EXPECT_EQ(Text(live), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(undo.CanRedo());

    // Halfway back, a new change drops the states that redo would have given.
    for (int i = 0; i < 4; ++i)
        undo.MakeUndo(&live)->CopyTo(&live);
    undo.AddToUndoList(&live);
    Change(live, 20);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.GetSnapshotCount(), 8);
    undo.MakeUndo(&live)->CopyTo(&live);
    EXPECT_EQ(Text(live), states[6]);
}

TEST_F(UndoTest, LimitCountsThePresentSlotAndDropsTheOldestFirst)
{
    CHmProject live;
    live.m_sComments = "state 0";
    CHmUndoManager undo(&live);
    EXPECT_EQ(undo.GetUndoLimit(), CHmUndoManager::kNoLimit);
    undo.SetUndoLimit(40);
    for (int i = 0; i < 39; ++i)
    {
        undo.AddToUndoList(&live);
        live.m_sComments = CHmString("state ") + CHmString(i + 1);
    }
    EXPECT_EQ(undo.GetSnapshotCount(), 40);
    EXPECT_EQ(undo.GetSnapshot(0)->m_sComments, CHmString("state 0"));

    undo.AddToUndoList(&live); // the 40th step
    live.m_sComments = "state 40";
    EXPECT_EQ(undo.GetSnapshotCount(), 40);
    EXPECT_EQ(undo.GetCurrentIndex(), 39);
    EXPECT_EQ(undo.GetSnapshot(0)->m_sComments, CHmString("state 1"));

    // 39 earlier states can be undone, newest first.
    int undone = 0;
    while (undo.CanUndo())
    {
        const CHmProject* back = undo.MakeUndo(&live);
        ++undone;
        EXPECT_EQ(back->m_sComments, CHmString("state ") + CHmString(40 - undone));
    }
    EXPECT_EQ(undone, 39);

    const struct
    {
        uint32_t asked, kept;
    } limits[] = {{1, 3}, {2, 3}, {3, 3}, {0, 0}, {7, 7}};
    for (const auto& c : limits)
    {
        CHmUndoManager m(&live);
        m.SetUndoLimit(c.asked);
        EXPECT_EQ(m.GetUndoLimit(), c.kept);
        for (int i = 0; i < 12; ++i)
            m.AddToUndoList(&live);
        EXPECT_EQ(m.GetSnapshotCount(), c.kept ? static_cast<int>(c.kept) : 13) << c.asked;
        EXPECT_EQ(m.GetCurrentIndex(), m.GetSnapshotCount() - 1);
    }

    // Lowering the limit while undone keeps the index on a held snapshot.
    CHmUndoManager m(&live);
    for (int i = 0; i < 10; ++i)
        m.AddToUndoList(&live);
    for (int i = 0; i < 10; ++i)
        m.MakeUndo(&live);
    m.SetUndoLimit(4);
    EXPECT_EQ(m.GetSnapshotCount(), 4);
    EXPECT_GE(m.GetCurrentIndex(), 0);
    EXPECT_LT(m.GetCurrentIndex(), 4);
}

TEST_F(UndoTest, UndoWithoutTheLiveStateNeverLeavesAnEmptyPresent)
{
    CHmProject live;
    CHmUndoManager undo(&live);
    undo.SetUndoLimit(40);
    live.m_sComments = "before 1";
    undo.AddToUndoList(&live);
    live.m_sComments = "before 2";
    undo.AddToUndoList(&live);
    live.m_sComments = "present";

    const CHmProject* back = undo.MakeUndo(nullptr);
    EXPECT_EQ(back->m_sComments, CHmString("before 2"));
    // Nothing to go forward to: the present was never handed over.
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.MakeRedo()->m_sComments, CHmString("before 2"));

    EXPECT_EQ(undo.MakeUndo(nullptr)->m_sComments, CHmString("before 1"));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.MakeRedo()->m_sComments, CHmString("before 2"));
    for (int i = 0; i < undo.GetSnapshotCount(); ++i)
        EXPECT_FALSE(undo.GetSnapshot(i)->m_sComments.IsEmpty()) << i;

    // With the live state the present comes back.
    CHmUndoManager withLive(&live);
    live.m_sComments = "one";
    withLive.AddToUndoList(&live);
    live.m_sComments = "two";
    EXPECT_EQ(withLive.MakeUndo(&live)->m_sComments, CHmString("one"));
    EXPECT_EQ(withLive.MakeRedo()->m_sComments, CHmString("two"));
    // At the ends the same snapshot comes back.
    EXPECT_EQ(withLive.MakeRedo()->m_sComments, CHmString("two"));
}

TEST_F(UndoTest, ReinitializeAndSavedState)
{
    CHmProject live;
    live.m_sComments = "opened";
    CHmUndoManager undo(&live);
    for (int i = 0; i < 5; ++i)
        undo.AddToUndoList(&live);
    undo.MakeUndo(&live);

    undo.SetModifiedFlagToAllRooms();
    for (int i = 0; i < undo.GetSnapshotCount(); ++i)
        EXPECT_TRUE(undo.GetSnapshot(i)->IsModified()) << i;

    live.m_sComments = "other file";
    undo.Reinitialize(&live);
    EXPECT_EQ(undo.GetSnapshotCount(), 1);
    EXPECT_EQ(undo.GetCurrentIndex(), 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.GetSnapshot(0)->m_sComments, CHmString("other file"));

    undo.Reinitialize(nullptr);
    EXPECT_EQ(undo.GetSnapshotCount(), 1);
    EXPECT_TRUE(undo.GetSnapshot(0)->m_sComments.IsEmpty());
    EXPECT_EQ(undo.GetSnapshot(0)->GetFloorCount(), 1u);
}

} // namespace

namespace {

// Every kind of record a project holds, with references to files that are
// missing, a curved wall and numbers that the file text would round.
void FillEveryRecord(CHmProject& p)
{
    HmFillProjectWithEveryRecord(p, "/nowhere/wood.jpg", "/nowhere/notes.txt");
    p.m_dGridSize = 12.345678;
    for (int f = 0; f < 2; ++f)
    {
        CHmFloor* floor = p.m_Floors[static_cast<size_t>(f)];
        CHmWall* arch = floor->m_Walls.GetNewWall(nullptr);
        arch->Set(0, 0, 200.125, 0, CHmWall::ALIGN_CENTER, 10, 250, 240.5, true, true);
        const CHmDPoint c1(40, 60), c2(160, 60);
        arch->SetBezierControlPoints(&c1, &c2);
        CHmPart& table = floor->m_Parts[0];
        table.m_dPosX = 30.0 / 7.0 + f;
        table.m_dPosY = 0.1 + 0.2;  // saves as "0.3", but must come back as it was
        table.m_dRotation = 12.5;
        floor->m_Walls.RebuildWalls();
    }
}

} // namespace

TEST_F(UndoTest, UndoAndRedoRestoreEveryKindOfRecord)
{
    CHmScopedFreshSingletons fresh;
    HM_GetCore();
    CHmProject live;
    FillEveryRecord(live);
    const std::string before = Text(live);
    CHmProject copy;
    live.CopyTo(&copy);
    const CHmProject* before0 = &copy;
    CHmUndoManager undo(&live);
    undo.SetUndoLimit(40);
    undo.AddToUndoList(&live);
    // A change on the second floor only: the first is shared between steps.
    live.m_Floors[1]->m_Parts[0].m_dPosX += 0.25;
    live.m_sComments = "changed";
    const std::string after = Text(live);
    ASSERT_NE(before, after);

    undo.MakeUndo(&live)->CopyTo(&live);
    EXPECT_TRUE(Text(live) == before);
    // A reference to a file that is missing now is kept as it was.
    EXPECT_EQ(live.m_Floors[0]->m_Parts[0].GetTexture(), CHmString("/nowhere/wood.jpg"));
    EXPECT_EQ(live.m_Attachments.m_Items.at(0).m_sFile, CHmString("/nowhere/notes.txt"));
    EXPECT_NE(live.m_Floors[0]->m_Parts[2].m_pPayload, nullptr);
    // Numbers come back to the last bit, not as the file text rounds them.
    EXPECT_EQ(live.m_Floors[0]->m_Parts[0].m_dPosX, 30.0 / 7.0);
    EXPECT_EQ(live.m_Floors[0]->m_Parts[0].m_dPosY, 0.1 + 0.2);
    EXPECT_EQ(live.m_Floors[0]->m_Walls.m_Walls[4].m_dBezFraction1, before0->m_Floors[0]->m_Walls.m_Walls[4].m_dBezFraction1);
    // The joints of the restored walls are built.
    const CHmWall& corner = live.m_Floors[0]->m_Walls.m_Walls[0];
    EXPECT_TRUE(corner.IsJointSet(CHmWall::JOINT_A_START) || corner.IsJointSet(CHmWall::JOINT_B_START));

    undo.MakeRedo()->CopyTo(&live);
    EXPECT_EQ(Text(live), after);
    undo.MakeUndo(nullptr)->CopyTo(&live);
    EXPECT_TRUE(Text(live) == before);
}

TEST_F(UndoTest, MovingTheRestoredStateInGivesWhatACopyGives)
{
    CHmScopedFreshSingletons fresh;
    HM_GetCore();
    CHmProject live;
    FillEveryRecord(live);
    const std::string before = Text(live);
    CHmUndoManager undo(&live);
    undo.AddToUndoList(&live);
    live.m_Floors[1]->m_Parts[0].m_dPosX += 0.25;
    live.m_Floors.push_back(new CHmFloor());
    live.m_sComments = "changed";
    const std::string after = Text(live);

    HM_TakeRestoredState(undo.MakeUndo(&live), &live);
    EXPECT_TRUE(Text(live) == before);
    // The manager's next steps free the floors the live project gave up, not
    // the ones it took.
    const CHmProject* redo = undo.GetSnapshot(1);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->m_Floors.size(), live.m_Floors.size() + 1);
    EXPECT_TRUE(Text(live) == before);
    HM_TakeRestoredState(undo.MakeRedo(), &live);
    EXPECT_TRUE(Text(live) == after);
    HM_TakeRestoredState(undo.MakeUndo(nullptr), &live);
    undo.AddToUndoList(&live);
    EXPECT_TRUE(Text(live) == before);
}

TEST_F(UndoTest, TheProjectHandedOutCanBeRecordedAndReinitializedFrom)
{
    CHmProject live;
    live.m_sComments = "one";
    CHmUndoManager undo(&live);
    undo.AddToUndoList(&live);
    live.m_sComments = "two";
    CHmProject* back = undo.MakeUndo(&live);
    ASSERT_EQ(back->m_sComments, CHmString("one"));
    // Handing the returned state straight back records it, not freed memory.
    undo.AddToUndoList(back);
    EXPECT_EQ(undo.GetSnapshot(0)->m_sComments, CHmString("one"));
    back = undo.MakeUndo(nullptr);
    undo.Reinitialize(back);
    EXPECT_EQ(undo.GetSnapshot(0)->m_sComments, CHmString("one"));
}

TEST_F(UndoTest, AStepBackKeepsFreeObjectSlotsAndTheSelection)
{
    // Snapshots are kept as the floor's text, which holds used objects only;
    // slot indexes and the selection must come back all the same, since the
    // selection and the drawing order go by slot.
    CHmProject live;
    CHmUndoManager undo(&live);
    CHmFloor* floor = live.GetFloor();
    for (int i = 0; i < 4; ++i)
    {
        CHmPart* part = floor->GetNewObject(nullptr, true);
        part->m_bUsed = i != 1;
        part->m_sCaption = CHmString("slot ") + CHmString(i);
    }
    floor->m_Parts[2].m_bSelected = true;
    undo.AddToUndoList(&live);
    floor->m_Parts[3].m_bUsed = false;
    floor->m_Parts[2].m_bSelected = false;

    undo.MakeUndo(&live)->CopyTo(&live);
    floor = live.GetFloor();
    ASSERT_EQ(floor->GetPartCount(), 4);
    EXPECT_FALSE(floor->m_Parts[1].m_bUsed);
    EXPECT_STREQ(floor->m_Parts[2].m_sCaption.c_str(), "slot 2");
    EXPECT_TRUE(floor->m_Parts[2].m_bSelected);
    EXPECT_TRUE(floor->m_Parts[3].m_bUsed);
    EXPECT_FALSE(floor->m_Parts[3].m_bSelected);
}

TEST_F(UndoTest, AStepBackBringsBackEveryObjectOfALargeProjectWhoseTextPacksBadly)
{
    // More objects than a file of no bytes may hold: the snapshot is no file,
    // and none of them may be dropped on the way back. Captions of random
    // letters make a text that packs badly, as a floor's text seldom does.
    CHmProject live;
    unsigned seed = 12345;
    for (int f = 0; f < 3; ++f)
    {
        if (f > 0)
            live.m_Floors.push_back(new CHmFloor());
        for (int i = 0; i < 2000; ++i)
        {
            CHmPart* part = live.m_Floors[static_cast<size_t>(f)]->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_dPosX = i;
            std::string caption(80, 'a');
            for (char& c : caption)
            {
                seed = seed * 1103515245u + 12345u;
                c = static_cast<char>('a' + (seed >> 16) % 26);
            }
            part->m_sCaption = caption.c_str();
        }
    }
    const std::string before = Text(live);
    CHmUndoManager undo(&live);
    undo.AddToUndoList(&live);
    live.m_sComments = "changed";
    undo.MakeUndo(&live)->CopyTo(&live);
    for (CHmFloor* floor : live.m_Floors)
        EXPECT_EQ(floor->GetUsedPartCount(), 2000);
    EXPECT_TRUE(Text(live) == before);
    undo.MakeRedo()->CopyTo(&live);
    EXPECT_STREQ(live.m_sComments.c_str(), "changed");
    for (CHmFloor* floor : live.m_Floors)
        EXPECT_EQ(floor->GetUsedPartCount(), 2000);
}

namespace {

// A floor of more object slots than several of the snapshot's pieces hold,
// with what lies at the pieces' edges (256 slots each) made hard: free slots
// and groups of sub-objects on both sides of an edge, a selected object,
// walls, and the last piece part-filled; slots * 3 / 10 selected.
void FillLargeFloor(CHmFloor* floor, int slots)
{
    for (int w = 0; w < 12; ++w)
    {
        CHmWall wall;
        wall.Set(0, 40.0 * w, 500, 40.0 * w, CHmWall::ALIGN_CENTER, 12, 250, 250, true, false);
        floor->m_Walls.m_Walls.push_back(wall);
    }
    for (int i = 0; i < slots; ++i)
    {
        CHmPart* part = floor->GetNewObject(nullptr, true);
        part->m_bUsed = !(i == 255 || i == 512 || i % 97 == 0);
        part->m_dPosX = 1.5 * i;
        part->m_dPosY = 0.1 * (i % 50) + 1.0 / 3.0;
        part->m_sCaption = CHmString("piece ") + CHmString(i);
        if (i == 254 || i == 256 || i == 511 || i == 513 || i % 61 == 0)
        {
            part->m_nType = HM_PT_COMPLEX;
            HM_AddGroupMembers(*part);
            // The live project's own group numbers, which no save may change.
            part->m_nGroupID = 7000 + i;
        }
    }
    floor->m_Parts[static_cast<size_t>(slots) * 3 / 10].m_bSelected = true;
}

// The floor saved in one go as the clipboard's string writer saves it, its
// header left out, numbers written exactly as the snapshot writes them: on a
// copy, so that the live floor keeps its group numbers.
std::string SavedInOneGo(CHmProject& live, size_t f)
{
    CHmProject copy;
    live.CopyTo(&copy);
    CHmStringWriter writer;
    {
        CHmExactNumberTextScope exact;
        copy.m_Floors[f]->SaveToFile(&writer);
    }
    const std::string text = writer.GetText().str();
    const std::string header = std::string(CHmStringWriter::kClipboardHeader) + "\n\n";
    EXPECT_EQ(text.compare(0, header.size(), header), 0);
    return text.substr(header.size());
}

} // namespace

TEST_F(UndoTest, AFloorsTextPackedInPiecesIsTheFloorSavedInOneGoAndTheLiveGroupsStayAsTheyWere)
{
    CHmProject live;
    FillLargeFloor(live.GetFloor(), 1000);
    live.m_Floors.push_back(new CHmFloor());
    FillLargeFloor(live.m_Floors[1], 40);
    live.m_Floors.push_back(new CHmFloor()); // a floor without objects
    std::vector<int32_t> groups;
    for (const CHmPart& part : live.GetFloor()->m_Parts)
        groups.push_back(part.m_nGroupID);

    CHmUndoManager undo(&live);
    for (size_t f = 0; f < live.m_Floors.size(); ++f)
        EXPECT_TRUE(undo.GetFloorText(0, f) == SavedInOneGo(live, f)) << "floor " << f;
    for (size_t i = 0; i < groups.size(); ++i)
        ASSERT_EQ(live.GetFloor()->m_Parts[i].m_nGroupID, groups[i]) << "slot " << i;

    // A step that changed one object: its piece is new, the others are the
    // step before's, and joined they are the floor as it is now.
    undo.AddToUndoList(&live);
    live.GetFloor()->m_Parts[600].m_dPosX += 12.25;
    undo.AddToUndoList(&live);
    EXPECT_TRUE(undo.GetFloorText(1, 0) == SavedInOneGo(live, 0));
    EXPECT_FALSE(undo.GetFloorText(1, 0) == undo.GetFloorText(0, 0));
}

TEST_F(UndoTest, EveryKindOfChangeToALargeFloorIsUndoneAndRedoneExactly)
{
    // Each step changes the large floor in one way; undoing all of them and
    // redoing them again must give every state back as it was saved, though
    // most of each step's pieces are shared with the step before.
    struct SChange
    {
        const char* name;
        std::function<void(CHmFloor*)> apply;
    };
    const std::vector<SChange> changes = {
        {"an object moved in a middle piece", [](CHmFloor* f) { f->m_Parts[400].m_dPosX += 3.5; }},
        {"an object at a piece's edge recaptioned", [](CHmFloor* f) { f->m_Parts[256].m_sCaption = "renamed"; }},
        {"a group's member moved", [](CHmFloor* f) { f->m_Parts[511].m_SubParts[1].m_dPosX += 40; }},
        {"a wall moved",
         [](CHmFloor* f) {
             CHmWall& wall = f->m_Walls.m_Walls.back();
             wall.Set(0, 470, 500, 470, CHmWall::ALIGN_CENTER, 12, 250, 250, true, false);
             f->m_Walls.RebuildWalls();
         }},
        {"an object freed in the first piece", [](CHmFloor* f) { f->m_Parts[10].m_bUsed = false; }},
        {"a free slot used again", [](CHmFloor* f) { f->m_Parts[255].m_bUsed = true; }},
        {"objects added past the last piece",
         [](CHmFloor* f) {
             for (int i = 0; i < 300; ++i)
             {
                 CHmPart* part = f->GetNewObject(nullptr, true);
                 part->m_bUsed = true;
                 part->m_dPosX = i;
             }
         }},
        {"the last slots dropped", [](CHmFloor* f) { f->m_Parts.resize(700); f->m_nPartCount = 700; }},
        {"the selection changed", [](CHmFloor* f) { f->m_Parts[300].m_bSelected = false; f->m_Parts[20].m_bSelected = true; }},
        {"an object moved in the last piece", [](CHmFloor* f) { f->m_Parts[650].m_dPosY -= 0.125; }},
    };
    CHmProject live;
    FillLargeFloor(live.GetFloor(), 1000);
    live.m_Floors.push_back(new CHmFloor());
    FillLargeFloor(live.m_Floors[1], 300);
    CHmUndoManager undo(&live);
    auto state = [&](CHmProject& p) {
        std::string selected;
        for (const CHmPart& part : p.GetFloor()->m_Parts)
            selected += part.m_bSelected ? '1' : '0';
        return Text(p) + selected;
    };
    std::vector<std::string> states{state(live)};
    for (const SChange& change : changes)
    {
        undo.AddToUndoList(&live);
        change.apply(live.GetFloor());
        states.push_back(state(live));
        ASSERT_NE(states.back(), states[states.size() - 2]) << change.name << " changed nothing";
    }
    for (size_t i = changes.size(); i-- > 0;)
    {
        HM_TakeRestoredState(undo.MakeUndo(&live), &live);
        EXPECT_TRUE(state(live) == states[i]) << "undoing " << changes[i].name;
    }
    for (size_t i = 0; i < changes.size(); ++i)
    {
        HM_TakeRestoredState(undo.MakeRedo(), &live);
        EXPECT_TRUE(state(live) == states[i + 1]) << "redoing " << changes[i].name;
    }
}
