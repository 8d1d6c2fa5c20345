// Feeds arbitrary bytes to the sectioned text reader as a file, walks every
// section and key, and lets the client take raw data blocks, change the code
// page and resolve paths as the real clients do.

#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kInputPath[] = "/fuzz/input.vep";

// Serves the input from memory and sends every written file to /dev/null, so
// that the fuzzer touches no real file.
class FuzzHost : public IHmAppHelperCallback
{
public:
    const uint8_t* m_pData = nullptr;
    size_t m_nSize = 0;

    FILE* OpenFile(const CHmString& path, EHmOpenFileMode mode, bool text) override
    {
        if (mode != HM_OPEN_READ)
            return fopen("/dev/null", "wb");
        if (path == CHmString(kInputPath) && m_nSize > 0)
            return fmemopen(const_cast<uint8_t*>(m_pData), m_nSize, "rb");
        if (path == CHmString(kInputPath))
            return fopen("/dev/null", "rb");
        return nullptr;
    }
    bool FileExists(const CHmString& path) override { return path.Length() % 3 == 0; }
};

class FuzzClient : public IHmReadIniClient
{
public:
    size_t m_nSeen = 0;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override
    {
        m_nSeen += (size_t)key.Length() + (size_t)value.Length();
        const unsigned size = (unsigned)CHmIniFileReader::ToInt(value, 0);
        if (key == CHmString("Encoding"))
            reader->ChangeCodePage(value == CHmString("utf-8") ? 65001 : (unsigned)value.Length());
        else if (key == CHmString("DataSize"))
            reader->SkipDataBlock(size);
        else if (key == CHmString("Data"))
        {
            std::vector<unsigned char> block((size_t)std::min<uint64_t>(size, reader->GetRemainingBytes()));
            reader->ReadDataBlock((unsigned)block.size(), block.data());
        }
        else if (key == CHmString("File"))
            reader->ReadDataBlockToFile(size, CHmString("/fuzz/out.bin"));
        else if (key == CHmString("Packed"))
            reader->UncompressDataBlockToFile(value == CHmString("all") ? CHmIniFileReader::kToEndOfFile : size,
                                              CHmString("/fuzz/out.bin"), 0);
        else if (key == CHmString("Path"))
            reader->MakeAbsolutePath(value);
        CHmIniFileReader::ToDouble(value, 0.0);
        CHmIniFileReader::ToBool(value, false);
        return true;
    }
};

void WalkAll(CHmIniFileReader& reader, FuzzClient& client)
{
    reader.Start();
    // Each call consumes at least one line, so the walk ends with the input.
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(reader.m_sSectionName.Length() % 2 ? nullptr : &client);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzHost host;
    HM_SetAppHelperCallback(&host);
    // Small pieces, and a size taken from the input, so that lines, line ends
    // and 16-bit units fall across piece edges at every offset.
    CHmIniFileReader::SetReadPieceSize(size > 0 ? 1 + data[size - 1] % 64 : 7);
    host.m_pData = data;
    host.m_nSize = size;

    FuzzClient client;
    {
        CHmIniFileReader reader(CHmString(kInputPath), 0);
        WalkAll(reader, client);
    }
    {
        CHmIniFileReader reader(CHmString(kInputPath), 65001);
        bool end = false;
        while (!end)
            reader.ReadLineFromFile(end);
    }
    {
        CHmStringReader reader(CHmString(reinterpret_cast<const char*>(data), (int)size));
        WalkAll(reader, client);
    }
    return 0;
}
