/*
 * Runs the commands that clear a timetable, and the lesson count report, against small grids whose
 * content is known cell by cell. ClearingTest lays the same nine cells, one waiting lesson and
 * filled run stores before a test; a ClearCase then says which cells keep their lesson, what the
 * buffer holds and which stores survive. The central rule is that a lesson taken out of the grid
 * reappears in the buffer, so an inventory over both must be equal before and after. The later
 * tests cover saving and reopening, the count message and a write that fails.
 */
#include "SchedulerFixture.h"

#include "document/AssignmentFormat.h"
#include "document/DocumentStore.h"
#include "document/LockState.h"
#include "document/TimetableSave.h"
#include "scheduler/ClearingCommands.h"
#include "scheduler/LessonClashes.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// One cell of the fixture week: 2 classes, 2 days, 3 periods (DayColumnsLayout positions).
struct FixtureCell {
    const char *name;
    // Row 1 holds the class names, so period p stands in row p + 1. Columns run through the
    // classes day by day: 1 and 2 are day 1 of the first and second class, 3 and 4 are day 2.
    int row;
    int column;
    const char *subject; // "" for "不排"
    const char *teacher;
    // The colour is what tells a fixed lesson from another one: fixedZhang and zhangMarked hold
    // the same text in the same class and differ only here.
    ColorRef background;
};

// clang-format off
const FixtureCell Week[] = {
    {"fixedZhang",  2, 1, "语文", "张三",   colours::FixedLessonColour},
    {"fixedPair",   3, 1, "数学", "甲、乙", colours::FixedLessonColour},
    {"closedA",     4, 1, "",     "",       colours::NoLessonColour},
    {"li",          2, 2, "语文", "李四",   colours::White},
    {"pair",        4, 2, "数学", "甲、乙", colours::White},
    {"closedB",     2, 3, "",     "",       colours::NoLessonColour},
    {"zhangMarked", 3, 3, "语文", "张三",   colours::SwapTargetColour},
    {"wang",        2, 4, "数学", "王五",   colours::White},
    {"fixedLi",     3, 4, "语文", "李四",   colours::FixedLessonColour},
};
// clang-format on

enum class Command { Cache, Auto, Fixed, All };

struct ClearCase {
    const char *name;
    Command command;
    bool locked = false;
    bool flipped = false;
    QStringList kept;    // fixture cells still holding their lesson ("不排" cells always stay)
    QStringList buffer;  // teacher ":" entry, in buffer order
    // Goes with locked for the commands that change the grid. Clearing the cache is accepted on a
    // locked timetable as well.
    bool refused = false;
    // Clearing the auto-placed or the fixed lessons leaves the stored runs alone; clearing the
    // cache or the whole week empties them.
    bool runsKept = true;
    // True where lessons left the grid. Emptying the cache does not count as a change to the
    // document.
    bool modified = false;
};

void PrintTo(const ClearCase &c, std::ostream *os)
{
    *os << c.name;
}

// The names must match those in Week: a lesson cell whose name is not in the kept list is expected
// to be empty, so a misspelt name turns the expectation round.
const QStringList AllLessons = {"fixedZhang", "fixedPair", "li", "pair", "zhangMarked", "wang", "fixedLi"};
const QStringList Fixed = {"fixedZhang", "fixedPair", "fixedLi"};

