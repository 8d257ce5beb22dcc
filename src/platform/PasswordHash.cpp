/*
 * Wraps libsodium's password hashing for QString. Hashing and verifying both encode the password
 * as UTF-8, and stored strings pass through toBuffer before libsodium parses them, so malformed
 * text is turned away early. Each path also needs sodiumReady to succeed and otherwise reports
 * failure.
 */
#include "platform/PasswordHash.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <optional>

namespace kelvor {
namespace {

using HashBuffer = std::array<char, crypto_pwhash_STRBYTES>;

bool sodiumReady()
{
    // The static runs the initialisation once; sodium_init returns 1 when it was already done, so
    // only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// libsodium reads hash strings as fixed-size, zero-terminated buffers.
std::optional<HashBuffer> toBuffer(const QString &hash)
{
    const QByteArray bytes = hash.toLatin1();
    HashBuffer buffer{};
    // The length must stay below the buffer size so that at least one of the zeros filled in above
    // remains as the terminator.
    if (bytes.isEmpty() || bytes.size() >= static_cast<qsizetype>(buffer.size())
        || !bytes.startsWith(crypto_pwhash_argon2id_STRPREFIX))
        return std::nullopt;
    std::memcpy(buffer.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    return buffer;
}

} // namespace

QString HashPassword(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    HashBuffer out{};
    if (crypto_pwhash_str_alg(out.data(), bytes.constData(),
                              static_cast<unsigned long long>(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out.data());
}

// Each hash has its own random salt, so hashing the password again and comparing strings would not
// match.
bool VerifyPassword(const QString &hash, const QString &password)
{
    const auto buffer = toBuffer(hash);
    if (!buffer || !sodiumReady())
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(buffer->data(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

bool IsPasswordHash(const QString &text)
{
    const auto buffer = toBuffer(text);
    // needs_rehash parses the string: -1 means it is not a valid Argon2id hash string.
    return buffer && sodiumReady()
        && crypto_pwhash_str_needs_rehash(buffer->data(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != -1;
}

} // namespace kelvor
