#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kelvor {

// The password-keyed data cipher of timetable documents and the login file.
// XChaCha20-Poly1305; the key is derived from the password and a random salt.
// Output layout: salt (16 bytes), nonce (24 bytes), ciphertext with its tag.
QByteArray encipher(const QByteArray &plain, const QString &password);

// The plain bytes, or nothing when the data was not written by encipher() with this
// password (another kind of file, another key, or tampered bytes).
std::optional<QByteArray> decipher(const QByteArray &data, const QString &password);

} // namespace kelvor
