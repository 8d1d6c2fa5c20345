#pragma once

// A plain project text whose floors are loaded on several threads at once.
//
// The text is read whole and cut where each floor's "Floor" ... "EndFloor"
// group begins and ends (a cheap scan of the line starts, the same line ends
// the reader knows: LF, CR LF and a lone CR). The project's own sections
// before the first floor and after the last are read on the calling thread;
// each floor is read by a reader of its own over its piece. A text that does
// not cut cleanly (an archive, a wide text, a file of a version before whole
// floors, a floor without its end, a project section inside a floor, a
// single floor) is left to the serial load.
//
// What the floors share: the project's values read before them (read only),
// its object budget (counted at once, with the same total as one pass), and
// its answers for stored paths. A path is answered under one lock; one whose
// answer adds a file to the storage folder waits until every earlier floor
// is loaded, so files are added, and named, in the order of the file. Each
// floor collects its own missing files, line-length flag and outcome, which
// the calling thread joins in file order: the first error in the file wins,
// and no message is shown from a worker.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

struct SHmFloorTextSplit
{
    size_t nHeadBegin = 0;  // after a UTF-8 byte-order mark
    size_t nHeadEnd = 0;    // where the first "Floor" line starts
    std::vector<std::pair<size_t, size_t>> floors;  // "Floor" line to the line after "EndFloor"'s section
    size_t nTailBegin = 0;  // the sections after the last floor, to the end
    int nFileVersion = 0;
};

// True when the text cuts cleanly into at least two floors.
bool HmSplitFloorTexts(std::string_view text, SHmFloorTextSplit& split);

// Whether plain loads read their floors on several threads: tests compare
// both ways. VELLOMAR_SERIAL_LOAD=1 in the environment turns it off (a
// switch for measuring the serial load beside the parallel one).
void HmSetParallelFloorLoad(bool enabled);
bool HmIsParallelFloorLoad();

// Runs task(0) ... task(count - 1) on the calling thread and up to seven
// more; the tasks share nothing they write. The exception of the first task
// (in their order) that threw is thrown again once all have ended.
void HmRunFloorTasks(size_t count, const std::function<void(size_t)>& task);
