/*
 * Checks the rules that turn stored settings and raw names into what a workbook may hold: teacher
 * name spacing, legal sheet names, font sizes and switches. The plain text functions run over
 * tables that pair an input with its exact result. The options tests go through the settings file:
 * one reads it with nothing written, the other writes keys first and reads them back with
 * ReadExportSheetOptions.
 */
#include "document/SettingsFile.h"
#include "output/ExportSheetOptions.h"
#include "output/NameSpacing.h"
#include "platform/WorkbookWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

struct SpacingCase {
    const char *teacherPart;
    const char *written;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// the struct would appear as raw bytes.
void PrintTo(const SpacingCase &c, std::ostream *out)
{
    *out << (*c.teacherPart ? c.teacherPart : "(empty)");
}

class SpacedTeacherNameTest : public testing::TestWithParam<SpacingCase> {};

TEST_P(SpacedTeacherNameTest, BlanksGoThenFourBytesSplitOnACharacter)
{
    EXPECT_EQ(SpacedTeacherName(s(GetParam().teacherPart)), s(GetParam().written));
}

// Length counts in bytes, two to a Chinese character: 张三 and ab张 make four and get two blanks
// after the second byte. a张b also makes four, but that point falls inside 张, so it stays whole.
// 007 has three bytes and 欧阳修 six, so neither is spaced.
INSTANTIATE_TEST_SUITE_P(
    Names, SpacedTeacherNameTest,
    testing::Values(SpacingCase{"张三", "张  三"}, SpacingCase{"张 三", "张  三"},
                    SpacingCase{" 张  三 ", "张  三"}, SpacingCase{"欧阳修", "欧阳修"},
                    SpacingCase{"欧 阳 修", "欧阳修"}, SpacingCase{"甲、乙", "甲、乙"},
                    SpacingCase{"a张b", "a张b"}, SpacingCase{"ab张", "ab  张"},
                    SpacingCase{"007", "007"}, SpacingCase{"", ""}));

struct SheetNameCase {
    const char *wanted;
    QStringList taken;
    const char *name;
};

void PrintTo(const SheetNameCase &c, std::ostream *out)
{
    *out << (*c.wanted ? c.wanted : "(empty)");
}

class UsableSheetNameTest : public testing::TestWithParam<SheetNameCase> {};

TEST_P(UsableSheetNameTest, NamesAreCleanedCutAndMadeUnique)
{
    const SheetNameCase &c = GetParam();
    const QString name = UsableSheetName(s(c.wanted), c.taken);
    EXPECT_EQ(name, s(c.name));
    // An empty problem text means the name is accepted, a check that does not depend on the
    // expected literals.
    EXPECT_EQ(sheetNameProblem(name), QString());
}

const QString ThirtyOne = QString(31, QLatin1Char('x'));

// Names are cut to 31 characters and a number suffix counts towards them, so (2) leaves room for
// 28 x's. Comparison with taken names ignores case, for the suffixed candidate too: Ab passes over
// ab(2) and becomes Ab(3). Outer apostrophes go, and a name left empty becomes _.
INSTANTIATE_TEST_SUITE_P(
    Names, UsableSheetNameTest,
    testing::Values(
        SheetNameCase{"一(1)", {}, "一(1)"},
        SheetNameCase{"a[b]c:d*e?f/g\\h", {}, "a_b_c_d_e_f_g_h"},
        SheetNameCase{"''张三''", {}, "张三"},
        SheetNameCase{"'", {}, "_"},
        SheetNameCase{"", {}, "_"},
        SheetNameCase{"abcdefghijklmnopqrstuvwxyz0123456789", {}, "abcdefghijklmnopqrstuvwxyz01234"},
        SheetNameCase{"总课表", {QStringLiteral("总课表")}, "总课表(2)"},
        SheetNameCase{"Ab", {QStringLiteral("aB"), QStringLiteral("ab(2)")}, "Ab(3)"},
        SheetNameCase{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {ThirtyOne}, "xxxxxxxxxxxxxxxxxxxxxxxxxxxx(2)"},
        SheetNameCase{"abcdefghijklmnopqrstuvwxyz0123'", {}, "abcdefghijklmnopqrstuvwxyz0123"}));

using ExportOptionsTest = HomeTest;

TEST_F(ExportOptionsTest, MissingKeysGiveTheExportsOwnDefaults)
{
    EXPECT_EQ(ReadExportSheetOptions(), ExportSheetOptions());
    // The literals pin the defaults themselves, which the comparison above would not notice
    // changing.
    const ExportSheetOptions o;
    EXPECT_EQ(o.titleFont, s("黑体"));
    EXPECT_EQ(o.teacherFont, s("楷体_GB2312"));
    EXPECT_EQ(std::vector({o.titleSize, o.headerSize, o.courseSize, o.headLineSize, o.nameSize,
                           o.masterCourseSize}),
              std::vector({30, 14, 22, 14, 18, 16}));
    EXPECT_TRUE(o.masterPeriodsAcross);
}

TEST_F(ExportOptionsTest, OneKeyFeedsTwoFieldsAndBadSizesTakeTheirDefaults)
{
    using namespace settings;
    ASSERT_TRUE(WriteSettings({{ExportOptionsSection, TeacherFontSizeKey, s("12")},
                               {ExportOptionsSection, SubjectFontSizeKey, s("410")},
                               {ExportOptionsSection, TitleFontSizeKey, s("20.5")},
                               {ExportOptionsSection, HeaderFontSizeKey, s(" 9 ")},
                               {ExportOptionsSection, TitleFontKey, s("宋体")},
                               {ExportOptionsSection, MasterExportLayoutKey, ClassesAcrossPeriodsDown},
                               {SystemOptionsSection, ClassAliasKey, True},
                               {SystemOptionsSection, TeacherAliasKey, s("是")},
                               {SystemOptionsSection, ExportWithoutTeachersKey, True}}));
    const ExportSheetOptions o = ReadExportSheetOptions();
    EXPECT_EQ(o.headLineSize, 12);
    EXPECT_EQ(o.nameSize, 12);
    // 410 is over the limit of 409, so the two course sizes keep their own defaults, 22 and 16.
    EXPECT_EQ(o.courseSize, 22);
    EXPECT_EQ(o.masterCourseSize, 16);
    // 20.5 is not a whole number and is not rounded; 30 is the default.
    EXPECT_EQ(o.titleSize, 30);
    // Blanks around the number are ignored.
    EXPECT_EQ(o.headerSize, 9);
    EXPECT_EQ(o.titleFont, s("宋体"));
    EXPECT_FALSE(o.masterPeriodsAcross);
    EXPECT_TRUE(o.classAlias);
    EXPECT_FALSE(o.teacherAlias); // only "真" switches on
    EXPECT_FALSE(o.masterAlias);
    EXPECT_TRUE(o.omitMasterTeachers);
}

struct SizeCase {
    const char *stored;
    int size;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << "\"" << c.stored << "\"";
}

class ExportFontSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ExportFontSizeTest, WholePointsFromOneTo409)
{
    // The 7 is the fallback and no valid stored value in the table equals it, so a result of 7
    // shows that the text was refused.
    EXPECT_EQ(ExportFontSize(s(GetParam().stored), 7), GetParam().size);
}

// Only plain decimal digits count: 12.0 is refused although its value is whole, and 0x10 is not
// read as hexadecimal.
INSTANTIATE_TEST_SUITE_P(Sizes, ExportFontSizeTest,
                         testing::Values(SizeCase{"1", 1}, SizeCase{"409", 409}, SizeCase{"0", 7},
                                         SizeCase{"410", 7}, SizeCase{"-3", 7}, SizeCase{"", 7},
                                         SizeCase{"大", 7}, SizeCase{"12.0", 7},
                                         SizeCase{"0x10", 7}));

} // namespace
