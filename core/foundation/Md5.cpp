/*
 * Computes 16-byte digests of input that arrives in pieces, with one set of templates serving both
 * word widths. Init sets the starting state, Update collects bytes in the context's buffer and
 * runs Transform on each full 64-byte block, and Final pads, writes the digest and zeroes the
 * context. The calls have to come in that order, and a context needs Init again before its next
 * message.
 */
#include "foundation/Md5.h"

#include <cstring>
#include <type_traits>

// Both contexts run the RFC 1321 reference procedure; only the word type
// differs. With 32-bit words this is MD5. With 64-bit words nothing is ever
// reduced modulo 2^32, so the upper halves feed back through the rotations and
// NOTs: that is exactly the old build whose stored digests we must still accept.
namespace {

const unsigned char PADDING[64] = {0x80};

template <typename W>
inline W F(W x, W y, W z) { return (x & y) | (~x & z); }
template <typename W>
inline W G(W x, W y, W z) { return (x & z) | (y & ~z); }
template <typename W>
inline W H(W x, W y, W z) { return x ^ y ^ z; }
template <typename W>
inline W I(W x, W y, W z) { return y ^ (x | ~z); }

// The reference macro: the right shift is by 32 - s on the word as it is, so on
// 64-bit words it drags bits 32..63 into the low half.
template <typename W>
inline W RotateLeft(W v, unsigned s) { return (v << s) | (v >> (32 - s)); }

template <typename W>
struct Round
{
    static void FF(W& a, W b, W c, W d, W x, unsigned s, W ac) { a += F(b, c, d) + x + ac; a = RotateLeft(a, s); a += b; }
    static void GG(W& a, W b, W c, W d, W x, unsigned s, W ac) { a += G(b, c, d) + x + ac; a = RotateLeft(a, s); a += b; }
    static void HH(W& a, W b, W c, W d, W x, unsigned s, W ac) { a += H(b, c, d) + x + ac; a = RotateLeft(a, s); a += b; }
    static void II(W& a, W b, W c, W d, W x, unsigned s, W ac) { a += I(b, c, d) + x + ac; a = RotateLeft(a, s); a += b; }
};

template <typename W>
void Transform(W state[4], const unsigned char block[64])
{
    using R = Round<W>;
    W x[16];
    // Bytes are joined as unsigned 32-bit values before widening: as int, a top byte of 0x80 or
    // more would go negative and fill the upper half of a 64-bit word with ones.
    for (int i = 0; i < 16; ++i)
        x[i] = W(std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8) |
                 (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24));
    W a = state[0], b = state[1], c = state[2], d = state[3];

    // The arguments shift by one place a call, so the value just computed is the next call's b;
    // four calls bring the order round again.
    R::FF(a, b, c, d, x[0], 7, 0xd76aa478);   R::FF(d, a, b, c, x[1], 12, 0xe8c7b756);
    R::FF(c, d, a, b, x[2], 17, 0x242070db);  R::FF(b, c, d, a, x[3], 22, 0xc1bdceee);
    R::FF(a, b, c, d, x[4], 7, 0xf57c0faf);   R::FF(d, a, b, c, x[5], 12, 0x4787c62a);
    R::FF(c, d, a, b, x[6], 17, 0xa8304613);  R::FF(b, c, d, a, x[7], 22, 0xfd469501);
    R::FF(a, b, c, d, x[8], 7, 0x698098d8);   R::FF(d, a, b, c, x[9], 12, 0x8b44f7af);
    R::FF(c, d, a, b, x[10], 17, 0xffff5bb1); R::FF(b, c, d, a, x[11], 22, 0x895cd7be);
    R::FF(a, b, c, d, x[12], 7, 0x6b901122);  R::FF(d, a, b, c, x[13], 12, 0xfd987193);
    R::FF(c, d, a, b, x[14], 17, 0xa679438e); R::FF(b, c, d, a, x[15], 22, 0x49b40821);

