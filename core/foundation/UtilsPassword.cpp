// Salted digests of the passwords that lock object groups. Documents store the
// digest, never the password; nothing here logs or keeps a password.

#include "foundation/Utils.h"

#include "foundation/Md5.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The salt that every digest stored so far was made with.
const char* const kBuiltInSalt = "kelu";

CHmString& PasswordSalt()
{
    static CHmString salt(kBuiltInSalt);
    return salt;
}

// The password up to its first NUL byte, then the salt.
std::string SaltedBytes(const CHmString& password)
{
    std::string bytes(password.c_str(), std::strlen(password.c_str()));
    bytes += PasswordSalt().str();
    return bytes;
}

template <typename Ctx>
CHmString HexDigest(const std::string& bytes)
{
    Ctx ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    static const char kHex[] = "0123456789abcdef";
    char text[33];
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 15];
    }
    text[32] = 0;
    return CHmString(text);
}

// Takes the same time whatever the position of the first differing byte.
bool EqualInConstantTime(const CHmString& a, const CHmString& b)
{
    if (a.Length() != b.Length())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.Length(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

CHmString CHmUtils::Md5Password(const CHmString& password)
{
    return HexDigest<MD5_CTX>(SaltedBytes(password));
}

bool CHmUtils::Md5PasswordVerify(const CHmString& password, const CHmString& storedDigest)
{
    std::string salted = SaltedBytes(password);
    // Both forms are always computed and compared, so the time taken does not
    // tell which one a stored digest is.
    const bool standard = EqualInConstantTime(HexDigest<MD5_CTX>(salted), storedDigest);
    const bool legacy = EqualInConstantTime(HexDigest<MD5_CTX_BUGGY>(salted), storedDigest);
    std::fill(salted.begin(), salted.end(), '\0');
    return standard | legacy;
}

void CHmUtils::SetPasswordSalt(const CHmString& salt)
{
    PasswordSalt() = salt;
}

CHmString CHmUtils::GetPasswordSalt()
{
    return PasswordSalt();
}
