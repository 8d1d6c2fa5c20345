#include "document/FloorTextJobs.h"

#include "document/CompressedArchive.h"
#include "document/Floor.h"
#include "foundation/Decimal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace {

// Small enough that the deflater gets its first piece soon after the save
// begins, large enough that handing pieces over costs next to nothing.
constexpr size_t kSlotsPerPiece = 256;
// Below this many object slots in all, threads would cost more than they save.
constexpr size_t kMinSlotsForThreads = 2048;
constexpr unsigned kMaxWorkers = 4;

std::atomic<bool> g_bPieces{true};

// Writes into a string of its own. It stands where the archive writer stands
// in the text: same path and folder, a section already begun before it (so
// its first section is set off by a blank line), no byte order mark.
class CHmPieceWriter : public CHmIniWriter
{
public:
    explicit CHmPieceWriter(const CHmIniWriter& like) : CHmIniWriter(like.m_sFilePath, SToSink{})
    {
        m_bDiscard = true;
        FlushBlock();
        m_bDiscard = false;
        m_bSectionStarted = true;
    }

    // The piece's text, false when it must be written by the archive writer.
    bool Take(std::string& text)
    {
        const bool ok = FlushBlock() && !m_bFailed && !m_bNeedsArchive;
        text.swap(m_Text);
        m_Text.clear();
        m_bFailed = false;
        m_bNeedsArchive = false;
        return ok;
    }

    CHmString MakeRelativePath(CHmString& path) override
    {
        if (!path.IsEmpty())
            m_bNeedsArchive = true;
        return path;
    }

protected:
    bool WriteOut(const char* data, size_t length) override
    {
        if (!m_bDiscard)
            m_Text.append(data, length);
        return true;
    }

private:
    std::string m_Text;
    bool m_bDiscard = false;
    bool m_bNeedsArchive = false;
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
    CHmPieceJobs(CHmCompressIniWriter* writer, std::vector<SPiece>& pieces)
        : m_pWriter(writer), m_Pieces(pieces), m_Ready(pieces.size(), 0)
    {
    }

    void Work(bool exactNumbers)
    {
        std::unique_ptr<CHmExactNumberTextScope> exact;
        if (exactNumbers)
            exact = std::make_unique<CHmExactNumberTextScope>();
        std::unique_ptr<CHmPieceWriter> writer;
        for (size_t i = m_nNext++; i < m_Pieces.size(); i = m_nNext++)
        {
            SPiece& piece = m_Pieces[i];
            try
            {
                if (!writer)
                    writer = std::make_unique<CHmPieceWriter>(*m_pWriter);
                piece.SaveTo(writer.get());
                piece.bMade = writer->Take(piece.text);
            }
            catch (const std::bad_alloc&)
            {
                // Written again by the saving thread, which reports it there.
                writer.reset();
                piece.bMade = false;
            }
            std::lock_guard<std::mutex> held(m_Lock);
            m_Ready[i] = 1;
            m_Changed.notify_all();
        }
    }

    void WaitFor(size_t i)
    {
        std::unique_lock<std::mutex> held(m_Lock);
        m_Changed.wait(held, [&] { return m_Ready[i] != 0; });
    }

private:
    CHmCompressIniWriter* m_pWriter;
    std::vector<SPiece>& m_Pieces;
    std::atomic<size_t> m_nNext{0};
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<char> m_Ready;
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
    CHmPieceJobs jobs(writer, pieces);
    const bool exact = CHmExactNumberTextScope::IsActive();
    struct SJoined
    {
        std::vector<std::thread> threads;
        ~SJoined()
        {
            for (std::thread& thread : threads)
                thread.join();
        }
    } joined;
    std::vector<std::thread>& workers = joined.threads;
    for (unsigned i = 0; i < wanted; ++i)
    {
        try
        {
            workers.emplace_back(&CHmPieceJobs::Work, &jobs, exact);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    // Without any worker this thread makes every piece itself, in order.
    if (workers.empty())
        jobs.Work(exact);

    for (size_t i = 0; i < pieces.size(); ++i)
    {
        SPiece& piece = pieces[i];
        jobs.WaitFor(i);
        if (piece.bMade)
        {
            writer->WriteMadeText(std::move(piece.text));
            std::string().swap(piece.text);
        }
        else
            piece.SaveTo(writer);
        if (piece.bEndsFloor)
            CHmFloor::SaveEndToFile(writer);
    }
}

void HmSetFloorTextPieces(bool enabled)
{
    g_bPieces = enabled;
}
