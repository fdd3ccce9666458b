#pragma once
// The login password at rest: a salted slow hash (Argon2id through libsodium).

#include <QString>

namespace zolvar {

// The hash text of a password, empty when hashing failed (out of memory).
QString HashPassword(const QString& password);

// True when `stored` has the form of a hash this program writes.
bool LooksLikePasswordHash(const QString& stored);

// True when `password` matches the stored hash.
bool VerifyPasswordHash(const QString& stored, const QString& password);

}  // namespace zolvar
