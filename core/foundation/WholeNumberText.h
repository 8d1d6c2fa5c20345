#pragma once

// The common shapes of integer text in our files ("12", "-1", "0xD9FFFF"),
// read without strtol: the loader meets a dozen of them in each of thousands
// of object sections. Only text that is exactly such a number is taken, and
// for it the result equals what CHmString::ToIntDef gives (strtol for
// decimals, strtoul after "0x" keeping the low 32 bits). Anything else (a
// sign "+", spaces, trailing text, more digits than surely fit) is left to
// the caller's general reader, so odd input keeps its old meaning.

#include <cstddef>
#include <cstdint>

// p[0..n) is the whole text; true with the value when it has one of the shapes.
inline bool HmTryReadWholeInt(const char* p, size_t n, int& value)
{
    if (n > 2 && p[0] == '0' && p[1] == 'x')
    {
        if (n > 10)
            return false;
        uint32_t v = 0;
        for (size_t i = 2; i < n; ++i)
        {
            const char c = p[i];
            uint32_t d;
            if (c >= '0' && c <= '9')
                d = static_cast<uint32_t>(c - '0');
            else if (c >= 'A' && c <= 'F')
                d = static_cast<uint32_t>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                d = static_cast<uint32_t>(c - 'a' + 10);
            else
                return false;
            v = v << 4 | d;
        }
        value = static_cast<int>(v);
        return true;
    }
    size_t i = 0;
    const bool negative = n > 0 && p[0] == '-';
    if (negative)
        i = 1;
    // Nine digits stay below the int range, so no clamping is needed.
    if (n == i || n - i > 9)
        return false;
    int v = 0;
    for (; i < n; ++i)
    {
        const char c = p[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}
