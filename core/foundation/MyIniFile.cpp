// Reading side of the sectioned text format.

#include "foundation/MyIniFile.h"

#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr int kMaxStoredPathTail = 200;

// Downsampled picture copies are recognised by their name alone; the resize
// cache makes them again when they are missing, so they are never reported.
bool IsDownsampledCopy(const CHmString& path)
{
    return !path.IsEmpty() && path.ExtractFileTitle().Contains(CHmString("hMrsz"));
}

uint64_t MeasureFile(FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const off_t size = ftello(file);
    rewind(file);
    return size > 0 ? (uint64_t)size : 0;
}

std::atomic<int64_t> g_nReadPieceSize{CHmIniFileReader::kDefaultReadPieceSize};

// The index of a stretch data[from, to): one bit a byte, set for line ends
// (LF and CR) in `ends` and for "=" in `equals`, bit k of word w for the
// byte at from + 64 w + k. Every word up to the one holding the stretch's
// length is written; nothing is read past `to`, which for a text in memory
// is not the reader's.
void IndexTail(const unsigned char* data, int64_t from, int64_t i, int64_t to, uint64_t* ends, uint64_t* equals)
{
    const size_t last = (size_t)(to - from) >> 6;
    for (size_t w = (size_t)(i - from) >> 6; w <= last; ++w)
        ends[w] = equals[w] = 0;
    for (; i < to; ++i)
    {
        const unsigned char c = data[i];
        const size_t at = (size_t)(i - from);
        ends[at >> 6] |= (uint64_t)(c == '\n' || c == '\r') << (at & 63);
        equals[at >> 6] |= (uint64_t)(c == '=') << (at & 63);
    }
}

void IndexMarks(const unsigned char* data, int64_t from, int64_t to, uint64_t* ends, uint64_t* equals)
{
    int64_t i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i eq = _mm_set1_epi8('=');
    for (size_t w = 0; i + 64 <= to; i += 64, ++w)
    {
        uint64_t end = 0, equal = 0;
        for (int k = 0; k < 4; ++k)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
            end |= (uint64_t)(unsigned)_mm_movemask_epi8(
                       _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)))
                   << (16 * k);
            equal |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, eq)) << (16 * k);
        }
        ends[w] = end;
        equals[w] = equal;
    }
#endif
    IndexTail(data, from, i, to, ends, equals);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define HM_X86_CHOICES 1
// The same on processors with AVX2, 32 bytes a compare.
__attribute__((target("avx2"))) void IndexMarksAvx2(const unsigned char* data, int64_t from, int64_t to,
                                                    uint64_t* ends, uint64_t* equals)
{
    int64_t i = from;
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i eq = _mm256_set1_epi8('=');
    for (size_t w = 0; i + 64 <= to; i += 64, ++w)
    {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32));
        const uint32_t endLow = (uint32_t)_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(low, cr)));
        const uint32_t endHigh = (uint32_t)_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(high, lf), _mm256_cmpeq_epi8(high, cr)));
        ends[w] = endLow | (uint64_t)endHigh << 32;
        equals[w] = (uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, eq)) |
                    (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, eq)) << 32;
    }
    IndexTail(data, from, i, to, ends, equals);
}
#endif

// What the processor offers beyond x86-64 itself, asked on first use (a
// reader may be made while the program's statics are still being set up).
struct SProcessor
{
    bool avx2 = false;
    bool bmi2 = false;
    SProcessor()
    {
#if defined(HM_X86_CHOICES)
        __builtin_cpu_init();
        avx2 = __builtin_cpu_supports("avx2");
        bmi2 = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#endif
    }
};

const SProcessor& Processor()
{
    static const SProcessor processor;
    return processor;
}

void IndexMarksOnThisProcessor(const unsigned char* data, int64_t from, int64_t to, uint64_t* ends, uint64_t* equals)
{
#if defined(HM_X86_CHOICES)
    if (Processor().avx2)
    {
        IndexMarksAvx2(data, from, to, ends, equals);
        return;
    }
#endif
    IndexMarks(data, from, to, ends, equals);
}

// Copies a few bytes in pieces of a fixed size, the last one overlapping the
// one before; a copy of a length known only when it runs would call the
// library.
inline void CopyBytes(char* to, const char* from, size_t length)
{
    if (length >= 16)
    {
        for (size_t done = 0; done + 16 < length; done += 16)
            memcpy(to + done, from + done, 16);
        memcpy(to + length - 16, from + length - 16, 16);
    }
    else if (length >= 8)
    {
        memcpy(to, from, 8);
        memcpy(to + length - 8, from + length - 8, 8);
    }
    else if (length >= 4)
    {
        memcpy(to, from, 4);
        memcpy(to + length - 4, from + length - 4, 4);
    }
    else if (length > 0)
    {
        to[0] = from[0];
        to[length / 2] = from[length / 2];
        to[length - 1] = from[length - 1];
    }
}

