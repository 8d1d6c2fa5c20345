/*
 * Turns a group password into a self-describing text digest and checks a typed password against
 * such a text. Creation and checking share Derive, and the check takes salt and iteration count
 * from the stored text, so a changed kIterations affects new digests only. Texts without the
 * scheme prefix go to the MD5 check instead.
 */
#include "properties/GroupLockPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "foundation/Utils.h"

namespace
{
constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kIterations = 100000;
// Must stay a multiple of 4, because the salt is filled as 32-bit words: 16 bytes are 4 words.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Bounds for what a file may ask for: a forged huge count would freeze the
// dialog, a tiny one would make the digest cheap to guess.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

QByteArray Derive(const CHmString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray(password.c_str()), salt,
                                              iterations, kKeyBytes);
}

// Differences are gathered over the whole length instead of returning at the first one, so the
// time taken does not tell how many leading bytes match. Only unequal lengths return early.
bool EqualInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

CHmString HM_GroupPasswordDigest(const CHmString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray key = Derive(password, salt, kIterations);
    const QByteArray text = QByteArray(kScheme) + '$' + QByteArray::number(kIterations) + '$' + salt.toHex() + '$' +
                            key.toHex();
    return CHmString(text.constData());
}

bool HM_IsLegacyGroupPasswordDigest(const CHmString& digest)
{
    return !digest.IsEmpty() && !QByteArray(digest.c_str()).startsWith(QByteArray(kScheme) + '$');
}

bool HM_GroupPasswordVerify(const CHmString& password, const CHmString& digest)
{
    if (password.IsEmpty() || digest.IsEmpty())
        return false;
    if (HM_IsLegacyGroupPasswordDigest(digest))
        return CHmUtils::Md5PasswordVerify(password, digest);
    // Hex digits and numbers hold no '$', so a well-formed digest splits into exactly four fields:
    // scheme, count, salt, key.
    const QList<QByteArray> fields = QByteArray(digest.c_str()).split('$');
    if (fields.size() != 4)
        return false;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    // fromHex skips characters that are not hex digits, so damage shows up as a wrong length: the
    // key must come to 32 bytes, that is 64 digits.
    const QByteArray salt = QByteArray::fromHex(fields[2]);
    const QByteArray key = QByteArray::fromHex(fields[3]);
    if (salt.isEmpty() || key.size() != kKeyBytes)
        return false;
    return EqualInConstantTime(Derive(password, salt, iterations), key);
}
