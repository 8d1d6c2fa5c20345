#include "document/UndoManager.h"

#include "document/FloorLoadJobs.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/CoreState.h"
#include "foundation/Decimal.h"
#include "foundation/HeapSettings.h"
#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "foundation/StringSinkWriter.h"
#include "foundation/Units.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace
{

// Snapshots are packed at every recorded step: speed matters more than the
// last few per cent of size, and the text is very repetitive anyway.
constexpr int kPackLevel = Z_BEST_SPEED;

// Object slots in one piece of a floor's text: small enough that a large
// floor spreads over the threads and that a step which moved a few objects
// deflates little again, large enough that a piece's own deflate stream
// packs nearly as well as one for the whole floor.
constexpr size_t kSlotsPerPiece = 256;

// Writes one piece of a floor's text into a string. Paths go into the
// snapshot and come back exactly as the project held them: no folder to be
// relative to, and a file that is missing now must not lose its reference
// on undo.
class CSnapshotWriter : public CHmStringSinkWriter
{
public:
    // A piece after the floor's first continues its text.
    explicit CSnapshotWriter(bool continued) : CHmStringSinkWriter(CHmString(), continued) {}
    CHmString MakeRelativePath(CHmString& path) override { return path; }
};

class CSnapshotReader : public CHmStringReader
{
public:
    explicit CSnapshotReader(CHmString&& text) : CHmStringReader(std::move(text)) {}
    CHmString MakeAbsolutePath(const CHmString& storedPath) override { return storedPath; }
};

// The floors are set aside while the rest of the project is copied, which
// then costs next to nothing.
class CFloorsAside
{
public:
    explicit CFloorsAside(CHmProject& project) : m_Project(project) { m_Floors.swap(project.m_Floors); }
    ~CFloorsAside() { m_Floors.swap(m_Project.m_Floors); }
    CFloorsAside(const CFloorsAside&) = delete;
    CFloorsAside& operator=(const CFloorsAside&) = delete;

private:
    CHmProject& m_Project;
    std::vector<CHmFloor*> m_Floors;
};

// Raw deflate: the snapshot never leaves memory, so it needs no header and
// no checksum of its own.
bool Deflate(std::string_view text, std::vector<unsigned char>& out)
{
    z_stream z{};
    if (deflateInit2(&z, kPackLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The text shrinks some twenty times: an output the size of the text
    // would be memory that the thread's heap keeps after the snapshot.
    out.resize(std::max<size_t>(4096, text.size() / 16));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    int result = Z_OK;
    while (result == Z_OK)
    {
        if (z.total_out == out.size())
            out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        result = deflate(&z, Z_FINISH);
    }
    const bool ok = result == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    out.shrink_to_fit();
    return ok;
}

// Into out, which holds length bytes for it.
bool Inflate(const std::vector<unsigned char>& bytes, size_t length, char* out)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(length);
    const bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == length;
    inflateEnd(&z);
    return ok;
}

void RunTasks(size_t firstCount, const std::function<void(size_t)>& first, size_t secondCount,
              const std::function<void(size_t)>& second)
{
    HmRunFloorTasks(firstCount + secondCount, [&](size_t i) {
        if (i < firstCount)
            first(i);
        else
            second(i - firstCount);
    });
}

// The loads and saves of floors read the options and the core, which are
// made on first use: made here, before any task, so no two threads make them.
void MakeSharedStateBeforeTasks(bool core)
{
    HM_GetOptions();
    if (core)
        HM_GetCoreState();
}

// The floors of the project handed out before, freed as tasks beside the
// others (a floor of thousands of objects takes a while to free). A project
// that is still in use (being packed at the same time) is kept until the
// work ends instead.
class CFreedFloors
{
public:
    CFreedFloors(std::unique_ptr<CHmProject> previous, const CHmProject* inUse)
    {
        if (previous && previous.get() != inUse)
        {
            m_Floors.swap(previous->m_Floors);
            previous.reset();
        }
        else
            m_pKept = std::move(previous);
    }
    ~CFreedFloors()
    {
        for (CHmFloor* floor : m_Floors)
            delete floor;
    }
    CFreedFloors(const CFreedFloors&) = delete;
    CFreedFloors& operator=(const CFreedFloors&) = delete;

    size_t GetTaskCount() const { return m_Floors.size(); }
    void Task(size_t i)
    {
        delete m_Floors[i];
        m_Floors[i] = nullptr;
    }

private:
    std::vector<CHmFloor*> m_Floors;
    std::unique_ptr<CHmProject> m_pKept;
};

} // namespace

// Packing one project into a snapshot: the values on the calling thread
// (the constructor), then each piece of each floor's text as a task of its
// own (Piece), then the result stored (Finish). Where a floor's text is cut
// depends on its slots alone, so that the same objects fall in the same
// piece from one step to the next.
class CHmUndoManager::CPackWork
{
public:
    CPackWork(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour)
        : m_pProject(project), m_Into(into), m_pNeighbour(neighbour), m_Floors(project->m_Floors.size()),
          m_Layouts(project->m_Floors.size())
    {
        m_Into.modified = false;
        m_Into.values = std::make_unique<CHmProject>();
        {
            CFloorsAside aside(*project);
            project->CopyTo(m_Into.values.get());
        }
        for (size_t f = 0; f < project->m_Floors.size(); ++f)
        {
            const size_t runs = (project->m_Floors[f]->m_Parts.size() + kSlotsPerPiece - 1) / kSlotsPerPiece;
            m_Floors[f].resize(1 + runs);
            for (size_t p = 0; p < 1 + runs; ++p)
                m_Pieces.push_back({f, p});
        }
    }

    size_t GetTaskCount() const { return m_Pieces.size(); }

    void Piece(size_t i)
    {
        const auto [f, p] = m_Pieces[i];
        CHmFloor* floor = m_pProject->m_Floors[f];
        const bool last = p + 1 == m_Floors[f].size();
        CSnapshotWriter writer(p > 0);
        {
            CHmExactNumberTextScope exact;
            if (p == 0)
            {
                Layout(f);
                floor->SaveHeadToFile(&writer);
            }
            else
            {
                // Saving numbers the complex objects' groups; the live
                // project keeps its own.
                const size_t first = (p - 1) * kSlotsPerPiece;
                const size_t end = std::min(floor->m_Parts.size(), first + kSlotsPerPiece);
                int32_t groups[kSlotsPerPiece];
                for (size_t n = first; n < end; ++n)
                    groups[n - first] = floor->m_Parts[n].m_nGroupID;
                floor->SavePartsToFile(&writer, first, end);
                for (size_t n = first; n < end; ++n)
                    floor->m_Parts[n].m_nGroupID = groups[n - first];
            }
            if (last)
                CHmFloor::SaveEndToFile(&writer);
        }
        const std::string text = writer.TakeText();

        // A piece that did not change since the step before is shared with
        // it; most steps change a few objects of one floor.
        const size_t hash = std::hash<std::string_view>{}(text);
        std::shared_ptr<const SPackedPiece> same;
        for (const SSnapshot* other : {static_cast<const SSnapshot*>(&m_Into), m_pNeighbour})
            if (!same && other && f < other->floors.size() && p < other->floors[f].size() &&
                other->floors[f][p]->textHash == hash && other->floors[f][p]->textLength == text.size())
                same = other->floors[f][p];
        if (!same)
        {
            auto packed = std::make_shared<SPackedPiece>();
            packed->textLength = text.size();
            packed->textHash = hash;
            if (!Deflate(text, packed->bytes))
                packed->bytes.clear();
            same = std::move(packed);
        }
        m_Floors[f][p] = std::move(same);
    }

    void Finish()
    {
        m_Into.floors = std::move(m_Floors);
        m_Into.layouts = std::move(m_Layouts);
    }

private:
    void Layout(size_t f)
    {
        const CHmFloor* floor = m_pProject->m_Floors[f];
        SSlotLayout& layout = m_Layouts[f];
        layout.slotCount = floor->m_Parts.size();
        layout.thicknessFromUnit = floor->m_dFloorThickness < 0.0;
        for (size_t i = 0; i < floor->m_Parts.size(); ++i)
        {
            const CHmPart& part = floor->m_Parts[i];
            if (!part.m_bUsed)
                layout.freeSlots.push_back(static_cast<uint32_t>(i));
            else if (part.m_bSelected)
                layout.selectedSlots.push_back(static_cast<uint32_t>(i));
            if (part.m_bUsed && part.m_nAttachedWall != -1)
                layout.attachedWalls.emplace_back(static_cast<uint32_t>(i), part.m_nAttachedWall);
        }
        // Walls never snapped to (all ids 0, as a load gives them) keep none.
        const std::vector<CHmWall>& walls = floor->m_Walls.m_Walls;
        if (std::any_of(walls.begin(), walls.end(), [](const CHmWall& w) { return w.m_nSnapSegment != 0; }))
        {
            layout.snapSegments.reserve(walls.size());
            for (const CHmWall& wall : walls)
                layout.snapSegments.push_back(wall.m_nSnapSegment);
        }
    }

    CHmProject* m_pProject;
    SSnapshot& m_Into;
    const SSnapshot* m_pNeighbour;
    std::vector<SPackedFloor> m_Floors;
    std::vector<SSlotLayout> m_Layouts;
    std::vector<std::pair<size_t, size_t>> m_Pieces; // floor, piece
};

// A floor's text, its pieces inflated one after another; false when a piece
// does not come back whole.
bool CHmUndoManager::JoinFloorText(const SPackedFloor& pieces, std::string& text)
{
    size_t length = 0;
    for (const auto& piece : pieces)
        length += piece->textLength;
    text.resize(length);
    size_t at = 0;
    for (const auto& piece : pieces)
    {
        if (!Inflate(piece->bytes, piece->textLength, text.data() + at))
            return false;
        at += piece->textLength;
    }
    return true;
}

namespace
{
// Puts the free slots back between the loaded objects and selects what was
// selected, so that slot indexes (which the selection and the layers' order
// use) are what they were. A layout that does not fit the loaded objects is
// left alone.
void RestoreSlotLayout(CHmFloor* floor, const std::vector<uint32_t>& freeSlots,
                       const std::vector<uint32_t>& selectedSlots, size_t slotCount)
{
    if (floor->m_Parts.size() + freeSlots.size() != slotCount)
        return;
    if (!freeSlots.empty())
    {
        std::vector<CHmPart> slots(slotCount);
        size_t loaded = 0, free = 0;
        for (size_t i = 0; i < slotCount; ++i)
        {
            if (free < freeSlots.size() && freeSlots[free] == i)
            {
                slots[i].m_bUsed = false;
                ++free;
            }
            else
                slots[i] = std::move(floor->m_Parts[loaded++]);
        }
        floor->m_Parts = std::move(slots);
        floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
    }
    for (uint32_t i : selectedSlots)
        if (i < floor->m_Parts.size() && floor->m_Parts[i].m_bUsed)
            floor->m_Parts[i].m_bSelected = true;
}
// The objects' attachments and the walls' snap segments as they were: a
// floor whose objects or walls do not match them keeps what its load gave.
void RestoreAttachments(CHmFloor* floor, size_t slotCount, const std::vector<std::pair<uint32_t, int32_t>>& attached,
                        const std::vector<int32_t>& snapSegments)
{
    if (floor->m_Parts.size() == slotCount)
        for (const auto& [slot, wall] : attached)
            if (slot < floor->m_Parts.size() && floor->m_Parts[slot].m_bUsed)
                floor->m_Parts[slot].m_nAttachedWall = wall;
    std::vector<CHmWall>& walls = floor->m_Walls.m_Walls;
    if (walls.size() == snapSegments.size())
        for (size_t w = 0; w < walls.size(); ++w)
            walls[w].m_nSnapSegment = snapSegments[w];
}
} // namespace

// Unpacking a snapshot into a new project: the values and empty floors on the
// calling thread, then each floor loaded as a task of its own. The project
// handed out before is freed by tasks as well, unless it is the one being
// packed at the same time.
class CHmUndoManager::CUnpackWork
{
public:
    CUnpackWork(const SSnapshot& snapshot, std::unique_ptr<CHmProject> previous, const CHmProject* inUse)
        : m_Snapshot(snapshot), m_pProject(std::make_unique<CHmProject>()), m_Freed(std::move(previous), inUse)
    {
        if (snapshot.modified)
            m_pProject->m_bModified = true;
        if (!snapshot.values)
            return;
        snapshot.values->CopyTo(m_pProject.get());
        if (snapshot.modified)
            m_pProject->m_bModified = true;
        for (size_t f = 0; f < snapshot.floors.size(); ++f)
            m_pProject->m_Floors.push_back(new CHmFloor());
    }
    size_t GetTaskCount() const { return m_pProject->m_Floors.size() + m_Freed.GetTaskCount(); }
    bool HasObjects() const
    {
        for (const SSlotLayout& layout : m_Snapshot.layouts)
            if (layout.slotCount > 0)
                return true;
        return false;
    }

    void Task(size_t i)
    {
        const size_t floors = m_pProject->m_Floors.size();
        if (i >= floors)
        {
            m_Freed.Task(i - floors);
            return;
        }
        CHmFloor* floor = m_pProject->m_Floors[i];
        std::string text;
        if (!JoinFloorText(m_Snapshot.floors[i], text))
            return;
        CSnapshotReader reader{CHmString(std::move(text))};
        reader.m_nDocumentKind = 1;
        reader.m_nFileVersion = CHmProject::kFileVersion;
        reader.Start();
        while (!reader.m_sSectionName.IsEmpty() && reader.m_sSectionName != "Floor")
            reader.ReadSection(nullptr);
        {
            // Without the project: its load budget is for files, whose size
            // bounds what they may hold, and a floor's text gives every value
            // that the project would lend it. Only a floor without a
            // thickness of its own takes the project unit's default.
            CHmExactNumberTextScope exact;
            floor->LoadFromFile(&reader, nullptr);
        }
        if (i < m_Snapshot.layouts.size())
        {
            const SSlotLayout& layout = m_Snapshot.layouts[i];
            if (layout.thicknessFromUnit)
                floor->m_dFloorThickness =
                    30.0 / CHmUnits::GetUnitCal(std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1));
            RestoreSlotLayout(floor, layout.freeSlots, layout.selectedSlots, layout.slotCount);
        }
        floor->m_Walls.RebuildWalls();
        if (i < m_Snapshot.layouts.size())
        {
            const SSlotLayout& layout = m_Snapshot.layouts[i];
            RestoreAttachments(floor, layout.slotCount, layout.attachedWalls, layout.snapSegments);
        }
    }

    std::unique_ptr<CHmProject> Finish() { return std::move(m_pProject); }

private:
    const SSnapshot& m_Snapshot;
    std::unique_ptr<CHmProject> m_pProject;
    CFreedFloors m_Freed;
};

