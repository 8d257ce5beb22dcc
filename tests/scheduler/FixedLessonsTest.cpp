/*
 * Checks how lessons are fixed, taken out, coloured and counted in a small two-class timetable.
 * Each test starts from a school opened in SetUp, writes cells straight into the grid or runs the
 * scheduler, then calls the fixing commands on the shared state. The grid is the reference: a
 * fixed lesson is a lesson cell with the olive background, and the remainder records, the counts
 * and the buffer of unplaced lessons must agree with it. A parameterised suite covers single
 * clicks, the other tests cover copying, deleting, highlighting, saving and a long random
 * sequence.
 */
#include "SchedulerFixture.h"

#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/FixedRemainder.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "scheduler/ClearingCommands.h"
#include "scheduler/FixedLessons.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace kelvor::test {
namespace {

const QString Class1 = QStringLiteral("一年级(1)班");
const QString Class2 = QStringLiteral("一年级(2)班");
constexpr ColorRef White = colours::White;
// This colour is data, not decoration: put() fixes a lesson by setting it, and expectedRemainder()
// counts a lesson as fixed only when the cell has it.
constexpr ColorRef Olive = colours::FixedLessonColour;

// "语文/王" as a lesson cell text.
QString lesson(const QString &shortText)
{
    // Text with no slash, or with more than one, passes through unchanged, so "不排" and the empty
    // text can be used like lessons. A pair keeps its "、" inside the second part: "数学/甲、乙" gives
    // subject 数学 and teachers 甲、乙.
    const QStringList parts = shortText.split(QLatin1Char('/'));
    return parts.size() == 2 ? LessonCellText(parts[0], parts[1]) : shortText;
}

// The weekly periods of the school below, per teacher, class and subject.
struct Assignment {
    QString teacher, className, subject;
    int weekly;
};
const QList<Assignment> &Assignments()
{
    // The mathematics of class 2 is listed once for 甲 and once for 乙, each with the full 2
    // periods. Both rows describe the same two lessons, so adding up the weekly column would count
    // them twice.
    static const QList<Assignment> list = {
        {QStringLiteral("王"), Class1, QStringLiteral("语文"), 3},
        {QStringLiteral("李"), Class1, QStringLiteral("数学"), 1},
        {QStringLiteral("甲"), Class1, QStringLiteral("英语"), 1},
        {QStringLiteral("甲"), Class2, QStringLiteral("数学"), 2},
        {QStringLiteral("乙"), Class2, QStringLiteral("数学"), 2},
        {QStringLiteral("王李"), Class2, QStringLiteral("语文"), 3},
        {QStringLiteral("丙"), Class2, QStringLiteral("英语"), 1},
    };
    return list;
}

// Two classes, two days of three periods (columns 1, 2 day 1; 3, 4 day 2; rows 2 to 4).
// 甲 and 乙 teach the mathematics of class 2 together ("数学/甲、乙"). Class 1 has a free
// period, class 2 more lessons than periods, so that a run never fills the week.
class FixedLessonsTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        // The list must name every teacher in Assignments(), and the number after it must match,
        // here 6. A teacher added to the table needs both changed.
        QList<QStringList> values = {{QStringLiteral("教师任课设置"), QStringLiteral("教师名单"),
                                      QStringLiteral("王,李,甲,乙,王李,丙,")},
                                     {QStringLiteral("教师任课设置"), QStringLiteral("教师数"), QStringLiteral("6")}};
        QMap<QString, QString> records;
        // A teacher with several assignments gets them appended to one record in table order. For
        // 甲 this gives "一年级(1)班 英语 1 节,一年级(2)班 数学 2 节,".
        for (const Assignment &a : Assignments())
            records[a.teacher] += QStringLiteral("%1 %2 %3 节,").arg(a.className, a.subject).arg(a.weekly);
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            values << QStringList{QStringLiteral("教师任课设置"), it.key(), QStringLiteral("6|") + it.value()};
        open(TinySchool(2, 2, 2, 1,
                        {{QStringLiteral("语文"), 3}, {QStringLiteral("数学"), 2}, {QStringLiteral("英语"), 1}}),
             values);
        state.scheduler.gFixedLessonWindowOpen = true;
    }

    // Writes only text and colour into the grid. The lesson counts, the remainder list and the
    // buffer are not brought up to date here, so a test that depends on them must recount or
    // rebuild after its last put().
    void put(int row, int column, const QString &text, bool fixed = false)
    {
        state.grid.gMasterGrid.setTextAndBackground(row, column, lesson(text), fixed ? Olive : White);
    }
    // Plays one click of the user: select the cell, colour the free and blocked periods, then
    // place. The highlight comes first and can outlast the click, which is why a refused click is
    // expected to leave the cell in the blocked or swap target colour instead of white.
    void click(int row, int column)
    {
        state.grid.gMasterGrid.setCurrentCell(row, column);
        HighlightFreeSlots(state.grid, state.structure, choice.className, choice.teacher);
        PlaceChosenLesson(state.document, state.structure, state.grid, state.scheduler, state.assignments,
                          prompts, host, choice);
    }
    // Flattens the buffer into one comparable string, with the records in buffer order. Two
    // waiting lessons of 王 and one of a pair read "王:一年级(1)班 语文 2 节;甲、乙:一年级(2)班 数学 1 节".
    QString buffer() const
    {
        QStringList records;
        for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
            records << r.Teacher + QLatin1Char(':') + r.Subject;
        return records.join(QLatin1Char(';'));
    }
    // Weekly periods minus fixed lessons in the grid, counted here on its own.
    int expectedRemainder(const QString &teacher, const QString &className, const QString &subject) const
    {
        // Stays 0 for a teacher, class and subject that Assignments() does not hold, so a record
        // for an unknown assignment with a positive number makes the comparison fail.
        int weekly = 0;
        for (const Assignment &a : Assignments())
            if (a.teacher == teacher && a.className == className && a.subject == subject)
                weekly = a.weekly;
        int fixed = 0;
        const MasterGrid &grid = state.grid.gMasterGrid;
        // The class is read from heading row 1 of the column, so this works only while the header
        // is not flipped. Teacher names are compared whole after the cell's teacher part is split:
        // "甲、乙" counts for 甲 and for 乙, while "王李" does not count for 李.
        ForEachBodyCell(grid, [&](int r, int c) {
            const auto cell = ReadLessonCell(grid.text(r, c));
            if (cell && grid.background(r, c) == Olive && grid.text(1, c) == className && cell->subject == subject
                && TeacherPartNames(cell->teacher).contains(teacher))
                ++fixed;
        });
        return weekly - fixed;
    }

    // Must be filled by ChooseFixedAssignment before click() is used. Placing can change it, for
    // example when the clicked column belongs to the other class, so tests read the remainder from
    // here after the click.
    FixedChoice choice;
};

