#include "document/FloorTextJobs.h"

#include "document/CompressedArchive.h"
#include "document/Floor.h"
#include "foundation/Decimal.h"
#include "foundation/StringSinkWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace {

// Small enough that the pieces spread evenly over the workers and the first
// is handed soon, large enough that handing them over costs next to nothing.
constexpr size_t kSlotsPerPiece = 256;
// Below this many object slots in all, threads would cost more than they save.
constexpr size_t kMinSlotsForThreads = 2048;
constexpr unsigned kMaxWorkers = 4;

std::atomic<bool> g_bPieces{true};

// The order in which pieces reach the archive writer, shared by the saving
// thread and the workers.
struct STurns
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<char> ready;  // by piece: made (or given up) by its worker
    size_t nHanded = 0;       // pieces the archive writer has taken
    bool bCancelled = false;  // the saving thread gave up: no turn will come

    // Until every piece before this one is in the archive writer (the saving
    // thread then waits for this one and leaves the writer alone), or until
    // found says an earlier piece has done what this one waits for.
    template <class Found>
    bool WaitForTurn(size_t piece, Found&& found)
    {
        std::unique_lock<std::mutex> held(lock);
        bool earlier = false;
        changed.wait(held, [&] { return nHanded >= piece || bCancelled || (earlier = found()); });
        return !earlier && !bCancelled;
    }

    void Tell()
    {
        std::lock_guard<std::mutex> held(lock);
        changed.notify_all();
    }
};

// Writes into a string of its own. It stands where the archive writer stands
// in the text: same path and folder, a section already begun before it (so
// its first section is set off by a blank line), no byte order mark.
class CHmPieceWriter : public CHmStringSinkWriter
{
public:
    CHmPieceWriter(CHmCompressIniWriter& archive, STurns& turns)
        : CHmStringSinkWriter(archive.m_sFilePath, true), m_Archive(archive), m_Turns(turns)
    {
    }

    void Begin(size_t piece) { m_nPiece = piece; }

    // The piece's text; false when a write failed.
    bool Take(std::string& text)
    {
        text = TakeText();
        const bool ok = !HasFailed();
        ClearFailure();
        return ok;
    }

    // A path is answered by the archive writer, which embeds the file the
    // first time it is named: the answer and the file's place in the archive
    // depend on the order of all paths. A path an earlier piece has named
    // has its answer already; a new one waits until this piece is next in
    // the archive, which is where the text named it first.
    CHmString MakeRelativePath(CHmString& path) override
    {
        if (path.IsEmpty())
            return path;
        CHmString answer;
        if (m_Archive.FindRelativePath(path, answer))
            return answer;
        if (!m_Turns.WaitForTurn(m_nPiece, [&] { return m_Archive.FindRelativePath(path, answer); }))
            return answer.IsEmpty() ? path : answer;
        answer = m_Archive.MakeRelativePath(path);
        m_Turns.Tell();
        return answer;
    }

private:
    CHmCompressIniWriter& m_Archive;
    STurns& m_Turns;
    size_t m_nPiece = 0;
};

struct SPiece
{
    CHmFloor* pFloor = nullptr;
    size_t nFirst = 0;  // object slots [nFirst, nLast); none for the head
    size_t nLast = 0;
    bool bHead = false;
    bool bEndsFloor = false;
    bool bMade = false; // text holds the piece
    std::string text;

    void SaveTo(CHmIniWriter* writer) const
    {
        if (bHead)
            pFloor->SaveHeadToFile(writer);
        else
            pFloor->SavePartsToFile(writer, nFirst, nLast);
    }
};

class CHmPieceJobs
{
public:
    CHmPieceJobs(CHmCompressIniWriter* writer, std::vector<SPiece>& pieces, bool exactNumbers)
        : m_pWriter(writer), m_Pieces(pieces), m_bExactNumbers(exactNumbers)
    {
        m_Turns.ready.assign(pieces.size(), 0);
    }

    // Makes pieces until none is left, taking them in order.
    void Work()
    {
        std::unique_ptr<CHmExactNumberTextScope> exact;
        if (m_bExactNumbers)
            exact = std::make_unique<CHmExactNumberTextScope>();
        std::unique_ptr<CHmPieceWriter> writer;
        for (size_t i = m_nNext++; i < m_Pieces.size(); i = m_nNext++)
            Make(i, writer);
    }

