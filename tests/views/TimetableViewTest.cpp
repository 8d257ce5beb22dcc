/*
 * Tests how the weekly timetable of one class or one teacher is derived from the master grid and
 * the buffer of unplaced lessons. The geometry is checked on its own first; the other tests load
 * the same small week, open the view on a chosen master column and read back texts, colours, names
 * and counts. They share the fixture's state, so documents, buffers and background colours are set
 * before the view is opened, because opening fills it from them. Later tests go on from an open
 * view to other classes or teachers, to the other mode, or by keyboard.
 */
#include "ViewFixture.h"

#include "platform/Colour.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

// 1班: 语文 of 甲 on 星期一 period 1, 不排 on 星期一 period 2, 数学 of 乙 on 星期二 period 3;
// 2班: 英语 of 甲、丙 on 星期一 period 3; 3班: 物理 of 甲 on 星期二 period 1.
const QStringList Week = {"语文/甲|||||物理/甲", "不排|||||", "|英语/甲、丙||数学/乙||", ""};

class TimetableViewTest : public ViewFixture {
protected:
    // Only the week is loaded; the view stays closed so that each test can still prepare the
    // buffer, colours or document and pick the mode and column.
    void SetUp() override { setWeek(Week); }
};

// The view's figures from the master grid: the noon row after the morning, the buffer last.
TEST(ViewGeometryTest, RowsColumnsAndTheNoonRowFollowTheGrid)
{
    // The expected figures follow from the first three: the noon row is morning + 1, period 5 lies
    // one row lower than its number because noon precedes it, and the buffer column is days + 1,
    // so six days give 7.
    struct Case {
        int days, periods, morning;
        int noon, periodFiveRow, buffer;
    };
    const Case cases[] = {{5, 7, 4, 5, 6, 6}, {6, 7, 4, 5, 6, 7}, {5, 8, 4, 5, 6, 6}};
    for (const Case &c : cases) {
        AppState state;
        state.structure.gDaysPerWeek = c.days;
        state.structure.gMaxDailyPeriods.MorningPeriods = c.morning;
        // Two rows more than there are periods, and one label column before three classes per day.
        // Five days give 16 columns, from which the geometry must get back (16 - 1) / 5 = 3
        // classes.
        state.grid.gMasterGrid.setSize(c.periods + 2, 3 * c.days + 1);
        const ViewGeometry g = ViewGeometryOf(state.grid, state.structure);
        EXPECT_EQ(g.classes, 3);
        EXPECT_EQ(g.noonRow(), c.noon);
        EXPECT_EQ(g.viewRow(5), c.periodFiveRow);
        EXPECT_EQ(g.bufferColumn(), c.buffer);
        // Period 0 means "no period": the noon row and the header row both answer with it, so a
        // caller has to test for 0 before using the result as a period.
        EXPECT_EQ(g.periodOfRow(c.noon), 0);
        EXPECT_EQ(g.periodOfRow(c.periodFiveRow), 5);
        EXPECT_EQ(g.periodOfRow(0), 0);
    }
    AppState empty; // no classes or periods: nothing to divide by
    EXPECT_FALSE(ViewGeometryOf(empty.grid, empty.structure).usable());
}

TEST_F(TimetableViewTest, TheGridHasHeadersLabelsTheNoonRowAndTheBuffer)
{
    open(ViewMode::Class, 1);
    const MasterGrid &view = state.view.gViewGrid;
    // Six rows are the header, four periods and noon; four columns are the labels, two days and
    // the buffer.
    ASSERT_EQ(view.rowCount(), 6);
    ASSERT_EQ(view.columnCount(), 4);
    EXPECT_EQ(viewText(0, 0), QStringLiteral("→星期\r\n↓ 节次 "));
    EXPECT_EQ(viewText(0, 1), QStringLiteral("星期一"));
    EXPECT_EQ(viewText(0, 2), QStringLiteral("星期二"));
    EXPECT_EQ(viewText(0, 3), QStringLiteral("缓冲区"));
    EXPECT_EQ(viewText(1, 0), QStringLiteral("第1节"));
    EXPECT_EQ(viewText(Noon, 0), QStringLiteral("中午"));
    EXPECT_EQ(viewText(Noon, 1), QStringLiteral("午          间          休          息"));
    EXPECT_EQ(viewText(4, 0), QStringLiteral("第3节"));
    // The span is asked for at its last column: the noon text sits in column 1 and stretches over
    // both days and the buffer.
    EXPECT_EQ(view.spanAt(Noon, 3)->columnSpan, 3);
    EXPECT_EQ(view.rowHeight(Noon), 26);
    EXPECT_EQ(view.columnWidth(1), (832 - 24) / 4);
    // The noon row's 26 comes off first and the other five rows share the rest: 527 / 5 gives 105
    // in integer division.
    EXPECT_EQ(view.defaultRowHeight(), (553 - 26) / 5);
}