// One starting grid, one click and the state expected after it. The cases use designated
// initialisers, so a field left out is empty or zero: no message, no buffer and an unwritten count
// pane are the defaults.
struct ClickCase {
    const char *name;
    QStringList cells; // "row,column,text[,fixed]"
    QString bufferBefore; // "key:items"
    QString className, subject;
    int row, column;
    QString message;
    QString cellAfter; // text of (row, column) afterwards
    ColorRef colourAfter;
    // Weekly periods minus fixed lessons only. Ordinary white lessons do not lower it: with three
    // white lessons out of 3 weekly ones it is still 3.
    int remaining;
    QString countPane; // status part 2 afterwards; empty: not written
    // Lessons in the grid, fixed or not, and lessons waiting in the buffer. Weekly periods that
    // are in neither place are not counted as unplaced, so freePeriod ends with 1 and 0 although
    // two periods of 王 are still open.
    int placed, unplaced;
    QString bufferAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of a dump of the bytes of the struct.
void PrintTo(const ClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class FixedClickTest : public FixedLessonsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FixedClickTest, OneClick)
{
    const ClickCase &c = GetParam();
    // Any fourth field marks the lesson as fixed; its text is not looked at. "2,1,语文/王,f" becomes
    // an olive lesson in row 2, column 1.
    for (const QString &cell : c.cells) {
        const QStringList f = cell.split(QLatin1Char(','));
        put(f[0].toInt(), f[1].toInt(), f[2], f.size() > 3);
    }
    if (!c.bufferBefore.isEmpty()) {
        const QStringList f = c.bufferBefore.split(QLatin1Char(':'));
        state.scheduler.gUnplacedLessonBuffer = {ScheduleRecord{f[0], f[1], {}, {}, {}, 0, 0}};
    }
    // The cells were written behind the back of the counters, so the counts and the remainder list
    // are derived from the grid before the choice is made. Otherwise the choice would start from
    // the numbers of the empty timetable.
    RecountLessons(state.scheduler, state.grid, state.assignments);
    RebuildFixedRemainderList(state.grid, state.scheduler, state.document.gDocumentPath);
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   c.className, c.subject);
    if (!c.message.isEmpty())
        prompts.expectMessage(c.message);
    // Drops what the setup may have written to the count pane, so an empty countPane in a case
    // really means that the click itself wrote nothing there.
    host.status.remove(2);
    click(c.row, c.column);

