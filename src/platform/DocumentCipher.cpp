/*
 * Seals byte arrays with a password and opens them again, using libsodium's AEAD. Both directions
 * make sure the library is ready, derive the key from the password and the salt at the front of
 * the data, and wipe the key once the cipher call is done. Salt and nonce travel unencrypted ahead
 * of the ciphertext, so opening needs nothing but the data and the password.
 */
#include "platform/DocumentCipher.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace kelvor {
namespace {

constexpr size_t SaltBytes = 16;
constexpr size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t KeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t TagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Part of the hashed key material: a change here gives other keys, and data written before no
// longer opens.
constexpr char Context[] = "kelvor-timetable-document/1:";

void ensureSodium()
{
    // Runs once, on the first call. sodium_init() gives 1 when the library was already
    // initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The password is one fixed value per build; the salt makes every file's key its own.
std::array<unsigned char, KeyBytes> deriveKey(const unsigned char *salt, const QString &password)
{
    const QByteArray material = QByteArray(Context) + password.toUtf8();
    std::array<unsigned char, KeyBytes> key{};
    // The salt goes in as the hash's key argument, so the same password under another salt gives
    // an unrelated key.
    crypto_generichash(key.data(), key.size(),
                       reinterpret_cast<const unsigned char *>(material.constData()),
                       static_cast<unsigned long long>(material.size()), salt, SaltBytes);
    return key;
}

} // namespace

QByteArray encipher(const QByteArray &plain, const QString &password)
{
    ensureSodium();
    QByteArray out(static_cast<qsizetype>(SaltBytes + NonceBytes + plain.size() + TagBytes),
                   Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    // Salt and nonce lie side by side and are filled in one call, which must come before
    // deriveKey() reads the salt from the buffer.
    randombytes_buf(bytes, SaltBytes + NonceBytes);
    auto key = deriveKey(bytes, password);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        bytes + SaltBytes + NonceBytes, &written,
        reinterpret_cast<const unsigned char *>(plain.constData()),
        static_cast<unsigned long long>(plain.size()), nullptr, 0, nullptr,
        bytes + SaltBytes, key.data());
    sodium_memzero(key.data(), key.size());
    out.resize(static_cast<qsizetype>(SaltBytes + NonceBytes + written));
    return out;
}

std::optional<QByteArray> decipher(const QByteArray &data, const QString &password)
{
    ensureSodium();
    // Keeps the subtractions below from wrapping. The smallest accepted input is 16 + 24 + 16 = 56
    // bytes, which holds an empty plain text.
    if (static_cast<size_t>(data.size()) < SaltBytes + NonceBytes + TagBytes)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    auto key = deriveKey(bytes, password);
    const size_t cipherLength = static_cast<size_t>(data.size()) - SaltBytes - NonceBytes;
    QByteArray plain(static_cast<qsizetype>(cipherLength - TagBytes), Qt::Uninitialized);
    unsigned long long plainLength = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char *>(plain.data()), &plainLength, nullptr,
        bytes + SaltBytes + NonceBytes, cipherLength, nullptr, 0, bytes + SaltBytes, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0)
        return std::nullopt;
    plain.resize(static_cast<qsizetype>(plainLength));
    return plain;
}

} // namespace kelvor