// TEST_F tests below use this fixture without a parameter, so SetUp and the helpers must not call
// GetParam.
class ClearingTest : public SchedulerTest, public testing::WithParamInterface<ClearCase> {
protected:
    void SetUp() override
    {
        // Two classes, two days and three periods a day give 12 body cells. The settings name the
        // five teachers who appear in the cells of Week.
        open(TinySchool(2, 2, 2, 1, {{QStringLiteral("语文"), 3, 1}, {QStringLiteral("数学"), 3, 1}}),
             {{QStringLiteral("教师任课设置"), QStringLiteral("教师名单"), QStringLiteral("张三,李四,王五,甲,乙,")},
              {QStringLiteral("教师任课设置"), QStringLiteral("教师数"), QStringLiteral("5")}});
        // The labels are read from the header once the school is open, since the expected texts
        // and the waiting lesson need them exactly as the grid shows them.
        class1 = state.grid.gMasterGrid.text(1, 1);
        class2 = state.grid.gMasterGrid.text(1, 2);
        MasterGrid &grid = state.grid.gMasterGrid;
        // Empties the body first, so that the nine cells of Week are its whole content. The header
        // row is not visited and keeps the class names.
        ForEachBodyCell(grid, [&](int r, int c) { grid.setTextAndBackground(r, c, QString(), colours::White); });
        for (const FixtureCell &cell : Week) {
            const QString subject = QString::fromUtf8(cell.subject);
            grid.setTextAndBackground(cell.row, cell.column,
                                      subject.isEmpty() ? lessoncell::NoLesson
                                                        : LessonCellText(subject, QString::fromUtf8(cell.teacher)),
                                      cell.background);
        }
        // Has to follow the painting of the cells, because the positions are taken from the grid
        // as it is now.
        CollectFixedCellPositions(state.structure, state.grid);
        // 张三 already has one 语文 lesson of class 1 waiting. A cleared one must be added to that
        // entry: after the auto command it reads 2 节 rather than standing there twice with 1.
        state.scheduler.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("张三"), class1 + QStringLiteral(" 语文 1 节,"))};
        // Seven lesson cells and one waiting lesson: the total of 8 holds through each command.
        state.scheduler.gPlacedLessonCount = 7;
        state.scheduler.gUnplacedLessonCount = 1;
        // The remainder list, the run store and its fixed counts get one entry each, so that a
        // command which empties them can be told from one which leaves them.
        state.scheduler.gFixedRemainderList = {ScheduleRecord{QStringLiteral("王五"), QStringLiteral("数学"), {}, class2, {}, 2, 0}};
        state.scheduler.gScheduleRunStore = {ScheduleRunRecord{}};
        state.scheduler.gScheduleRunFixedCounts = {3};
        state.scheduler.gScheduleRunInputs = "inputs";
        // Reset last, so that a mark found later comes from the command under test.
        state.document.gDocumentModified = false;
    }

    // class "|" subject "|" teacher → lessons in the grid and the buffer.
    QMap<QString, int> inventory() const
    {
        // The key takes the teacher text whole, so a lesson of 甲、乙 has the same key in a cell and
        // in the buffer. The class comes from row 1, which is why the grid must show
        // DayColumnsLayout when this is called. Empty and closed cells yield no lesson.
        QMap<QString, int> lessons;
        const MasterGrid &grid = state.grid.gMasterGrid;
        ForEachBodyCell(grid, [&](int r, int c) {
            if (const auto lesson = ReadLessonCell(grid.text(r, c)))
                ++lessons[grid.text(1, c) + '|' + lesson->subject + '|' + lesson->teacher];
        });
        // A record can hold several members, and a member several lessons: "C1 语文 2 节" adds 2 to
        // its key.
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            for (const QString &member : record.Subject.split(',', Qt::SkipEmptyParts))
                if (const auto item = AssignmentItem::parse(member))
                    lessons[item->className + '|' + item->subject + '|' + record.Teacher] += item->periods;
        return lessons;
    }

    QStringList bufferTexts() const
    {
        // Splitting and joining drops the comma that ends a stored Subject, so the expected texts
        // can be written without it.
        QStringList texts;
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            texts << record.Teacher + ':' + record.Subject.split(',', Qt::SkipEmptyParts).join(',');
        return texts;
    }

    // The expected buffer text with C1/C2 standing for the two class labels.
    QStringList withClasses(const QStringList &texts) const
    {
        // The loop variable is a copy on purpose: replace works in place and the list passed in is
        // const.
        QStringList out;
        for (QString text : texts)
            out << text.replace(QStringLiteral("C1"), class1).replace(QStringLiteral("C2"), class2);
        return out;
    }

    void run(Command command)
    {
        switch (command) {
        // Gets the scheduler state and the host but neither the document nor the grid, which fits
        // the cache cases: lock, layout, cells and modified mark stay as they were.
        case Command::Cache: ClearScheduleCache(state.scheduler, host); break;
        case Command::Auto:
            ClearAutoPlacedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
            break;
        case Command::Fixed:
            ClearFixedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
            break;
        case Command::All:
            ClearAllScheduledLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host,
                                     gates);
            break;
        }
    }

    QString class1;
    QString class2;
};

