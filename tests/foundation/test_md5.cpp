/*
 * Checks MD5 digests for two context types, MD5_CTX and MD5_CTX_BUGGY, which share the call order
 * MD5Init, MD5Update, MD5Final. Digests are compared as hex text made by DigestHex, whose template
 * argument picks the variant. MD5_CTX is held against published digests and Qt's own hash; the
 * other has only stored digests and its own result for unsplit input to be compared with. The last
 * test looks at the contexts themselves after MD5Final.
 */
#include <gtest/gtest.h>

#include "foundation/Md5.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The pieces are the lengths of the leading chunks, and the rest goes into one last update: {1, 1}
// with "abc" feeds a, b and c. Their sum must not exceed the input size, or the unsigned
// subtraction for the rest wraps around.
template <typename Ctx>
std::string DigestHex(const std::vector<std::size_t>& pieces, const std::string& input)
{
    Ctx ctx;
    MD5Init(&ctx);
    std::size_t at = 0;
    for (std::size_t len : pieces) {
        MD5Update(&ctx, reinterpret_cast<const unsigned char*>(input.data()) + at, static_cast<unsigned int>(len));
        at += len;
    }
    MD5Update(&ctx, reinterpret_cast<const unsigned char*>(input.data()) + at,
              static_cast<unsigned int>(input.size() - at));
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    // Each snprintf writes two digits and a terminator that the next one overwrites; the last
    // terminator lands at index 32.
    char hex[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

template <typename Ctx>
std::string DigestHex(const std::string& input)
{
    return DigestHex<Ctx>({}, input);
}

// The bytes run 11, 48, 85 and so on, and repeat only after 256, so neighbouring 64-byte blocks
// differ and mixing them up changes the digest.
std::string PatternBytes(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return s;
}

struct KnownDigest
{
    const char* input;
    const char* md5;
    const char* wide; // digest of the old build with 64-bit words
};

// The first four rows pin the 64-bit variant; the rest are the RFC 1321 suite.
const KnownDigest kKnown[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "e4c23762ed2823a27e62a64b95c024e7"},
    {"a", "0cc175b9c0f1b6a831c399e269772661", "793a9bc07e209b286fa416d6ee29a85d"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "7999dc75e8da648c6727e137c5b77803"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "840793371ec58a6cc84896a5153095de"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", nullptr},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f", nullptr},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a", nullptr},
};

TEST(Md5, KnownDigestsOfBothVariants)
{
    for (const KnownDigest& k : kKnown) {
        SCOPED_TRACE(k.input);
        EXPECT_EQ(DigestHex<MD5_CTX>(k.input), k.md5);
        if (k.wide) {
            EXPECT_EQ(DigestHex<MD5_CTX_BUGGY>(k.input), k.wide);
        }
    }
}

TEST(Md5, StandardVariantAgreesWithQtAcrossBlockBoundaries)
{
    // Lengths around the padding edges (55/56 bytes) and multi-block inputs.
    for (std::size_t n : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 1000u, 4097u}) {
        const std::string input = PatternBytes(n);
        const QByteArray expected =
            QCryptographicHash::hash(QByteArray(input.data(), static_cast<int>(n)), QCryptographicHash::Md5).toHex();
        EXPECT_EQ(DigestHex<MD5_CTX>(input), expected.toStdString()) << "length " << n;
    }
}

TEST(Md5, SplitUpdatesGiveTheSameDigestInBothVariants)
{
    EXPECT_EQ(DigestHex<MD5_CTX>({1, 1}, "abc"), DigestHex<MD5_CTX>("abc"));
    EXPECT_EQ(DigestHex<MD5_CTX_BUGGY>({1, 1}, "abc"), "7999dc75e8da648c6727e137c5b77803");

    // The fixed seed makes a failing feed repeatable.
    std::mt19937 rng(7);
    for (std::size_t n : {55u, 56u, 63u, 64u, 130u}) {
        const std::string input = PatternBytes(n);
        const std::string whole = DigestHex<MD5_CTX_BUGGY>(input);
        // Splits at 0 and at n also cover an empty update before and after the data.
        for (std::size_t split = 0; split <= n; ++split)
            ASSERT_EQ(DigestHex<MD5_CTX_BUGGY>({split}, input), whole) << n << " split at " << split;
        // A few random multi-piece feeds as well.
        for (int round = 0; round < 20; ++round) {
            std::vector<std::size_t> pieces;
            std::size_t left = n;
            while (left > 0) {
                // Lengths run from 0 to 69, so empty pieces and pieces longer than a 64-byte block
                // both occur; the minimum makes them add up to exactly n.
                const std::size_t len = std::min<std::size_t>(left, rng() % 70);
                pieces.push_back(len);
                left -= len;
            }
            ASSERT_EQ(DigestHex<MD5_CTX_BUGGY>(pieces, input), whole);
            ASSERT_EQ(DigestHex<MD5_CTX>(pieces, input), DigestHex<MD5_CTX>(input));
        }
    }
}

TEST(Md5, FinalWipesTheContext)
{
    MD5_CTX a;
    MD5_CTX_BUGGY b;
    MD5Init(&a);
    MD5Init(&b);
    const unsigned char secret[] = "secret password";
    // The subtraction leaves out the terminating zero of the literal.
    MD5Update(&a, secret, sizeof(secret) - 1);
    MD5Update(&b, secret, sizeof(secret) - 1);
    unsigned char digest[16];
    MD5Final(digest, &a);
    MD5Final(digest, &b);
    const MD5_CTX zeroA{};
    const MD5_CTX_BUGGY zeroB{};
    EXPECT_EQ(std::memcmp(&a, &zeroA, sizeof(a)), 0);
    EXPECT_EQ(std::memcmp(&b, &zeroB, sizeof(b)), 0);
}

} // namespace
