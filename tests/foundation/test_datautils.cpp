/*
 * Checks the file, checksum, Base64, zlib and password helpers of CHmUtils against known values
 * and independent implementations from zlib and Qt. The DataUtils tests work on real files: File
 * writes an input under the test host's root path, Compress and Decompress pass bytes through
 * streams there, and ReadAll fetches the result once the streams are closed. The file names are
 * reused, so a later call overwrites what an earlier one left. The PasswordDigest tests share one
 * salt held by CHmUtils, which is put back after each test.
 */
#include <gtest/gtest.h>

#include "foundation/Md5.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>

namespace {

// Returns an empty string when the file cannot be opened, so a caller that must tell a missing
// file from an empty one has to check for itself.
std::string ReadAll(const std::string& path)
{
    std::string data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            data.append(buf, n);
        std::fclose(f);
    }
    return data;
}

void WriteAll(const std::string& path, const std::string& data)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT_NE leaves only this helper, which must therefore return void; the calling test runs
    // on after a failed open.
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

std::string RandomBytes(std::size_t n, unsigned seed)
{
    // The fixed seed and the generator's standardised sequence give the same bytes on each run, so
    // a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::string Fixture(const char* name)
{
    return std::string(VELLOMAR_TEST_DATA) + "/" + name;
}

class DataUtils : public ::testing::Test
{
protected:
    // Must stay declared before dir, whose initialiser reads it; members are initialised in
    // declaration order.
    CHmTestHost host;
    std::string dir = host.RootPath().str();

    std::string File(const char* name, const std::string& content)
    {
        // No separator is inserted, so the root path has to end in one for the files to land
        // inside it.
        const std::string p = dir + name;
        WriteAll(p, content);
        return p;
    }

    // Deflates the bytes through a stream and returns the compressed bytes.
    std::string Compress(const std::string& data, EHmZlibCompression mode, bool* ok = nullptr, int* count = nullptr)
    {
        const std::string in = File("plain.bin", data);
        FILE* fin = std::fopen(in.c_str(), "rb");
        FILE* fout = std::fopen((dir + "packed.bin").c_str(), "wb");
        // Starts at -1, which no valid byte count equals, so a call that never sets it shows up in
        // the count checks.
        int written = -1;
        const bool result = CHmUtils::ZLib_ZCompressFile(fin, fout, written, mode);
        std::fclose(fin);
        // Closing flushes the buffered bytes; reading packed.bin back before this could miss the
        // tail.
        std::fclose(fout);
        if (ok)
            *ok = result;
        if (count)
            *count = written;
        return ReadAll(dir + "packed.bin");
    }

    // Inflates `length` bytes of `packed` (after an optional prefix) and
    // returns what was written.
    std::string Decompress(const std::string& packed, int length, bool& ok, long* readTo = nullptr)
    {
        const std::string in = File("in.z", packed);
        FILE* fin = std::fopen(in.c_str(), "rb");
        FILE* fout = std::fopen((dir + "out.bin").c_str(), "wb");
        // The length is passed apart from the data, so a test can claim fewer or more bytes than
        // the file holds. No wrapper type is passed either.
        ok = CHmUtils::ZLib_ZDecompressFile(fin, length, fout);
        if (readTo)
            *readTo = std::ftell(fin);
        std::fclose(fin);
        std::fclose(fout);
        return ReadAll(dir + "out.bin");
    }
};

TEST_F(DataUtils, Crc32KnownValues)
{
    const struct
    {
        std::string data;
        unsigned long crc;
    } cases[] = {
        {"", 0x00000000ul},
        {"a", 0xE8B7BE43ul},
        {"123456789", 0xCBF43926ul},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339ul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        FILE* f = std::fopen(File("crc.bin", c.data).c_str(), "rb");
        std::fseek(f, 0, SEEK_END); // CalcCRC must start from the beginning
        EXPECT_EQ(CHmUtils::CalcCRC(f), c.crc);
        std::fclose(f);

        // The raw update: the caller does both inversions, and pieces chain.
        std::string d = c.data;
        auto* bytes = reinterpret_cast<unsigned char*>(d.data());
        // Nine bytes split into 4 and 5, one byte into 0 and 1, so empty pieces are covered too.
        // For empty data the register stays 0xFFFFFFFF and the final inversion gives 0.
        const unsigned long half = d.size() / 2;
        unsigned long crc = hmpng_update_crc(0xFFFFFFFFul, bytes, half);
        crc = hmpng_update_crc(crc, bytes + half, d.size() - half);
        EXPECT_EQ(crc ^ 0xFFFFFFFFul, c.crc);
    }
}

TEST_F(DataUtils, CalcCrcOfALargeFileMatchesZlib)
{
    // 10257 bytes is an odd size, so reading in blocks of an even size ends with a short block.
    const std::string data = RandomBytes(2048 * 5 + 17, 3);
    FILE* f = std::fopen(File("big.bin", data).c_str(), "rb");
    EXPECT_EQ(CHmUtils::CalcCRC(f),
              crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    std::fclose(f);
}

// Two different 8-byte messages with the same CRC-32, found by a birthday
// search over random messages (a fixed seed, so always the same pair; a plain
// counter would never collide, as CRC-32 tells apart all 32-bit bursts).
std::pair<std::string, std::string> CrcCollision()
{
    std::mt19937_64 rng(2024);
    std::unordered_map<uLong, std::uint64_t> seen;
    for (;;) {
        const std::uint64_t v = rng();
        const uLong c = crc32(0, reinterpret_cast<const Bytef*>(&v), sizeof(v));
        // emplace keeps the first message stored under a CRC and returns it when the CRC turns up
        // again. The test on it->second rules out the same message drawn twice. With 2^32 possible
        // values a match takes about 80,000 draws on average.
        auto [it, inserted] = seen.emplace(c, v);
        if (!inserted && it->second != v)
            return {std::string(reinterpret_cast<const char*>(&it->second), sizeof(v)),
                    std::string(reinterpret_cast<const char*>(&v), sizeof(v))};
    }
}

TEST_F(DataUtils, CheckTwoFilesIdentical)
{
    const std::string base = RandomBytes(5000, 1);
    std::string oneByteOff = base;
    // Flips a single bit and keeps the length, so comparing sizes alone cannot tell the files
    // apart.
    oneByteOff[4321] ^= 0x40;
    const auto [collA, collB] = CrcCollision();

    const std::string a = File("a.bin", base);
    const std::string same = File("same.bin", base);
    const std::string off = File("off.bin", oneByteOff);
    const std::string longer = File("longer.bin", base + "x");
    const std::string ca = File("ca.bin", collA);
    const std::string cb = File("cb.bin", collB);
    const std::string missing = dir + "missing.bin";

    const struct
    {
        std::string p1, p2;
        bool identical;
    } cases[] = {
        {a, same, true},
        {a, a, true},
        {a, off, false},
        {a, longer, false},
        {missing, a, false},
        {a, missing, false},
        // Same size and same CRC, different bytes: still not identical.
        {ca, cb, false},
    };
    // Precondition of the last case: unless the checksums agree, it would say nothing about files
    // that differ only in their bytes.
    ASSERT_EQ(crc32(0, reinterpret_cast<const Bytef*>(collA.data()), 8),
              crc32(0, reinterpret_cast<const Bytef*>(collB.data()), 8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p1 + " / " + c.p2);
        EXPECT_EQ(CHmUtils::CheckTwoFilesIdentical(c.p1.c_str(), c.p2.c_str()), c.identical);
    }
}

TEST_F(DataUtils, Base64KnownVectors)
{
    // The lengths cover all remainders modulo 3: none left gives no padding, one byte left gives
    // "==", two give "=". The bytes ff fe fd split into the 6-bit values 63, 63, 59 and 61, which
    // are "//79", so high bytes and the slash are covered as well.
    const struct
    {
        std::string data, text;
    } cases[] = {
        {"", ""},           {"M", "TQ=="},        {"Ma", "TWE="},         {"Man", "TWFu"},
        {"f", "Zg=="},      {"fo", "Zm8="},       {"foo", "Zm9v"},        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const std::string path = File("b64.bin", c.data);
        // The text starts non-empty to show that FileToBase64 appends to it instead of replacing
        // it.
        CHmString text("prefix:");
        ASSERT_TRUE(CHmUtils::FileToBase64(path.c_str(), text));
        EXPECT_EQ(text.str(), "prefix:" + c.text);

        FILE* out = std::fopen((dir + "b64.txt").c_str(), "wb");
        ASSERT_TRUE(CHmUtils::FileToBase64InOutputFile(path.c_str(), out));
        std::fclose(out);
        EXPECT_EQ(ReadAll(dir + "b64.txt"), c.text);
    }
}

TEST_F(DataUtils, Base64AcrossReadBlocks)
{
    // 3072 bytes are 1024 whole groups of three; the other sizes leave one, two and one byte over.
    // Padding emitted between blocks would corrupt the text for the longer inputs.
    for (std::size_t n : {3072u, 3073u, 3074u, 3072u * 3 + 1}) {
        SCOPED_TRACE(n);
        const std::string data = RandomBytes(n, static_cast<unsigned>(n));
        CHmString text;
        ASSERT_TRUE(CHmUtils::FileToBase64(File("blocks.bin", data).c_str(), text));
        const QByteArray expected = QByteArray(data.data(), static_cast<int>(n)).toBase64();
        EXPECT_EQ(text.str(), expected.toStdString());
        // (n / 3) * 4 is where the incomplete group starts. For 3073 bytes that is 4096, and the
        // first "=" stands at 4098. Without padding both searches return npos and still agree.
        EXPECT_EQ(text.str().find('='), text.str().find_first_of('=', (n / 3) * 4)); // "=" only at the end
    }
    CHmString exact;
    ASSERT_TRUE(CHmUtils::FileToBase64(File("exact.bin", std::string(3072, 'z')).c_str(), exact));
    // 3072 / 3 * 4 = 4096 characters, so no line breaks or extra padding may be added.
    EXPECT_EQ(exact.Length(), 4096);
}

TEST_F(DataUtils, UnreadableFilesReportFailureAndLeaveTheOutputAlone)
{
    const CHmString missing = (dir + "nope.bin").c_str();
    CHmString text("kept");
    EXPECT_FALSE(CHmUtils::FileToBase64(missing, text));
    EXPECT_EQ(text.str(), "kept");

    FILE* out = std::fopen((dir + "out.txt").c_str(), "wb");
    EXPECT_FALSE(CHmUtils::FileToBase64InOutputFile(missing, out));
    EXPECT_FALSE(CHmUtils::WriteFileContentsToFile(out, missing));
    std::fclose(out);
    EXPECT_EQ(ReadAll(dir + "out.txt"), "");

    EXPECT_FALSE(CHmUtils::DownloadFile("http://localhost/x", (dir + "dl.bin").c_str(), CHmString(), 5));
    // A failed download must not leave even an empty file at the target path.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "dl.bin")));
}

TEST_F(DataUtils, WritesTextsAndWholeFiles)
{
    const std::string data = RandomBytes(4096 * 2 + 5, 9);
    const std::string src = File("src.bin", data);
    FILE* out = std::fopen((dir + "joined.bin").c_str(), "wb");
    CHmUtils::WriteStringToFile(out, "head|");
    CHmUtils::WriteStringAToFile(out, CHmString("a\0b", 3)); // its length, NUL included
    EXPECT_TRUE(CHmUtils::WriteFileContentsToFile(out, src.c_str()));
    std::fclose(out);
    // The explicit length 8 is needed: built from the bare literal, the expected string would stop
    // at the NUL after "head|a".
    EXPECT_EQ(ReadAll(dir + "joined.bin"), std::string("head|a\0b", 8) + data);
}

TEST_F(DataUtils, MimeTypesMatchTheExactExtension)
{
    // The key includes the leading dot, and its case counts. The last three rows miss on those
    // grounds or are empty, and get the general binary type.
    const struct
    {
        const char* ext;
        const char* mime;
    } cases[] = {
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".glb", "model/gltf-binary"},
        {".x3dvz", "model/x3d+vrml-binary"},
        {".ply", "model/ply"},
        {"jpg", "application/octet-stream"},
        {".JPG", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHmUtils::GetMimeTypeFromFileExt(c.ext).str(), c.mime) << c.ext;
}

TEST_F(DataUtils, ZlibRoundTripsInBothWrappers)
{
    // The sizes sit just below, at and well above 16384 bytes. Random data hardly shrinks, so the
    // packed side is large too, while the repeated letters make a small packed stream expand to
    // 200003 bytes.
    const struct
    {
        const char* name;
        std::string data;
    } inputs[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"one block less one", std::string(16383, 'a')},
        {"one block", RandomBytes(16384, 4)},
        {"random, several blocks", RandomBytes(16384 * 3 + 7, 5)},
        {"text, several blocks", std::string(200000, 'q') + "end"},
    };
    for (EHmZlibCompression mode : {HM_ZLIB_COMPRESSION_ZLIB, HM_ZLIB_COMPRESSION_GZIP}) {
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(in.name) + (mode == HM_ZLIB_COMPRESSION_GZIP ? " gzip" : " zlib"));
            bool ok = false;
            int count = -1;
            const std::string packed = Compress(in.data, mode, &ok, &count);
            ASSERT_TRUE(ok);
            EXPECT_EQ(count, static_cast<int>(packed.size()));
            ASSERT_GE(packed.size(), 2u);
            // 1f 8b is the gzip signature. The zlib header 0x7801 is 30721 = 31 * 991, and a zlib
            // header has to be a multiple of 31.
            if (mode == HM_ZLIB_COMPRESSION_GZIP)
                EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
            else
                EXPECT_EQ(packed.substr(0, 2), "\x78\x01"); // zlib header of level 1

            // Trailing bytes after the entry must not be read.
            long readTo = 0;
            EXPECT_EQ(Decompress(packed + "NEXT-ENTRY", count, ok, &readTo), in.data);
            EXPECT_TRUE(ok);
            EXPECT_LE(readTo, count);
        }
    }
}

