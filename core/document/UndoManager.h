#pragma once

// Undo and redo by whole-project snapshots: every recorded step keeps a
// complete deep copy (CHmProject::CopyTo) of the state before a change.
//
// The snapshot at the current index is the slot of the present state. After a
// step is recorded it is still empty and is filled with the live state when
// the user undoes from there, so that redo can come back to it; the
// snapshots before it hold the states before each recorded change, those
// after it the states that redo returns to. There is always at least one
// snapshot. The limit counts the present-state slot: with 40, 39 earlier
// states can be undone.
//
// The returned snapshots stay owned by the manager; the caller copies them
// into its live project.

#include <cstdint>
#include <vector>

class CHmProject;

class CHmUndoManager
{
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

    explicit CHmUndoManager(CHmProject* project);
    ~CHmUndoManager();
    CHmUndoManager(const CHmUndoManager&) = delete;
    CHmUndoManager& operator=(const CHmUndoManager&) = delete;

    // 1 and 2 become 3 (the slot, one state and room to redo); 0 is no limit.
    void SetUndoLimit(uint32_t limit);
    void ApplyLimit();

    // Call before a change of the live project.
    void AddToUndoList(CHmProject* live);
    // Steps back. With the live project given, the present state is kept for
    // redo first. Without it an unfilled present-state slot is dropped: redo
    // then ends at the newest recorded state instead of an empty project.
    CHmProject* MakeUndo(CHmProject* live);
    CHmProject* MakeRedo();
    bool CanUndo() const { return m_nCurrent > 0; }
    bool CanRedo() const { return m_nCurrent + 1 < static_cast<int>(m_Snapshots.size()); }
    void ClearRedoHistory();
    // Starts afresh with one snapshot: a copy of the project, or a reset
    // project when none is given.
    void Reinitialize(CHmProject* project);
    // After a save: every state that undo can bring back counts as changed.
    void SetModifiedFlagToAllRooms();

    uint32_t GetUndoLimit() const { return m_nLimit; }
    int GetSnapshotCount() const { return static_cast<int>(m_Snapshots.size()); }
    int GetCurrentIndex() const { return m_nCurrent; }
    const CHmProject* GetSnapshot(int index) const;

private:
    void DropPresentSlotIfEmpty();

    std::vector<CHmProject*> m_Snapshots; // oldest first
    uint32_t m_nLimit = kNoLimit;
    int m_nCurrent = 0;
    // The last snapshot is a present-state slot that holds no state yet.
    bool m_bPresentSlotEmpty = false;
};