    EXPECT_EQ(state.grid.gMasterGrid.text(c.row, c.column), lesson(c.cellAfter));
    EXPECT_EQ(state.grid.gMasterGrid.background(c.row, c.column), c.colourAfter);
    EXPECT_EQ(choice.remaining, c.remaining);
    // The remainder is kept in the choice and in the list of records; both copies must move
    // together.
    EXPECT_EQ(RemainingOfChoice(state.scheduler, choice), c.remaining);
    EXPECT_EQ(host.status.value(2), c.countPane);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, c.placed);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, c.unplaced);
    EXPECT_EQ(buffer(), c.bufferAfter);
    EXPECT_EQ(state.scheduler.gFixedRemainderList.constLast().ClassName, choice.className) << "the choice stays last";
}

const QString Clash = fixedtext::ClashMessage;

// The cases fall into three groups. Free periods take a lesson, also when the click is in the
// other class or the lesson comes from the buffer. Periods where the teacher is busy are refused,
// alone or as either half of a pair. A click on the chosen lesson itself takes it out into the
// buffer. The last limits differ: allAlreadyPlaced shows a message because three ordinary lessons
// use up the 3 weekly ones while the remainder is still 3, whereas remainingZero has all three
// fixed and does nothing silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedClickTest,
    ::testing::Values(
        ClickCase{.name = "freePeriod", .className = Class1, .subject = "语文", .row = 2, .column = 1,
                  .cellAfter = "语文/王", .colourAfter = Olive, .remaining = 2, .countPane = "已排节数:1",
                  .placed = 1, .unplaced = 0},
        ClickCase{.name = "teacherBusyAlone", .cells = {"2,2,英语/王"}, .className = Class1, .subject = "语文",
                  .row = 2, .column = 1, .message = Clash, .cellAfter = "", .colourAfter = colours::BlockedColour,
                  .remaining = 3, .placed = 1, .unplaced = 0},
        ClickCase{.name = "busyAsFirstOfPair", .cells = {"2,2,数学/甲、乙"}, .className = Class1, .subject = "英语",
                  .row = 2, .column = 1, .message = Clash, .cellAfter = "", .colourAfter = colours::BlockedColour,
                  .remaining = 1, .placed = 1, .unplaced = 0},
        ClickCase{.name = "busyAsSecondOfPair", .cells = {"3,4,数学/乙、甲"}, .className = Class1, .subject = "英语",
                  .row = 3, .column = 3, .message = Clash, .cellAfter = "", .colourAfter = colours::BlockedColour,
                  .remaining = 1, .placed = 1, .unplaced = 0},
        ClickCase{.name = "liIsNotWangLi", .cells = {"2,2,语文/王李"}, .className = Class1, .subject = "数学",
                  .row = 2, .column = 1, .cellAfter = "数学/李", .colourAfter = Olive, .remaining = 0,
                  .countPane = "已排节数:1", .placed = 2, .unplaced = 0},
        ClickCase{.name = "otherClassSwitchesFirst", .cells = {"2,1,英语/王"}, .className = Class1,
                  .subject = "语文", .row = 2, .column = 2, .cellAfter = "语文/王李", .colourAfter = Olive,
                  .remaining = 2, .countPane = "已排节数:1", .placed = 2, .unplaced = 0},
        ClickCase{.name = "fixedLessonTakenOut", .cells = {"2,1,语文/王,f"}, .className = Class1, .subject = "语文",
                  .row = 2, .column = 1, .cellAfter = "", .colourAfter = White, .remaining = 3,
                  .countPane = "已排节数:0", .placed = 0, .unplaced = 1, .bufferAfter = "王:一年级(1)班 语文 1 节"},
        ClickCase{.name = "ordinaryLessonTakenOut", .cells = {"2,1,语文/王"}, .className = Class1,
                  .subject = "语文", .row = 2, .column = 1, .cellAfter = "", .colourAfter = White, .remaining = 3,
                  .countPane = "已排节数:0", .placed = 0, .unplaced = 1, .bufferAfter = "王:一年级(1)班 语文 1 节"},
        ClickCase{.name = "allAlreadyPlaced", .cells = {"2,1,语文/王", "3,1,语文/王", "2,3,语文/王"},
                  .className = Class1, .subject = "语文", .row = 4, .column = 3,
                  .message = fixedtext::AllPlacedMessage, .cellAfter = "", .colourAfter = colours::SwapTargetColour,
                  .remaining = 3, .placed = 3, .unplaced = 0},
        ClickCase{.name = "fromTheBuffer", .cells = {"2,1,语文/王", "3,1,语文/王"},
                  .bufferBefore = "王:一年级(1)班 语文 1 节", .className = Class1, .subject = "语文", .row = 2,
                  .column = 3, .cellAfter = "语文/王", .colourAfter = Olive, .remaining = 2,
                  .countPane = "已排节数:1", .placed = 3, .unplaced = 0},
        ClickCase{.name = "remainingZero", .cells = {"2,1,语文/王,f", "3,1,语文/王,f", "4,1,语文/王,f"},
                  .className = Class1, .subject = "语文", .row = 2, .column = 3, .cellAfter = "",
                  .colourAfter = colours::SwapTargetColour, .remaining = 0, .placed = 3, .unplaced = 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Fix, unfix and the copies on one row of day 1 and day 2 of class 1 and 2.
TEST_F(FixedLessonsTest, TogglesAndCopiesKeepTheRemaindersAndLeaveNonLessonsAlone)
{
    put(2, 1, "语文/王");
    put(2, 2, "数学/甲、乙");
    put(2, 3, QStringLiteral("不排"));
    // The cell gets the colour of a closed period as well as its text, so that a later check can
    // see whether an action painted over it.
    state.grid.gMasterGrid.setBackground(2, 3, colours::NoLessonColour);
    put(2, 4, "英语/丙");
    put(3, 1, "数学/李");
    state.document.gDocumentModified = false;

    // A pair counts for both of its teachers.
    state.grid.gMasterGrid.setCurrentCell(2, 2);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 2), Olive);
    // One cell yields two records, each with 2 weekly periods minus this lesson, so 1.
    ASSERT_EQ(state.scheduler.gFixedRemainderList.size(), 2);
    EXPECT_EQ(state.scheduler.gFixedRemainderList[0].Teacher, QStringLiteral("甲"));
    EXPECT_EQ(state.scheduler.gFixedRemainderList[0].Number, 1);
    EXPECT_EQ(state.scheduler.gFixedRemainderList[1].Teacher, QStringLiteral("乙"));
    EXPECT_EQ(state.scheduler.gFixedRemainderList[1].Number, 1);
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(host.status.value(2), QStringLiteral("已排节数:1"));

    // Empty and "不排" cells are never coloured.
    state.grid.gMasterGrid.setCurrentCell(4, 4);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    EXPECT_EQ(state.grid.gMasterGrid.background(4, 4), White);
    state.grid.gMasterGrid.setCurrentCell(2, 3);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 3), colours::NoLessonColour);

    // Left from column 4 (olive): column 3 is "不排" (skipped), column 2 already olive stops it.
    state.grid.gMasterGrid.setCurrentCell(2, 4);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    state.grid.gMasterGrid.setCurrentCell(2, 4);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Left);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), White);
    // Right from column 1 after it is fixed: stops at column 2 (already olive).
    state.grid.gMasterGrid.setCurrentCell(2, 1);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Right);
    // The pane counts the fixed lessons of the whole grid, not those of one teacher: columns 1, 2
    // and 4 of row 2 are olive, and the pair in column 2 counts once.
    EXPECT_EQ(host.status.value(2), QStringLiteral("已排节数:3"));
    // Down from row 2, column 1 (olive) fixes 数学/李 and leaves the empty row 4 white.
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Down);
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 1), Olive);
    EXPECT_EQ(state.grid.gMasterGrid.background(4, 1), White);
    // A highlight colour copies nothing.
    state.grid.gMasterGrid.setBackground(4, 1, colours::SwapTargetColour);
    state.grid.gMasterGrid.setCurrentCell(4, 1);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Up);
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 1), Olive);
    // Up from a white cell unfixes every lesson above it.
    state.grid.gMasterGrid.setBackground(4, 1, White);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Up);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), White);
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 1), White);

    // The first loop checks the numbers as the single actions left them, the second the list built
    // afresh from the grid. Olive at this point are only the pair and 英语/丙, which gives 甲 and 乙 2
    // - 1 = 1 and 丙 1 - 1 = 0.
    for (const ScheduleRecord &r : state.scheduler.gFixedRemainderList)
        EXPECT_EQ(r.Number, expectedRemainder(r.Teacher, r.ClassName, r.Subject)) << r.Teacher.toStdString();
    RebuildFixedRemainderList(state.grid, state.scheduler, state.document.gDocumentPath);
    for (const ScheduleRecord &r : state.scheduler.gFixedRemainderList)
        EXPECT_EQ(r.Number, expectedRemainder(r.Teacher, r.ClassName, r.Subject)) << r.Teacher.toStdString();

    // Locked: nothing changes, the hint says why.
    state.document.gTimetableLocked = true;
    state.grid.gMasterGrid.setCurrentCell(2, 4);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Left);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), White);
    EXPECT_EQ(host.status.value(3), QStringLiteral("提示:课表已经锁定,不能调整"));
}