TEST_F(DataUtils, CompressDataFromABuffer)
{
    for (const std::string& data : {std::string(), std::string("abc"), RandomBytes(40000, 6)}) {
        FILE* out = std::fopen((dir + "buf.z").c_str(), "wb");
        int count = -1;
        // The parameter is a non-const pointer, hence the const_cast. The empty string checks that
        // a zero size still yields a complete stream that inflates to nothing.
        ASSERT_TRUE(CHmUtils::ZLib_ZCompressData(
            reinterpret_cast<unsigned char*>(const_cast<char*>(data.data())), static_cast<int>(data.size()), out, count));
        std::fclose(out);
        const std::string packed = ReadAll(dir + "buf.z");
        EXPECT_EQ(count, static_cast<int>(packed.size()));
        bool ok = false;
        EXPECT_EQ(Decompress(packed, count, ok), data);
        EXPECT_TRUE(ok);
    }
}

TEST_F(DataUtils, ReadsAGzipFileWrittenByAnotherProgram)
{
    const std::string packed = ReadAll(Fixture("zlib-sample.gz"));
    // A missing fixture reads as an empty string; stopping here keeps that from looking like an
    // inflate error.
    ASSERT_FALSE(packed.empty());
    bool ok = false;
    EXPECT_EQ(Decompress(packed, static_cast<int>(packed.size()), ok), ReadAll(Fixture("zlib-sample.txt")));
    EXPECT_TRUE(ok);
}