TEST_F(TimetableViewTest, TheClassViewShowsDayCellsAndBufferedLessons)
{
    // Master row 2 is period 1, since the row is the period plus one. The colour is set before
    // opening so that the view has to take it over.
    state.grid.gMasterGrid.setBackground(2, 1, colours::FixedLessonColour);
    setBuffer({BufferRecord(QStringLiteral("乙"), QStringLiteral("1班 数学 2 节,1班 体育 3,2班 数学 1 节,")),
               BufferRecord(QStringLiteral("甲、丙"), QStringLiteral("1班 英语 4 节"))});
    open(ViewMode::Class, 1);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("1班"));
    EXPECT_EQ(viewText(1, 1), lessonText("语文", "甲"));
    EXPECT_EQ(viewColour(1, 1), colours::FixedLessonColour);
    EXPECT_EQ(viewText(2, 1), QString()) << "不排 shows empty and grey";
    EXPECT_EQ(viewColour(2, 1), colours::NoLessonColour);
    EXPECT_EQ(viewText(4, 2), lessonText("数学", "乙"));
    // Two of 数学, then 英语 under its pair key; the three-field item is neither shown nor
    // counted; at most P = 4 lessons are shown, all six counted.
    EXPECT_EQ(viewText(1, Buffer), lessonText("数学", "乙"));
    // The buffer column fills rows 1, 2, 4 and 5, so the second 数学 is followed by a gap at noon.
    // The item of 2班 in the same record is left out because 1班 is shown.
    EXPECT_EQ(viewText(2, Buffer), lessonText("数学", "乙"));
    EXPECT_EQ(viewText(Noon, Buffer), QString()) << "the noon row holds its text in column 1";
    EXPECT_EQ(viewText(4, Buffer), lessonText("英语", "甲、丙"));
    EXPECT_EQ(viewText(5, Buffer), lessonText("英语", "甲、丙"));
    // Only 语文 and 数学 count as placed; the 不排 cell holds text in the master grid but is no lesson.
    EXPECT_EQ(state.view.gViewPlacedCount, 2);
    EXPECT_EQ(state.view.gViewUnplacedCount, 6);
    EXPECT_EQ(ViewPlacedText(state.view), QStringLiteral("已排 2 节"));
    EXPECT_EQ(ViewUnplacedText(state.view), QStringLiteral("未排 6 节"));
    // A reset removes selection and target colours, yet the marks for fixed lessons and closed
    // periods have to survive it.
    ResetViewColours(state.view);
    EXPECT_EQ(viewColour(1, 1), colours::FixedLessonColour);
    EXPECT_EQ(viewColour(2, 1), colours::NoLessonColour);
}

TEST_F(TimetableViewTest, TheTeacherViewShowsClassesAndTwoTeacherLessonsForEither)
{
    open(ViewMode::Teacher, 1);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("甲"));
    // The index is the position in the document's teacher list 甲,乙,丙,丁, counted from 1, which is
    // why 丙 gets 3 below.
    EXPECT_EQ(state.view.gViewEntityIndex, 1);
    EXPECT_EQ(viewText(1, 1), lessonText("语文", "1班"));
    EXPECT_EQ(viewText(4, 1), lessonText("英语", "2班"));
    EXPECT_EQ(viewText(1, 2), lessonText("物理", "3班"));
    EXPECT_EQ(state.view.gViewPlacedCount, 3);
    EXPECT_EQ(state.view.gViewUnplacedCount, 0);
    ChooseViewEntity(state.view, state.grid, state.structure, state.scheduler, QStringLiteral("丙"));
    EXPECT_EQ(state.view.gViewEntityIndex, 3);
    EXPECT_EQ(viewText(4, 1), lessonText("英语", "2班"));
    // The lesson shared by 甲 and 丙 counts in full for either of them; it is the only one 丙 has.
    EXPECT_EQ(state.view.gViewPlacedCount, 1);
}

