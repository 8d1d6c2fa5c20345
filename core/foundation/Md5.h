#pragma once

// Message digests for the group-lock passwords.
//
// MD5_CTX is plain MD5 (RFC 1321). MD5_CTX_BUGGY reproduces, bit for bit, an
// older build of the same reference code whose 32-bit word type had become
// 64 bits wide: its digests are not MD5, but lock passwords stored by that
// build must keep verifying, so it stays. New digests always use MD5_CTX.

#include <cstdint>

struct MD5_CTX
{
    std::uint32_t state[4];   // chaining values A, B, C, D
    std::uint32_t count[2];   // number of input bits, low word first
    unsigned char buffer[64]; // unprocessed tail of the input
};

struct MD5_CTX_BUGGY
{
    std::uint64_t state[4];
    std::uint64_t count[2];
    unsigned char buffer[64];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen);
// Writes the 16-byte digest and wipes the context.
void MD5Final(unsigned char digest[16], MD5_CTX* context);

void MD5Init(MD5_CTX_BUGGY* context);
void MD5Update(MD5_CTX_BUGGY* context, const unsigned char* input, unsigned int inputLen);
void MD5Final(unsigned char digest[16], MD5_CTX_BUGGY* context);