// The Part's case: columns 4 to 6 white lessons, column 3 olive, copy left from column 7.
TEST_F(FixedLessonsTest, CopyLeftStopsAtTheFirstCellOfTheColour)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    // Leaves row 2 as the only lesson row and columns 1 to 7 for lessons. With one day a week,
    // each column gets its own class and teacher, so the copy runs across seven classes within a
    // single day.
    grid.setSize(3, 8);
    state.structure.gDaysPerWeek = 1;
    for (int c = 1; c < 8; ++c) {
        grid.setText(1, c, QStringLiteral("%1班").arg(c));
        put(2, c, QStringLiteral("课/师%1").arg(c), c == 3 || c == 7);
    }
    grid.setCurrentCell(2, 7);
    CopyCellFormat(state.document, state.structure, state.grid, state.scheduler, host, CopyDirection::Left);
    // Columns 6, 5 and 4 take the olive of column 7, column 3 already has it and ends the copy,
    // and columns 1 and 2 beyond it stay white.
    for (int c = 1; c < 8; ++c)
        EXPECT_EQ(grid.background(2, c), c >= 3 ? Olive : White) << c;
}

TEST_F(FixedLessonsTest, DeleteAllGivesTheLessonsToTheBufferAndKeepsNoLessonCells)
{
    put(2, 1, "语文/王", true);
    put(3, 1, "语文/王", true);
    put(2, 2, "数学/甲、乙", true);
    put(4, 2, QStringLiteral("不排"), true);
    RecountLessons(state.scheduler, state.grid, state.assignments);
    state.document.gTimetableLocked = true;
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    DeleteAllFixedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    // Four cells are olive but only three hold lessons; the "不排" cell is not counted.
    EXPECT_EQ(FixedLessonsInGrid(state.grid.gMasterGrid), 3);

    state.document.gTimetableLocked = false;
    // The command is started with a flipped header and has to turn it back, since the lessons are
    // then handed to the buffer under the class of their column.
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    DeleteAllFixedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(buffer(), QStringLiteral("王:一年级(1)班 语文 2 节;甲、乙:一年级(2)班 数学 1 节"));
    EXPECT_EQ(state.grid.gMasterGrid.text(4, 2), QStringLiteral("不排"));
    EXPECT_EQ(host.status.value(2), LessonCountsText(state.scheduler));
    // Two lessons of 王 and one of the pair: the pair is a single lesson with a single buffer
    // record, though it stands in the remainder of two teachers.
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 3);
    EXPECT_TRUE(state.scheduler.gFixedRemainderList.isEmpty());

    // The pair waits whole through a save and a load.
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    reload();
    EXPECT_EQ(buffer(), QStringLiteral("王:一年级(1)班 语文 2 节;甲、乙:一年级(2)班 数学 1 节"));
}