TEST_P(ClearingTest, ClearsItsShareAndLosesNoLesson)
{
    const ClearCase &c = GetParam();
    // Taken before the header is flipped, because inventory reads the class names from row 1.
    const QMap<QString, int> before = inventory();
    if (c.flipped) {
        ToggleHeaderOrientation(state, prompts, host);
        ASSERT_TRUE(state.grid.gHeaderFlipped);
    }
    if (c.locked)
        state.document.gTimetableLocked = true;
    // Must be registered before the command runs, since the message appears during the call.
    if (c.refused)
        prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    run(c.command);

    // A command that changed the grid shows DayColumnsLayout; the cache and a refusal leave it.
    const bool changesGrid = !c.refused && c.command != Command::Cache;
    EXPECT_EQ(state.grid.gHeaderFlipped, c.flipped && !changesGrid);
    // Back to the layout in which the rows and columns of Week and the inventory are meant.
    if (state.grid.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host);
    const MasterGrid &grid = state.grid.gMasterGrid;
    for (const FixtureCell &cell : Week) {
        const QString name = QString::fromUtf8(cell.name);
        // Closed cells are checked apart from kept: they must hold their text and colour after
        // each command, even the one that clears the whole week.
        const bool closed = QString::fromUtf8(cell.subject).isEmpty();
        SCOPED_TRACE(cell.name);
        if (closed) {
            EXPECT_EQ(grid.text(cell.row, cell.column), lessoncell::NoLesson);
            EXPECT_EQ(grid.background(cell.row, cell.column), colours::NoLessonColour);
        } else if (c.kept.contains(name)) {
            EXPECT_EQ(grid.text(cell.row, cell.column),
                      LessonCellText(QString::fromUtf8(cell.subject), QString::fromUtf8(cell.teacher)));
        } else {
            EXPECT_EQ(grid.text(cell.row, cell.column), QString());
            // A cleared fixed lesson is an ordinary free period; a highlight stays until the
            // next colour reset.
            if (cell.background == colours::FixedLessonColour) {
                EXPECT_EQ(grid.background(cell.row, cell.column), colours::White);
            }
        }
    }
    // Compares the order of the records and of their members too, not only the amounts.
    EXPECT_EQ(bufferTexts(), withClasses(c.buffer));
    // For the auto command 张三's 语文 in class 1 is 2 cells plus 1 waiting before and 1 cell plus 2
    // waiting after: 3 both times.
    EXPECT_EQ(inventory(), before);
    // Counted anew from the grid, so that the stored counter is compared with the cells
    // themselves.
    int placed = 0;
    ForEachBodyCell(grid, [&](int r, int col) { placed += ReadLessonCell(grid.text(r, col)) ? 1 : 0; });
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed);
    // After the auto command 3 fixed lessons stay and 2 + 1 + 1 + 1 wait; after the fixed command
    // 4 stay and 4 wait.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount + state.scheduler.gUnplacedLessonCount, 8);
    if (!c.refused) {
        EXPECT_EQ(host.status[2], LessonCountsText(state.scheduler));
    }
    EXPECT_EQ(state.scheduler.gScheduleRunStore.isEmpty(), !c.runsKept);
    EXPECT_EQ(state.scheduler.gScheduleRunFixedCounts.isEmpty(), !c.runsKept);
    // One name is enough, as the cases keep or clear the three fixed lessons together. The
    // remainder list and the stored positions belong to the fixed lessons and must go with them.
    const bool fixedCleared = !c.kept.contains(QStringLiteral("fixedZhang"));
    EXPECT_EQ(state.scheduler.gFixedRemainderList.isEmpty(), fixedCleared);
    EXPECT_EQ(state.grid.gFixedCellPositions.isEmpty(), fixedCleared);
    EXPECT_EQ(state.document.gDocumentModified, c.modified);
}

