/*
 * Tests the checks that a drawn candidate must pass before a lesson is placed, and the neighbour
 * periods that the teacher block check relies on. Each case describes a small week, a drawn cell
 * and the stored conditions. The test body builds the week, starts the teacher, looks up the rules
 * and asks which check rejects first. A later check is reported only if the earlier ones let the
 * candidate through, so a case must not break an earlier rule by accident. The same table then
 * shows which kinds of condition have a rejecting case.
 */
#include "MiniWeek.h"

#include "scheduler/PlacementChecks.h"
#include "support/KindCoverage.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// The defaults describe one class on one day, with teacher 甲 drawing 数学 for period 1 under no
// conditions, so a case names only what differs. The table uses designated initialisers, which
// must follow the order of the members, so moving a field here means reordering the cases as well.
struct CheckCase {
    // Used as the test name suffix, so it must be unique and made of letters and digits only.
    const char *name;
    // A trailing "+" can change the outcome. Under 只排半天, a lesson placed by the run in period 6
    // still lets period 2 open the morning ("halfDayOnlyMorningOpens"), while a fixed lesson in
    // the same place closes it ("halfDayOnlyFixedClosesTheMorning").
    QStringList rows; // see MiniWeek
    // Counts from 1 without the header rows. It should not exceed the number of `rows`, since
    // these define the periods of the day.
    int period = 1;   // the drawn candidate
    // Counts through the days, class by class: (day - 1) * classes + class. With one class the
    // column is simply the day, so column 3 is Wednesday and column 7 is Sunday.
    int column = 1;
    // None means that the draw accepts the candidate. TeacherClash also stands for the subject's
    // limit per period: with 一节课不超过 2, two other classes having 数学 in the period reject a third,
    // while one does not. With a limit of 0 any other lesson in the period rejects, but a cell
    // marked 不排 does not.
    PlacementTest rejectedBy = PlacementTest::None; // the first test that rejects
    // Records are separated by "|" and their fields by commas: the subject, the condition, its
    // value and a flag. "staggerPeriodsFirstRecordOnly" has two records for 数学, naming 英语 and then
    // 物理, and accepts a period with 物理 because only the first is applied.
    QString subjectConditions{};
    // The records start with the teacher they bind, so "乙,不排每天第,5,是" leaves 甲 free to take period
    // 5.
    QString teacherConditions{};
    // The records start with the class label and the subject, as in "1班 数学". The label must equal
    // the one MiniWeek writes into the header row, or the condition never applies. "1班 所有科目" binds
    // each subject of the class.
    QString classConditions{};
    // More classes give the teacher somewhere else to be. "dayLimitReached" spreads four fixed
    // lessons of 甲 over classes 2 and 3, and a limit of 4 then rejects period 5 in class 1. With
    // three such lessons the same draw passes.
    int classes = 1;
    int days = 1;
    // Periods, then morning, afternoon and evening. The 0 is filled in from `rows`, which need not
    // match the other numbers. "notBefore2Period6" has eight rows against 4 + 3, and 排在后 2 counts
    // from the eight: 8 - 2 = 6 is still rejected and 7 passes.
    DayShape shape{0, 4, 3, 0};
    // The mirror cases change the teacher and leave the condition alone, to show that 尽量错开 binds
    // both partners. A shared lesson is treated differently by two checks: 甲 is found in "乙、甲" for
    // a clash, but "乙、丙" does not count as 乙 for 尽量错开.
    QString teacher = QStringLiteral("甲");
    // The mirror cases draw 英语 under a record written for 数学, which shows that both staggering
    // conditions also work from the other subject's side.
    QString subject = QStringLiteral("数学");
};

// Without this overload GoogleTest would print the bytes of the struct when a case fails.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Most rules come as a pair of cases on either side of the limit. With 一天不超过 2, 数学 in periods 1
// and 3 rejects a third lesson in period 4, while 数学 in period 1 alone lets it pass. A limit of 0
// rejects even the first lesson.
class PlacementCheckTest : public testing::TestWithParam<CheckCase> {};

