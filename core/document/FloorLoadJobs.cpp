/*
 * Loads the floors of a project file on several threads. HmSplitFloorTexts cuts the text at its
 * section headers into a head, one piece per floor and a tail; TryLoadFloorsInParallel reads the
 * head, lets HmRunFloorTasks read the floors and then reads the tail. The head comes first because
 * the floors take their version, unit and code page from it. The floor tasks share one
 * SFloorsShared, whose lock and count of finished floors put path answers that depend on earlier
 * floors into file order. A text that does not fit this scheme is turned down before the project
 * is changed.
 */
#include "document/FloorLoadJobs.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/Options.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace {

// -1: not set by a test, the environment decides.
std::atomic<int> g_nParallelFloorLoad{-1};

// Texts larger than this are left to the serial load, which reads them in
// pieces instead of holding them whole.
constexpr uint64_t kMaxTextInMemory = uint64_t(512) << 20;
// HmSplitFloorTexts refuses a text with a lower version.
constexpr int kFirstVersionWithWholeFloors = 900;
// Includes the calling thread, so at most seven helpers are started.
constexpr size_t kMaxThreads = 8;

// Sections that belong to the project and not to a floor. Meeting one before "EndFloor" means the
// floor was not closed, and the text is not split.
bool IsProjectSection(std::string_view name)
{
    return name == "Room" || name == "Viewpoints" || name == "Terrain" || name == "GlobalShadow" ||
           name == "Attachments";
}

bool StartsWith(std::string_view line, std::string_view prefix)
{
    return line.size() >= prefix.size() && line.compare(0, prefix.size(), prefix) == 0;
}

// The reader's line ends: LF, CR LF and a lone CR.
size_t FindLineEnd(std::string_view text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r')
            return i;
    return text.size();
}

// Succeeds only for a regular, non-empty file within the size limit that was read to its last
// byte. After a failure the text may be partly filled and must not be used.
bool ReadWholeFile(const CHmString& path, std::string& text)
{
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!file)
        return false;
    struct stat st;
    bool ok = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              (uint64_t)st.st_size <= kMaxTextInMemory;
    if (ok)
    {
        text.resize((size_t)st.st_size);
        ok = fread(text.data(), 1, text.size(), file) == text.size();
        // A file that grows while it is read is left to the serial load.
        ok = ok && fgetc(file) == EOF;
    }
    fclose(file);
    return ok;
}

// A reader over one piece of the text, set up as the file's own reader was.
// It reads the text in place: the pieces are not copied.
class CPieceReader : public CHmIniFileReader
{
public:
    // The reader points into the text, so the text has to outlive it and stay unchanged meanwhile.
    CPieceReader(const std::string& text, size_t from, size_t to, const CHmIniFileReader& setup, unsigned codePage)
        : CHmIniFileReader(codePage)
    {
        UseMemoryBuffer(text.data() + from, (int64_t)(to - from));
        m_sFilePath = setup.m_sFilePath;
        m_sFileFolder = setup.m_sFileFolder;
        m_sBaseFolder = setup.m_sBaseFolder;
        m_nDocumentKind = setup.m_nDocumentKind;
        m_nLoadFlags = setup.m_nLoadFlags;
    }
    // There is nothing to refill from: the end of the piece is the end of the input.
    bool ReadNewBuffer() override { return false; }
    bool IsOpened() override { return true; }
};

// What the floors of one load share.
struct SFloorsShared
{
    explicit SFloorsShared(CHmProject& p, size_t count) : project(p), done(count, 0) {}
    CHmProject& project;
    std::mutex lock;
    std::condition_variable turn;
    std::vector<char> done;
    // Number of floors finished without a gap from the start. With floors 0 and 2 done it is 1;
    // when floor 1 finishes it goes to 3.
    size_t firstUnfinished = 0;

    void Finished(size_t floor)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            done[floor] = 1;
            while (firstUnfinished < done.size() && done[firstUnfinished])
                ++firstUnfinished;
        }
        // Wakes all waiters, because each may be waiting for a different floor.
        turn.notify_all();
    }
};