// A key's value mostly has the length it had on the key's last line (the
// same field of the next object): the bytes are then put over the old ones
// in place, which spares the string's copy, a call of its own.
inline void AssignValue(CHmString& value, const char* data, size_t length)
{
    if (value.str().size() != length)
        value.Assign(data, length);
    else if (length > 0)
        CopyBytes(&value[0], data, length);
}

// Walks the set bits of an index row in order. A line starts where the last
// one ended, so finding each line's end from its start would chain every
// line's work to the one before; the walk instead clears the bit it leaves,
// which costs a step, and takes the next word without a branch when a word
// runs out. The row holds a set bit at the window's length, which ends a walk.
struct SMarkWalk
{
    const uint64_t* bits;
    size_t word;
    uint64_t rest;  // the set bits of bits[word] not passed yet

    void Start(const uint64_t* row, uint32_t at)
    {
        bits = row;
        word = at >> 6;
        rest = row[word] & (~uint64_t(0) << (at & 63));
        while (!rest)
            rest = bits[++word];
    }
    uint32_t Position() const { return (uint32_t)(word << 6) + (uint32_t)__builtin_ctzll(rest); }
    void Pass()
    {
        rest &= rest - 1;
        const uint64_t next = bits[word + 1];
        const uint64_t empty = (uint64_t)(rest == 0);
        word += empty;
        rest |= next & (uint64_t(0) - empty);
        // A stretch of 64 bytes without a mark, inside a long line.
        while (__builtin_expect(!rest, 0))
            rest = bits[++word];
    }
    // To the first set bit at or after `at`, which is at most the window's length.
    void PassTo(uint32_t at)
    {
        while (Position() < at)
            Pass();
    }
};

} // namespace

void CHmIniFileReader::SetReadPieceSize(int64_t size)
{
    g_nReadPieceSize.store(std::max<int64_t>(size, 1), std::memory_order_relaxed);
}

int64_t CHmIniFileReader::GetReadPieceSize()
{
    return g_nReadPieceSize.load(std::memory_order_relaxed);
}

// ---- Construction -----------------------------------------------------------

CHmIniFileReader::CHmIniFileReader(unsigned codePage)
    : m_nCodePage(codePage), m_nPieceSize(g_nReadPieceSize.load(std::memory_order_relaxed))
{
}

CHmIniFileReader::CHmIniFileReader(const CHmString& path, unsigned codePage)
    : m_sFilePath(path), m_nCodePage(codePage), m_nPieceSize(g_nReadPieceSize.load(std::memory_order_relaxed))
{
    m_pFile = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!m_pFile)
        return;
    // The pieces are large and read straight into the reader's buffer; a
    // stream buffer would only copy every byte once more.
    setvbuf(m_pFile, nullptr, _IONBF, 0);
    m_nFileSize = MeasureFile(m_pFile);
    ReadNewBuffer();
    if (m_nBufferLength >= 2 && m_pData[0] == 0xFF && m_pData[1] == 0xFE)
    {
        m_bWideMode = true;
        m_nPosition = 2;
    }
    else if (m_nBufferLength >= 3 && m_pData[0] == 0xEF && m_pData[1] == 0xBB && m_pData[2] == 0xBF)
    {
        m_nCodePage = kCodePageUtf8;
        m_nPosition = 3;
    }
    m_sFileFolder = path.ExtractFileFolder();
}

CHmIniFileReader::~CHmIniFileReader()
{
    // Closed before the stream buffer that it uses is freed.
    if (m_pFile)
        fclose(m_pFile);
}

void CHmIniFileReader::UseMemoryBuffer(const char* data, int64_t length)
{
    m_pData = reinterpret_cast<const unsigned char*>(data);
    m_nBufferLength = length;
    m_nPosition = 0;
    m_nBytesConsumed = (uint64_t)length;
    m_nFileSize = (uint64_t)length;
    m_nNextLF = -1;
    m_nNextCR = -1;
    ForgetMarks();
}

bool CHmIniFileReader::IsOpened()
{
    return m_pFile != nullptr;
}

// ---- Buffering --------------------------------------------------------------

bool CHmIniFileReader::ReadNewBuffer()
{
    if (!m_pFile)
        return false;
    if (m_Buffer.empty())
    {
        // A small file needs no more than its own size.
        m_Buffer.assign((size_t)std::max<uint64_t>(1, std::min<uint64_t>(m_nFileSize, (uint64_t)m_nPieceSize)), 0);
        m_pData = m_Buffer.data();
    }
    m_nPosition = 0;
    m_nNextLF = -1;
    m_nNextCR = -1;
    ForgetMarks();
    if (m_nBytesConsumed >= m_nFileSize)
    {
        m_nBufferLength = 0;
        return false;
    }
    const uint64_t left = m_nFileSize - m_nBytesConsumed;
    const size_t want = (size_t)std::min<uint64_t>(left, (uint64_t)m_Buffer.size());
    const size_t got = fread(m_Buffer.data(), 1, want, m_pFile);
    m_nBufferLength = (int64_t)got;
    m_nBytesConsumed += got;
    if (got < want)
    {
        // The file became shorter than it was when opened (or cannot be
        // read): what is there is all there is.
        HmTrace("Sectioned text reader: %s ends early at byte %s of %s\n", m_sFilePath.c_str(),
                std::to_string(m_nBytesConsumed).c_str(), std::to_string(m_nFileSize).c_str());
        m_nFileSize = m_nBytesConsumed;
    }
    return got > 0;
}

