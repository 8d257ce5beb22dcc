/*
 * Pins the password encryption of documents from the outside: what encipher makes, decipher opens
 * to the same bytes under the same password, and a refusal is an empty optional.
 */
#include "platform/DocumentCipher.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(DocumentCipher, RoundTripWithTheSamePassword)
{
    // The bytes are not valid UTF-8 and the lines end in CRLF, so any text conversion on the way
    // would show.
    const QByteArray plain("[\xC3\xBF\xD6\xDC]\r\nkey=value\r\n");
    const QByteArray sealed = encipher(plain, QStringLiteral("12345"));
    EXPECT_FALSE(sealed.contains(plain));
    const auto opened = decipher(sealed, QStringLiteral("12345"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, plain);
}

TEST(DocumentCipher, EveryWriteHasItsOwnSaltAndNonce)
{
    const QByteArray plain("same text");
    EXPECT_NE(encipher(plain, QStringLiteral("12345")), encipher(plain, QStringLiteral("12345")));
}

TEST(DocumentCipher, WrongPasswordTamperingAndForeignBytesAreRefused)
{
    const QByteArray sealed = encipher(QByteArray("[a]\r\nb=c\r\n"), QStringLiteral("12345"));
    EXPECT_FALSE(decipher(sealed, QStringLiteral("54321")).has_value());

    QByteArray tampered = sealed;
    // One flipped bit near the end, with the right password, must be enough for a refusal.
    tampered[tampered.size() - 3] = static_cast<char>(tampered[tampered.size() - 3] ^ 0x01);
    EXPECT_FALSE(decipher(tampered, QStringLiteral("12345")).has_value());

    EXPECT_FALSE(decipher(QByteArray("[a]\r\nb=c\r\n"), QStringLiteral("12345")).has_value());
    EXPECT_FALSE(decipher(QByteArray(), QStringLiteral("12345")).has_value());
}

TEST(DocumentCipher, EmptyTextEnciphersToSomethingThatOpensEmpty)
{
    const auto opened = decipher(encipher(QByteArray(), QStringLiteral("12345")), QStringLiteral("12345"));
    ASSERT_TRUE(opened.has_value());
    // An empty document is a value without bytes, distinct from a refusal.
    EXPECT_TRUE(opened->isEmpty());
}