// C1 and C2 are placeholders, because the real class labels are known only after SetUp has opened
// the school.
const QStringList Untouched = {"张三:C1 语文 1 节"};
// 张三 comes first because his record was there before. The new records follow the cells row by row:
// li and wang in row 2, then pair in row 4. The flipped case expects the same order.
const QStringList AfterAuto = {"张三:C1 语文 2 节", "李四:C2 语文 1 节", "王五:C2 数学 1 节", "甲、乙:C2 数学 1 节"};
const QStringList AfterFixed = {"张三:C1 语文 2 节", "甲、乙:C1 数学 1 节", "李四:C2 语文 1 节"};
// 甲、乙 has class 2 before class 1 although fixedPair stands in row 3 and pair in row 4. That is the
// order of the auto-placed lessons going back first and the fixed ones after them; one pass over
// the rows would give class 1 first.
const QStringList AfterAll = {"张三:C1 语文 3 节", "李四:C2 语文 2 节", "王五:C2 数学 1 节",
                              "甲、乙:C2 数学 1 节,C1 数学 1 节"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ClearingTest, testing::Values(
    ClearCase{"cache", Command::Cache, false, false, AllLessons, Untouched, false, false},
    ClearCase{"cacheLocked", Command::Cache, true, false, AllLessons, Untouched, false, false},
    ClearCase{"cacheFlipped", Command::Cache, false, true, AllLessons, Untouched, false, false},
    ClearCase{"auto", Command::Auto, false, false, Fixed, AfterAuto, false, true, true},
    ClearCase{"autoFlipped", Command::Auto, false, true, Fixed, AfterAuto, false, true, true},
    ClearCase{"autoLocked", Command::Auto, true, false, AllLessons, Untouched, true},
    ClearCase{"fixed", Command::Fixed, false, false, {"li", "pair", "zhangMarked", "wang"}, AfterFixed, false, true, true},
    ClearCase{"fixedFlipped", Command::Fixed, false, true, {"li", "pair", "zhangMarked", "wang"}, AfterFixed, false, true, true},
    ClearCase{"fixedLocked", Command::Fixed, true, true, AllLessons, Untouched, true},
    ClearCase{"all", Command::All, false, false, {}, AfterAll, false, false, true},
    ClearCase{"allFlipped", Command::All, false, true, {}, AfterAll, false, false, true},
    ClearCase{"allLocked", Command::All, true, false, AllLessons, Untouched, true}),
    [](const testing::TestParamInfo<ClearCase> &info) { return info.param.name; });
// clang-format on

TEST_F(ClearingTest, AutoPlacedClearingKeepsAHighlightAndEmptiesTheSnapshot)
{
    // Any content will do: the snapshot only has to be non-empty for its clearing to show.
    state.grid.gGridSnapshot = {{QStringLiteral("x")}};
    ClearAutoPlacedLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    // Cell (3, 3) is zhangMarked. Its lesson goes to the buffer, but the highlight is not a lesson
    // colour and stays.
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 3), colours::SwapTargetColour);
    EXPECT_TRUE(state.grid.gGridSnapshot.isEmpty());
}

TEST_F(ClearingTest, ClearedWeekSavesAndReopensWithTheSameBufferAndCounts)
{
    ClearAllScheduledLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    const QStringList buffer = bufferTexts();
    const QMap<QString, int> lessons = inventory();
    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    ASSERT_TRUE(OnSaveTimetable(state, prompts, host));
    reload();
    // No lesson stands in the reopened grid, while the closed period in row 4 must have come back
    // from the document.
    EXPECT_EQ(dump(), QString());
    EXPECT_EQ(state.grid.gMasterGrid.text(4, 1), lessoncell::NoLesson);
    EXPECT_EQ(inventory(), lessons);
    // Only the number of records is compared here; the inventory above already settles which
    // lessons they hold.
    EXPECT_EQ(bufferTexts().size(), buffer.size());
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 8);
}

struct CountCase {
    const char *name;
    // The first four numbers share out the 200 cells: 10 + 20 + 130 + 40 in the case withBuffer.
    int closed, fixed, others, free, buffered;
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << c.name;
}

class LessonCountTest : public SchedulerTest, public testing::WithParamInterface<CountCase> {};