    // Step k of this round takes x[(1 + 5k) mod 16]: 1, 6, 11, then 16 wraps to 0.
    R::GG(a, b, c, d, x[1], 5, 0xf61e2562);   R::GG(d, a, b, c, x[6], 9, 0xc040b340);
    R::GG(c, d, a, b, x[11], 14, 0x265e5a51); R::GG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    R::GG(a, b, c, d, x[5], 5, 0xd62f105d);   R::GG(d, a, b, c, x[10], 9, 0x02441453);
    R::GG(c, d, a, b, x[15], 14, 0xd8a1e681); R::GG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    R::GG(a, b, c, d, x[9], 5, 0x21e1cde6);   R::GG(d, a, b, c, x[14], 9, 0xc33707d6);
    R::GG(c, d, a, b, x[3], 14, 0xf4d50d87);  R::GG(b, c, d, a, x[8], 20, 0x455a14ed);
    R::GG(a, b, c, d, x[13], 5, 0xa9e3e905);  R::GG(d, a, b, c, x[2], 9, 0xfcefa3f8);
    R::GG(c, d, a, b, x[7], 14, 0x676f02d9);  R::GG(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    // Here the index starts at 5 and grows by three: 5, 8, 11, 14, then 17 wraps to 1.
    R::HH(a, b, c, d, x[5], 4, 0xfffa3942);   R::HH(d, a, b, c, x[8], 11, 0x8771f681);
    R::HH(c, d, a, b, x[11], 16, 0x6d9d6122); R::HH(b, c, d, a, x[14], 23, 0xfde5380c);
    R::HH(a, b, c, d, x[1], 4, 0xa4beea44);   R::HH(d, a, b, c, x[4], 11, 0x4bdecfa9);
    R::HH(c, d, a, b, x[7], 16, 0xf6bb4b60);  R::HH(b, c, d, a, x[10], 23, 0xbebfbc70);
    R::HH(a, b, c, d, x[13], 4, 0x289b7ec6);  R::HH(d, a, b, c, x[0], 11, 0xeaa127fa);
    R::HH(c, d, a, b, x[3], 16, 0xd4ef3085);  R::HH(b, c, d, a, x[6], 23, 0x04881d05);
    R::HH(a, b, c, d, x[9], 4, 0xd9d4d039);   R::HH(d, a, b, c, x[12], 11, 0xe6db99e5);
    R::HH(c, d, a, b, x[15], 16, 0x1fa27cf8); R::HH(b, c, d, a, x[2], 23, 0xc4ac5665);

    R::II(a, b, c, d, x[0], 6, 0xf4292244);   R::II(d, a, b, c, x[7], 10, 0x432aff97);
    R::II(c, d, a, b, x[14], 15, 0xab9423a7); R::II(b, c, d, a, x[5], 21, 0xfc93a039);
    R::II(a, b, c, d, x[12], 6, 0x655b59c3);  R::II(d, a, b, c, x[3], 10, 0x8f0ccc92);
    R::II(c, d, a, b, x[10], 15, 0xffeff47d); R::II(b, c, d, a, x[1], 21, 0x85845dd1);
    R::II(a, b, c, d, x[8], 6, 0x6fa87e4f);   R::II(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    R::II(c, d, a, b, x[6], 15, 0xa3014314);  R::II(b, c, d, a, x[13], 21, 0x4e0811a1);
    R::II(a, b, c, d, x[4], 6, 0xf7537e82);   R::II(d, a, b, c, x[11], 10, 0xbd3af235);
    R::II(c, d, a, b, x[2], 15, 0x2ad7d2bb);  R::II(b, c, d, a, x[9], 21, 0xeb86d391);

    // Adding to the old state makes the result depend on the blocks before; 64-bit words keep
    // their upper halves here, and only EncodeLow32 drops them.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Little-endian bytes of the low 32 bits of each word.
template <typename W>
void EncodeLow32(unsigned char* out, const W* in, unsigned int byteLen)
{
    for (unsigned int i = 0, j = 0; j < byteLen; ++i, j += 4) {
        const std::uint32_t v = std::uint32_t(in[i]);
        out[j] = static_cast<unsigned char>(v);
        out[j + 1] = static_cast<unsigned char>(v >> 8);
        out[j + 2] = static_cast<unsigned char>(v >> 16);
        out[j + 3] = static_cast<unsigned char>(v >> 24);
    }
}

template <typename Ctx>
void Init(Ctx* ctx)
{
    ctx->count[0] = ctx->count[1] = 0;
    // Both widths start from the same four values, with zero upper halves on 64-bit words. The
    // buffer needs no clearing, as Transform reads it only after Update has filled it.
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

template <typename Ctx>
void Update(Ctx* ctx, const unsigned char* input, unsigned int inputLen)
{
    using W = std::remove_reference_t<decltype(ctx->count[0])>;
    // Bytes already waiting in the buffer, from the bit count: after 100 bytes the count is 800,
    // 800 >> 3 is 100, and its low six bits give 36.
    unsigned int index = static_cast<unsigned int>((ctx->count[0] >> 3) & 0x3F);
    const W addedBits = W(inputLen) << 3;
    // An unsigned sum smaller than what was added has wrapped, so a carry goes to the high word.
    if ((ctx->count[0] += addedBits) < addedBits)
        ctx->count[1]++;
    // These are the bits that << 3 pushes out of a 32-bit word: a piece of 2^29 bytes adds 0 to
    // the low word and 1 here.
    ctx->count[1] += W(inputLen) >> 29;

    const unsigned int partLen = 64 - index;
    unsigned int i = 0;
    if (inputLen >= partLen) {
        std::memcpy(&ctx->buffer[index], input, partLen);
        Transform<W>(ctx->state, ctx->buffer);
        // With 60 bytes waiting and 100 coming, 4 complete the buffer, bytes 4 to 67 are processed
        // straight from the input, and the last 32 go to the start of the buffer.
        for (i = partLen; i + 63 < inputLen; i += 64)
            Transform<W>(ctx->state, &input[i]);
        index = 0;
    }
    if (inputLen > i)
        std::memcpy(&ctx->buffer[index], &input[i], inputLen - i);
}

template <typename Ctx>
void Final(unsigned char digest[16], Ctx* ctx)
{
    unsigned char bits[8];
    // Taken before the padding goes in, because Update counts those bytes too.
    EncodeLow32(bits, ctx->count, 8);
    const unsigned int index = static_cast<unsigned int>((ctx->count[0] >> 3) & 0x3f);
    // Padding ends at byte 56 of a block, leaving 8 for the length: 55 waiting bytes need 1, but
    // 56 need 64 and run into another block.
    const unsigned int padLen = (index < 56) ? (56 - index) : (120 - index);
    Update(ctx, PADDING, padLen);
    Update(ctx, bits, 8);
    EncodeLow32(digest, ctx->state, 16);
    // The context held password bytes.
    volatile unsigned char* p = reinterpret_cast<volatile unsigned char*>(ctx);
    // Writes through a volatile pointer have to be carried out, even though nothing here reads the
    // context afterwards; sizeof covers state, count and buffer alike.
    for (std::size_t k = 0; k < sizeof(*ctx); ++k)
        p[k] = 0;
}

} // namespace

void MD5Init(MD5_CTX* context) { Init(context); }
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen) { Update(context, input, inputLen); }
void MD5Final(unsigned char digest[16], MD5_CTX* context) { Final(digest, context); }

void MD5Init(MD5_CTX_BUGGY* context) { Init(context); }
void MD5Update(MD5_CTX_BUGGY* context, const unsigned char* input, unsigned int inputLen) { Update(context, input, inputLen); }
void MD5Final(unsigned char digest[16], MD5_CTX_BUGGY* context) { Final(digest, context); }
