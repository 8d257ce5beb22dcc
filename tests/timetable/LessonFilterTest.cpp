#include "timetable/LessonFilter.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// Cells are written "subject/teacher", "" or "不排"; rows of one column are joined by "|".
QString cellText(const QString &code)
{
    const qsizetype slash = code.indexOf(u'/');
    return slash < 0 ? code : code.left(slash) + QStringLiteral("\r\n\r\n") + code.mid(slash + 1);
}

QList<QStringList> body(const QStringList &columns)
{
    QList<QStringList> texts;
    for (const QString &column : columns) {
        QStringList cells;
        for (const QString &code : column.split(u'|'))
            cells << cellText(code);
        texts << cells;
    }
    return texts;
}

// Three columns of three periods: a 语文 and a 数学 lesson, fixed lessons at the top of the
// second and third columns, a 不排 cell, an empty cell and a lesson of two teachers.
const QStringList Snapshot = {"语文/甲|数学/乙|不排", "语文/丙||英语/甲、丙", "数学/丙|语文/乙|英语/丁"};
const QList<QList<bool>> Fixed = {{false, false, false}, {true}, {true, false, false}};

struct FilterCase {
    const char *name;
    LessonFilterMode mode;
    LessonFilterShow show;
    QString item;
    QStringList members;
    QStringList expected; // columns as in Snapshot
    int count;
    QString label;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class LessonFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(LessonFilterTest, EveryCellComesFromTheSnapshot)
{
    const FilterCase &c = GetParam();
    const LessonFilterRequest request{c.mode, c.show, c.item, c.members};
    const FilteredBody filtered = FilterLessons(body(Snapshot), Fixed, request);
    EXPECT_EQ(filtered.texts, body(c.expected));
    EXPECT_EQ(filtered.count, c.count);
    EXPECT_EQ(LessonFilterCountText(request, filtered.count), c.label);
}

using M = LessonFilterMode;
using S = LessonFilterShow;
const FilterCase Cases[] = {
    {"onlySubjectKeepsFixedAndCountsFixedOfSubject", M::Subject, S::Only, "语文", {},
     {"语文/甲||不排", "语文/丙||", "数学/丙|语文/乙|"}, 3, "语文课共有 3 节"},
    {"exceptSubjectBlanksFixedToo", M::Subject, S::Except, "语文", {},
     {"|数学/乙|不排", "||英语/甲、丙", "数学/丙||英语/丁"}, 4, "除开语文课共有 4 节"},
    {"onlyGroupTakesEitherTeacherAndBlanksOtherFixed", M::Group, S::Only, "组一", {"甲", "丁"},
     {"语文/甲||不排", "||英语/甲、丙", "||英语/丁"}, 3, "组一课共有 3 节"},
    {"exceptGroup", M::Group, S::Except, "组一", {"甲", "丁"},
     {"|数学/乙|不排", "语文/丙||", "数学/丙|语文/乙|"}, 4, "除开组一课共有 4 节"},
    {"onlyGroupOfTheSecondTeacher", M::Group, S::Only, "组二", {"丙"},
     {"||不排", "语文/丙||英语/甲、丙", "数学/丙||"}, 3, "组二课共有 3 节"},
    {"onlyGroupWithoutMembers", M::Group, S::Only, "空组", {}, {"||不排", "||", "||"}, 0, "空组课共有 0 节"},
};
INSTANTIATE_TEST_SUITE_P(Cases, LessonFilterTest, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