uint64_t CHmIniFileReader::GetRemainingBytes() const
{
    const uint64_t next = NextByteOffset();
    return next < m_nFileSize ? m_nFileSize - next : 0;
}

// ---- Lines ------------------------------------------------------------------

inline int64_t CHmIniFileReader::NextLineEnd()
{
    return NextLineEndFrom(m_nPosition);
}

// The first CR or LF at or after the position, searched from a later index
// when the bytes before that are known to hold neither.
inline int64_t CHmIniFileReader::NextLineEndFrom(int64_t from)
{
    // The next LF and the next CR of the buffer are remembered apart: a file
    // of LF ends looks for CR once per buffer, not once per line, and a file
    // of CR ends does not rescan the rest of the buffer for LF on every line.
    // The position only moves forward within a buffer, so a remembered index
    // at or after it is still the next one.
    if (m_nNextLF < from)
    {
        const void* lf = memchr(m_pData + from, '\n', (size_t)(m_nBufferLength - from));
        m_nNextLF = lf ? (const unsigned char*)lf - m_pData : m_nBufferLength;
    }
    if (m_nNextCR < from)
    {
        const void* cr = memchr(m_pData + from, '\r', (size_t)(m_nBufferLength - from));
        m_nNextCR = cr ? (const unsigned char*)cr - m_pData : m_nBufferLength;
    }
    return std::min(m_nNextLF, m_nNextCR);
}

void CHmIniFileReader::BuildMarks(int64_t from)
{
    if (!m_Marks)
    {
        // Two rows of a word per 64 bytes, a word for the bit at the
        // window's length and one more that a walk reads beside it.
        m_Marks.reset(new uint64_t[2 * kMarkWords]);
        m_KnownKeys.reset(new SKnownKey[kKnownKeys]);
        // Every slot names a successor, at first one that matches no key.
        for (size_t i = 0; i < kKnownKeys; ++i)
            m_KnownKeys[i].next = &m_KnownKeys[0];
        m_pLastKnownKey = &m_KnownKeys[0];
    }
    m_nMarksFrom = from;
    m_nMarksTo = std::min(m_nBufferLength, from + kMarkWindow);
    uint64_t* ends = m_Marks.get();
    uint64_t* equals = ends + kMarkWords;
    IndexMarksOnThisProcessor(m_pData, from, m_nMarksTo, ends, equals);
    const size_t length = (size_t)(m_nMarksTo - from);
    ends[length >> 6] |= uint64_t(1) << (length & 63);
    equals[length >> 6] |= uint64_t(1) << (length & 63);
    ends[(length >> 6) + 1] = equals[(length >> 6) + 1] = 0;
    ++m_nMarksGeneration;
}

std::string_view CHmIniFileReader::ReadRawLine(bool& end)
{
    if (end)
        return {};
    if (!m_pData || m_nPosition >= m_nBufferLength)
    {
        if (!ReadNewBuffer())
        {
            end = true;
            return {};
        }
    }
    // A line that lies inside the buffer is returned as a view of it; only
    // lines that cross a piece boundary are gathered in m_Line.
    bool gathering = false;
    for (;;)
    {
        const int64_t endAt = NextLineEnd();
        const std::string_view part((const char*)m_pData + m_nPosition, (size_t)(endAt - m_nPosition));
        if (endAt < m_nBufferLength)
        {
            const bool isCR = m_pData[endAt] == '\r';
            m_nPosition = endAt + 1;
            if (isCR && m_nPosition >= m_nBufferLength)
            {
                // The LF that may follow is in the next piece, which replaces
                // the bytes of this one.
                if (!gathering)
                    m_Line.clear();
                GatherLinePart(part);
                if (!ReadNewBuffer())
                    end = true;
                else if (m_pData[0] == '\n')
                    m_nPosition = 1;
                return m_Line;
            }
            if (isCR && m_pData[m_nPosition] == '\n')
                ++m_nPosition;
            if (!gathering && part.size() <= kMaxLineLength)
                return part;
            if (!gathering)
            {
                m_Line.clear();
                gathering = true;
            }
            GatherLinePart(part);
            return m_Line;
        }
        if (!gathering)
            m_Line.clear();
        GatherLinePart(part);
        gathering = true;
        m_nPosition = m_nBufferLength;
        if (!ReadNewBuffer())
        {
            end = true;
            return m_Line;
        }
    }
}