TEST_F(DataUtils, DamagedStreamsAreRejected)
{
    const std::string text = ReadAll(Fixture("zlib-sample.txt"));
    const std::string zpacked = Compress(text, HM_ZLIB_COMPRESSION_ZLIB);
    const std::string gzpacked = Compress(text, HM_ZLIB_COMPRESSION_GZIP);
    std::string gzBadCrc = gzpacked;
    // The trailer is eight bytes, the CRC-32 followed by the length, so size - 6 is the third CRC
    // byte.
    gzBadCrc[gzBadCrc.size() - 6] ^= 0x10; // inside the CRC-32 of the trailer
    std::string badBlockType = zpacked;
    // Index 2 is the first byte after the two-byte zlib header. 0x07 is binary 111: the lowest bit
    // marks the final block and the next two bits give type 3.
    badBlockType[2] = static_cast<char>(0x07); // final block of the reserved type 3
    // The fixture has to be packed from the same sample text, because the loop below compares
    // whatever it inflates to with that text.
    const std::string badChecksum = ReadAll(Fixture("zlib-bad-checksum.z"));
    const int full = static_cast<int>(zpacked.size());

    const struct
    {
        const char* name;
        std::string data;
        int length;
    } cases[] = {
        {"length stops halfway", zpacked, full / 2},
        {"length stops one byte short", zpacked, full - 1},
        {"file ends before the length", zpacked.substr(0, full / 2), full},
        {"length zero", zpacked, 0},
        {"negative length", zpacked, -5},
        {"adler-32 does not match", badChecksum, static_cast<int>(badChecksum.size())},
        {"gzip CRC does not match", gzBadCrc, static_cast<int>(gzBadCrc.size())},
        {"invalid block type", badBlockType, full},
        {"not compressed at all", text.substr(0, 300), 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        const std::string out = Decompress(c.data, c.length, ok);
        EXPECT_FALSE(ok);
        // What could be inflated stays, and it is a true prefix of the text.
        EXPECT_EQ(text.compare(0, out.size(), out), 0);
    }
}

TEST_F(DataUtils, CompressionReportsAnOutputThatCannotBeWritten)
{
    // Writes to /dev/full fail with "no space left on device", which stands in for a full disk.
    if (!HmFullDeviceWritable())
        GTEST_SKIP() << "/dev/full is missing or not writable for this user";
    // Random bytes barely compress, so about 100000 bytes have to go out, more than a usual stdio
    // buffer holds. A tiny output could sit in the buffer and meet the error only when the stream
    // is closed.
    const std::string in = File("plain.bin", RandomBytes(100000, 8));
    FILE* fin = std::fopen(in.c_str(), "rb");
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(fin, nullptr);
    ASSERT_NE(full, nullptr);
    int count = 0;
    EXPECT_FALSE(CHmUtils::ZLib_ZCompressFile(fin, full, count, HM_ZLIB_COMPRESSION_ZLIB));
    std::fclose(fin);
    std::fclose(full);

    // This stream is valid and its full length is passed below, so the output device is the one
    // thing left that can make the inflate fail.
    const std::string packed = Compress(RandomBytes(100000, 8), HM_ZLIB_COMPRESSION_ZLIB);
    const std::string src = File("packed-in.z", packed);
    fin = std::fopen(src.c_str(), "rb");
    full = std::fopen("/dev/full", "wb");
    ASSERT_NE(fin, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(CHmUtils::ZLib_ZDecompressFile(fin, static_cast<int>(packed.size()), full));
    std::fclose(fin);
    std::fclose(full);
}

std::string QtMd5(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<int>(bytes.size())), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// Runs the MD5 code of Md5.h directly and formats the result like QtMd5, in lower-case hex. The
// tests use it to make stored digests of the older form.
std::string LegacyDigest(const std::string& bytes)
{
    MD5_CTX_BUGGY ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    unsigned char d[16];
    MD5Final(d, &ctx);
    // Each snprintf writes two digits and a NUL that the next one overwrites; the last NUL lands
    // at index 32, hence 33 bytes.
    char hex[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
    return hex;
}

// The salt outlives a single test, so this fixture resets it even when a test fails midway.
// Without that, IsTheMd5OfPasswordAndSaltInLowerCaseHex would depend on the order in which the
// tests run.
class PasswordDigest : public ::testing::Test
{
protected:
    void TearDown() override { CHmUtils::SetPasswordSalt("kelu"); }
};

TEST_F(PasswordDigest, IsTheMd5OfPasswordAndSaltInLowerCaseHex)
{
    EXPECT_EQ(CHmUtils::GetPasswordSalt().str(), "kelu");
    // An empty password is accepted, and its digest is that of the salt alone.
    EXPECT_EQ(CHmUtils::Md5Password("").str(), QtMd5("kelu"));
    EXPECT_EQ(CHmUtils::Md5Password("secret").str(), QtMd5("secretkelu"));
    EXPECT_EQ(CHmUtils::Md5Password("Grüße").str(), QtMd5("Grüßekelu"));
    // The password ends at its first NUL byte.
    EXPECT_EQ(CHmUtils::Md5Password(CHmString("ab\0cd", 5)).str(), QtMd5("abkelu"));
}

TEST_F(PasswordDigest, VerifyAcceptsTheStandardAndTheLegacyForm)
{
    const std::string standard = QtMd5("secretkelu");
    const std::string legacy = LegacyDigest("secretkelu");
    // If both forms were equal, the legacy row would merely repeat the standard one.
    ASSERT_NE(standard, legacy);
    std::string upper = standard;
    // The inner cast is needed because toupper is undefined for negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // The near misses show that the stored text must match exactly: upper-case hex, a trailing
    // space and a digest cut to 31 characters are all refused, though the password is right.
    const struct
    {
        const char* password;
        std::string stored;
        bool accepted;
    } cases[] = {
        {"secret", standard, true},
        {"secret", legacy, true},
        {"Secret", standard, false},
        {"secret", upper, false},
        {"secret", standard + " ", false},
        {"secret", standard.substr(0, 31), false},
        {"secret", "", false},
        {"", QtMd5("kelu"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " vs " + c.stored);
        EXPECT_EQ(CHmUtils::Md5PasswordVerify(c.password, c.stored.c_str()), c.accepted);
    }
}

TEST_F(PasswordDigest, TheSaltCanBeSetFromOutside)
{
    // Must be taken before the salt changes. The last check uses it to show that a digest stored
    // under the former salt no longer verifies.
    const CHmString oldDigest = CHmUtils::Md5Password("secret");
    CHmUtils::SetPasswordSalt("pepper");
    EXPECT_EQ(CHmUtils::GetPasswordSalt().str(), "pepper");
    EXPECT_EQ(CHmUtils::Md5Password("secret").str(), QtMd5("secretpepper"));
    EXPECT_TRUE(CHmUtils::Md5PasswordVerify("secret", CHmUtils::Md5Password("secret")));
    EXPECT_TRUE(CHmUtils::Md5PasswordVerify("secret", LegacyDigest("secretpepper").c_str()));
    EXPECT_FALSE(CHmUtils::Md5PasswordVerify("secret", oldDigest));
}

} // namespace
