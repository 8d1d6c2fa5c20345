#pragma once

// Compares two texts as a whole; a mismatch names the first differing line
// of each, which says more than two long strings side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

inline void HmExpectSameText(const std::string& want, const std::string& got)
{
    if (want == got)
        return;
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    const size_t newline = want.rfind('\n', at);
    const size_t line = newline == std::string::npos ? 0 : newline + 1;
    ADD_FAILURE() << "differs at byte " << at << ": \"" << want.substr(line, 120) << "\" became \""
                  << got.substr(std::min(line, got.size()), 120) << "\"";
}
