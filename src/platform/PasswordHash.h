#pragma once

#include <QString>

namespace kelvor {

// Passwords that users set are kept only as Argon2id hash strings (libsodium's
// crypto_pwhash_str with its interactive limits); the hash carries its own salt and limits.

// The hash string of a password; empty for the empty password (no password) and when
// hashing failed (out of memory).
QString HashPassword(const QString &password);

// True when the password matches a hash made by HashPassword. A value that is not such a
// hash matches nothing.
bool VerifyPassword(const QString &hash, const QString &password);

// True when the text has the form of an Argon2id hash string.
bool IsPasswordHash(const QString &text);

} // namespace kelvor
