// File contents and bytes: copying, CRC-32, Base64, MIME types and zlib.
// Everything works in fixed blocks so that memory does not grow with the file.

#include "foundation/Utils.h"

#include "foundation/AppHelper.h"
#include "foundation/RegularFile.h"
#include "foundation/SiblingName.h"

#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kCopyBlock = 4096;
constexpr std::size_t kCrcBlock = 2048;
constexpr std::size_t kBase64Block = 3072; // a multiple of 3: no "=" between blocks
constexpr std::size_t kZlibBlock = 16384;

// Closes a stream opened through the callback on every way out.
struct FileCloser
{
    FILE* f = nullptr;
    explicit FileCloser(FILE* file) : f(file) {}
    ~FileCloser()
    {
        // The null check matters because CheckTwoFilesIdentical builds its closers before it knows
        // whether either open worked.
        if (f)
            std::fclose(f);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
};

FILE* OpenForReading(const CHmString& path)
{
    return g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
}

bool WriteAll(FILE* out, const void* data, std::size_t n)
{
    // The stream's error flag is checked too, so a failure left from an earlier buffered write
    // also counts. Zero bytes succeed without touching the stream.
    return n == 0 || (std::fwrite(data, 1, n, out) == n && !std::ferror(out));
}

// Adds to the caller's int counter, refusing to wrap: a wrapped count would
// be written into an archive as a wrong entry size.
bool AddCount(int& counter, std::size_t n)
{
    // Subtracting from INT_MAX keeps the test itself from overflowing, provided counter is not
    // negative. With counter at INT_MAX - 10, n = 10 is still added and n = 11 is refused, leaving
    // counter unchanged.
    if (n > static_cast<std::size_t>(INT_MAX - counter))
        return false;
    counter += static_cast<int>(n);
    return true;
}

// Deflates what the stream holds as input with the given flush mode, in output
// blocks, until an output block is not filled.
bool DeflatePending(z_stream& zs, int flush, FILE* out, int& counter)
{
    unsigned char outBuf[kZlibBlock];
    do {
        zs.next_out = outBuf;
        zs.avail_out = kZlibBlock;
        // Z_BUF_ERROR is let through on purpose: it comes when the previous round filled its block
        // exactly and nothing is left. That round then produces 0 bytes and the loop ends.
        if (deflate(&zs, flush) == Z_STREAM_ERROR)
            return false;
        const std::size_t produced = kZlibBlock - zs.avail_out;
        // Bytes are written before they are counted, so on false the output may already hold part
        // of the stream.
        if (!WriteAll(out, outBuf, produced) || !AddCount(counter, produced))
            return false;
    } while (zs.avail_out == 0);
    return true;
}

bool InitDeflate(z_stream& zs, int windowBits)
{
    // Zeroed zalloc, zfree and opaque make zlib use its default allocators.
    std::memset(&zs, 0, sizeof(zs));
    // Level 1 is zlib's fastest. The sign and size of windowBits choose the wrapper: 15 gives a
    // zlib header, 31 (15 + 16) a gzip one. After success the caller owes a deflateEnd.
    return deflateInit2(&zs, 1, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

// Encodes from the stream's current position to its end. The result goes to text if that is given,
// otherwise to out, so out may be null only when text is not.
bool Base64OfStream(FILE* in, CHmString* text, FILE* out)
{
    unsigned char buf[kBase64Block];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof(buf), in);
        if (n > 0) {
            const QByteArray encoded =
                QByteArray::fromRawData(reinterpret_cast<const char*>(buf), static_cast<int>(n)).toBase64();
            if (text)
                *text += CHmString(encoded.constData(), static_cast<int>(encoded.size()));
            else if (!WriteAll(out, encoded.constData(), static_cast<std::size_t>(encoded.size())))
                return false;
        }
        // fread falls short only at the end or on an error, so just the last block can carry
        // padding. A file of exactly 3072 bytes gives 4096 characters, then a second read of 0
        // bytes ends the loop.
        if (n < sizeof(buf))
            return !std::ferror(in);
    }
}

} // namespace