// Each case is a small week in which only the rule under test can decide.
TEST_P(PlacementCheckTest, FirstRejectingTest)
{
    const CheckCase &c = GetParam();
    MiniWeek week(c.classes, c.days, c.shape, c.rows);
    // Must come before the context is used: it enters the "+" lessons into the index and records
    // those of this teacher in `week`. Without it "dayGap" would see no lesson in period 3 and
    // period 5 would count as the teacher's first of the day.
    week.startTeacher(c.teacher);
    // Reading the label from the header row gives the right class on any day, since the labels
    // repeat from day to day.
    const QString className = week.grid.text(1, c.column);
    // Keeps only the records for this teacher, class and subject. For 尽量连排 2 the subject's lessons
    // must touch and may not exceed two: with 数学 in period 3, period 4 passes and period 5 leaves
    // a gap. With 数学 in periods 3 and 4, period 5 touches but would be the third.
    const AssignmentRules rules = week.rulesFor(c.teacher, className, c.subject, c.subjectConditions,
                                                c.teacherConditions, c.classConditions);
    // Takes the shape from `week` and not from the case, because only the former has its periods
    // filled in. The ids must come from the same name table that the index was built with, or
    // equal names would not match.
    const DrawContext context{*week.index, week.week, rules, week.shape, week.names.id(c.teacher),
                              week.names.id(c.subject)};
    // The candidate is a grid cell, so the period moves down by one for the second header row:
    // period 1 is row 2.
    EXPECT_EQ(FirstRejectingTest(context, {c.period + 1, c.column}), c.rejectedBy);
}

// With nine rows this gives periods 1 to 4 in the morning, 5 to 7 in the afternoon and 8 to 9 in
// the evening. 下午 covers the afternoon and the evening, so period 9 passes on Wednesday, whereas
// 晚上 covers the evening alone and rejects period 7.
const DayShape Evening{0, 4, 3, 2};