    // The saving thread's part, with or without workers: each piece in turn
    // into the archive writer.
    void Hand(bool withWorkers)
    {
        // Leaving early (out of memory) lets the workers run out: what they
        // make is not used.
        struct SCancel
        {
            CHmPieceJobs& jobs;
            ~SCancel()
            {
                jobs.m_nNext = jobs.m_Pieces.size();
                std::lock_guard<std::mutex> held(jobs.m_Turns.lock);
                jobs.m_Turns.bCancelled = true;
                jobs.m_Turns.changed.notify_all();
            }
        } cancel{*this};
        std::unique_ptr<CHmPieceWriter> writer;
        for (size_t i = 0; i < m_Pieces.size(); ++i)
        {
            SPiece& piece = m_Pieces[i];
            if (!withWorkers)
                Make(i, writer);
            {
                std::unique_lock<std::mutex> held(m_Turns.lock);
                m_Turns.changed.wait(held, [&] { return m_Turns.ready[i] != 0; });
            }
            if (piece.bMade)
            {
                m_pWriter->WriteMadeText(std::move(piece.text));
                std::string().swap(piece.text);
            }
            else
                piece.SaveTo(m_pWriter);
            if (piece.bEndsFloor)
                CHmFloor::SaveEndToFile(m_pWriter);
            std::lock_guard<std::mutex> held(m_Turns.lock);
            m_Turns.nHanded = i + 1;
            m_Turns.changed.notify_all();
        }
    }

private:
    void Make(size_t i, std::unique_ptr<CHmPieceWriter>& writer)
    {
        SPiece& piece = m_Pieces[i];
        try
        {
            if (!writer)
                writer = std::make_unique<CHmPieceWriter>(*m_pWriter, m_Turns);
            writer->Begin(i);
            piece.SaveTo(writer.get());
            piece.bMade = writer->Take(piece.text);
        }
        catch (const std::bad_alloc&)
        {
            // Written again by the saving thread, which reports it there.
            writer.reset();
            piece.bMade = false;
        }
        std::lock_guard<std::mutex> held(m_Turns.lock);
        m_Turns.ready[i] = 1;
        m_Turns.changed.notify_all();
    }

    CHmCompressIniWriter* m_pWriter;
    std::vector<SPiece>& m_Pieces;
    bool m_bExactNumbers;
    std::atomic<size_t> m_nNext{0};
    STurns m_Turns;
};

std::vector<SPiece> CutIntoPieces(const std::vector<CHmFloor*>& floors)
{
    std::vector<SPiece> pieces;
    for (CHmFloor* floor : floors)
    {
        SPiece head;
        head.pFloor = floor;
        head.bHead = true;
        pieces.push_back(head);
        const size_t slots = floor->m_Parts.size();
        for (size_t first = 0; first < slots; first += kSlotsPerPiece)
        {
            SPiece run;
            run.pFloor = floor;
            run.nFirst = first;
            run.nLast = std::min(slots, first + kSlotsPerPiece);
            pieces.push_back(run);
        }
        pieces.back().bEndsFloor = true;
    }
    return pieces;
}

} // namespace

void HmSaveFloorsToArchive(CHmCompressIniWriter* writer, const std::vector<CHmFloor*>& floors)
{
    size_t slots = 0;
    for (const CHmFloor* floor : floors)
        slots += floor->m_Parts.size();
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned wanted = std::min(kMaxWorkers, cores > 1 ? cores - 1 : 0u);
    if (slots < kMinSlotsForThreads || !g_bPieces)
    {
        for (CHmFloor* floor : floors)
            floor->SaveToFile(writer);
        return;
    }

    std::vector<SPiece> pieces = CutIntoPieces(floors);
    CHmPieceJobs jobs(writer, pieces, CHmExactNumberTextScope::IsActive());
    struct SJoined
    {
        std::vector<std::thread> threads;
        ~SJoined()
        {
            for (std::thread& thread : threads)
                thread.join();
        }
    } joined;
    for (unsigned i = 0; i < wanted; ++i)
    {
        try
        {
            joined.threads.emplace_back(&CHmPieceJobs::Work, &jobs);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    // Without any worker this thread makes each piece itself before handing it.
    jobs.Hand(!joined.threads.empty());
}

void HmSetFloorTextPieces(bool enabled)
{
    g_bPieces = enabled;
}
