/*
 * Runs the swap check over small weeks and compares two results for the candidate cell: its
 * background colour and the reason recorded for it. Each case puts its condition texts through
 * RefreshConditionCaches, which fills the caches in an AppState, and SwapConditionsOf then reads
 * those caches, so the two calls must stay in that order. The evaluated grid belongs to MiniWeek,
 * while the state serves the conditions alone. The remaining tests cover grids whose width does
 * not fit the number of days, cells that must keep their colour, and the coverage of condition
 * kinds by the case table.
 */
#include "MiniWeek.h"

#include "document/AppState.h"
#include "platform/Colour.h"
#include "support/KindCoverage.h"
#include "timetable/swap/SwapChecks.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Three classes, two days; periods 1 and 2 are the morning, 3 the afternoon, 4 the evening.
// Columns 1 to 3 are 1班 to 3班 on 星期一, columns 4 to 6 the same classes on 星期二.
struct SwapCase {
    // Printed by PrintTo when a case fails, so it should tell which check decides and how the case
    // differs from its neighbours.
    const char *name;
    QStringList rows; // MiniWeek notation, one text per period
    // Counted from 1 over the whole day. The grid has two header rows, so period 2 is looked up in
    // grid row 3.
    int candidatePeriod = 1;
    // Also the grid column, because column 0 stands before the classes. The default 4 is 1班 on
    // 星期二, the same class as the default selection but on the other day.
    int candidateColumn = 4;
    // Compared as a whole string, so the wording, the commas and the spaces of the expected text
    // all count.
    QString reason; // empty: the candidate is offered
    // False for teacher clashes and also for the "尽量错开" cases, although those come from a stored
    // teacher condition. It has no effect in a case without a reason.
    bool byCondition = true;
    // Entries are joined by "|", and each ends in 是 when adopted or 否 when not. With
    // "语文,排在前,3,否|语文,排在前,2,是" a move to period 3 is blocked by the second entry, since 3 lies
    // beyond the first 2 periods, and the reason names 2 rather than 3.
    QString subjects;
    // Same entry form, with a teacher's name first. For "甲,一天不超过,1,是" a 体育 lesson of 甲 in column 6
    // already fills 星期二, so moving 语文 of 甲 there would make 2 lessons against a limit of 1.
    QString teachers;
    // The first field joins class and subject with a space, as in "1班 数学". Under "1班 所有科目,排在后,1,是"
    // just period 4 of the four is late enough, so candidate period 2 is blocked; the same kind of
    // entry for 2班 leaves 1班 alone.
    QString classes;
    // May point at an empty cell, and then the partner alone moves. In t4gIntoFreePeriod 数学 would
    // go from period 1 to the free period 3, which breaks its limit of the first 2 periods.
    int selectedPeriod = 1;
    // Must be the same class as candidateColumn, on either day: 1 goes with 1 or 4, and 2 goes
    // with 5, as in t4aFirstClass.
    int selectedColumn = 1;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the raw bytes
// of the struct. It has to stay in the namespace of SwapCase to be found.
void PrintTo(const SwapCase &c, std::ostream *os)
{
    *os << c.name;
}

// Holds no state of its own. The test body builds the week, the caches and the reason list afresh,
// so no colour or reason can pass from one case to the next.
class SwapCheckTest : public testing::TestWithParam<SwapCase> {};

// Each case is a small week in which only the check under test decides.
TEST_P(SwapCheckTest, CandidateColourAndReason)
{
    const SwapCase &c = GetParam();
    // The 2, 1, 1 are the morning, afternoon and evening periods, which is what makes period 3
    // "下午" and period 4 the evening in the slot conditions. The class and day counts give the 6
    // body columns that the rows must fill.
    MiniWeek week(3, 2, DayShape{0, 2, 1, 1}, c.rows);
    AppState state;
    // Takes the three texts by position: subjects, teachers, classes. Swapped arguments would
    // still compile, since all three are strings.
    const SwapConditionLists lists{c.subjects, c.teachers, c.classes};
    RefreshConditionCaches(state.grid, state.constraints, lists);
    // Reads the caches filled by the call before it. Built any earlier, the conditions would not
    // reflect the lists of this case.
    const SwapConditions conditions = SwapConditionsOf(state.grid, lists);
    const GradeInfo maxDaily{3, 0, 4, 2, 1, 1};
    // Built from the finished week, with the day count 2 that divides its 6 body columns into two
    // blocks of three classes.
    const SwapBoard board(week.grid, 2, maxDaily);
    // A fatal check, because on an unusable board the evaluation records nothing, and cases that
    // expect a reason would then fail for a misleading cause.
    ASSERT_TRUE(board.usable());

    QList<BlockedReason> reasons;
    // The cell is given as grid row and column, so the period is shifted by the two header rows:
    // period 1 becomes row 2.
    const SwapCell selected{c.selectedPeriod + 1, c.selectedColumn};
    // Delivers its result in two places, the backgrounds of week.grid and the entries appended to
    // reasons. Both are checked below, since the click handling needs the colour as well as the
    // text.
    EvaluateSwapCandidates(week.grid, reasons, board, conditions, selected);

    const int row = c.candidatePeriod + 1;
    // An empty reason stands for an offered cell, so the one field decides which of the two
    // colours is expected.
    const ColorRef expected = c.reason.isEmpty() ? colours::SwapTargetColour : colours::BlockedColour;
    EXPECT_EQ(week.grid.background(row, c.candidateColumn), expected);
    // Stays empty when no entry names the candidate. An offered cell therefore also fails the test
    // if a reason was recorded for it.
    QString recorded;
    bool byCondition = true;
    // The list holds entries for other blocked periods of the class too, so row and column must
    // both match. Without a break, a second entry for the same cell would replace the first and
    // show up in the comparison.
    for (const BlockedReason &entry : reasons)
        if (entry.row == row && entry.column == c.candidateColumn) {
            recorded = entry.reason;
            byCondition = entry.byCondition;
        }
    EXPECT_EQ(recorded, c.reason);
    // Without an expected reason there is no entry to take the flag from, and the local default
    // would be compared with itself.
    if (!c.reason.isEmpty()) {
        EXPECT_EQ(byCondition, c.byCondition);
    }
    // Only the periods of the selected class are evaluated.
    for (int r = 2; r < week.grid.rowCount(); ++r)
        for (int col : {2, 3, 5, 6})
            if (c.selectedColumn == 1) {
                // Columns 2, 3, 5 and 6 belong to 2班 and 3班 and must keep their white ground. With
                // column 2 selected, column 5 is a candidate itself, so this check applies to
                // selections in column 1.
                EXPECT_EQ(week.grid.background(r, col), colours::White) << r << "," << col;
            }
}

// The week of most cases: 1班 has 语文 of 甲 selected on 星期一 period 1.
const QString Sel = QStringLiteral("语文/甲");

// clang-format off
const SwapCase Cases[] = {
    SwapCase{.name = "freeCandidateOffered", .rows = {Sel + "|||||", "", "", ""}},
    SwapCase{.name = "unadoptedEntryIgnored", .rows = {Sel + "|||||", "", "", ""},
             .subjects = "语文,不排在,星期二,否"},
    // 1: the partner's teacher in another class at the selected slot.
    SwapCase{.name = "t1PartnerTeacherElsewhere", .rows = {Sel + "|英语/乙||数学/乙||", "", "", ""},
             .reason = "调整后星期一第1节乙的课会冲撞", .byCondition = false},
    SwapCase{.name = "t1LongerNameIsNoClash", .rows = {Sel + "|英语/乙丙||数学/乙||", "", "", ""}},
    SwapCase{.name = "t1EachOfTwoTeachers", .rows = {Sel + "|英语/丙||数学/乙、丙||", "", "", ""},
             .reason = "调整后星期一第1节丙的课会冲撞", .byCondition = false},
    SwapCase{.name = "t1ThreeNamesNameNobody", .rows = {Sel + "|英语/丙||数学/乙、丙、丁||", "", "", ""}},
    // 2, 3: the partner's subject bounds, from the cache; a 所有科目 row covers the partner.
    SwapCase{.name = "t2PartnerNotAfter", .rows = {"|||||", "|||数学/乙||", Sel + "|||||", ""},
             .candidatePeriod = 2, .reason = "数学 排在前 1 节", .subjects = "数学,排在前,1,是",
             .selectedPeriod = 3},
    SwapCase{.name = "t2AllSubjectsRow", .rows = {"|||||", "|||数学/乙||", Sel + "|||||", ""},
             .candidatePeriod = 2, .reason = "数学 排在前 2 节", .subjects = "所有科目,排在前,2,是",
             .selectedPeriod = 3},
    SwapCase{.name = "t3PartnerNotBefore", .rows = {"|||||", "|||数学/乙||", Sel + "|||||", ""},
             .candidatePeriod = 2, .reason = "数学 排在后 1 节", .subjects = "数学,排在后,1,是",
             .selectedPeriod = 3},
    // 4a: the mover's teacher elsewhere at the candidate slot; the first class decides before
    // the order conditions, the class's own cell is no clash.
    SwapCase{.name = "t4aFirstClass", .rows = {"|" + Sel + "||||", "|||数学/甲||", "", ""},
             .candidatePeriod = 2, .candidateColumn = 5, .reason = "调整后星期二第2节甲老师的课会冲撞",
             .byCondition = false, .subjects = "语文,排在前,1,是", .selectedColumn = 2},
    SwapCase{.name = "t4aOrderConditionBeforeOtherClasses", .rows = {Sel + "|||||", "|||||数学/甲", "", ""},
             .candidatePeriod = 2, .reason = "语文 排在前 1 节", .subjects = "语文,排在前,1,是"},
    SwapCase{.name = "t4aOtherClass", .rows = {Sel + "|||||", "|||||数学/甲", "", ""},
             .candidatePeriod = 2, .reason = "调整后星期二第2节甲老师的课会冲撞", .byCondition = false},
    SwapCase{.name = "t4aOwnClassIsNoClash", .rows = {Sel + "|||数学/甲||", "", "", ""}},
    // 4b to 4i: every adopted entry, 所有科目 of the subject list and of the own class.
    SwapCase{.name = "t4bMoverNotAfter", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 3,
             .reason = "语文 排在前 2 节", .subjects = "语文,排在前,3,否|语文,排在前,2,是"},
    SwapCase{.name = "t4bAllSubjects", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 3,
             .reason = "所有科目 排在前 2 节", .subjects = "所有科目,排在前,2,是"},
    SwapCase{.name = "t4dMoverNotBefore", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 3,
             .reason = "语文 排在后 1 节", .subjects = "语文,排在后,1,是"},
    SwapCase{.name = "t4fClassAllSubjects", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 2,
             .reason = "1班 所有科目 排在后 1 节", .classes = "1班 所有科目,排在后,1,是"},
    SwapCase{.name = "t4fOtherClassEntry", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 2,
             .classes = "2班 所有科目,排在前,1,是|2班 语文,排在前,1,是"},
    SwapCase{.name = "t4gIntoFreePeriod", .rows = {"|||数学/乙||", "", "", ""},
             .reason = "1班 数学 排在前 2 节", .classes = "1班 数学,排在前,2,是", .selectedPeriod = 3},
    SwapCase{.name = "t4iPartnerClassNotBefore", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "1班 数学 排在后 2 节", .classes = "1班 数学,排在后,2,是"},
    // 5, 6: the limit per period.
    SwapCase{.name = "t5PartnerPerPeriod", .rows = {Sel + "|数学/丙||数学/乙||", "", "", ""},
             .reason = "数学 一节课不超过 1 节", .subjects = "数学,一节课不超过,1,是"},
    SwapCase{.name = "t6MoverPerPeriod", .rows = {Sel + "|||||", "||||语文/丙|", "", ""},
             .candidatePeriod = 2, .reason = "语文 一节课不超过 1 节,调整后 星期二第2节课的 语文 将超过1节",
             .subjects = "语文,一节课不超过,1,是"},
    // 7, 8: "尽量连排" as written.
    SwapCase{.name = "t7PartnerKeepTogether", .rows = {"数学/乙|||数学/乙||", "", Sel + "|||||", ""},
             .reason = "数学 条件为尽量连排 2 节,调整后 星期一 数学 将不连排", .subjects = "数学,尽量连排,2,是",
             .selectedPeriod = 3},
    SwapCase{.name = "t8MoverKeepTogether", .rows = {Sel + "|||语文/丙||", "", "", ""}, .candidatePeriod = 4,
             .reason = "语文 条件为尽量连排 2 节,调整后 星期二 语文 将不连排", .subjects = "语文,尽量连排,2,是"},
    SwapCase{.name = "t8NextToTheOther", .rows = {Sel + "|||语文/丙||", "", "", ""}, .candidatePeriod = 2,
             .subjects = "语文,尽量连排,3,是"},
    // 9, 10: the subject's limit per day in the class.
    SwapCase{.name = "t9PartnerPerDay", .rows = {Sel + "|||数学/乙||", "数学/丙", "", ""},
             .reason = "数学 一天不超过 1 节,调整后 星期一 数学 将超过1节", .subjects = "数学,一天不超过,1,是"},
    SwapCase{.name = "t10MoverPerDay", .rows = {Sel + "|||||", "|||语文/丙||", "", ""},
             .reason = "语文 一天不超过 1 节,调整后 星期二 语文 将超过1节", .subjects = "语文,一天不超过,1,是"},
    SwapCase{.name = "t10SameDayNeverBlocked", .rows = {Sel + "|||||", "语文/丙", "", ""},
             .candidatePeriod = 3, .candidateColumn = 1, .subjects = "语文,一天不超过,1,是"},
    // 11, 12: "同节课内错开" in any class, the selected class's own cell left out.
    SwapCase{.name = "t11PartnerStaggerPeriods", .rows = {Sel + "||体育/丁|数学/乙||", "", "", ""},
             .reason = "数学 同节课内错开 体育,调整后3班 数学 星期一第1节数学与体育将处于同一节",
             .subjects = "体育,同节课内错开,数学,是"},
    SwapCase{.name = "t12MoverStaggerPeriods", .rows = {Sel + "|||||", "", "||||体育/丁|", ""},
             .candidatePeriod = 3, .reason = "语文 同节课内错开 体育,如果调换, 星期二第3节语文与体育将处于同一节",
             .subjects = "语文,同节课内错开,体育,是"},
    SwapCase{.name = "t12WhatMovesIsNoConflict", .rows = {Sel + "|||||", "", "|||体育/丁||", ""},
             .candidatePeriod = 3, .subjects = "语文,同节课内错开,体育,是"},
    // 13, 14: a teacher's "不排在", whole slot references, each of two teachers.
    SwapCase{.name = "t13PartnerTeacherDay", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "乙 不排在 星期一", .teachers = "乙,不排在,星期一,是"},
    SwapCase{.name = "t13OneOfTwoTeachers", .rows = {Sel + "|||数学/丙、乙||", "", "", ""},
             .reason = "乙 不排在 星期一", .teachers = "乙,不排在,星期一,是"},
    SwapCase{.name = "t13AfternoonIsPeriod3", .rows = {"", "", Sel + "|||数学/乙||", ""}, .candidatePeriod = 3,
             .reason = "乙 不排在 星期一下午", .teachers = "乙,不排在,星期一下午,是", .selectedPeriod = 3},
    SwapCase{.name = "t13EveningIsNotAfternoon", .rows = {"", "", "", Sel + "|||数学/乙||"}, .candidatePeriod = 4,
             .teachers = "乙,不排在,星期一下午,是", .selectedPeriod = 4},
    SwapCase{.name = "t13DesignatedList", .rows = {"", Sel + "|||数学/乙||", "", ""}, .candidatePeriod = 2,
             .reason = "乙 不排在 星期一第2节", .teachers = "乙,不排在,星期二第3节;星期一第2节;,是",
             .selectedPeriod = 2},
    SwapCase{.name = "t13NoBeginningMatch", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .teachers = "乙,不排在,星期,是"},
    SwapCase{.name = "t14MoverTeacherDay", .rows = {Sel + "|||||", "", "", ""},
             .reason = "甲 不排在 星期二", .teachers = "甲,不排在,星期二,是"},
    // 15, 16: "不排每天第".
    SwapCase{.name = "t15PartnerNeverPeriod", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "乙 不排每天第 1 节", .teachers = "乙,不排每天第,1,是"},
    SwapCase{.name = "t16MoverNeverPeriod", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 3,
             .reason = "甲 不排每天第 3 节", .teachers = "甲,不排每天第,3,是"},
    // 17, 18: "尽量错开" binds both teachers; whole names.
    SwapCase{.name = "t17PartnerAvoids", .rows = {Sel + "|英语/丙||数学/乙||", "", "", ""},
             .reason = "乙 尽量错开 丙,因 丙 在星期一第1节也有课", .byCondition = false,
             .teachers = "乙,尽量错开,丙,是"},
    SwapCase{.name = "t17BindsTheOtherTeacher", .rows = {Sel + "|英语/丙||数学/乙||", "", "", ""},
             .reason = "乙 尽量错开 丙,因 丙 在星期一第1节也有课", .byCondition = false,
             .teachers = "丙,尽量错开,乙,是"},
    SwapCase{.name = "t18MoverAvoids", .rows = {Sel + "|||||", "|||||体育/丁", "", ""}, .candidatePeriod = 2,
             .reason = "甲 尽量错开 丁,因 丁 在星期二第2节也有课", .byCondition = false,
             .teachers = "甲,尽量错开,丁,是"},
    SwapCase{.name = "t17t18WhatMovesIsNoConflict", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .teachers = "乙,尽量错开,甲,是"},
    SwapCase{.name = "t18WholeName", .rows = {Sel + "|||||", "|||||体育/丁丁", "", ""}, .candidatePeriod = 2,
             .teachers = "甲,尽量错开,丁,是"},
    // 19, 20: a teacher's limit per day, for a teacher not on both sides.
    SwapCase{.name = "t19PartnerTeacherPerDay", .rows = {Sel + "|||数学/乙||", "", "|英语/乙", ""},
             .reason = "乙 一天不超过 1 节，若调整，乙星期一将超过1节课", .teachers = "乙,一天不超过,1,是"},
    SwapCase{.name = "t19TeacherOnBothSides", .rows = {Sel + "|||数学/甲、乙||", "", "|英语/甲", ""},
             .teachers = "甲,一天不超过,1,是"},
    SwapCase{.name = "t20MoverTeacherPerDay", .rows = {Sel + "|||||", "", "", "|||||体育/甲"},
             .candidatePeriod = 2, .reason = "甲 一天不超过 1 节，若调整，甲星期二将超过1节课",
             .teachers = "甲,一天不超过,1,是"},
    // 21, 22: "同一班一天内错开"; the candidate's own row is left out.
    SwapCase{.name = "t21PartnerStaggerDays", .rows = {Sel + "|||数学/乙||", "", "化学/丁", ""},
             .reason = "数学 同一班一天内错开 化学,如果调换,数学与化学将排在星期一同一天",
             .subjects = "数学,同一班一天内错开,化学,是"},
    SwapCase{.name = "t22MoverStaggerDays", .rows = {Sel + "|||||", "", "|||化学/丁||", ""},
             .reason = "语文 同一班一天内错开 化学,如果调换,语文与化学将排在星期二同一天",
             .subjects = "化学,同一班一天内错开,语文,是"},
    SwapCase{.name = "t22CandidateItselfRunsLaterChecks", .rows = {Sel + "|||||", "", "|||化学/丁||", ""},
             .candidatePeriod = 3, .reason = "语文 不排在 星期二",
             .subjects = "语文,同一班一天内错开,化学,是", .classes = "1班 语文,不排在,星期二,是"},
    // 23, 24: the class's "不排在", 所有科目 of the own class only.
    SwapCase{.name = "t23MoverClassNotAt", .rows = {Sel + "|||||", "", "", ""},
             .reason = "语文 不排在 星期二", .classes = "1班 语文,不排在,星期二,是"},
    SwapCase{.name = "t23ClassAllSubjectsHalfDay", .rows = {Sel + "|||||", "", "", ""},
             .reason = "语文 不排在 星期二上午", .classes = "1班 所有科目,不排在,星期二上午,是"},
    SwapCase{.name = "t23OtherClassAllSubjects", .rows = {Sel + "|||||", "", "", ""},
             .classes = "2班 所有科目,不排在,星期二,是"},
    SwapCase{.name = "t24PartnerClassNotAt", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "数学 不排在 星期一第1节", .classes = "1班 数学,不排在,星期一第1节,是"},
    // 25, 26: the subject's "不排在".
    SwapCase{.name = "t25PartnerSubjectNotAt", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "数学 不排在 星期一", .subjects = "数学,不排在,星期一,是"},
    SwapCase{.name = "t26MoverSubjectNotAt", .rows = {Sel + "|||||", "", "", ""}, .candidatePeriod = 3,
             .reason = "语文 不排在 星期二下午", .subjects = "语文,不排在,星期二下午,是"},
    // Two failing checks: the first in order decides.
    SwapCase{.name = "clashBeforeCondition", .rows = {Sel + "|英语/乙||数学/乙||", "", "", ""},
             .reason = "调整后星期一第1节乙的课会冲撞", .byCondition = false, .subjects = "数学,不排在,星期一,是"},
    SwapCase{.name = "teacherBeforeSubjectNotAt", .rows = {Sel + "|||数学/乙||", "", "", ""},
             .reason = "乙 不排在 星期一", .subjects = "数学,不排在,星期一,是", .teachers = "乙,不排在,星期一,是"},
    // A free period selected: only the partner's checks can fail.
    SwapCase{.name = "freeSelectedOffersLesson", .rows = {"|||数学/乙||", "", "", ""},
             .subjects = "语文,不排在,星期二,是", .teachers = "甲,不排在,星期二,是", .selectedPeriod = 2}
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SwapCheckTest, testing::ValuesIn(Cases));

// Every kind of condition has a case that blocks a period, or a reason why the swap check
// never looks at it.
TEST(SwapCheckKinds, EveryKindHasACase)
{
    // Gathers the kinds named in the condition texts of the table. A set suffices, because several
    // cases may name the same kind.
    std::set<ConditionKind> covered;
    // Cases that offer the candidate are passed over: a condition that blocks nothing there does
    // not prove that its check works.
    for (const SwapCase &c : Cases)
        if (!c.reason.isEmpty())
            AddKindsNamedIn(covered, c.subjects, c.teachers, c.classes);
    // One text shared by the kinds whose exemption has the same cause.
    const char *notTested = "hand adjustment does not test it";
    // The list pairs each exempted kind with its cause. A newly added kind needs either a blocking
    // case in the table or an entry here.
    ExpectEveryKindHasACase(covered, {
        {ConditionKind::SubjectNotConsecutive, notTested},
        {ConditionKind::TeacherBefore, notTested},
        {ConditionKind::TeacherAfter, notTested},
        {ConditionKind::TeacherConsecutive, notTested},
        {ConditionKind::TeacherTogetherWith, notTested},
        {ConditionKind::ClassDesignated, "designated positions are not read by hand adjustment"},
    });
}

TEST(SwapBoardTest, GridOfWrongWidthIsUnusable)
{
    // Six columns less the leading one leave 5, and 5 cannot be split into 2 equal day blocks, so
    // the block width is 0 and the board reports itself unusable.
    MasterGrid grid;
    grid.setSize(4, 6); // 5 body columns for 2 days
    EXPECT_EQ(DayBlockWidth(grid, 2), 0);
    EXPECT_FALSE(SwapBoard(grid, 2, GradeInfo{}).usable());
    grid.setSize(4, 1); // no class
    // With a single column no body is left, so the width is 0 even though zero columns would
    // divide evenly among the days.
    EXPECT_EQ(DayBlockWidth(grid, 1), 0);
    QList<BlockedReason> reasons;
    // Calling the evaluation on an unusable board is allowed: it must return without a reason,
    // even though the selected cell lies in column 0.
    EvaluateSwapCandidates(grid, reasons, SwapBoard(grid, 1, GradeInfo{}), SwapConditions{}, {2, 0});
    EXPECT_TRUE(reasons.isEmpty());
}

TEST(SwapBoardTest, FixedAndNoLessonCellsAreLeftAlone)
{
    // Column 4 holds 不排 in period 1 and 数学 in period 2, and periods 3 and 4 are empty. All four
    // are periods of the selected class on 星期二.
    MiniWeek week(3, 2, DayShape{0, 2, 1, 1}, {"语文/甲|||不排||", "|||数学/乙||", "", ""});
    // The colours are set by hand after the week is built. Grid row 3 is period 2 and row 2 is
    // period 1, both in column 4.
    week.grid.setBackground(3, 4, colours::FixedLessonColour);
    week.grid.setBackground(2, 4, colours::NoLessonColour);
    QList<BlockedReason> reasons;
    AppState state;
    // Forbids 语文 on the whole of 星期二, so any cell of column 4 that is evaluated turns blocked. A
    // cell that keeps its colour was therefore left out.
    const SwapConditionLists lists{QStringLiteral("语文,不排在,星期二,是"), {}, {}};
    RefreshConditionCaches(state.grid, state.constraints, lists);
    EvaluateSwapCandidates(week.grid, reasons, SwapBoard(week.grid, 2, GradeInfo{3, 0, 4, 2, 1, 1}),
                           SwapConditionsOf(state.grid, lists), {2, 1});
    EXPECT_EQ(week.grid.background(2, 4), colours::NoLessonColour);
    EXPECT_EQ(week.grid.background(3, 4), colours::FixedLessonColour);
    // Row 4 is period 3, an ordinary empty cell. It shows that the condition does take effect
    // beside the two cells left alone.
    EXPECT_EQ(week.grid.background(4, 4), colours::BlockedColour);
    ASSERT_EQ(reasons.size(), 2); // periods 3 and 4 of 星期二
    // Entries come in row order, so the first is period 3 in grid row 4. The last field marks it
    // as coming from a stored condition.
    EXPECT_EQ(reasons[0], (BlockedReason{4, 4, QStringLiteral("语文 不排在 星期二"), true}));
}

} // namespace
