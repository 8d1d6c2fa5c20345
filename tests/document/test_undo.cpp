// Undo and redo by whole-project snapshots.
#include <gtest/gtest.h>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "support/TestHost.h"

#include <string>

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