// The stored paths of one floor, answered by the project under the shared lock.
class CFloorPaths : public IHmReadIniClient
{
public:
    CFloorPaths(SFloorsShared& shared, size_t floor) : m_Shared(shared), m_nFloor(floor) {}
    bool OnReadIniValue(const CHmString&, const CHmString&, CHmIniFileReader*) override { return false; }
    bool OnPathTransformToAbsolute(CHmString& out, const CHmString& path, const CHmString& folder) override
    {
        std::unique_lock<std::mutex> hold(m_Shared.lock);
        // The project may call back to wait until all earlier floors are finished. The wait
        // releases the lock, so those floors can go on asking for paths and report their end. It
        // cannot lock up: a floor waits only for lower numbers, HmRunFloorTasks hands out the
        // numbers in rising order, and floor 0 has nothing to wait for.
        return m_Shared.project.TransformPathToAbsolute(out, path, folder, [&] {
            m_Shared.turn.wait(hold, [&] { return m_Shared.firstUnfinished >= m_nFloor; });
        });
    }

private:
    SFloorsShared& m_Shared;
    size_t m_nFloor;
};

// Each floor's task writes its own element, and the elements are read after all threads have been
// joined, so no lock is needed.
struct SFloorOutcome
{
    bool bLoaded = false;
    bool bLineTooLong = false;
    CHmMissingFileList missing;
};

// The path alone decides what counts as a duplicate, and the first entry stays. Repeats within the
// added list are dropped too, since the growing list is searched.
void AddMissing(CHmMissingFileList& into, const CHmMissingFileList& from)
{
    for (const CHmMissingFileInfo& info : from)
        if (std::none_of(into.begin(), into.end(),
                         [&](const CHmMissingFileInfo& known) { return known.m_sMissingPath == info.m_sMissingPath; }))
            into.push_back(info);
}

} // namespace

void HmSetParallelFloorLoad(bool enabled)
{
    g_nParallelFloorLoad.store(enabled ? 1 : 0);
}

// A value set by HmSetParallelFloorLoad wins over the environment. There, an unset or empty
// variable or "0" leaves the parallel load on; another value such as "1" turns it off.
bool HmIsParallelFloorLoad()
{
    const int set = g_nParallelFloorLoad.load();
    if (set >= 0)
        return set == 1;
    const char* serial = getenv("VELLOMAR_SERIAL_LOAD");
    return !(serial && *serial && strcmp(serial, "0") != 0);
}