TEST_F(FixedLessonsTest, HighlightsMarkTheFreePeriodsOfTheChosenClass)
{
    put(3, 4, "数学/甲、乙"); // 甲 teaches class 2 in period 2 of day 2
    put(2, 1, "语文/王");
    put(4, 1, QStringLiteral("不排"));
    state.grid.gMasterGrid.setBackground(4, 1, colours::NoLessonColour);
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class1, QStringLiteral("英语"));
    EXPECT_EQ(choice.teacher, QStringLiteral("甲"));
    const MasterGrid &grid = state.grid.gMasterGrid;
    // The choice has already coloured the grid, without a separate call to HighlightFreeSlots. Of
    // the columns 1 and 3 of class 1, row 3 of column 3 is blocked because 甲 is in class 2 at that
    // time, and cells that hold something keep their colour.
    EXPECT_EQ(grid.background(3, 3), colours::BlockedColour);
    for (const auto &[r, c] : {std::pair{3, 1}, {2, 3}, {4, 3}})
        EXPECT_EQ(grid.background(r, c), colours::SwapTargetColour) << r << "," << c;
    EXPECT_EQ(grid.background(2, 1), White);
    EXPECT_EQ(grid.background(4, 1), colours::NoLessonColour);
    EXPECT_EQ(grid.background(2, 2), White) << "another class";

    // Flipped, grid actions change nothing.
    ToggleHeaderOrientation(state, prompts, host);
    const auto cells = [&] {
        QList<GridCell> all;
        ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) { all << state.grid.gMasterGrid.cell(r, c); });
        return all;
    };
    // The snapshot is taken after the flip, so any difference found later comes from the two
    // actions and not from turning the header.
    const QList<GridCell> before = cells();
    HighlightFreeSlots(state.grid, state.structure, Class1, QStringLiteral("甲"));
    state.grid.gMasterGrid.setCurrentCell(2, 1);
    FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
    EXPECT_EQ(cells(), before);
}

