#pragma once

#include <QString>

namespace kelvor {

// Passwords that users set are kept as Argon2id hash texts, never in the clear.

// The hash text of a password; the empty text for the empty password (no password).
QString HashPassword(const QString &password);

// True when the typed password matches the stored one. An empty answer never matches.
// A stored text that is not a hash (written by hand into a plain-text document) is compared
// as it is.
bool VerifyPassword(const QString &stored, const QString &typed);

} // namespace kelvor
