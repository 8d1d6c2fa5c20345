#pragma once

// Undo and redo by whole-project snapshots.
//
// The snapshot at the current index is the slot of the present state. After a
// step is recorded it is still empty and is filled with the live state when
// the user undoes from there, so that redo can come back to it; the
// snapshots before it hold the states before each recorded change, those
// after it the states that redo returns to. There is always at least one
// snapshot. The limit counts the present-state slot: with 40, 39 earlier
// states can be undone.
//
// A snapshot is kept packed: every value of the project but the floors as an
// exact copy, and each floor as its saved text (with numbers written exactly),
// compressed in pieces. A deep copy of a
// large project is tens of MiB; packed, forty of them fit in a few. The
// floors come back as a load of that text gives them, with what the text
// leaves out put back: the free object slots, the selection and the objects'
// attachments to their walls.
//
// The returned snapshots stay owned by the manager; the caller copies them
// into its live project (or moves their floors in, HM_TakeRestoredState). A
// returned project stays valid until the next call that returns one or
// records a step.
//
// The floors of a snapshot are packed on several threads, one task a piece
// of a floor's text, and unpacked one task a floor; the calling thread waits
// for them. Their saves and loads read the options and the core, which
// nothing changes meanwhile; a piece's save writes only the group numbers of
// its own objects, which it puts back afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
    // Bytes the packed snapshots hold.
    size_t GetPackedSize() const;
    // The text a snapshot holds for a floor, its pieces unpacked and joined
    // (empty when there is none): tests hold it against the floor saved in
    // one go.
    std::string GetFloorText(int snapshot, size_t floor) const;

private:
    // A floor's text is packed in pieces: what comes before its objects, then
    // runs of a fixed number of object slots. Each piece is deflated on its
    // own and shared with the neighbouring snapshot while its text is the
    // same, so that a step that moved a few objects packs only their runs.
    struct SPackedPiece
    {
        std::vector<unsigned char> bytes;  // the piece's text, deflated
        size_t textLength = 0;
        size_t textHash = 0;
    };
    using SPackedFloor = std::vector<std::shared_ptr<const SPackedPiece>>;
    // What a floor's text leaves out but a step back must give again: which
    // object slots were free (the text holds used objects only) and which
    // objects were selected.
    struct SSlotLayout
    {
        size_t slotCount = 0;
        std::vector<uint32_t> freeSlots;
        std::vector<uint32_t> selectedSlots;
        // The floor had no thickness of its own: a load gives it the
        // project unit's default.
        bool thicknessFromUnit = false;
        // What only a snap to the walls gives again, and that snap needs the
        // floor's rooms: the wall (and turn) each object is attached to, by
        // slot, and which walls run on as one straight stretch (none kept
        // while no wall has a stretch id).
        std::vector<std::pair<uint32_t, int32_t>> attachedWalls;
        std::vector<int32_t> snapSegments;
    };
    struct SSnapshot
    {
        // Every value of the project but its floors; none for an unfilled slot.
        std::unique_ptr<CHmProject> values;
        // Pieces shared with the neighbouring snapshot where they did not change.
        std::vector<SPackedFloor> floors;
        std::vector<SSlotLayout> layouts; // one a floor
        // Set after a save: the state comes back as changed.
        bool modified = false;
    };

    // With freeUnpacked, the project last handed out is freed on the way
    // (kept until the end when it is the one being packed).
    void Pack(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour, bool freeUnpacked = false);
    CHmProject* Unpack(const SSnapshot& snapshot) const;
    // Both at once, the floors of each on threads of their own: the undo from
    // the present.
    CHmProject* PackAndUnpack(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour,
                              const SSnapshot& target);
    static bool JoinFloorText(const SPackedFloor& pieces, std::string& text);
    class CPackWork;
    class CUnpackWork;
    void DropPresentSlotIfEmpty();

    std::vector<SSnapshot> m_Snapshots; // oldest first
    uint32_t m_nLimit = kNoLimit;
    int m_nCurrent = 0;
    // The last snapshot is a present-state slot that holds no state yet.
    bool m_bPresentSlotEmpty = false;
    // The project last handed out.
    mutable std::unique_ptr<CHmProject> m_pUnpacked;
};

// Gives the live project the state that MakeUndo or MakeRedo returned, as a
// copy would: the floors are moved in instead of copied, the other values
// copied. The returned project takes the live project's old floors; the
// manager frees them, on its own threads, with its next step.
void HM_TakeRestoredState(CHmProject* restored, CHmProject* live);