// Takes and returns the raw CRC register, not a finished checksum: the caller starts with
// 0xFFFFFFFF, may feed data in pieces, and inverts the last result, as CalcCRC does.
unsigned long hmpng_update_crc(unsigned long crc, unsigned char* buf, unsigned long len)
{
    // zlib's crc32 is this same table-driven update wrapped in the two
    // inversions, so undo them around it.
    uLong c = (crc & 0xFFFFFFFFul) ^ 0xFFFFFFFFul;
    while (len > 0) {
        // zlib takes a 32-bit length, while unsigned long may have 64 bits, so longer buffers go
        // in several pieces.
        const uInt chunk = len > UINT_MAX ? UINT_MAX : static_cast<uInt>(len);
        c = crc32(c, buf, chunk);
        buf += chunk;
        len -= chunk;
    }
    return (c ^ 0xFFFFFFFFul) & 0xFFFFFFFFul;
}

void CHmUtils::WriteStringToFile(FILE* out, const char* text)
{
    std::fputs(text, out);
}

void CHmUtils::WriteStringAToFile(FILE* out, const CHmString& text)
{
    std::fwrite(text.c_str(), 1, static_cast<std::size_t>(text.Length()), out);
}

bool CHmUtils::WriteFileContentsToFile(FILE* out, const CHmString& path)
{
    FILE* in = OpenForReading(path);
    if (!in)
        return false;
    FileCloser closer(in);
    unsigned char buf[kCopyBlock];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof(buf), in);
        if (!WriteAll(out, buf, n))
            return false;
        if (n < sizeof(buf))
            return !std::ferror(in);
    }
}

unsigned long CHmUtils::CalcCRC(FILE* in)
{
    // Whatever position the caller left, the sum covers the file from its start. The stream stays
    // open and is left where reading stopped.
    std::fseek(in, 0, SEEK_SET);
    unsigned long crc = 0xFFFFFFFFul;
    unsigned char buf[kCrcBlock];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof(buf), in);
        if (n == 0)
            break;
        crc = hmpng_update_crc(crc, buf, n);
        if (std::feof(in))
            break;
    }
    // The final inversion turns the register into the usual CRC-32; for an empty file it gives
    // 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
    return crc ^ 0xFFFFFFFFul;
}

bool CHmUtils::CheckTwoFilesIdentical(const CHmString& path1, const CHmString& path2)
{
    FILE* f1 = OpenForReading(path1);
    FileCloser c1(f1);
    FILE* f2 = f1 ? OpenForReading(path2) : nullptr;
    FileCloser c2(f2);
    if (!f1 || !f2)
        return false;
    if (std::fseek(f1, 0, SEEK_END) != 0 || std::fseek(f2, 0, SEEK_END) != 0)
        return false;
    // Different lengths settle the answer without reading any contents.
    if (std::ftell(f1) != std::ftell(f2))
        return false;
    // Byte for byte rather than by CRC: callers drop a copy when this says
    // "identical", so two different files that share a CRC must not pass.
    std::rewind(f1);
    std::rewind(f2);
    unsigned char b1[kCopyBlock];
    unsigned char b2[kCopyBlock];
    for (;;) {
        const std::size_t n1 = std::fread(b1, 1, sizeof(b1), f1);
        const std::size_t n2 = std::fread(b2, 1, sizeof(b2), f2);
        // Only the n1 bytes just read are compared, as the rest of each buffer may be left from
        // the block before.
        if (n1 != n2 || std::memcmp(b1, b2, n1) != 0)
            return false;
        // Two empty files arrive here with n1 = 0 and count as identical.
        if (n1 < sizeof(b1))
            return !std::ferror(f1) && !std::ferror(f2);
    }
}

namespace {

// Expects a resolved path, since links and ".." would hide the real folder from a text comparison.
// The added "/" keeps a name such as "/devices" from matching "/dev".
bool IsBelowKernelFolder(const CHmString& canonical)
{
    for (const char* root : {"/proc", "/sys", "/dev"})
    {
        const CHmString r(root);
        if (canonical == r || canonical.StartsWith(r + "/"))
            return true;
    }
    return false;
}

// The open descriptor of a copyable file, or -1.
int OpenCopyable(const CHmString& path, int64_t* size)
{
    if (path.IsEmpty() || IsBelowKernelFolder(CHmUtils::CanonicalPath(path)))
        return -1;
    return HM_OpenRegularFile(g_pAppHelper->GetFileSystemRepresentation(path).c_str(), size);
}

} // namespace

