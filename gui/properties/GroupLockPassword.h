#pragma once

// Digests of the passwords that lock groups against ungrouping. New digests
// are PBKDF2-HMAC-SHA256 with a random salt of their own, written as
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>"; the salted MD5 digests of
// older files still verify. The lock keeps a group from being taken apart by
// accident; it is not access control, as anyone with the file can edit it.

#include "foundation/hmString.h"

// A new digest of the password.
CHmString HM_GroupPasswordDigest(const CHmString& password);
// Whether the password matches the digest, new or old form. An empty
// password or an empty digest never matches.
bool HM_GroupPasswordVerify(const CHmString& password, const CHmString& digest);
// True for the old MD5 form, which is replaced when the password is next typed.
bool HM_IsLegacyGroupPasswordDigest(const CHmString& digest);