void CHmUndoManager::Pack(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour, bool freeUnpacked)
{
    CPackWork work(project, into, neighbour);
    CFreedFloors freed(freeUnpacked ? std::move(m_pUnpacked) : nullptr, project);
    MakeSharedStateBeforeTasks(false);
    RunTasks(work.GetTaskCount(), [&](size_t i) { work.Piece(i); }, freed.GetTaskCount(),
             [&](size_t i) { freed.Task(i); });
    work.Finish();
    // The floors' texts were written and freed on the tasks' threads.
    HM_GiveFreedHeapBack();
}

CHmProject* CHmUndoManager::Unpack(const SSnapshot& snapshot) const
{
    CUnpackWork work(snapshot, std::move(m_pUnpacked), nullptr);
    MakeSharedStateBeforeTasks(work.HasObjects());
    HmRunFloorTasks(work.GetTaskCount(), [&](size_t i) { work.Task(i); });
    m_pUnpacked = work.Finish();
    return m_pUnpacked.get();
}

CHmProject* CHmUndoManager::PackAndUnpack(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour,
                                          const SSnapshot& target)
{
    CPackWork pack(project, into, neighbour);
    CUnpackWork unpack(target, std::move(m_pUnpacked), project);
    MakeSharedStateBeforeTasks(unpack.HasObjects());
    // The unpacking tasks first: they take longer.
    RunTasks(unpack.GetTaskCount(), [&](size_t i) { unpack.Task(i); }, pack.GetTaskCount(),
             [&](size_t i) { pack.Piece(i); });
    pack.Finish();
    m_pUnpacked = unpack.Finish();
    HM_GiveFreedHeapBack();
    return m_pUnpacked.get();
}

