#include "document/UndoManager.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"

#include <zlib.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace
{

// Snapshots are packed at every recorded step: speed matters more than the
// last few per cent of size, and the text is very repetitive anyway.
constexpr int kPackLevel = Z_BEST_SPEED;

// Paths go into the snapshot and come back exactly as the project held them:
// no folder to be relative to, and a file that is missing now must not lose
// its reference on undo.
class CSnapshotWriter : public CHmStringWriter
{
public:
    CHmString MakeRelativePath(CHmString& path) override { return path; }
};

class CSnapshotReader : public CHmStringReader
{
public:
    explicit CSnapshotReader(const CHmString& text) : CHmStringReader(text) {}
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
bool Deflate(const std::string& text, std::vector<unsigned char>& out)
{
    z_stream z{};
    if (deflateInit2(&z, kPackLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&z, static_cast<uLong>(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    out.shrink_to_fit();
    return ok;
}

bool Inflate(const std::vector<unsigned char>& bytes, size_t length, std::string& out)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    out.resize(length);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == length;
    inflateEnd(&z);
    return ok;
}

} // namespace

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

void CHmUndoManager::Pack(CHmProject* project, SSnapshot& into, const SSnapshot* neighbour)
{
    into.modified = false;
    into.values = std::make_unique<CHmProject>();
    {
        CFloorsAside aside(*project);
        project->CopyTo(into.values.get());
    }
    std::vector<std::shared_ptr<const SPackedFloor>> floors;
    std::vector<SSlotLayout> layouts;
    for (size_t f = 0; f < project->m_Floors.size(); ++f)
    {
        CHmFloor* floor = project->m_Floors[f];
        SSlotLayout& layout = layouts.emplace_back();
        layout.slotCount = floor->m_Parts.size();
        for (size_t i = 0; i < floor->m_Parts.size(); ++i)
        {
            if (!floor->m_Parts[i].m_bUsed)
                layout.freeSlots.push_back(static_cast<uint32_t>(i));
            else if (floor->m_Parts[i].m_bSelected)
                layout.selectedSlots.push_back(static_cast<uint32_t>(i));
        }
        // Saving numbers the complex objects' groups; the live project keeps its own.
        std::vector<int32_t> groups;
        groups.reserve(floor->m_Parts.size());
        for (const CHmPart& part : floor->m_Parts)
            groups.push_back(part.m_nGroupID);
        CSnapshotWriter writer;
        {
            CHmExactNumberTextScope exact;
            floor->SaveToFile(&writer);
        }
        for (size_t i = 0; i < groups.size(); ++i)
            floor->m_Parts[i].m_nGroupID = groups[i];

        // A floor that did not change since the step before is shared with
        // it; most steps change one floor of several.
        const std::string& text = writer.GetText().str();
        const size_t hash = std::hash<std::string_view>{}(text);
        std::shared_ptr<const SPackedFloor> same;
        for (const SSnapshot* other : {static_cast<const SSnapshot*>(&into), neighbour})
            if (!same && other && f < other->floors.size() && other->floors[f]->textHash == hash &&
                other->floors[f]->textLength == text.size())
                same = other->floors[f];
        if (!same)
        {
            auto packed = std::make_shared<SPackedFloor>();
            packed->textLength = text.size();
            packed->textHash = hash;
            if (!Deflate(text, packed->bytes))
                packed->bytes.clear();
            same = std::move(packed);
        }
        floors.push_back(std::move(same));
    }
    into.floors = std::move(floors);
    into.layouts = std::move(layouts);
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
} // namespace

CHmProject* CHmUndoManager::Unpack(const SSnapshot& snapshot) const
{
    m_pUnpacked = std::make_unique<CHmProject>();
    CHmProject* project = m_pUnpacked.get();
    if (snapshot.modified)
        project->m_bModified = true;
    if (!snapshot.values)
        return project;
    snapshot.values->CopyTo(project);
    std::string text;
    if (snapshot.modified)
        project->m_bModified = true;
    for (size_t f = 0; f < snapshot.floors.size(); ++f)
    {
        const auto& packed = snapshot.floors[f];
        CHmFloor* floor = new CHmFloor();
        project->m_Floors.push_back(floor);
        if (!Inflate(packed->bytes, packed->textLength, text))
            continue;
        CSnapshotReader reader{CHmString(text)};
        reader.m_nDocumentKind = 1;
        reader.m_nFileVersion = CHmProject::kFileVersion;
        reader.Start();
        while (!reader.m_sSectionName.IsEmpty() && reader.m_sSectionName != "Floor")
            reader.ReadSection(nullptr);
        {
            CHmExactNumberTextScope exact;
            floor->LoadFromFile(&reader, project);
        }
        if (f < snapshot.layouts.size())
            RestoreSlotLayout(floor, snapshot.layouts[f].freeSlots, snapshot.layouts[f].selectedSlots,
                              snapshot.layouts[f].slotCount);
        floor->m_Walls.RebuildWalls();
    }
    return project;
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
        Pack(live, m_Snapshots[at], at > 0 ? &m_Snapshots[at - 1] : nullptr);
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
        Pack(live, m_Snapshots[at], at > 0 ? &m_Snapshots[at - 1] : nullptr);
        m_bPresentSlotEmpty = false;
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
    std::set<const SPackedFloor*> counted;
    for (const SSnapshot& snapshot : m_Snapshots)
        for (const auto& floor : snapshot.floors)
            if (counted.insert(floor.get()).second)
                bytes += floor->bytes.size();
    return bytes;
}
