#include "objects/PartChangeLog.h"

#include <mutex>

namespace
{
struct SHmJournal
{
    std::mutex lock;
    uint64_t epoch = 1;
    // recent[i] was noted at epoch base + 1 + i.
    uint64_t base = 1;
    std::vector<const CHmPart*> recent;
};

SHmJournal& Journal()
{
    static SHmJournal journal;
    return journal;
}
} // namespace

void CHmPartChangeLog::NoteChanged(const CHmPart* part)
{
    SHmJournal& j = Journal();
    std::lock_guard<std::mutex> guard(j.lock);
    ++j.epoch;
    if (j.recent.size() < kCapacity && j.epoch == j.base + 1 + j.recent.size())
    {
        j.recent.push_back(part);
        return;
    }
    // Full: everything before now is forgotten.
    j.recent.clear();
    j.base = j.epoch;
}

void CHmPartChangeLog::NoteUnknown()
{
    SHmJournal& j = Journal();
    std::lock_guard<std::mutex> guard(j.lock);
    ++j.epoch;
    j.recent.clear();
    j.base = j.epoch;
}

uint64_t CHmPartChangeLog::Epoch()
{
    SHmJournal& j = Journal();
    std::lock_guard<std::mutex> guard(j.lock);
    return j.epoch;
}

bool CHmPartChangeLog::ChangedSince(uint64_t since, std::vector<const CHmPart*>& changed, uint64_t& now)
{
    SHmJournal& j = Journal();
    std::lock_guard<std::mutex> guard(j.lock);
    now = j.epoch;
    changed.clear();
    if (since > j.epoch || since < j.base)
        return false;
    changed.assign(j.recent.begin() + static_cast<std::ptrdiff_t>(since - j.base), j.recent.end());
    // The plan reads one floor's index at a time: what that reader has read
    // need not be kept. A reader further behind (another floor's) starts
    // over, which is always correct.
    j.recent.clear();
    j.base = j.epoch;
    return true;
}