CHmUndoManager::CHmUndoManager(CHmProject* project)
{
    m_Snapshots.emplace_back();
    if (project)
        Pack(project, m_Snapshots.back(), nullptr);
}

CHmUndoManager::~CHmUndoManager()
{
    while (!m_Snapshots.empty())
        m_Snapshots.pop_back();
}

void CHmUndoManager::SetUndoLimit(uint32_t limit)
{
    m_nLimit = (limit == 1 || limit == 2) ? 3 : limit;
    ApplyLimit();
}

void CHmUndoManager::ApplyLimit()
{
    if (m_nLimit == 0)
        return;
    while (m_Snapshots.size() > m_nLimit && m_Snapshots.size() > 1)
    {
        m_Snapshots.erase(m_Snapshots.begin());
        if (m_nCurrent > 0)
            --m_nCurrent;
    }
}

void CHmUndoManager::ClearRedoHistory()
{
    while (static_cast<int>(m_Snapshots.size()) > m_nCurrent + 1)
    {
        m_Snapshots.pop_back();
        // Only the last snapshot can be an unfilled slot.
        m_bPresentSlotEmpty = false;
    }
}

void CHmUndoManager::AddToUndoList(CHmProject* live)
{
    ClearRedoHistory();
    if (live)
    {
        const size_t at = static_cast<size_t>(m_nCurrent);
        // The project last handed out is freed now, beside the packing.
        Pack(live, m_Snapshots[at], at > 0 ? &m_Snapshots[at - 1] : nullptr, true);
    }
    else if (m_bPresentSlotEmpty)
    {
        // Nothing to record into the slot: it keeps waiting for the present.
        return;
    }
    // Only now: the live project may be the one last handed out.
    m_pUnpacked.reset();
    m_Snapshots.emplace_back();
    m_nCurrent = static_cast<int>(m_Snapshots.size()) - 1;
    m_bPresentSlotEmpty = true;
    ApplyLimit();
}