void CHmIniFileReader::GatherLinePart(std::string_view part)
{
    if (m_Line.size() + part.size() <= kMaxLineLength)
    {
        m_Line.append(part);
        return;
    }
    if (!m_bLineTooLong)
        HmTrace("Sectioned text reader: %s has a line longer than %zu bytes\n", m_sFilePath.c_str(), kMaxLineLength);
    m_bLineTooLong = true;
    m_Line.append(part.substr(0, kMaxLineLength - m_Line.size()));
}

bool CHmIniFileReader::NextUnit(char16_t& unit)
{
    if (m_bHasPendingUnit)
    {
        m_bHasPendingUnit = false;
        unit = m_PendingUnit;
        return true;
    }
    unsigned char bytes[2];
    for (int i = 0; i < 2; ++i)
    {
        if (m_nPosition >= m_nBufferLength && !ReadNewBuffer())
        {
            if (i == 1)
                HmTrace("Sectioned text reader: %s ends in the middle of a 16-bit unit\n", m_sFilePath.c_str());
            return false;
        }
        bytes[i] = m_pData[m_nPosition++];
    }
    unit = (char16_t)(bytes[0] | (bytes[1] << 8));
    return true;
}

bool CHmIniFileReader::ReadRawLineW(std::u16string& line, bool& end)
{
    line.clear();
    if (end)
        return false;
    char16_t unit;
    bool any = false;
    while (NextUnit(unit))
    {
        any = true;
        if (unit == u'\n')
            return true;
        if (unit == u'\r')
        {
            char16_t next;
            if (!NextUnit(next))
                end = true;
            else if (next != u'\n')
            {
                // Not part of the line end: it starts the next line.
                m_PendingUnit = next;
                m_bHasPendingUnit = true;
            }
            return true;
        }
        if (line.size() < kMaxLineLength / 2)
            line.push_back(unit);
        else
            m_bLineTooLong = true;
    }
    end = true;
    return any;
}

CHmStringA CHmIniFileReader::ReadLine(bool& end)
{
    const std::string_view line = ReadRawLine(end);
    return CHmStringA(line.data(), (int)line.size());
}

CHmStringW CHmIniFileReader::ReadLineW(bool& end)
{
    ReadRawLineW(m_LineW, end);
    return ToWide(m_LineW.data(), m_LineW.size());
}

CHmString CHmIniFileReader::ReadLineFromFile(bool& end)
{
    if (m_bWideMode)
    {
        ReadRawLineW(m_LineW, end);
        return ConvertWidePart(m_LineW.data(), m_LineW.size());
    }
    const std::string_view line = ReadRawLine(end);
    return ConvertPart(line.data(), line.size());
}

// ---- Conversion to UTF-8 ----------------------------------------------------

