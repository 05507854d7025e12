// Stored form of the users' passwords: a salted PBKDF2-HMAC-SHA256 hash, written as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". The iteration count travels with
// each hash, so raising the work factor later leaves existing hashes readable.
#pragma once

#include <QString>

namespace ternvale {

// Work factor of new hashes.
constexpr int kPasswordHashIterations = 100000;

// A new stored form of `password` with a fresh random salt; empty when the system's random
// source fails (the caller then keeps no password rather than a weak one).
QString hashPassword(const QString& password);
// True when `text` is a well-formed stored form (prefix, iteration count, salt and hash sizes).
bool isPasswordHash(const QString& text);
// True when `password` hashes to `stored`; the comparison takes the same time wherever the two
// differ. A `stored` that is not a well-formed hash matches nothing.
bool verifyPassword(const QString& password, const QString& stored);
// The stored form of `text`: `text` itself when it already is one, else its hash.
QString toPasswordHash(const QString& text);

// The work factor of new hashes; tests lower it to stay fast. Values below 1000 are raised to it.
void setPasswordHashIterations(int iterations);

}  // namespace ternvale