TEST_F(TimetableViewTest, OpeningFollowsTheCurrentColumnAndNavigationWraps)
{
    struct Step {
        int step;
        const char *name;
        int index;
    };
    open(ViewMode::Class, 5); // 2班 on 星期二
    EXPECT_EQ(state.view.gViewName, QStringLiteral("2班"));
    EXPECT_EQ(state.view.gViewEntityIndex, 2);
    // Starting from 2班, the steps run off the end to 1班, back over the start to 3班, and then
    // return to 2班.
    for (const Step &s : {Step{1, "3班", 3}, Step{1, "1班", 1}, Step{-1, "3班", 3}, Step{-1, "2班", 2}}) {
        StepViewEntity(state.view, state.grid, state.structure, state.scheduler, s.step);
        EXPECT_EQ(state.view.gViewName, QString::fromUtf8(s.name));
        EXPECT_EQ(state.view.gViewEntityIndex, s.index);
    }
    // Column 0 holds the labels and names no lesson, so the first teacher of the list is shown.
    open(ViewMode::Teacher, 0);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("甲"));
    StepViewEntity(state.view, state.grid, state.structure, state.scheduler, -1);
    // 丁 has no lesson in this week, so stepping must go by the teacher list and not by the names
    // found in the grid.
    EXPECT_EQ(state.view.gViewName, QStringLiteral("丁"));
    StepViewEntity(state.view, state.grid, state.structure, state.scheduler, 1);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("甲"));
}

TEST_F(TimetableViewTest, WithoutTeachersNeitherViewNavigates)
{
    // Has to come before open, which writes its own list of four teachers as long as the document
    // path is empty.
    setDocument(QString());
    open(ViewMode::Class, 1);
    StepViewEntity(state.view, state.grid, state.structure, state.scheduler, 1);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("1班"));
}

TEST_F(TimetableViewTest, TheRightButtonSwitchesToTheFirstTeacherAndBackToTheClass)
{
    open(ViewMode::Class, 2);
    state.view.gViewGrid.setCurrentCell(4, 1); // 英语 of 甲、丙
    ASSERT_TRUE(SwitchViewForLesson(state.view, state.grid, state.structure, state.scheduler));
    EXPECT_EQ(state.view.gViewMode, ViewMode::Teacher);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("甲"));
    EXPECT_EQ(viewText(1, 2), lessonText("物理", "3班"));
    // In the teacher's week this cell is 物理 in 3班, so the way back leads to the class of the
    // lesson chosen, not to 2班 where the test began.
    state.view.gViewGrid.setCurrentCell(1, 2);
    ASSERT_TRUE(SwitchViewForLesson(state.view, state.grid, state.structure, state.scheduler));
    EXPECT_EQ(state.view.gViewMode, ViewMode::Class);
    EXPECT_EQ(state.view.gViewName, QStringLiteral("3班"));
    EXPECT_EQ(state.view.gViewEntityIndex, 3);
    // The noon row holds no lesson to follow: the call reports false and leaves the view as it
    // was.
    state.view.gViewGrid.setCurrentCell(Noon, 1);
    EXPECT_FALSE(SwitchViewForLesson(state.view, state.grid, state.structure, state.scheduler));
    EXPECT_EQ(state.view.gViewName, QStringLiteral("3班"));
}

// Without a school there is nothing to divide into days and classes: the open commands send
// the user to the school settings.
TEST_F(TimetableViewTest, WithoutASchoolTheViewDoesNotOpen)
{
    // The document gets teachers but no school section, so the missing school alone stops the
    // view.
    setDocument(QStringLiteral("甲,"));
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"));
    EXPECT_FALSE(PrepareTimetableView(state.document, state.structure, state.grid, state.view, prompts, gates, ViewMode::Teacher,
                                      true));
    EXPECT_EQ(host.window.schoolSettingsOpened, 1);
    // The teacher view was asked for, but a refused opening must not leave the mode changed.
    EXPECT_EQ(state.view.gViewMode, ViewMode::Class);
}

TEST_F(TimetableViewTest, AKeyboardMoveColoursTheCellButNeverTheNoonRow)
{
    open(ViewMode::Class, 1);
    state.view.gViewGrid.setCurrentCell(4, 2);
    OnViewKeyboardMove(state.view, state.grid, state.structure);
    EXPECT_EQ(viewColour(4, 2), colours::SelectedLessonColour);
    // Moving on to noon still clears the colour of the cell just left, although noon itself gets
    // none.
    state.view.gViewGrid.setCurrentCell(Noon, 2);
    OnViewKeyboardMove(state.view, state.grid, state.structure);
    EXPECT_EQ(viewColour(4, 2), colours::White);
    EXPECT_EQ(viewColour(Noon, 2), colours::White);
}

} // namespace
