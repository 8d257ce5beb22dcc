/*
 * Checks the conversion between QString and GBK bytes: the round trip, the refusal of text GBK has
 * no code for, and the length in bytes.
 */
#include "platform/Gbk.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(Gbk, RoundTripKeepsCharactersWhoseSecondByteIsAListSeparator)
{
    // In GBK 誠 ends in "\\", 遼 in "|", 繞 in "@" and 繹 in "[".
    const QString text = QStringLiteral("誠|遼@繞[繹,张三");
    const auto bytes = toGbk(text);
    ASSERT_TRUE(bytes.has_value());
    // A Chinese character takes two bytes and a separator one, so the four characters start at
    // bytes 0, 3, 6 and 9.
    EXPECT_EQ(bytes->mid(0, 2), QByteArray("\xD5\x5C", 2));
    EXPECT_EQ(bytes->mid(3, 2), QByteArray("\xDF\x7C", 2));
    EXPECT_EQ(bytes->mid(6, 2), QByteArray("\xC0\x40", 2));
    EXPECT_EQ(bytes->mid(9, 2), QByteArray("\xC0\x5B", 2));
    EXPECT_EQ(fromGbk(*bytes), text);
}

TEST(Gbk, TextGbkCannotHoldIsRefused)
{
    EXPECT_FALSE(toGbk(QStringLiteral("한국어")).has_value());
    EXPECT_FALSE(toGbk(QString::fromUtf8("课表\xF0\x9F\x98\x80")).has_value());
    EXPECT_FALSE(gbkCanHold(QStringLiteral("语文한")));
    EXPECT_TRUE(gbkCanHold(QStringLiteral("初一(1)班")));
}

TEST(Gbk, LengthCountsBytes)
{
    EXPECT_EQ(gbkLength(QStringLiteral("语文")), 4);
    // Three Chinese characters give 6 bytes and "(1)" gives 3.
    EXPECT_EQ(gbkLength(QStringLiteral("初一(1)班")), 9);
    EXPECT_EQ(gbkLength(QStringLiteral("한")), -1);
}
