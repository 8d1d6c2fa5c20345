#include "objects/PartChangeLog.h"

#include <atomic>
#include <mutex>

namespace
{
// recent[i] was noted at epoch base + 1 + i while the journal is whole. Once
// it is full, notes are dropped without taking the lock (a load builds
// thousands of objects on several threads), and the next reader starts over.
struct SHmJournal
{
    std::mutex lock;
    std::atomic<uint64_t> epoch{1};
    std::atomic<bool> full{false};
    uint64_t base = 1;
    std::vector<const CHmPart*> recent;
};

SHmJournal& Journal()
{
    static SHmJournal journal;
    return journal;
}

// Under the lock: whether every epoch since base has its address.
bool Whole(const SHmJournal& j)
{
    return !j.full.load() && j.epoch.load() == j.base + j.recent.size();
}
} // namespace

void CHmPartChangeLog::NoteChanged(const CHmPart* part)
{
    SHmJournal& j = Journal();
    // A full journal already sends its next reader to start over: the note
    // adds nothing, and costs no write that threads would contend for.
    if (j.full.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> guard(j.lock);
    if (j.recent.size() < kCapacity && Whole(j))
    {
        j.recent.push_back(part);
        j.epoch.fetch_add(1);
        return;
    }
    j.epoch.fetch_add(1);
    j.full.store(true, std::memory_order_release);
}

bool CHmPartChangeLog::ChangedSince(uint64_t since, std::vector<const CHmPart*>& changed, uint64_t& now)
{
    SHmJournal& j = Journal();
    std::lock_guard<std::mutex> guard(j.lock);
    changed.clear();
    const bool whole = Whole(j);
    now = j.epoch.load();
    const bool known = whole && since >= j.base && since <= now;
    if (known)
        changed.assign(j.recent.begin() + static_cast<std::ptrdiff_t>(since - j.base), j.recent.end());
    // The plan reads one floor's index at a time: what that reader has read
    // need not be kept. A reader further behind (another floor's) starts
    // over, which is always correct; so does this one when notes were
    // dropped, and its rebuild sees what they were about.
    j.recent.clear();
    j.base = now;
    j.full.store(false, std::memory_order_release);
    return known;
}