// Returning to a choice shows what is left of it.
TEST_F(FixedLessonsTest, ReturningToAChoiceShowsItsRemainder)
{
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class1, QStringLiteral("语文"));
    click(2, 1);
    click(3, 1);
    EXPECT_EQ(choice.remaining, 1);
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class2, QStringLiteral("数学"));
    EXPECT_EQ(choice.remaining, 2);
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class1, QStringLiteral("语文"));
    EXPECT_EQ(choice.weekly, 3);
    EXPECT_EQ(choice.remaining, 1);
    // A rebuilt list: the next click chooses again first.
    RebuildFixedRemainderList(state.grid, state.scheduler, state.document.gDocumentPath);
    // Puts a foreign record at the end, where the record of the current choice normally stands. If
    // the click used the last record as it is, 2 - 1 = 1 would remain; after choosing 王's lessons
    // again it is 3 - 3 = 0.
    state.scheduler.gFixedRemainderList.append(ScheduleRecord{QStringLiteral("李"), QStringLiteral("数学"), {}, Class1, {}, 2, 0});
    click(2, 3);
    EXPECT_EQ(choice.remaining, 0);
    EXPECT_EQ(state.scheduler.gFixedRemainderList.constLast().Teacher, QStringLiteral("王"));
}

// Every action in a seeded random order: the records follow the grid, the counts follow grid
// and buffer, and no assignment gets more lessons than its weekly periods.
TEST_F(FixedLessonsTest, RandomActionsKeepEveryInvariant)
{
    DecliningPrompts answers;
    // The run fills grid and buffer first. From then on an action may only move lessons between
    // the two, which is what makes the constant total below a valid check.
    schedule(answers, 7);
    // The fixed seed repeats the same actions with the same build, so the step number reported by
    // a failure leads back to it.
    QRandomGenerator random(20261217);
    const QStringList subjects = {QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")};
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class1, QStringLiteral("语文"));
    const auto total = [&] {
        return PlacedLessonCount(state.grid.gMasterGrid)
               + UnplacedLessonCount(state.scheduler.gUnplacedLessonBuffer, state.assignments.gDeletedLessons);
    };
    const int lessons = total();
    ASSERT_GT(lessons, 0);
    for (int step = 0; step < 400; ++step) {
        const int row = 2 + random.bounded(3);
        const int column = 1 + random.bounded(4);
        state.grid.gMasterGrid.setCurrentCell(row, column);
        // Out of 20 values, 3 choose, 8 click, 2 fix, 2 unfix and 4 copy. The last one cancels or
        // deletes all fixed lessons; it is rare because it empties what the other actions have
        // built up.
        const int action = random.bounded(20);
        if (action < 3) {
            choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                           random.bounded(2) ? Class1 : Class2, subjects[random.bounded(3)]);
        } else if (action < 11) {
            HighlightFreeSlots(state.grid, state.structure, choice.className, choice.teacher);
            PlaceChosenLesson(state.document, state.structure, state.grid, state.scheduler, state.assignments,
                              answers, host, choice);
        } else if (action < 13) {
            FixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
        } else if (action < 15) {
            UnfixCurrentLesson(state.document, state.structure, state.grid, state.scheduler, host);
        } else if (action < 19) {
            CopyCellFormat(state.document, state.structure, state.grid, state.scheduler,
                           host, static_cast<CopyDirection>(random.bounded(4)));
        } else if (random.bounded(2)) {
            CancelAllFixedLessons(state.document, state.grid, state.scheduler, answers, host, gates);
        } else {
            DeleteAllFixedLessons(state.document, state.grid, state.scheduler, state.assignments, answers, host, gates);
        }
        SCOPED_TRACE(step);
        ASSERT_EQ(total(), lessons);
        ASSERT_EQ(state.scheduler.gPlacedLessonCount, PlacedLessonCount(state.grid.gMasterGrid));
        for (const ScheduleRecord &r : state.scheduler.gFixedRemainderList) {
            // Assignments() has no row without a teacher, so there is nothing to compare such a
            // record with.
            if (!r.Teacher.isEmpty()) {
                ASSERT_EQ(r.Number, expectedRemainder(r.Teacher, r.ClassName, r.Subject)) << r.Teacher.toStdString();
            }
        }
        for (const Assignment &a : Assignments()) {
            // Counts the lessons of one assignment in the grid and in the buffer together. A
            // buffer item such as "一年级(1)班 语文 2 节" adds 2; the space closing the prefix keeps a
            // subject from matching a longer name that begins the same way. A pair's record counts
            // for both of its teachers.
            int held = 0;
            ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
                const auto cell = ReadLessonCell(state.grid.gMasterGrid.text(r, c));
                if (cell && state.grid.gMasterGrid.text(1, c) == a.className && cell->subject == a.subject
                    && TeacherPartNames(cell->teacher).contains(a.teacher))
                    ++held;
            });
            for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
                if (TeacherPartNames(r.Teacher).contains(a.teacher))
                    for (const QString &item : r.Subject.split(QLatin1Char(','), Qt::SkipEmptyParts))
                        if (item.startsWith(a.className + QLatin1Char(' ') + a.subject + QLatin1Char(' ')))
                            held += LessonsInItems(item);
            ASSERT_LE(held, a.weekly) << a.teacher.toStdString();
        }
        // Rebuilds on a copy. Done on the live state, it would renew the list at each step and
        // hide an error that the single actions build up over many steps.
        AppState rebuilt = state;
        RebuildFixedRemainderList(rebuilt.grid, rebuilt.scheduler, rebuilt.document.gDocumentPath);
        for (const ScheduleRecord &r : rebuilt.scheduler.gFixedRemainderList)
            ASSERT_EQ(r.Number, expectedRemainder(r.Teacher, r.ClassName, r.Subject));
    }
}

