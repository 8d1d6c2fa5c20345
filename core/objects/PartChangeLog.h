#pragma once

// A journal of the objects that changed in a way that may move or resize
// their drawing: InvalidateCache, construction, assignment, reset and
// loading note the object's address. A reader that remembers the epoch it
// last looked at learns which objects changed since, so that an index over
// thousands of objects re-places the few that moved instead of rebuilding.
// The journal keeps a bounded number of addresses; a reader that fell
// further behind is told to start over. Safe to use from several threads;
// once full, a note costs one read.

#include <cstddef>
#include <cstdint>
#include <vector>

class CHmPart;

class CHmPartChangeLog
{
public:
    // Most addresses kept between two readings.
    static constexpr size_t kCapacity = 4096;

    static void NoteChanged(const CHmPart* part);
    // The addresses noted after epoch `since` (repeats possible), and the
    // epoch now. False when the journal no longer reaches back to `since`.
    // Reading forgets what was read: one reader at a time follows the
    // journal (the plan's index of the floor shown), others start over.
    static bool ChangedSince(uint64_t since, std::vector<const CHmPart*>& changed, uint64_t& now);
};