void CHmUndoManager::DropPresentSlotIfEmpty()
{
    if (!m_bPresentSlotEmpty || m_Snapshots.size() < 2)
        return;
    m_Snapshots.pop_back();
    m_bPresentSlotEmpty = false;
    if (m_nCurrent >= static_cast<int>(m_Snapshots.size()))
        m_nCurrent = static_cast<int>(m_Snapshots.size()) - 1;
}

CHmProject* CHmUndoManager::MakeUndo(CHmProject* live)
{
    const bool atPresent = m_nCurrent == static_cast<int>(m_Snapshots.size()) - 1;
    if (atPresent && live)
    {
        const size_t at = m_Snapshots.size() - 1;
        m_bPresentSlotEmpty = false;
        if (at > 0)
        {
            m_nCurrent = static_cast<int>(at) - 1;
            return PackAndUnpack(live, m_Snapshots[at], &m_Snapshots[at - 1], m_Snapshots[at - 1]);
        }
        Pack(live, m_Snapshots[at], nullptr);
    }
    else if (atPresent)
    {
        // Removing the slot also steps back by one.
        const int before = static_cast<int>(m_Snapshots.size());
        DropPresentSlotIfEmpty();
        if (static_cast<int>(m_Snapshots.size()) < before)
            return Unpack(m_Snapshots[static_cast<size_t>(m_nCurrent)]);
    }
    if (m_nCurrent > 0)
        --m_nCurrent;
    return Unpack(m_Snapshots[static_cast<size_t>(m_nCurrent)]);
}

