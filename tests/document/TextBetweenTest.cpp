#include "document/DocumentText.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(TextBetween, TakesTheSecondFieldUpToTheSecondDelimiter)
{
    struct Case {
        const char *text, *first, *second, *expected;
    } cases[] = {
        {"a,b;c", ",", ";", "b"},
        {"x,", ",", ";", ""},        // the text ends in its only comma
        {"a,,b", ",", ";", ""},      // two commas together after the first piece
        {"x=1=2;", "=", ";", "1"},   // a second "=" also ends the piece
        {"a,b", ",", ";", "b"},      // no second delimiter: the whole piece
        {"abc", ",", ";", ""},       // no first delimiter
        {"", ",", ";", ""},
        {"2,3,语文,张三", ",", ",", "3"},
        {"初一(1)班|语文", "|", ",", "语文"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextBetween(QString::fromUtf8(c.text), QString::fromUtf8(c.first),
                              QString::fromUtf8(c.second)),
                  QString::fromUtf8(c.expected))
            << c.text;
}
