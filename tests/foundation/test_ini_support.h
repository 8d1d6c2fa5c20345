/*
 * Supports the reader and writer tests with a folder for each test, files of exact bytes and
 * recorded results. A test puts its input on disk through the fixture; a walker then drives a
 * reader section by section while a client turns key lines into text, so whole files compare as
 * lists of strings. A second client also consumes a raw block from inside the callback that
 * announces its size.
 */
#pragma once

// Helpers shared by the tests of the sectioned text reader and writers: a
// temporary folder, files written byte for byte, and clients that record what
// the reader hands them.

#include <gtest/gtest.h>

#include "foundation/MyIniFile.h"
#include "support/TestHost.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vellomar_ini_test {

// Records every key line as "key=value" (or "key=<length>" for huge values).
class RecordingClient : public IHmReadIniClient
{
public:
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*) override
    {
        m_Events.push_back(key.str() + "=" + (m_bKeepLengthsOnly ? std::to_string(value.Length()) : value.str()));
        return true;
    }
    std::vector<std::string> m_Events;
    bool m_bKeepLengthsOnly = false;
};

// Takes the raw block announced by "DataSize" in one of four ways.
class BlockClient : public RecordingClient
{
public:
    enum EHow { eSkip = 0, eToMemory = 1, eToFile = 2, eInflate = 3 };
    BlockClient(int how, const CHmString& target) : m_nHow(how), m_sTarget(target) {}

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override
    {
        // Record first, so the size line is in the events whatever then happens to the block.
        RecordingClient::OnReadIniValue(key, value, reader);
        if (!(key == CHmString("DataSize")))
            return true;
        // stoul throws when the value does not start with a number, so such input ends the test
        // with an exception.
        const unsigned size = (unsigned)std::stoul(value.str());
        m_nRemainingBefore = reader->GetRemainingBytes();
        switch (m_nHow)
        {
        case eSkip:
            m_nTaken = reader->SkipDataBlock(size);
            break;
        case eToMemory:
        {
            // What a careful client does: never size a buffer beyond what the file holds.
            m_Data.assign((size_t)std::min<uint64_t>(size, reader->GetRemainingBytes()), '\0');
            m_nTaken = reader->ReadDataBlock(size, (unsigned char*)m_Data.data());
            // Cut to the count the reader returned, so a short read leaves no padding zeros in the
            // data.
            m_Data.resize(m_nTaken);
            break;
        }
        case eToFile:
            m_nTaken = reader->ReadDataBlockToFile(size, m_sTarget);
            break;
        default:
            m_nTaken = reader->UncompressDataBlockToFile(size, m_sTarget, 0);
            break;
        }
        return true;
    }

    int m_nHow;
    CHmString m_sTarget;
    unsigned m_nTaken = 0;
    uint64_t m_nRemainingBefore = 0;
    std::string m_Data;
};

// Walks every section as the program's loaders do; headers appear as "[name]".
inline std::vector<std::string> Walk(CHmIniFileReader& reader)
{
    RecordingClient client;
    std::vector<std::string> events;
    reader.Start();
    // ReadSection must move the reader on to the next name; an empty name ends the walk.
    while (!reader.m_sSectionName.IsEmpty())
    {
        events.push_back("[" + reader.m_sSectionName.str() + "]");
        // The client is reused, so without this the earlier sections' lines would be added again.
        client.m_Events.clear();
        reader.ReadSection(&client);
        events.insert(events.end(), client.m_Events.begin(), client.m_Events.end());
    }
    return events;
}

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadFile(const CHmString& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// UTF-16LE with its byte-order mark, from UTF-8 text.
inline std::string Utf16LeWithMark(const std::string& utf8)
{
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char c = (unsigned char)utf8[i];
        char32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if (c < 0xE0) { cp = c & 0x1F; n = 2; }
        else if (c < 0xF0) { cp = c & 0x0F; n = 3; }
        else { cp = c & 0x07; n = 4; }
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | ((unsigned char)utf8[i + k] & 0x3F);
        i += n;
        auto put = [&](char16_t u) { out += (char)(u & 0xFF); out += (char)(u >> 8); };
        if (cp >= 0x10000)
        {
            // Surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00, stored as
            // 3D D8 00 DE.
            put((char16_t)(0xD800 + ((cp - 0x10000) >> 10)));
            put((char16_t)(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        else
            put((char16_t)cp);
    }
    return out;
}

class IniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = std::make_unique<CHmTestHost>();
        // The closing slash matters, because names are appended directly.
        m_sFolder = m_pHost->RootPath().str() + "ini/";
        std::filesystem::create_directories(m_sFolder);
    }
    void TearDown() override { m_pHost.reset(); }

    CHmString Path(const std::string& name) const { return CHmString((m_sFolder + name).c_str()); }

    CHmString WriteBytes(const std::string& name, const std::string& bytes)
    {
        const std::string full = m_sFolder + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before a reader opens the path.
        std::ofstream(full, std::ios::binary | std::ios::trunc).write(bytes.data(), (std::streamsize)bytes.size());
        return CHmString(full.c_str());
    }

    std::vector<std::string> ReadAll(const std::string& bytes, unsigned codePage = 65001)
    {
        CHmIniFileReader reader(WriteBytes("read-all.ini", bytes), codePage);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(reader.IsOpened());
        return Walk(reader);
    }

    std::unique_ptr<CHmTestHost> m_pHost;
    std::string m_sFolder;
};

} // namespace vellomar_ini_test