CHmProject* CHmUndoManager::MakeRedo()
{
    if (m_nCurrent + 1 < static_cast<int>(m_Snapshots.size()))
        ++m_nCurrent;
    return Unpack(m_Snapshots[static_cast<size_t>(m_nCurrent)]);
}

void CHmUndoManager::Reinitialize(CHmProject* project)
{
    while (m_Snapshots.size() > 1)
        m_Snapshots.pop_back();
    m_nCurrent = 0;
    m_bPresentSlotEmpty = false;
    if (project)
        Pack(project, m_Snapshots.front(), nullptr);
    else
    {
        CHmProject blank;
        blank.Reset();
        Pack(&blank, m_Snapshots.front(), nullptr);
    }
    m_pUnpacked.reset();
}

void CHmUndoManager::SetModifiedFlagToAllRooms()
{
    for (SSnapshot& snapshot : m_Snapshots)
        snapshot.modified = true;
}

const CHmProject* CHmUndoManager::GetSnapshot(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Snapshots.size()) ? Unpack(m_Snapshots[static_cast<size_t>(index)])
                                                                       : nullptr;
}

size_t CHmUndoManager::GetPackedSize() const
{
    size_t bytes = 0;
    std::set<const SPackedPiece*> counted;
    for (const SSnapshot& snapshot : m_Snapshots)
        for (const SPackedFloor& floor : snapshot.floors)
            for (const auto& piece : floor)
                if (counted.insert(piece.get()).second)
                    bytes += piece->bytes.size();
    return bytes;
}

std::string CHmUndoManager::GetFloorText(int snapshot, size_t floor) const
{
    std::string text;
    if (snapshot < 0 || snapshot >= static_cast<int>(m_Snapshots.size()))
        return text;
    const SSnapshot& s = m_Snapshots[static_cast<size_t>(snapshot)];
    if (floor >= s.floors.size() || !JoinFloorText(s.floors[floor], text))
        text.clear();
    return text;
}

void HM_TakeRestoredState(CHmProject* restored, CHmProject* live)
{
    if (!restored || !live || restored == live)
        return;
    std::vector<CHmFloor*> oldFloors;
    oldFloors.swap(live->m_Floors);
    std::vector<CHmFloor*> newFloors;
    newFloors.swap(restored->m_Floors);
    // Neither holds floors now: this copies the values alone.
    restored->CopyTo(live);
    live->m_Floors.swap(newFloors);
    restored->m_Floors.swap(oldFloors);
}