bool CHmUtils::IsCopyableFile(const CHmString& path, int64_t* size)
{
    // Opening the file is the test itself, so the answer comes from the same checks that
    // CopyFileOfKnownSize goes through.
    const int fd = OpenCopyable(path, size);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool CHmUtils::CopyFileOfKnownSize(const CHmString& source, const CHmString& target)
{
    int64_t size = 0;
    const int in = OpenCopyable(source, &size);
    if (in < 0)
        return false;
    CHmString temp;
    // The copy grows under a temporary name beside the target, so the target stays untouched until
    // the rename and both names lie in one folder. CreateUniqueFile may pick another name if this
    // one is taken; temp receives the one used.
    FILE* out = CreateUniqueFile(HM_SiblingName(target, ".~copy"), temp);
    if (!out)
    {
        ::close(in);
        return false;
    }
    unsigned char block[kCopyBlock * 16];
    int64_t left = size;
    bool ok = true;
    while (ok && left > 0)
    {
        // Reading is capped by the size found at opening, so bytes appended meanwhile are not
        // copied. For 150000 bytes the reads ask for 65536, 65536 and 18928 if each is filled;
        // shorter reads only add rounds.
        const ssize_t got = ::read(in, block, static_cast<std::size_t>(std::min<int64_t>(left, sizeof block)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            ok = false; // shrank while being copied: the copy would not be the file
        else
        {
            ok = WriteAll(out, block, static_cast<std::size_t>(got));
            left -= got;
        }
    }
    ::close(in);
    // fclose writes out what is still buffered, so a full disk may show only here. It has to come
    // before the rename, or an incomplete copy could replace the target.
    if (std::fclose(out) != 0)
        ok = false;
    if (ok && !g_pAppHelper->FileRename(temp, target))
        ok = false;
    // This also covers a failed rename, so no temporary file is meant to stay behind.
    if (!ok)
        g_pAppHelper->FileDelete(temp);
    return ok;
}

bool CHmUtils::FileToBase64(const CHmString& path, CHmString& out)
{
    FILE* in = OpenForReading(path);
    if (!in)
        return false;
    FileCloser closer(in);
    CHmString text;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        const long size = std::ftell(in);
        // Base64 makes 4 characters from each started group of 3 bytes: 10 bytes need (10 + 2) / 3
        // * 4 = 16. The bound keeps that result within int; beyond it, or if the size is unknown,
        // the text simply grows as needed.
        if (size > 0 && size / 3 < INT_MAX / 4 - 4)
            text.Reserve(static_cast<int>((size + 2) / 3 * 4));
    }
    std::rewind(in);
    // Built apart so that a read error leaves out as it was.
    if (!Base64OfStream(in, &text, nullptr))
        return false;
    // The text is appended, so whatever the caller already had in out stays in front.
    out += text;
    return true;
}

bool CHmUtils::FileToBase64InOutputFile(const CHmString& path, FILE* out)
{
    FILE* in = OpenForReading(path);
    if (!in)
        return false;
    FileCloser closer(in);
    // Blocks go straight to out, so unlike FileToBase64 a read error can leave part of the text
    // written.
    return Base64OfStream(in, nullptr, out);
}

CHmString CHmUtils::GetMimeTypeFromFileExt(const CHmString& extWithDot)
{
    static const struct
    {
        const char* ext;
        const char* mime;
    } kTypes[] = {
        {".png", "image/png"},          {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},        {".gif", "image/gif"},
        {".glb", "model/gltf-binary"},  {".gltf", "model/gltf+json"},
        {".x3d", "model/x3d+xml"},      {".x3dz", "model/x3d+xml-binary"},
        {".x3dv", "model/x3d+vrml"},    {".x3dvz", "model/x3d+vrml-binary"},
        {".wrl", "model/vrml"},         {".wrz", "model/vrml-binary"},
        {".obj", "model/obj"},          {".stl", "model/stl"},
        {".ply", "model/ply"},
    };
    for (const auto& t : kTypes)
        if (extWithDot == t.ext)
            return CHmString(t.mime);
    // An extension missing from the table, or one passed without its dot, gets the generic binary
    // type.
    return CHmString("application/octet-stream");
}

bool CHmUtils::ZLib_ZCompressData(unsigned char* data, int length, FILE* out, int& bytesWritten)
{
    bytesWritten = 0;
    // Null data is accepted with length 0, which still yields a valid, empty zlib stream.
    if (length < 0 || (length > 0 && !data))
        return false;
    z_stream zs;
    if (!InitDeflate(zs, 15))
        return false;
    zs.next_in = data;
    zs.avail_in = static_cast<uInt>(length);
    // All input is in memory, so a single Z_FINISH pass is enough. A result of 30000 bytes leaves
    // in blocks of 16384 and 13616.
    const bool ok = DeflatePending(zs, Z_FINISH, out, bytesWritten);
    deflateEnd(&zs);
    return ok;
}

bool CHmUtils::ZLib_ZCompressFile(FILE* in, FILE* out, int& bytesWritten, EHmZlibCompression mode)
{
    bytesWritten = 0;
    z_stream zs;
    if (!InitDeflate(zs, mode == HM_ZLIB_COMPRESSION_GZIP ? 31 : 15))
        return false;
    unsigned char inBuf[kZlibBlock];
    bool ok = true;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t n = std::fread(inBuf, 1, sizeof(inBuf), in);
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        // The stream must be finished exactly once, with the read that meets the end. A file of
        // exactly 16384 bytes does so on a second read of 0 bytes, where Z_FINISH goes in with no
        // input.
        flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = inBuf;
        zs.avail_in = static_cast<uInt>(n);
        // DeflatePending returns true only once the input is used up, so inBuf can be refilled on
        // the next round.
        if (!DeflatePending(zs, flush, out, bytesWritten)) {
            ok = false;
            break;
        }
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return ok;
}

// Reads at most compressedLength bytes from the current position, so the stream may lie inside a
// larger file. Output is written as it is unpacked and remains there when the result is false.
bool CHmUtils::ZLib_ZDecompressFile(FILE* in, int compressedLength, FILE* out)
{
    if (compressedLength < 0)
        return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Adding 32 to the window bits lets zlib detect a zlib or gzip header by itself, so both modes
    // of ZLib_ZCompressFile can be read back.
    if (inflateInit2(&zs, 15 + 32) != Z_OK)
        return false;
    unsigned char inBuf[kZlibBlock];
    unsigned char outBuf[kZlibBlock];
    std::size_t remaining = static_cast<std::size_t>(compressedLength);
    bool ok = false;
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        const std::size_t want = remaining < sizeof(inBuf) ? remaining : sizeof(inBuf);
        const std::size_t n = want ? std::fread(inBuf, 1, want, in) : 0;
        if (std::ferror(in) || n == 0)
            break; // a read error, or the data ended before the stream did
        remaining -= n;
        zs.next_in = inBuf;
        zs.avail_in = static_cast<uInt>(n);
        bool failed = false;
        do {
            zs.next_out = outBuf;
            zs.avail_out = sizeof(outBuf);
            ret = inflate(&zs, Z_NO_FLUSH);
            // Z_BUF_ERROR is not listed because it only means that inflate needs more input, as
            // when the last output block was filled exactly.
            if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) {
                failed = true;
                break;
            }
            if (!WriteAll(out, outBuf, sizeof(outBuf) - zs.avail_out)) {
                failed = true;
                break;
            }
        } while (zs.avail_out == 0 && ret != Z_STREAM_END);
        if (failed)
            break;
        // Success needs the stream's own end mark, which zlib reports after verifying the
        // checksum; data cut short leaves ok false.
        if (ret == Z_STREAM_END)
            ok = true;
    }
    inflateEnd(&zs);
    return ok;
}

bool CHmUtils::DownloadFile(const char*, const char*, const CHmString&, int)
{
    return false;
}