TEST_P(LessonCountTest, ReportsOpenPlacedFixedAndUnplaced)
{
    const CountCase &c = GetParam();
    // 10 classes, 5 days of 4 periods: 200 body cells.
    open(TinySchool(10, 5, 2, 2, {{QStringLiteral("语文"), 1, 1}}));
    MasterGrid &grid = state.grid.gMasterGrid;
    int n = 0;
    ForEachBodyCell(grid, [&](int r, int col) {
        // Numbers the cells in visiting order and cuts them into ranges: withBuffer gets closed
        // cells at 0 to 9, fixed at 10 to 29, others at 30 to 159 and empty ones from 160.
        const int i = n++;
        if (i < c.closed)
            grid.setTextAndBackground(r, col, lessoncell::NoLesson, colours::NoLessonColour);
        else if (i < c.closed + c.fixed)
            grid.setTextAndBackground(r, col, LessonCellText(QStringLiteral("语文"), QStringLiteral("甲")),
                                      colours::FixedLessonColour);
        else if (i < c.closed + c.fixed + c.others)
            grid.setTextAndBackground(r, col, LessonCellText(QStringLiteral("数学"), QStringLiteral("乙")),
                                      colours::White);
        else
            grid.setTextAndBackground(r, col, QString(), colours::White);
    });
    state.scheduler.gUnplacedLessonBuffer.clear();
    // Without waiting lessons the buffer stays empty instead of holding a record of 0 节.
    if (c.buffered > 0)
        state.scheduler.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("乙"),
                                                    grid.text(1, 1) + QStringLiteral(" 数学 %1 节,").arg(c.buffered))};
    const int placed = c.fixed + c.others;
    // Closed periods are not available for lessons: 200 - 10 leaves 190 in the first line of the
    // message.
    const int open = 200 - c.closed;
    prompts.expectMessage(QStringLiteral("应排总节数(不算兼职折课): %1 节;\r\n已排节数: %2 节(固定课 %3 节;"
                                         "自动排和手动调整课 %4 节);\r\n未排节数: %5 节。")
                              .arg(open).arg(placed).arg(c.fixed).arg(c.others).arg(c.buffered),
                          MessageIcon::Information);
    ShowLessonCounts(state.grid, state.scheduler, state.assignments, prompts, host);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed);
    // Waiting lessons are counted from the buffer, not from the gaps in the grid: emptyBuffer has
    // 40 free periods and still reports 0.
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, c.buffered);
    EXPECT_EQ(host.status[2], QStringLiteral("已排:%1节 未排:%2节").arg(placed).arg(c.buffered));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LessonCountTest, testing::Values(
    CountCase{"withBuffer", 10, 20, 130, 40, 40},
    CountCase{"emptyBuffer", 10, 20, 130, 40, 0},
    CountCase{"emptyWeek", 0, 0, 0, 200, 0}),
    [](const testing::TestParamInfo<CountCase> &info) { return info.param.name; });
// clang-format on

TEST_F(SchedulerTest, LessonCountsOfAFlippedGridAreThoseOfTheWeek)
{
    open(TinySchool(2, 2, 2, 1, {{QStringLiteral("语文"), 3, 1}}));
    state.grid.gMasterGrid.setTextAndBackground(2, 1, LessonCellText(QStringLiteral("语文"), QStringLiteral("甲")),
                                          colours::FixedLessonColour);
    // setText changes the text alone and sets no fixed colour, so this lesson counts as placed but
    // not as fixed.
    state.grid.gMasterGrid.setText(3, 2, LessonCellText(QStringLiteral("语文"), QStringLiteral("乙")));
    CollectFixedCellPositions(state.structure, state.grid);
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    // 2 classes, 2 days and 3 periods give 12 open periods; 2 lessons are placed, 1 of them fixed,
    // and none waits.
    prompts.expectMessage(cleartext::LessonCountReport(12, 2, 1, 0), MessageIcon::Information);
    ShowLessonCounts(state.grid, state.scheduler, state.assignments, prompts, host);
    // The report has to count the week whichever way the header lies, and must leave the user's
    // layout alone.
    EXPECT_TRUE(state.grid.gHeaderFlipped);
}

TEST_F(SchedulerTest, PermanentClearingWhoseWriteFailsChangesNothing)
{
    SchoolSpec spec = TinySchool(2, 2, 2, 1, {{QStringLiteral("语文"), 3, 1}});
    spec.placeWeek = true;
    open(spec);
    const QString week = dump();
    // An empty week would make the comparison at the end hold trivially.
    ASSERT_FALSE(week.isEmpty());
    // A file that no longer deciphers is never written over.
    {
        // The block ends the life of the file object, which closes it, so the text is on disk
        // before the command turns to the document.
        QFile file(doc.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a timetable");
    }
    // The question is answered with yes, so the command goes on to the write and fails there
    // instead of stopping at the question.
    prompts.expectQuestion(QStringLiteral("删除后所排的课不能找回,确定要删除吗?"), true);
    prompts.expectMessage(QStringLiteral("排好的课未能删除,课表文件不能写入!"), MessageIcon::Warning);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    // The lessons may leave the grid only when the write has succeeded; a failure leaves both the
    // week and the modified mark as they were.
    EXPECT_EQ(dump(), week);
    EXPECT_FALSE(state.document.gDocumentModified);
}

} // namespace