// clang-format off
const CheckCase Cases[] = {
    // 1: teacher clash, and the subject's limit per period across the school.
    CheckCase{.name = "clashInAnotherClass", .rows = {"|语文/甲|"}, .rejectedBy = PlacementTest::TeacherClash, .classes = 3},
    CheckCase{.name = "clashAsOneOfTwoTeachers", .rows = {"||英语/乙、甲"}, .rejectedBy = PlacementTest::TeacherClash, .classes = 3},
    CheckCase{.name = "longerNameIsNoClash", .rows = {"|语文/甲乙|语文/乙甲、丙"}, .classes = 3},
    CheckCase{.name = "sameTeacherOtherDay", .rows = {"|语文/甲"}, .days = 2},
    CheckCase{.name = "limitTwoWithTwoOthers", .rows = {"|数学/乙|数学/丙"}, .rejectedBy = PlacementTest::TeacherClash,
              .subjectConditions = "数学,一节课不超过,2,是", .classes = 3},
    CheckCase{.name = "limitTwoWithOneOther", .rows = {"|数学/乙|语文/丙"},
              .subjectConditions = "数学,一节课不超过,2,是", .classes = 3},
    CheckCase{.name = "limitZeroAnyOtherLesson", .rows = {"||语文/丙"}, .rejectedBy = PlacementTest::TeacherClash,
              .subjectConditions = "数学,一节课不超过,0,否", .classes = 3},
    CheckCase{.name = "limitZeroEmptyPeriod", .rows = {"||不排"},
              .subjectConditions = "数学,一节课不超过,0,否", .classes = 3},
    // 2: 排在前.
    CheckCase{.name = "notAfter3Period3", .rows = {"", "", "", ""}, .period = 3,
              .subjectConditions = "数学,排在前,3,是"},
    CheckCase{.name = "notAfter3Period4", .rows = {"", "", "", ""}, .period = 4, .rejectedBy = PlacementTest::NotAfter,
              .subjectConditions = "数学,排在前,3,是"},
    // 3: 不排每天第, for that teacher only.
    CheckCase{.name = "neverPeriod5", .rows = {"", "", "", "", "", "", ""}, .period = 5, .rejectedBy = PlacementTest::NeverPeriod,
              .teacherConditions = "甲,不排每天第,5,是"},
    CheckCase{.name = "neverPeriod5Period4", .rows = {"", "", "", "", "", "", ""}, .period = 4,
              .teacherConditions = "甲,不排每天第,5,是"},
    CheckCase{.name = "neverPeriodOtherTeacher", .rows = {"", "", "", "", "", "", ""}, .period = 5,
              .teacherConditions = "乙,不排每天第,5,是"},
    // 4: 排在后 counts from the grid's period rows.
    CheckCase{.name = "notBefore2Period6", .rows = {"", "", "", "", "", "", "", ""}, .period = 6,
              .rejectedBy = PlacementTest::NotBefore, .subjectConditions = "数学,排在后,2,是"},
    CheckCase{.name = "notBefore2Period7", .rows = {"", "", "", "", "", "", "", ""}, .period = 7,
              .subjectConditions = "数学,排在后,2,是"},
    // 5: 同节课内错开, held for both subjects; only the first record counts.
    CheckCase{.name = "staggerPeriods", .rows = {"", "", "||英语/乙"}, .period = 3, .rejectedBy = PlacementTest::StaggerPeriods,
              .subjectConditions = "数学,同节课内错开,英语,是", .classes = 3},
    CheckCase{.name = "staggerPeriodsMirror", .rows = {"", "", "||数学/乙"}, .period = 3, .rejectedBy = PlacementTest::StaggerPeriods,
              .subjectConditions = "数学,同节课内错开,英语,是", .classes = 3, .subject = "英语"},
    CheckCase{.name = "staggerPeriodsOtherPeriod", .rows = {"", "||英语/乙", ""}, .period = 3,
              .subjectConditions = "数学,同节课内错开,英语,是", .classes = 3},
    CheckCase{.name = "staggerPeriodsFirstRecordOnly", .rows = {"||物理/乙"},
              .subjectConditions = "数学,同节课内错开,英语,是|数学,同节课内错开,物理,是", .classes = 3},
    // 6: 一天不超过 in the class.
    CheckCase{.name = "perDayLimitReached", .rows = {"数学/乙", "", "数学/乙", ""}, .period = 4,
              .rejectedBy = PlacementTest::PerDayLimit, .subjectConditions = "数学,一天不超过,2,是"},
    CheckCase{.name = "perDayLimitBelow", .rows = {"数学/乙", "", "", ""}, .period = 4,
              .subjectConditions = "数学,一天不超过,2,是"},
    CheckCase{.name = "perDayLimitZero", .rows = {"", ""}, .period = 2, .rejectedBy = PlacementTest::PerDayLimit,
              .subjectConditions = "数学,一天不超过,0,是"},
    // 7: 不连排 keeps the subject to one lesson a day.
    CheckCase{.name = "neverConsecutiveFarApart", .rows = {"数学/乙", "", "", "", "", "", ""}, .period = 6,
              .rejectedBy = PlacementTest::NeverConsecutive, .subjectConditions = "数学,不连排,无,是"},
    CheckCase{.name = "neverConsecutiveFirst", .rows = {"语文/乙", "", ""}, .period = 2,
              .subjectConditions = "数学,不连排,无,是"},
    // 8: 尽量连排 N.
    CheckCase{.name = "togetherFirstAnywhere", .rows = {"", "", "", "", "", "", ""}, .period = 6,
              .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherBefore", .rows = {"", "", "数学/乙", "", "", "", ""}, .period = 2,
              .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherAfter", .rows = {"", "", "数学/乙", "", "", "", ""}, .period = 4,
              .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherGap", .rows = {"", "", "数学/乙", "", "", "", ""}, .period = 5,
              .rejectedBy = PlacementTest::KeepTogether, .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherThirdOfTwo", .rows = {"", "", "数学/乙", "数学/乙", "", "", ""}, .period = 5,
              .rejectedBy = PlacementTest::KeepTogether, .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherFromFirstOnlySecond", .rows = {"数学/乙", "", "", "", "", "", ""}, .period = 3,
              .rejectedBy = PlacementTest::KeepTogether, .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherFromLastOnlyAbove", .rows = {"", "", "", "", "", "", "数学/乙"}, .period = 6,
              .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherAcrossNoon", .rows = {"", "", "", "数学/乙", "", "", ""}, .period = 5,
              .subjectConditions = "数学,尽量连排,2,是"},
    CheckCase{.name = "togetherOneAllowsOne", .rows = {"数学/乙", "", ""}, .period = 2, .rejectedBy = PlacementTest::KeepTogether,
              .subjectConditions = "数学,尽量连排,1,是"},
    // 9: 同一班一天内错开, held for both subjects.
    CheckCase{.name = "staggerDays", .rows = {"", "", "英语/乙", ""}, .period = 1, .rejectedBy = PlacementTest::StaggerDays,
              .subjectConditions = "数学,同一班一天内错开,英语,是"},
    CheckCase{.name = "staggerDaysMirror", .rows = {"", "", "数学/乙", ""}, .period = 1, .rejectedBy = PlacementTest::StaggerDays,
              .subjectConditions = "数学,同一班一天内错开,英语,是", .subject = "英语"},
    CheckCase{.name = "staggerDaysOtherClass", .rows = {"|英语/乙", "", "", ""}, .period = 3,
              .subjectConditions = "数学,同一班一天内错开,英语,是", .classes = 2},
    // 10: the teacher's daily limit counts fixed lessons in every class.
    CheckCase{.name = "dayLimitReached", .rows = {"|语文/甲|", "||语文/甲", "|语文/甲|", "||语文/甲", "", "", ""},
              .period = 5, .rejectedBy = PlacementTest::TeacherDayLimit, .teacherConditions = "甲,一天不超过,4,是", .classes = 3},
    CheckCase{.name = "dayLimitExceededByFixed", .rows = {"|语文/甲|", "||语文/甲", "|语文/甲|", "||语文/甲", "|语文/甲|", "", ""},
              .period = 6, .rejectedBy = PlacementTest::TeacherDayLimit, .teacherConditions = "甲,一天不超过,4,是", .classes = 3},
    CheckCase{.name = "dayLimitBelow", .rows = {"|语文/甲|", "||语文/甲", "|语文/甲|", "", "", "", ""},
              .period = 5, .teacherConditions = "甲,一天不超过,4,是", .classes = 3},
    // 11: the teacher's lessons stay together (M = 4, A = 3: seven periods).
    CheckCase{.name = "dayFirstLesson", .rows = {"", "", "", "", "", "", ""}, .period = 5,
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayNextAbove", .rows = {"", "", "|语文/甲+", "", "", "", ""}, .period = 2,
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayNextBelow", .rows = {"", "", "|语文/甲+", "", "", "", ""}, .period = 4,
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayGap", .rows = {"", "", "|语文/甲+", "", "", "", ""}, .period = 5, .rejectedBy = PlacementTest::TeacherBlock,
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayFirstPeriodOnlyLooksDown", .rows = {"", "", "|语文/甲+", "", "", "", ""}, .period = 1,
              .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayLastPeriodOnlyLooksUp", .rows = {"", "", "", "", "|语文/甲+", "", ""}, .period = 7,
              .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "dayAcrossNoon", .rows = {"", "", "", "|语文/甲+", "", "", ""}, .period = 5,
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 2},
    CheckCase{.name = "halfNewHalf", .rows = {"", "|语文/甲+", "", "", "", "", ""}, .period = 6,
              .teacherConditions = "甲,尽量连排,半天内,是", .classes = 2},
    CheckCase{.name = "halfLastMorningLooksUp", .rows = {"", "|语文/甲+", "", "", "", "", ""}, .period = 4,
              .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,半天内,是", .classes = 2},
    CheckCase{.name = "halfLastAfternoonLooksUp", .rows = {"", "|语文/甲+", "", "", "|语文/甲+", "", ""},
              .period = 7, .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,半天内,是", .classes = 2},
    CheckCase{.name = "halfFixedHoldsTheAfternoon", .rows = {"", "|语文/甲", "", "", "", "", "|语文/甲"},
              .period = 5, .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,半天内,是", .classes = 2},
    CheckCase{.name = "halfDayOnlyMorningOpens", .rows = {"", "", "", "", "", "|语文/甲+", ""}, .period = 2,
              .teacherConditions = "甲,尽量连排,只排半天,是", .classes = 2},
    CheckCase{.name = "halfDayOnlyAfternoonNeedsNeighbour", .rows = {"", "|语文/甲+", "", "", "", "", ""},
              .period = 6, .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,只排半天,是", .classes = 2},
    CheckCase{.name = "halfDayOnlyFixedClosesTheMorning", .rows = {"", "", "", "", "", "|语文/甲", ""},
              .period = 2, .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,只排半天,是", .classes = 2},
    CheckCase{.name = "firstBlockConditionOnly", .rows = {"", "|语文/甲+", "", "", "", "", ""}, .period = 6,
              .rejectedBy = PlacementTest::TeacherBlock, .teacherConditions = "甲,尽量连排,一天内,是|甲,尽量连排,半天内,是", .classes = 2},
    CheckCase{.name = "noBlockCondition", .rows = {"", "|语文/甲+", "", "", "", "", ""}, .period = 6,
              .teacherConditions = "乙,尽量连排,一天内,是", .classes = 2},
    // 12: 尽量错开: the partner teaching the class that day, held for both teachers.
    CheckCase{.name = "avoidPartnerInClass", .rows = {"", "", "", "", "语文/乙"}, .period = 2, .rejectedBy = PlacementTest::AvoidTeacher,
              .teacherConditions = "甲,尽量错开,乙,是"},
    CheckCase{.name = "avoidPartnerMirror", .rows = {"", "", "", "", "语文/甲"}, .period = 2, .rejectedBy = PlacementTest::AvoidTeacher,
              .teacherConditions = "甲,尽量错开,乙,是", .teacher = "乙"},
    CheckCase{.name = "avoidPartnerElsewhere", .rows = {"", "|语文/乙", "", "", ""}, .period = 5,
              .teacherConditions = "甲,尽量错开,乙,是", .classes = 2},
    CheckCase{.name = "avoidPartnerWithSecondTeacher", .rows = {"", "", "", "", "语文/乙、丙"}, .period = 2,
              .teacherConditions = "甲,尽量错开,乙,是"},
    // 13: 指定排在 with a half-day or whole-day reference (M = 4, A = 3, E = 2; five days).
    CheckCase{.name = "afternoonOnWednesday", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 5,
              .column = 3, .classConditions = "1班 数学,指定排在,星期三下午,是", .days = 5, .shape = Evening},
    CheckCase{.name = "afternoonIncludesEvening", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 9,
              .column = 3, .classConditions = "1班 数学,指定排在,星期三下午,是", .days = 5, .shape = Evening},
    CheckCase{.name = "afternoonNotMorning", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 4,
              .column = 3, .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期三下午,是", .days = 5,
              .shape = Evening},
    CheckCase{.name = "afternoonNotTuesday", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 5,
              .column = 2, .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期三下午,是", .days = 5,
              .shape = Evening},
    CheckCase{.name = "eveningOnly", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 7, .column = 3,
              .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期三晚上,是", .days = 5, .shape = Evening},
    CheckCase{.name = "morningOnly", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 5, .column = 3,
              .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期三上午,是", .days = 5, .shape = Evening},
    CheckCase{.name = "wholeFriday", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 1, .column = 5,
              .classConditions = "1班 数学,指定排在,星期五整天,是", .days = 5, .shape = Evening},
    CheckCase{.name = "sundayMorning", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 1, .column = 7,
              .classConditions = "1班 数学,指定排在,星期日上午,是", .days = 7, .shape = Evening},
    CheckCase{.name = "sundayMorningNotSaturday", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 1,
              .column = 6, .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期日上午,是", .days = 7,
              .shape = Evening},
    CheckCase{.name = "bareDayIsTheWholeDay", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 4,
              .column = 4, .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 数学,指定排在,星期三,是", .days = 5,
              .shape = Evening},
    CheckCase{.name = "allSubjectsOfTheClass", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 5,
              .column = 3, .rejectedBy = PlacementTest::DesignatedDay, .classConditions = "1班 所有科目,指定排在,星期三上午,是", .days = 5,
              .shape = Evening},
    CheckCase{.name = "boundBeforeDesignation", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 6,
              .column = 3, .classConditions = "1班 数学,排在前,2,是|1班 数学,指定排在,星期三下午,是", .days = 5,
              .shape = Evening},
    CheckCase{.name = "otherSubjectNotDesignated", .rows = {"", "", "", "", "", "", "", "", ""}, .period = 1,
              .column = 1, .classConditions = "1班 英语,指定排在,星期三下午,是", .days = 5, .shape = Evening},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, PlacementCheckTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<CheckCase> &info) { return info.param.name; });

// Every kind of condition has a case that it rejects, or a reason why the draw never tests it.
TEST(PlacementCheckKinds, EveryKindHasACase)
{
    std::set<ConditionKind> covered;
    // Accepting cases are left out, since a condition that is merely present has not shown that it
    // can reject. "boundBeforeDesignation" names a class bound of 排在前 2 and still accepts period
    // 6, so it does not count as a case for that kind.
    for (const CheckCase &c : Cases)
        if (c.rejectedBy != PlacementTest::None)
            AddKindsNamedIn(covered, c.subjectConditions, c.teacherConditions, c.classConditions);
    const char *candidates = "tested by the candidate list (CandidateSlotsTest), not by the draw";
    // A new ConditionKind needs either a rejecting case in the table or an entry here that gives
    // the reason for having none.
    ExpectEveryKindHasACase(covered, {
        {ConditionKind::SubjectNotAt, candidates},
        {ConditionKind::TeacherNotAt, candidates},
        {ConditionKind::ClassNotAt, candidates},
        {ConditionKind::TeacherBefore, candidates},
        {ConditionKind::TeacherAfter, candidates},
        {ConditionKind::ClassBefore, candidates},
        {ConditionKind::ClassAfter, candidates},
        {ConditionKind::TeacherTogetherWith, "the scheduler does not test it"},
    });
}

// The neighbours of the teacher block test, row by row, for M = 4, A = 3, E = 2 (P = 9).
TEST(NeighboursTest, TableOfTheDay)
{
    // Nothing fills in the periods here as MiniWeek does, so the 9 has to be written out and must
    // equal 4 + 3 + 2.
    const DayShape shape{9, 4, 3, 2};
    // One list for each value of the block condition. `other` stands for a value that is none of
    // the three known ones: only the first and the last period of the day still have a neighbour
    // then.
    struct Row {
        int period;
        std::vector<int> day, half, halfDayOnly, other;
    };
    // The ends of the day come first, as they have one neighbour whatever the value. The columns
    // part at the borders: period 4 has 3 and 5 within the whole day but only 3 within the half
    // day, and period 8 keeps only 9 because the evening counts as a part of its own. `half` and
    // `halfDayOnly` agree in each row.
    const Row rows[] = {
        {1, {2}, {2}, {2}, {2}},
        {9, {8}, {8}, {8}, {8}},
        {2, {1, 3}, {1, 3}, {1, 3}, {}},
        {3, {2, 4}, {2, 4}, {2, 4}, {}},
        {4, {3, 5}, {3}, {3}, {}},
        {5, {4, 6}, {6}, {6}, {}},
        {6, {5, 7}, {5, 7}, {5, 7}, {}},
        {7, {6, 8}, {6}, {6}, {}},
        {8, {7, 9}, {9}, {9}, {}},
    };
    for (const Row &r : rows) {
        // Adds the period to a failure message, since the four expectations look the same for each
        // row.
        SCOPED_TRACE(r.period);
        EXPECT_EQ(Neighbours(r.period, shape, QStringLiteral("一天内")), r.day);
        EXPECT_EQ(Neighbours(r.period, shape, QStringLiteral("半天内")), r.half);
        EXPECT_EQ(Neighbours(r.period, shape, QStringLiteral("只排半天")), r.halfDayOnly);
        EXPECT_EQ(Neighbours(r.period, shape, QStringLiteral("整天")), r.other);
    }
    // One afternoon period: "半天内" takes the first matching row, "只排半天" the last.
    const DayShape single{7, 4, 1, 2};
    // Periods 1 to 4 are the morning, 5 is the whole afternoon, and 6 and 7 are the evening.
    // Period 5 is thus both the first and the last of its half. Taken as the first it looks down
    // to 5 + 1 = 6, although that is already evening.
    EXPECT_EQ(Neighbours(5, single, QStringLiteral("半天内")), (std::vector<int>{6}));
    // Taken as the last period of the afternoon it looks up to 5 - 1 = 4, which lies in the
    // morning. This is the one place in the test where the two half-day values differ.
    EXPECT_EQ(Neighbours(5, single, QStringLiteral("只排半天")), (std::vector<int>{4}));
    // The whole-day value ignores the borders, so both sides remain.
    EXPECT_EQ(Neighbours(5, single, QStringLiteral("一天内")), (std::vector<int>{4, 6}));
}

} // namespace
