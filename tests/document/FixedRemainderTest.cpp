/*
 * Checks how RebuildFixedRemainderList works out the periods left of an assignment once the fixed
 * cells in the master grid are counted off. The parameterised test loads the small school, wipes
 * the grid body, paints the cells of its case and rebuilds the list from that grid. The resulting
 * records are then compared, in order, with the expected ones.
 */
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/FixedRemainder.h"
#include "document/LessonCell.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Row and column are grid coordinates. The first body row is 2, and with four classes a day
// columns 1 and 5 are both 一年级(1)班, on days 1 and 2.
struct Placed {
    int row;
    int column;
    QString subject;
    int teacher; // index into the school's teachers; -1: two teachers joined by "、"
    bool fixed;
};

struct RemainderCase {
    const char *name;
    QList<Placed> cells;
    // Number is what remains and may fall below zero.
    QList<std::tuple<int, QString, QString, int>> expected; // teacher, subject, class, Number
};

void PrintTo(const RemainderCase &c, std::ostream *os)
{
    *os << c.name;
}

// The first teacher of the small school teaches 语文 (5 periods) in 一年级(1)班 and (2)班.
class FixedRemainderTest : public HomeTest, public testing::WithParamInterface<RemainderCase> {};

TEST_P(FixedRemainderTest, CountsWhatIsLeftOfEachFixedAssignment)
{
    const SchoolDocument doc = WriteSchoolDocument(QStringLiteral("固定课"), SmallSchoolSpec());
    AppState state;
    state.session.gStartupFinished = true;
    ScriptedPrompts prompts;
    RecordingHost host;
    LoadDocument(state, prompts, host);
    MasterGrid &grid = state.grid.gMasterGrid;
    // Loading has filled the body with lessons. They are wiped so that the cells of the case are
    // the sole source of the counts.
    ForEachBodyCell(grid, [&](int r, int c) { grid.setTextAndBackground(r, c, QString(), colours::White); });
    const QStringList &teachers = doc.school.teachers;
    for (const Placed &p : GetParam().cells) {
        const QString teacher = p.teacher >= 0 ? teachers[p.teacher] : teachers[0] + QStringLiteral("、") + teachers[1];
        grid.setTextAndBackground(p.row, p.column, LessonCellText(p.subject, teacher),
                                  p.fixed ? colours::FixedLessonColour : colours::White);
    }
    RebuildFixedRemainderList(state.grid, state.scheduler, state.document.gDocumentPath);

    QList<std::tuple<int, QString, QString, int>> got;
    for (const ScheduleRecord &r : state.scheduler.gFixedRemainderList) {
        // indexOf gives -1 for a name outside the list, so a record kept under the joined name of
        // two teachers would show up as -1.
        got.append({static_cast<int>(teachers.indexOf(r.Teacher)), r.Subject, r.ClassName, r.Number});
        EXPECT_TRUE(r.Reference.isEmpty() && r.Kind.isEmpty() && r.RecordSpare == 0);
    }
    EXPECT_EQ(got, GetParam().expected);
}

const QString Chinese = QStringLiteral("语文");
const QString Class1 = QStringLiteral("一年级(1)班");
const QString Class2 = QStringLiteral("一年级(2)班");

// Two fixed cells of five periods leave 3, and six leave -1, not 0. In the ordering case class 2
// comes first because its cell at row 2 precedes the fixed cell of class 1 at row 3; had the white
// cell at (2, 1) counted, class 1 would lead with 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedRemainderTest,
    testing::Values(
        RemainderCase{"empty", {}, {}},
        RemainderCase{"twoOfFive", {{2, 1, Chinese, 0, true}, {3, 5, Chinese, 0, true}}, {{0, Chinese, Class1, 3}}},
        RemainderCase{"moreThanTheAssignmentHas",
                      {{2, 1, Chinese, 0, true}, {3, 1, Chinese, 0, true}, {4, 1, Chinese, 0, true},
                       {2, 5, Chinese, 0, true}, {3, 5, Chinese, 0, true}, {4, 5, Chinese, 0, true}},
                      {{0, Chinese, Class1, -1}}},
        RemainderCase{"whiteIgnoredOrderByFirstCell",
                      {{2, 2, Chinese, 0, true}, {2, 1, Chinese, 0, false}, {3, 1, Chinese, 0, true}},
                      {{0, Chinese, Class2, 4}, {0, Chinese, Class1, 4}}},
        RemainderCase{"assignmentNotHeld", {{2, 1, QStringLiteral("数学"), 0, true}}, {}},
        // Counted for each of the two teachers whose record holds the assignment (only the
        // first teacher teaches 语文 in class 1).
        RemainderCase{"twoTeachers", {{2, 1, Chinese, -1, true}}, {{0, Chinese, Class1, 4}}}),
    [](const testing::TestParamInfo<RemainderCase> &info) { return info.param.name; });

} // namespace