namespace {

// The iconv name of a code page that files name in "Encoding" (the table of
// the localisation); null for UTF-8 and for unknown pages.
const char* LegacyCharset(unsigned codePage)
{
    switch (codePage)
    {
    case 874: return "CP874";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 20936: return "GB2312";
    case 10002: return "BIG5";
    case 65000: return "UTF-7";
    default: return nullptr;
    }
}

// 8-bit text of a legacy code page in UTF-8. Bytes that the page does not
// define become U+FFFD instead of ending the text. False when the page is
// not known to iconv.
bool DecodeLegacy(unsigned codePage, const char* data, size_t length, std::string& out)
{
    const char* charset = LegacyCharset(codePage);
    if (!charset)
        return false;
    // One converter per thread and page: files convert line by line. The
    // holder closes it when its thread ends (the floor loader's workers are
    // short-lived and many).
    struct SConverter
    {
        unsigned page = 0;
        iconv_t handle = (iconv_t)-1;
        ~SConverter()
        {
            if (handle != (iconv_t)-1)
                iconv_close(handle);
        }
    };
    thread_local SConverter converter;
    if (converter.page != codePage)
    {
        if (converter.handle != (iconv_t)-1)
            iconv_close(converter.handle);
        converter.handle = iconv_open("UTF-8", charset);
        converter.page = codePage;
    }
    iconv_t cached = converter.handle;
    if (cached == (iconv_t)-1)
        return false;
    iconv(cached, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(length * 2 + 4);
    char buffer[1024];
    char* in = const_cast<char*>(data);
    size_t inLeft = length;
    while (inLeft > 0)
    {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t r = iconv(cached, &in, &inLeft, &o, &oLeft);
        out.append(buffer, sizeof buffer - oLeft);
        if (r == (size_t)-1 && errno != E2BIG)
        {
            // An undefined or incomplete byte: mark it and go on.
            out.append("\xEF\xBF\xBD");
            ++in;
            --inLeft;
            iconv(cached, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    iconv(cached, nullptr, nullptr, &o, &oLeft);
    out.append(buffer, sizeof buffer - oLeft);
    return true;
}

} // namespace

CHmString CHmIniFileReader::ConvertPart(const char* data, size_t length) const
{
    if (m_nCodePage == kCodePageUtf8)
        return CHmString(data, (int)length);
    std::string decoded;
    if (DecodeLegacy(m_nCodePage, data, length, decoded))
        return CHmString(std::move(decoded));
    return HM_StringToUTF8(CHmStringA(data, (int)length), (int)m_nCodePage);
}

CHmStringW CHmIniFileReader::ToWide(const char16_t* data, size_t length)
{
    std::wstring wide;
    wide.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        const char32_t u = data[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && data[i + 1] >= 0xDC00 && data[i + 1] <= 0xDFFF)
        {
            wide.push_back((wchar_t)(0x10000 + ((u - 0xD800) << 10) + (data[i + 1] - 0xDC00)));
            ++i;
        }
        else if (u >= 0xD800 && u <= 0xDFFF)
            wide.push_back((wchar_t)0xFFFD); // a lone half of a pair would end the UTF-8 conversion
        else
            wide.push_back((wchar_t)u);
    }
    return CHmStringW(std::move(wide));
}

CHmString CHmIniFileReader::ConvertWidePart(const char16_t* data, size_t length)
{
    return HM_StringToUTF8(ToWide(data, length));
}

// ---- Sections ---------------------------------------------------------------

bool CHmIniFileReader::Start()
{
    return ReadSection(nullptr);
}

bool CHmIniFileReader::ReadSection(IHmReadIniClient* client)
{
    return m_bWideMode ? ReadSectionW(client) : ReadSection8(client);
}

bool CHmIniFileReader::ReadSection8(IHmReadIniClient* client)
{
    // Key and value are filled anew for every key line and keep their
    // storage, so that UTF-8 lines cost no allocation. A client that reads
    // further sections from inside its callback gets strings of its own.
    if (m_bKeysInUse)
    {
        CHmString key;
        CHmString value;
        return ReadSection8Into(client, key, value);
    }
    struct Release
    {
        bool& inUse;
        ~Release() { inUse = false; }
    } release{m_bKeysInUse};
    m_bKeysInUse = true;
    return ReadSection8Into(client, m_Key, m_Value);
}

bool CHmIniFileReader::ReadSection8Into(IHmReadIniClient* client, CHmString& key, CHmString& value)
{
    bool end = false;
    for (;;)
    {
        if (end)
        {
            m_sSectionName.Clear();
            return false;
        }
        if (client && m_pData && TakeLines(client, key, value, &key == &m_Key))
            return true;
        const std::string_view line = ReadRawLine(end);
        if (TakeLine8(client, line.data(), line.size(), key, value))
            return true;
    }
}

// Nearly every line lies inside the buffer: such lines are split at the
// marks and key lines handed on without a copy of the line, until a header
// (taken, and then true) or a line that is left for the general way: one
// without "=" or with "=" first, one that the buffer does not hold to its
// end or whose CR is the buffer's last byte, one longer than a window.
bool CHmIniFileReader::TakeLines(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys)
{
#if defined(HM_X86_CHOICES)
    if (Processor().bmi2)
        return TakeLinesBmi2(client, key, value, knownKeys);
#endif
    return TakeLinesPlain(client, key, value, knownKeys);
}

bool CHmIniFileReader::TakeLinesPlain(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys)
{
    return TakeLinesBody(client, key, value, knownKeys);
}

#if defined(HM_X86_CHOICES)
__attribute__((target("bmi,bmi2")))
#endif
bool CHmIniFileReader::TakeLinesBmi2(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys)
{
    return TakeLinesBody(client, key, value, knownKeys);
}

__attribute__((always_inline)) inline bool CHmIniFileReader::TakeLinesBody(IHmReadIniClient* client, CHmString& key,
                                                                          CHmString& value, bool knownKeys)
{
    for (;;)
    {
        const int64_t position = m_nPosition;
        if (position >= m_nBufferLength)
            return false;
        if (position < m_nMarksFrom || position >= m_nMarksTo)
            BuildMarks(position);
        const int64_t windowStart = m_nMarksFrom;
        const unsigned char* data = m_pData + windowStart;
        const uint64_t* ends = m_Marks.get();
        const uint64_t* equals = ends + kMarkWords;
        const uint32_t length = (uint32_t)(m_nMarksTo - windowStart);
        const unsigned generation = m_nMarksGeneration;
        uint32_t from = (uint32_t)(position - windowStart);
        bool moved = false;
        SMarkWalk endWalk, equalsWalk;
        if (from < length)
        {
            endWalk.Start(ends, from);
            equalsWalk.Start(equals, from);
        }
        // A CR LF can end the window's last line one byte past the window.
        while (from < length)
        {
            endWalk.PassTo(from);
            const uint32_t endAt = endWalk.Position();
            if (endAt == length)
                break;
            const bool header = data[from] == '[';
            if (endAt == from)
            {
                if (data[from] != '\n')
                    return false;
                // An empty line.
                m_nPosition = windowStart + ++from;
                continue;
            }
            if (!header)
                equalsWalk.PassTo(from);
            const uint32_t equalsAt = header ? endAt : equalsWalk.Position();
            if (!header && (equalsAt >= endAt || equalsAt == from))
                return false;
            uint32_t next = endAt + 1;
            if (data[endAt] == '\r')
            {
                // Its LF may be in the next piece.
                if (windowStart + next >= m_nBufferLength)
                    return false;
                if (data[next] == '\n')
                    ++next;
            }
            const char* line = (const char*)data + from;
            const int64_t nextPosition = windowStart + next;
            if (header)
            {
                m_nPosition = nextPosition;
                const char* close = (const char*)memchr(line, ']', endAt - from);
                if (!close)
                {
                    from = next;
                    continue;
                }
                const size_t nameLength = (size_t)(close - line - 1);
                if (m_nCodePage == kCodePageUtf8)
                    m_sSectionName.Assign(line + 1, nameLength);
                else
                    m_sSectionName = ConvertPart(line + 1, nameLength);
                return true;
            }
            const size_t keyLength = equalsAt - from;
            const size_t valueLength = endAt - equalsAt - 1;
            const CHmString* handed = &key;
            const CHmString* handedValue = &value;
            if (m_nCodePage == kCodePageUtf8)
            {
                if (SKnownKey* known = knownKeys ? FindKnownKey((const unsigned char*)line, keyLength,
                                                                m_nBufferLength - windowStart - from)
                                                 : nullptr)
                {
                    handed = &known->key;
                    handedValue = &known->value;
                    AssignValue(known->value, line + keyLength + 1, valueLength);
                }
                else
                {
                    key.Assign(line, keyLength);
                    value.Assign(line + keyLength + 1, valueLength);
                }
            }
            else
            {
                key = ConvertPart(line, keyLength);
                value = ConvertPart(line + keyLength + 1, valueLength);
            }
            m_nPosition = nextPosition;
            client->OnReadIniValue(*handed, *handedValue, this);
            // A client that took a data block or read on itself has moved
            // the position or the window: go on from where it left.
            if (m_nPosition != nextPosition || m_nMarksGeneration != generation)
            {
                moved = true;
                break;
            }
            from = next;
        }
        if (moved)
            continue;
        // The line runs past the window: index anew from its start, unless
        // the window started there already or the buffer ends with it.
        if (m_nMarksTo >= m_nBufferLength || from == 0)
            return false;
        BuildMarks(windowStart + from);
    }
}

// The kept slot of a short UTF-8 key, made on its first sight; none for a
// key too long to keep or too near the end of the buffer to compare at once
// (`available` bytes from `data` on are readable).
inline CHmIniFileReader::SKnownKey* CHmIniFileReader::FindKnownKey(const unsigned char* data, size_t length,
                                                                    int64_t available)
{
    constexpr size_t kWidth = sizeof(SKnownKey::words);
    if (length >= kWidth || available < (int64_t)kWidth)
        return nullptr;
    // The key's bytes as two words, the bytes after it cleared, without a
    // branch on the length, which changes from line to line.
    uint64_t words[2];
    memcpy(words, data, kWidth);
    const unsigned low = 4 * (unsigned)std::min<size_t>(length, 8);
    const unsigned high = 8 * (unsigned)(std::max<size_t>(length, 8) - 8);
    words[0] &= ((uint64_t(1) << low) << low) - 1;
    words[1] &= (uint64_t(1) << high) - 1;
    // The sections of a file list their keys in the same order: the key that
    // followed the last one before is tried first, which spares the hash.
    SKnownKey* const last = m_pLastKnownKey;
    SKnownKey* slot = last->next;
    if (slot->words[0] != words[0] || slot->words[1] != words[1] || slot->length != length)
    {
        const uint64_t mixed = (words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull) ^ length) * 0xD6E8FEB86659FD93ull;
        slot = &m_KnownKeys[mixed >> (64 - kKnownKeyBits)];
        if (slot->words[0] != words[0] || slot->words[1] != words[1] || slot->length != length)
        {
            slot->words[0] = words[0];
            slot->words[1] = words[1];
            slot->length = length;
            slot->key.Assign((const char*)data, length);
        }
        last->next = slot;
    }
    m_pLastKnownKey = slot;
    return slot;
}

// One line of the general way; true when it is a header, which is then current.
bool CHmIniFileReader::TakeLine8(IHmReadIniClient* client, const char* data, size_t length, CHmString& key,
                                 CHmString& value)
{
    if (length == 0)
        return false;
    if (data[0] == '[')
    {
        const char* close = (const char*)memchr(data, ']', length);
        if (!close)
            return false;
        m_sSectionName = ConvertPart(data + 1, (size_t)(close - data - 1));
        return true;
    }
    if (!client)
        return false;
    const char* eq = (const char*)memchr(data, '=', length);
    if (!eq || eq == data)
        return false;
    const size_t keyLength = (size_t)(eq - data);
    if (m_nCodePage == kCodePageUtf8)
    {
        key.Assign(data, keyLength);
        value.Assign(eq + 1, length - keyLength - 1);
    }
    else
    {
        key = ConvertPart(data, keyLength);
        value = ConvertPart(eq + 1, length - keyLength - 1);
    }
    client->OnReadIniValue(key, value, this);
    return false;
}

bool CHmIniFileReader::ReadSectionW(IHmReadIniClient* client)
{
    bool end = false;
    for (;;)
    {
        if (end)
        {
            m_sSectionName.Clear();
            return false;
        }
        ReadRawLineW(m_LineW, end);
        const size_t length = m_LineW.size();
        if (length == 0)
            continue;
        const char16_t* data = m_LineW.data();
        if (data[0] == u'[')
        {
            const size_t close = m_LineW.find(u']');
            if (close != std::u16string::npos)
            {
                m_sSectionName = ConvertWidePart(data + 1, close - 1);
                return true;
            }
            continue;
        }
        if (!client)
            continue;
        const size_t eq = m_LineW.find(u'=');
        if (eq == std::u16string::npos || eq == 0)
            continue;
        const CHmString key = ConvertWidePart(data, eq);
        const CHmString value = ConvertWidePart(data + eq + 1, length - eq - 1);
        client->OnReadIniValue(key, value, this);
    }
}

// ---- Paths ------------------------------------------------------------------

void CHmIniFileReader::SetPathTransformer(IHmReadIniClient* transformer)
{
    m_pPathTransformer = transformer;
}

CHmString CHmIniFileReader::MakeAbsolutePath(const CHmString& storedPath)
{
    if (storedPath.IsEmpty())
        return storedPath;
    const CHmString& base = m_sBaseFolder.IsEmpty() ? m_sFileFolder : m_sBaseFolder;
    CHmString candidate;
    if (!m_pPathTransformer || !m_pPathTransformer->OnPathTransformToAbsolute(candidate, storedPath, m_sFileFolder))
        candidate = CHmUtils::MakeFullPath(storedPath, base);
    if (g_pAppHelper->FileExists(candidate))
        return candidate;
    if (IsDownsampledCopy(candidate))
        return CHmString();
    if (storedPath.Length() > kMaxStoredPathTail)
    {
        // Paths of very deep foreign folders: keep only the tail below the
        // document's folder, where the file most likely was copied.
        const int slash = storedPath.Find('/', storedPath.Length() - kMaxStoredPathTail);
        if (slash > 0)
            candidate = CHmUtils::MakeFullPath(storedPath.Mid(slash + 1, -1), base);
    }
    const bool known = std::any_of(m_MissingFiles.begin(), m_MissingFiles.end(),
                                   [&](const CHmMissingFileInfo& info) { return info.m_sMissingPath == candidate; });
    if (!known)
        m_MissingFiles.emplace_back(candidate, CHmString(), CHmMissingFileInfo::eIgnore);
    return candidate;
}

// ---- Data blocks ------------------------------------------------------------

uint64_t CHmIniFileReader::NextByteOffset() const
{
    const uint64_t offset = m_nBytesConsumed - (uint64_t)m_nBufferLength + (uint64_t)m_nPosition;
    return m_bHasPendingUnit ? offset - 2 : offset;
}

void CHmIniFileReader::SeekTo(uint64_t offset)
{
    offset = std::min(offset, m_nFileSize);
    m_bHasPendingUnit = false;
    if (!m_pFile)
    {
        m_nPosition = (int64_t)offset;
        return;
    }
    if (fseeko(m_pFile, (off_t)offset, SEEK_SET) != 0)
    {
        HmTrace("Sectioned text reader: cannot seek in %s\n", m_sFilePath.c_str());
        offset = m_nFileSize;
    }
    m_nBytesConsumed = offset;
    m_nBufferLength = 0;
    ReadNewBuffer();
}

void CHmIniFileReader::MoveTo(uint64_t offset)
{
    // Within the bytes of the buffer the reader only moves its position:
    // a large piece is not read again for every small block of a file.
    offset = std::min(offset, m_nFileSize);
    const uint64_t bufferStart = m_nBytesConsumed - (uint64_t)m_nBufferLength;
    if (m_pData && offset >= bufferStart && offset <= m_nBytesConsumed)
    {
        m_bHasPendingUnit = false;
        m_nPosition = (int64_t)(offset - bufferStart);
        // A step back could pass a line end that the remembered ones lie after.
        m_nNextLF = -1;
        m_nNextCR = -1;
        return;
    }
    SeekTo(offset);
}

template <class Sink>
unsigned CHmIniFileReader::CopyBlock(unsigned size, Sink&& sink)
{
    if (m_bHasPendingUnit)
        MoveTo(NextByteOffset());
    unsigned copied = 0;
    while (copied < size)
    {
        if (m_nPosition >= m_nBufferLength && !ReadNewBuffer())
            break;
        const int64_t piece = std::min<int64_t>(m_nBufferLength - m_nPosition, (int64_t)(size - copied));
        sink(m_pData + m_nPosition, (size_t)piece);
        m_nPosition += piece;
        copied += (unsigned)piece;
    }
    if (copied < size)
        HmTrace("Sectioned text reader: data block of %u bytes in %s ends after %u bytes\n", size,
                m_sFilePath.c_str(), copied);
    return copied;
}

unsigned CHmIniFileReader::SkipDataBlock(unsigned size)
{
    const uint64_t from = NextByteOffset();
    const uint64_t to = std::min<uint64_t>(from + size, m_nFileSize);
    if (to - from < size)
        HmTrace("Sectioned text reader: data block of %u bytes in %s ends after %u bytes\n", size,
                m_sFilePath.c_str(), (unsigned)(to - from));
    MoveTo(to);
    return (unsigned)(to - from);
}

unsigned CHmIniFileReader::ReadDataBlock(unsigned size, unsigned char* destination)
{
    return CopyBlock(size, [&](const unsigned char* data, size_t length) {
        memcpy(destination, data, length);
        destination += length;
    });
}

unsigned CHmIniFileReader::ReadDataBlockToFile(unsigned size, const CHmString& path)
{
    FILE* out = g_pAppHelper->OpenFile(path, HM_OPEN_WRITE, false);
    bool ok = out != nullptr;
    const unsigned consumed = CopyBlock(size, [&](const unsigned char* data, size_t length) {
        if (ok && fwrite(data, 1, length, out) != length)
            ok = false;
    });
    if (out)
    {
        if (fclose(out) != 0)
            ok = false;
        if (!ok)
            HmTrace("Error writing file: %s\n", path.c_str());
    }
    return consumed;
}

unsigned CHmIniFileReader::UncompressDataBlockToFile(unsigned size, const CHmString& path, unsigned announcedSize)
{
    const uint64_t from = NextByteOffset();
    if (!m_pFile)
        return 0;
    const uint64_t left = from < m_nFileSize ? m_nFileSize - from : 0;
    uint64_t length = size == kToEndOfFile ? left : std::min<uint64_t>(size, left);
    if (size != kToEndOfFile && length < size)
        HmTrace("Sectioned text reader: compressed block of %u bytes in %s ends after %u bytes\n", size,
                m_sFilePath.c_str(), (unsigned)length);
    // The decompressor counts its input in an int.
    length = std::min<uint64_t>(length, (uint64_t)INT_MAX);
    FILE* out = g_pAppHelper->OpenFile(path, HM_OPEN_WRITE, false);
    if (out)
    {
        bool ok = fseeko(m_pFile, (off_t)from, SEEK_SET) == 0 &&
                  CHmUtils::ZLib_ZDecompressFile(m_pFile, (int)length, out);
        if (fclose(out) != 0)
            ok = false;
        if (!ok)
            HmTrace("Error extracting file: %s\n", path.c_str());
    }
    SeekTo(from + length);
    return (unsigned)length;
}

bool CHmIniFileReader::WriteDataToFile(const unsigned char* data, unsigned length, const CHmString& path)
{
    FILE* out = g_pAppHelper->OpenFile(path, HM_OPEN_WRITE, false);
    if (!out)
        return false;
    bool ok = true;
    for (unsigned done = 0; done < length && ok;)
    {
        const unsigned piece = std::min<unsigned>(length - done, (unsigned)kReadPieceSize);
        ok = fwrite(data + done, 1, piece, out) == piece;
        done += piece;
    }
    if (fclose(out) != 0)
        ok = false;
    return ok;
}

// ---- Values -----------------------------------------------------------------

double CHmIniFileReader::ToDouble(const CHmString& value, double def)
{
    return DblLoad(value, def);
}

int CHmIniFileReader::ToInt(const CHmString& value, int def)
{
    return value.ToIntDef(def);
}

bool CHmIniFileReader::ToBool(const CHmString& value, bool def)
{
    return value.ToBoolDef(def);
}

// ---- Reader over memory -----------------------------------------------------

CHmStringReader::CHmStringReader(const CHmString& text)
    : CHmIniFileReader(kCodePageUtf8), m_sText(text)
{
    UseMemoryBuffer(m_sText.c_str(), m_sText.Length());
}

CHmStringReader::CHmStringReader(CHmString&& text)
    : CHmIniFileReader(kCodePageUtf8), m_sText(std::move(text))
{
    UseMemoryBuffer(m_sText.c_str(), m_sText.Length());
}

CHmStringReader::~CHmStringReader() = default;

bool CHmStringReader::ReadNewBuffer()
{
    return false;
}