// Walks through the section headers with a small state machine that accepts one layout: "Room"
// first, other project sections, floors each closed by "EndFloor", then the rest. On false the
// split may be partly filled.
bool HmSplitFloorTexts(std::string_view text, SHmFloorTextSplit& split)
{
    split = SHmFloorTextSplit();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // A UTF-16 byte order mark; the search below compares single bytes.
    if (text.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return false;
    // A UTF-8 byte order mark is skipped, so that a "[" right behind it counts as the start of a
    // line.
    const size_t begin = text.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    // The reader cuts a line longer than its limit and goes on inside it;
    // only a text that long can hold such a line.
    if (text.size() - begin > CHmIniFileReader::kMaxLineLength)
        return false;
    split.nHeadBegin = begin;
    // The lines of "Room": an archive's header, and the file's version.
    auto readRoomLines = [&](size_t from, size_t to) {
        while (from < to)
        {
            const size_t end = std::min(FindLineEnd(text, from), to);
            const std::string_view line = text.substr(from, end - from);
            if (StartsWith(line, "Compression="))
                return false;
            // The prefix has 12 characters, so "FileVersion=912" passes on "912".
            if (StartsWith(line, "FileVersion="))
                split.nFileVersion =
                    CHmIniFileReader::ToInt(CHmString(line.data() + 12, (int)(line.size() - 12)), 1);
            // After CR LF the next round sees an empty line, which matches neither prefix.
            from = end + 1;
        }
        return true;
    };
    enum { kBeforeRoom, kRoom, kHead, kFloor, kAfterEnd, kTail } state = kBeforeRoom;
    size_t floorStart = 0;
    size_t roomBody = 0;
    // Only lines that start with "[" matter here, and they are few: the
    // brackets are looked for, not the line ends.
    size_t at = begin;
    while (at < text.size())
    {
        const void* bracket = memchr(text.data() + at, '[', text.size() - at);
        if (!bracket)
            break;
        const size_t start = (size_t)((const char*)bracket - text.data());
        at = start + 1;
        // A bracket inside a line, as in "Name=Hall [old]", is no header.
        if (start != begin && text[start - 1] != '\n' && text[start - 1] != '\r')
            continue;
        const size_t end = FindLineEnd(text, start);
        at = end;
        const std::string_view line = text.substr(start, end - start);
        const size_t close = line.find(']');
        if (close == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(1, close - 1);
        // Where the lines of "Room" end is known only when the next header turns up.
        if (state == kRoom && !readRoomLines(roomBody, start))
            return false;
        switch (state)
        {
        case kBeforeRoom:
            if (name != "Room")
                return false;
            state = kRoom;
            roomBody = end;
            break;
        case kRoom:
        case kHead:
            if (name == "Floor")
            {
                split.nHeadEnd = start;
                floorStart = start;
                state = kFloor;
            }
            else if (name == "Room" || !IsProjectSection(name))
                return false;
            else
                state = kHead;
            break;
        case kFloor:
            // Other names are sections inside the floor and stay in its piece. A new floor or a
            // project section before "EndFloor" refuses the split.
            if (name == "EndFloor")
                state = kAfterEnd;
            else if (name == "Floor" || IsProjectSection(name))
                return false;
            break;
        case kAfterEnd:
            // The piece runs up to the next header, so it includes the "EndFloor" line. With
            // "[Floor]" at 200, "[EndFloor]" at 900 and the next header at 912, it is 200 to 912.
            split.floors.emplace_back(floorStart, start);
            if (name == "Floor")
            {
                floorStart = start;
                state = kFloor;
            }
            else if (name == "Room")
                return false;
            else
            {
                split.nTailBegin = start;
                state = kTail;
            }
            break;
        case kTail:
            if (name == "Floor" || name == "Room")
                return false;
            break;
        }
    }
    // The text ended right after the last floor, so that floor takes the remainder and the tail is
    // empty. Ending in any other state but the tail means no complete floor list.
    if (state == kAfterEnd)
    {
        split.floors.emplace_back(floorStart, text.size());
        split.nTailBegin = text.size();
    }
    else if (state != kTail)
        return false;
    // A single floor would leave nothing to share between threads.
    return split.floors.size() >= 2 && split.nFileVersion >= kFirstVersionWithWholeFloors;
}

// Runs the task once for each number below count, on the calling thread and its helpers, and
// returns when all are done. A failing task does not stop the others; afterwards the exception
// with the lowest number is thrown again.
void HmRunFloorTasks(size_t count, const std::function<void(size_t)>& task)
{
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t f = next.fetch_add(1); f < count; f = next.fetch_add(1))
        {
            try
            {
                task(f);
            }
            catch (...)
            {
                failures[f] = std::current_exception();
            }
        }
    };
    // Three floors on sixteen cores use three threads, twelve floors use eight.
    // hardware_concurrency may return 0, hence the lower bound of 1.
    const size_t threads = std::min({count, kMaxThreads, std::max<size_t>(1, std::thread::hardware_concurrency())});
    std::vector<std::thread> helpers;
    try
    {
        for (size_t i = 1; i < threads; ++i)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // Fewer helpers: the tasks are still all taken by someone.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// The result tells whether the file was dealt with here, and loaded whether that succeeded. False
// is returned only while the project is still unchanged, so another load can start afresh.
bool CHmProject::TryLoadFloorsInParallel(const CHmString& path, const CHmIniFileReader& setup,
                                         CHmMissingFileList* missingFiles, bool& loaded)
{
    loaded = false;
    if (!HmIsParallelFloorLoad() || setup.IsWideMode())
        return false;
    std::string text;
    SHmFloorTextSplit split;
    if (!ReadWholeFile(path, text) || !HmSplitFloorTexts(text, split))
        return false;

    // The project's sections before the first floor.
    CPieceReader head(text, split.nHeadBegin, split.nHeadEnd, setup, setup.GetCodePage());
    head.SetPathTransformer(this);
    head.Start();
    // Set to 0 so that a positive value after reading "Room" shows that the text gave a version.
    head.m_nFileVersion = 0;
    head.ReadSection(this);
    const bool sawVersion = head.m_nFileVersion > 0;
    if (m_dWidth <= 0.0)
        m_dWidth = 1.0;
    if (m_dHeight <= 0.0)
        m_dHeight = 1.0;
    // Only the project's own sections are left before the first floor.
    while (!head.m_sSectionName.IsEmpty())
        if (!ReadProjectSection(head))
            head.ReadSection(nullptr);

    // The first floor is the one the project starts with; the others are
    // counted against the file's floor budget in the file's order.
    const size_t count = split.floors.size();
    std::vector<CHmFloor*> floors{GetFloor()};
    for (size_t f = 1; f < count; ++f)
    {
        // When the budget is used up the load ends as failed: the result is true and loaded stays
        // false.
        if (!AllowLoadedFloor())
        {
            CheckLoadedText(path, true, true, false);
            return true;
        }
        m_Floors.push_back(new CHmFloor());
        floors.push_back(m_Floors.back());
    }

    // Made on this thread before the workers ask for them.
    HM_GetOptions();
    HM_GetCoreState();
    // Asked on the calling thread; each task then opens a scope of its own if one is active here.
    const bool exact = CHmExactNumberTextScope::IsActive();
    SFloorsShared shared(*this, count);
    std::vector<SFloorOutcome> outcomes(count);
    auto task = [&](size_t f) {
        uint64_t objects = 0;
        // The destructor runs even if the load throws; otherwise later floors waiting for this one
        // would never wake. Being declared before the reader, it is destroyed after it, so the
        // floor counts as finished only when its reader is gone.
        struct SFinish
        {
            CHmProject& project;
            SFloorsShared& shared;
            size_t floor;
            ~SFinish()
            {
                project.EndObjectBatch();
                shared.Finished(floor);
            }
        } finish{*this, shared, f};
        BeginObjectBatch(objects);
        std::optional<CHmExactNumberTextScope> exactScope;
        if (exact)
            exactScope.emplace();
        CPieceReader reader(text, split.floors[f].first, split.floors[f].second, setup, head.GetCodePage());
        // A floor's piece holds none of the head's lines, so these values have to be handed over.
        reader.m_nFileVersion = head.m_nFileVersion;
        reader.m_nUnit = head.m_nUnit;
        CFloorPaths paths(shared, f);
        reader.SetPathTransformer(&paths);
        reader.Start();
        outcomes[f].bLoaded = floors[f]->LoadFromFile(&reader, this);
        outcomes[f].bLineTooLong = reader.m_bLineTooLong;
        outcomes[f].missing = std::move(reader.m_MissingFiles);
    };
    HmRunFloorTasks(count, task);

    // The project's sections after the last floor.
    CPieceReader tail(text, split.nTailBegin, text.size(), setup, head.GetCodePage());
    tail.m_nFileVersion = head.m_nFileVersion;
    tail.m_nUnit = head.m_nUnit;
    tail.SetPathTransformer(this);
    tail.Start();
    while (!tail.m_sSectionName.IsEmpty())
        if (!ReadProjectSection(tail))
            tail.ReadSection(nullptr);

    bool complete = true;
    bool lineTooLong = head.m_bLineTooLong || tail.m_bLineTooLong;
    for (const SFloorOutcome& outcome : outcomes)
    {
        complete = complete && outcome.bLoaded;
        lineTooLong = lineTooLong || outcome.bLineTooLong;
    }
    // A text that fails this check is not tried again: the result is true with loaded still false.
    if (!CheckLoadedText(path, complete, sawVersion, lineTooLong))
        return true;
    if (missingFiles)
    {
        // Merged in file order, head, floors, tail, so the list does not depend on which thread
        // finished first.
        CHmMissingFileList all = std::move(head.m_MissingFiles);
        for (const SFloorOutcome& outcome : outcomes)
            AddMissing(all, outcome.missing);
        AddMissing(all, tail.m_MissingFiles);
        *missingFiles = std::move(all);
    }
    loaded = true;
    return true;
}