// The next 自动排课 keeps the fixed lessons, places the rest and drops the runs kept from
// before (the fixed cells are part of its inputs); saved and loaded, they are olive with their
// counts.
TEST_F(FixedLessonsTest, FixedLessonsSurviveTheNextRunAndSaving)
{
    DecliningPrompts answers;
    schedule(answers, 3);
    // Without stored runs from the first schedule the later check that old runs are dropped would
    // prove nothing.
    ASSERT_FALSE(state.scheduler.gScheduleRunStore.isEmpty());
    // Empties the periods the run has filled, so that the two clicks below place lessons; a click
    // on a period that already holds the chosen lesson would take it out.
    ClearAutoPlacedLessons(state.document, state.grid, state.scheduler, state.assignments, answers, host, gates);
    choice = ChooseFixedAssignment(state.document.gDocumentPath, state.structure, state.grid, state.scheduler,
                                   Class1, QStringLiteral("语文"));
    click(2, 1);
    click(2, 3);
    ASSERT_EQ(FixedLessonsInGrid(state.grid.gMasterGrid), 2);
    EXPECT_EQ(choice.remaining, 1);

    schedule(answers, 3);
    // Every stored run must have been made with two fixed lessons. A run left over from the first
    // schedule, when nothing was fixed, would not carry the count 2.
    EXPECT_EQ(state.scheduler.gScheduleRunFixedCounts, QList<int>(state.scheduler.gScheduleRunStore.size(), 2));
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), lesson("语文/王"));
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 3), Olive);
    int chinese = 0;
    ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
        if (state.grid.gMasterGrid.text(r, c) == lesson("语文/王"))
            ++chinese;
    });
    // The third lesson may have found no period and wait in the buffer, so it is counted there
    // too. The name is compared whole, which leaves out 王李, and 王 has no other assignment, so all
    // items of the record belong to this one.
    for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
        if (r.Teacher == QStringLiteral("王"))
            chinese += LessonsInItems(r.Subject);
    EXPECT_EQ(chinese, 3) << "two fixed lessons and one by the run, nothing doubled";

    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    reload();
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), Olive);
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 3), Olive);
    // Only 王 has fixed lessons, so the loaded timetable gives one record, with 3 weekly periods
    // minus 2 fixed ones.
    ASSERT_EQ(state.scheduler.gFixedRemainderList.size(), 1);
    EXPECT_EQ(state.scheduler.gFixedRemainderList[0].Number, 1);
}

} // namespace
} // namespace kelvor::test
