/*
 * Exercises the automatic scheduling command on a tiny school whose results can be worked out by
 * hand. The command makes up to three seeded random runs, stops early once a run fills enough of
 * the open periods, and puts the best one into the master grid. A kept run competes with the runs
 * of the next command until the inputs change. The tests queue the expected prompts, call
 * schedule(), and then compare the grid, the counts, the stored record and what the host was told
 * to show. Others cover the checks before a run and the entry to the fixed lesson window.
 */
#include "SchedulerFixture.h"

#include "document/DocumentCommands.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LockState.h"
#include "scheduler/AutoScheduler.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Finished = QStringLiteral("排课完毕!");

// One class, five days of two periods: 语文 6 (王伟) and 数学 4 (李伟).
SchoolSpec TenSlots()
{
    return TinySchool(1, 5, 1, 1, {{QStringLiteral("语文"), 6, 1}, {QStringLiteral("数学"), 4, 1}});
}

// 王伟 never on Friday, 李伟 only on Friday: every run places 8 of 10 lessons.
const QString EightOfTen = QStringLiteral(
    "王伟,不排在,星期五,是|李伟,不排在,星期一,是|李伟,不排在,星期二,是|李伟,不排在,星期三,是|李伟,不排在,星期四,是");

// The week is full or not depending on the draws: 语文 up to two a day, 数学 one a day.
const QString SometimesFull = QStringLiteral("语文,一天不超过,2,是|数学,不连排,无,是");

class AutoSchedulerTest : public SchedulerTest {};

// The limit itself counts as enough: 49 of 50 is exactly 98 percent. A week without open periods
// does not count as full. With the ten periods used below, 9 placed lessons are 90 percent, so it
// takes 10 of 10 to end the search early.
TEST(FillThresholdTest, NinetyEightPercentOfTheOpenPeriods)
{
    EXPECT_TRUE(FillsEnough(98, 100));
    EXPECT_TRUE(FillsEnough(49, 50));
    EXPECT_TRUE(FillsEnough(10, 10));
    EXPECT_FALSE(FillsEnough(97, 100));
    EXPECT_FALSE(FillsEnough(88, 100)) << "fixed lessons are open periods, not placed ones";
    EXPECT_FALSE(FillsEnough(0, 0));
}

// With an empty store, a full first run ends the command at once: one run, no record, and the
// short 排课完毕! instead of the closing report.
TEST_F(AutoSchedulerTest, AFullFirstRunEndsWithoutStoring)
{
    open(TenSlots());
    prompts.expectMessage(Finished, MessageIcon::Information);
    schedule(prompts, 1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].placed, 10);
    EXPECT_TRUE(state.scheduler.gScheduleRunStore.isEmpty());
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 10);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(host.status[0], QStringLiteral("开始按条件排课..."));
    EXPECT_EQ(host.status[1], QStringLiteral("应排节数:10 节"));
    EXPECT_EQ(host.status[2], QStringLiteral("固定课:0节 自动排:10节 "));
    EXPECT_EQ(host.pagesShown, (QList<int>{1, 0, 1}));
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(host.gridEnabled && host.toolbarEnabled);
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(state.scheduler.gRunCounter, 1);
}

// Four commands share one store. The test changes the stored counts by hand between them, because
// the conditions hold each new run at 8 lessons, so real figures would give nothing but ties.
TEST_F(AutoSchedulerTest, EqualRunsKeepTheEarliestAndAKeptRunWinsTies)
{
    open(TenSlots());
    // 李伟 has 4 lessons but just the 2 Friday periods, and 王伟's 6 fit into the 8 periods from
    // Monday to Thursday: 6 + 2 = 8 placed, 2 left over.
    conditions({}, EightOfTen);
    state.assignments.gDeletedLessons = QStringLiteral("一年级(1)班 音乐 3 节,"); // waiting for a teacher
    // The figures are open periods, then placed, fixed and unplaced lessons. The 3 lessons waiting
    // for a teacher do not enter here; they are added to the overall count, 2 + 3 = 5, which the
    // status line shows.
    prompts.expectQuestion(ClosingQuestion(10, 8, 0, 2), false);
    schedule(prompts, 1);
    ASSERT_EQ(runs.size(), 3);
    for (const RunFigures &f : runs)
        EXPECT_EQ(f.placed, 8);
    const QString kept = runDumps[0];
    EXPECT_EQ(dump(), kept);
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    const ScheduleRunRecord &record = state.scheduler.gScheduleRunStore[0];
    EXPECT_EQ(record.RunDump, kept);
    EXPECT_EQ(record.RunPlacedCount, 8);
    EXPECT_EQ(record.RunUnplacedCount, 2);
    EXPECT_EQ(record.RunOpenSlots, 10);
    const QList<ScheduleRecord> buffer{BufferRecord(QStringLiteral("李伟"), QStringLiteral("一年级(1)班 数学 2 节"))};
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer, buffer);
    EXPECT_EQ(record.RunUnplaced, buffer);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2 + 3); // the run's and those of 被删除的课
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 8);
    EXPECT_EQ(host.status[0], QStringLiteral("自动排课完毕"));
    EXPECT_EQ(host.status[2], QStringLiteral("已排:8节(固定课:0节,自动排: 8节) 未排:5节"));
    EXPECT_FALSE(host.opened.contains(QStringLiteral("class timetable")));
    EXPECT_FALSE(host.busy) << "three runs switch the busy pointer on and off once";
    state.assignments.gDeletedLessons.clear();

    // The next command's runs tie with the kept run: the kept run stays.
    prompts.expectQuestion(ClosingQuestion(10, 8, 0, 2), true);
    schedule(prompts, 2);
    ASSERT_EQ(runs.size(), 3);
    // Guards the comparison below: if both seeds gave the same week, it could not show which run
    // won.
    ASSERT_NE(runDumps[0], kept) << "another seed, another week";
    EXPECT_EQ(dump(), kept);
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunDump, kept);
    EXPECT_EQ(host.opened.last(), QStringLiteral("class timetable"));

    // A kept run with fewer lessons loses against the first better run.
    state.scheduler.gScheduleRunStore[0].RunPlacedCount = 7;
    prompts.expectQuestion(ClosingQuestion(10, 8, 0, 2), false);
    schedule(prompts, 3);
    EXPECT_EQ(dump(), runDumps[0]);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunDump, runDumps[0]);

    // A kept run with more lessons is restored and reported with its own counts, its own
    // fixed count included.
    state.scheduler.gScheduleRunStore[0].RunPlacedCount = 9;
    // The fixed counts run parallel to the store by index. The grid itself has no fixed lesson, so
    // the 3 in the report must come from here: 9 placed − 3 fixed = 6 automatic.
    state.scheduler.gScheduleRunFixedCounts[0] = 3;
    const QString better = state.scheduler.gScheduleRunStore[0].RunDump;
    prompts.expectQuestion(ClosingQuestion(10, 9, 3, 2), false);
    schedule(prompts, 4);
    EXPECT_EQ(dump(), better);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunPlacedCount, 9);
    EXPECT_EQ(host.status[2], QStringLiteral("已排:9节(固定课:3节,自动排: 6节) 未排:2节"));
}

// A dump lists lessons by row, column, subject and teacher, and restoring it must skip cells that
// are fixed or closed in the current grid.
TEST_F(AutoSchedulerTest, RestoringAKeptRunLeavesFixedLessonsAndClosedPeriods)
{
    open(TenSlots());
    conditions({}, EightOfTen);
    MasterGrid &grid = state.grid.gMasterGrid;
    const QString fixed = LessonCellText(QStringLiteral("数学"), QStringLiteral("李伟"));
    grid.setTextAndBackground(2, column(5, 1), fixed, colours::FixedLessonColour);
    grid.setTextAndBackground(3, column(5, 1), lessoncell::NoLesson, colours::NoLessonColour);
    // Friday holds the fixed 数学 lesson and a closed period, so none of 李伟's other 3 lessons fits:
    // 6 + 1 fixed = 7 placed in 9 open periods, with 3 unplaced.
    prompts.expectQuestion(ClosingQuestion(9, 7, 1, 3), false);
    schedule(prompts, 1);
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    // A kept run that would write over both cells, and wins.
    ScheduleRunRecord &kept = state.scheduler.gScheduleRunStore[0];
    // A hand-made dump of three lessons: one for a free cell, one on the fixed lesson and one on
    // the closed period. arg() fills both %1 with the same column.
    kept.RunDump = QStringLiteral("2,1,语文,王伟|2,%1,语文,王伟|3,%1,语文,王伟").arg(column(5, 1));
    // Beats the 7 of the new runs. The question then quotes this 9 from the record, whereas
    // gPlacedLessonCount must match what the grid really holds: 1 restored + 1 fixed = 2.
    kept.RunPlacedCount = 9;
    prompts.expectQuestion(ClosingQuestion(9, 9, 1, 3), false);
    schedule(prompts, 2);
    EXPECT_EQ(grid.text(2, column(5, 1)), fixed);
    EXPECT_EQ(grid.background(2, column(5, 1)), colours::FixedLessonColour);
    EXPECT_EQ(grid.text(3, column(5, 1)), lessoncell::NoLesson);
    EXPECT_EQ(grid.text(2, 1), LessonCellText(QStringLiteral("语文"), QStringLiteral("王伟")));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 2) << "the lesson written and the fixed one";
}

// A kept run is comparable just with runs from the same inputs. Since it would win a tie, finding
// the new command's first run in the grid shows that the old record was dropped.
TEST_F(AutoSchedulerTest, ChangedInputsEmptyTheStore)
{
    open(TenSlots());
    conditions({}, EightOfTen);
    prompts.expectQuestion(ClosingQuestion(10, 8, 0, 2), false);
    schedule(prompts, 1);
    const QString kept = dump();

    // A new condition: the kept run no longer competes.
    conditions(QStringLiteral("体育,排在前,2,是"), EightOfTen);
    // 体育 is not taught in this school, so the new condition changes the inputs but not the result
    // of 8 out of 10.
    prompts.expectQuestion(ClosingQuestion(10, 8, 0, 2), false);
    schedule(prompts, 2);
    ASSERT_NE(runDumps[0], kept);
    EXPECT_EQ(dump(), runDumps[0]);

    // A period closed by hand: the same.
    const QString second = dump();
    state.grid.gMasterGrid.setTextAndBackground(3, column(5, 1), lessoncell::NoLesson, colours::NoLessonColour);
    // Closing one Friday period leaves room for a single 数学 lesson: 6 + 1 = 7 placed in 9 open
    // periods, 3 unplaced.
    prompts.expectQuestion(ClosingQuestion(9, 7, 0, 3), false);
    schedule(prompts, 3);
    ASSERT_NE(runDumps[0], second);
    EXPECT_EQ(dump(), runDumps[0]);
    EXPECT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
}

// Which seed leads to exactly two runs depends on the random draws, so the test searches for one
// instead of relying on a fixed number.
TEST_F(AutoSchedulerTest, ASecondRunThatFillsTheWeekIsChosenWithoutAThird)
{
    open(TenSlots());
    bool found = false;
    for (quint64 seed = 1; seed < 300 && !found; ++seed) {
        conditions(SometimesFull);
        reload();
        DecliningPrompts answers;
        schedule(answers, seed);
        // One run means the first was already full, three mean the second was not full either;
        // neither shows the case wanted here.
        if (runs.size() != 2)
            continue;
        found = true;
        EXPECT_LT(runs[0].placed, 10);
        EXPECT_EQ(runs[1].placed, 10);
        EXPECT_EQ(dump(), runDumps[1]);
        ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
        EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunPlacedCount, 10);
        EXPECT_EQ(answers.shown, QStringList{AllPlacedMessage()});
        EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    }
    // Without this, a search that finds no seed would pass with nothing checked.
    EXPECT_TRUE(found);
}

// Differs from a full first run with an empty store: here a kept run exists, so the full run has
// to beat it, and it is then stored and reported.
TEST_F(AutoSchedulerTest, AFullRunCompetesWithTheKeptRun)
{
    open(TenSlots());
    conditions(SometimesFull);
    reload();
    // First a command that keeps a run.
    quint64 seed = 1;
    for (; seed < 300 && state.scheduler.gScheduleRunStore.isEmpty(); ++seed) {
        DecliningPrompts answers;
        schedule(answers, seed);
    }
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    bool found = false;
    // Goes on with unused seeds. The cap of 9 is renewed on each pass because a command that
    // needed two runs may have stored a full 10, and as a kept run wins ties, a new 10 would not
    // replace it.
    for (; seed < 600 && !found; ++seed) {
        // The kept run holds fewer lessons than a full week.
        state.scheduler.gScheduleRunStore[0].RunPlacedCount = std::min(state.scheduler.gScheduleRunStore[0].RunPlacedCount, 9);
        DecliningPrompts answers;
        schedule(answers, seed);
        if (runs.size() != 1)
            continue;
        found = true;
        EXPECT_EQ(runs[0].placed, 10);
        EXPECT_EQ(answers.shown, QStringList{AllPlacedMessage()}) << "a report, not 排课完毕!";
        ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
        EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunPlacedCount, 10);
        EXPECT_EQ(dump(), runDumps[0]);
    }
    EXPECT_TRUE(found);
}

struct StopCase {
    const char *name;
    QString message;
    QString opened;
};

TEST_F(AutoSchedulerTest, StructureStopsEndTheCommandBeforeAnyCellChanges)
{
    for (const StopCase &c : {StopCase{"noPeriodRow", QStringLiteral("请设置好每天上课节数!"), QStringLiteral("school")},
                              StopCase{"noClassColumn", QStringLiteral("请设置好各年级的班级数!"), QStringLiteral("school")},
                              StopCase{"noSubjectCount", QStringLiteral("请设置好科目信息!"), QStringLiteral("subjects modal")}}) {
        SCOPED_TRACE(c.name);
        open(TenSlots());
        host = SchedulerHost();
        MasterGrid &grid = state.grid.gMasterGrid;
        // The grid has two header rows and one header column, so these sizes remove the periods or
        // the classes and leave the headers.
        if (QLatin1String(c.name) == QLatin1String("noPeriodRow"))
            grid.setSize(2, grid.columnCount());
        else if (QLatin1String(c.name) == QLatin1String("noClassColumn"))
            grid.setSize(grid.rowCount(), 1);
        else
            write(QStringLiteral("科目设置"), QStringLiteral("科目数"), QStringLiteral("0"));
        const QString before = dump();
        prompts.expectMessage(c.message, MessageIcon::Information);
        schedule(prompts, 1);
        EXPECT_EQ(host.opened, QStringList{c.opened});
        EXPECT_EQ(host.status[0], QStringLiteral("排课准备中..."));
        EXPECT_EQ(host.page, 0);
        EXPECT_TRUE(runs.isEmpty());
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(AutoSchedulerTest, AnEmptyTeacherListLeavesTheBufferAndCounts)
{
    open(TenSlots());
    write(QStringLiteral("教师任课设置"), QStringLiteral("教师名单"), QString());
    const QList<ScheduleRecord> buffer{BufferRecord(QStringLiteral("王伟"), QStringLiteral("一年级(1)班 语文 1 节,"))};
    state.scheduler.gUnplacedLessonBuffer = buffer;
    state.scheduler.gUnplacedLessonCount = 1;
    state.scheduler.gPlacedLessonCount = 5;
    state.scheduler.gRunCounter = 0;
    prompts.expectMessage(QStringLiteral("还没有设置教师任课!"), MessageIcon::Information);
    ScheduleRandom random(1);
    // Calls the scheduler directly, because the start command refuses an empty teacher list
    // earlier, with its own message and window. The buffer and counts set above must outlast this
    // stop.
    RunScheduler(state.document.gDocumentPath, state.structure, state.grid, state.scheduler, state.assignments, prompts,
                 host, random);
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("allocation modal")});
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer, buffer);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 1);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 5);
    EXPECT_TRUE(host.gridEnabled && host.toolbarEnabled);
    EXPECT_FALSE(host.busy);
}

// One start of the command. An empty `opened` means that it goes on to schedule, otherwise it is
// refused; with `question` set, `answer` is the reply given to `message`.
struct RefusalCase {
    const char *name;
    QList<QStringList> writes; // section, key, value
    bool locked = false;
    QString message;           // a message, or the question when `question` is set
    MessageIcon icon = MessageIcon::None;
    QString opened;            // what the command opened ("-": nothing); empty: it scheduled
    bool question = false;
    bool answer = false;
};

// googletest finds this by argument-dependent lookup and prints the case by its name in failures
// instead of as raw bytes.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartAutoScheduleTest : public SchedulerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(StartAutoScheduleTest, RefusesOrAsksInOrder)
{
    const RefusalCase &c = GetParam();
    open(TenSlots(), c.writes);
    if (c.locked)
        state.document.gTimetableLocked = true;
    if (c.question)
        prompts.expectQuestion(c.message, c.answer, c.icon);
    else if (!c.message.isEmpty())
        prompts.expectMessage(c.message, c.icon);
    // When the command goes through, the message of a full first run comes after any question, so
    // its expectation is queued second.
    const bool schedules = c.opened.isEmpty();
    if (schedules)
        prompts.expectMessage(Finished, MessageIcon::Information);
    schedule(prompts, 1);
    const bool opensNothing = schedules || c.opened == QLatin1String("-");
    EXPECT_EQ(host.opened, opensNothing ? QStringList() : QStringList{c.opened});
    EXPECT_EQ(state.document.gDocumentModified, schedules);
    EXPECT_EQ(runs.size(), schedules ? 1 : 0);
}

// Section that several cases and the last test write to. Case "locked" also empties the grade
// names, so its message shows that the lock is tested before the setup. In the two "unassigned"
// cases 30 needed − 26 assigned = 4 lessons are open; with the need lowered to 8, no question is
// asked.
const QString Teachers = QStringLiteral("教师任课设置");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StartAutoScheduleTest, testing::Values(
    RefusalCase{.name = "locked", .writes = {{QStringLiteral("班级设置"), QStringLiteral("年级名称"), QString()}},
                .locked = true, .message = lockstate::LockedMessage, .icon = MessageIcon::Information, .opened = "-"},
    RefusalCase{.name = "noGrades", .writes = {{QStringLiteral("班级设置"), QStringLiteral("年级名称"), QString()}},
                .message = "请先设置好学校信息", .opened = "school"},
    RefusalCase{.name = "noTeachers", .writes = {{Teachers, QStringLiteral("教师名单"), QString()}},
                .message = "请先设置好老师信息", .opened = "teachers"},
    RefusalCase{.name = "noSubjects", .writes = {{QStringLiteral("科目设置"), QStringLiteral("科目1"), QString()}},
                .message = "请先设置好科目信息", .opened = "subjects"},
    RefusalCase{.name = "nothingAssigned", .writes = {{Teachers, QStringLiteral("已安排节数"), QStringLiteral("0")}},
                .message = "请先分配好老师任课！", .icon = MessageIcon::Information, .opened = "allocation"},
    RefusalCase{.name = "unassignedFinishFirst",
                .writes = {{QStringLiteral("科目设置"), QStringLiteral("上课节数"), QStringLiteral("30")},
                           {Teachers, QStringLiteral("已安排上课节数"), QStringLiteral("26")}},
                .message = "要排入课表的课还有4节未分配完，要先把课程分配完吗？", .icon = MessageIcon::Information,
                .opened = "allocation", .question = true, .answer = true},
    RefusalCase{.name = "unassignedScheduleAnyway",
                .writes = {{QStringLiteral("科目设置"), QStringLiteral("上课节数"), QStringLiteral("30")},
                           {Teachers, QStringLiteral("已安排上课节数"), QStringLiteral("26")}},
                .message = "要排入课表的课还有4节未分配完，要先把课程分配完吗？", .icon = MessageIcon::Information,
                .question = true, .answer = false},
    RefusalCase{.name = "moreAssignedThanNeeded",
                .writes = {{QStringLiteral("科目设置"), QStringLiteral("上课节数"), QStringLiteral("8")}}}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });
// clang-format on

TEST_F(AutoSchedulerTest, WithoutADocumentANewOneIsOffered)
{
    // No document was opened, so the command offers to create one. An empty name ends the offer,
    // and no run may follow.
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    schedule(prompts, 1);
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_FALSE(state.document.gDocumentModified);
}

TEST_F(AutoSchedulerTest, FlippedGridAndNoLessonMarkingAreEndedFirst)
{
    open(TenSlots());
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    state.grid.gNoLessonMarkingMode = true;
    // Clears what the flip itself showed and opened, so the checks below see the command's own
    // steps.
    host.pagesShown.clear();
    host.opened.clear();
    prompts.expectMessage(Finished, MessageIcon::Information);
    schedule(prompts, 1);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(state.grid.gNoLessonMarkingMode);
    EXPECT_FALSE(state.grid.gFlipMenuChecked);
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 4) << "two period rows below the headers";
    // The default of true makes a missing entry fail: the host must have been told explicitly to
    // switch these off.
    EXPECT_FALSE(host.toolbar.value(23, true));
    EXPECT_FALSE(host.toolbar.value(11, true));
    EXPECT_FALSE(host.menuChecks.value(QStringLiteral("设置不排的节次"), true));
    EXPECT_FALSE(host.menuChecks.value(QStringLiteral("表头换向"), true));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("pointer 0")});
    EXPECT_EQ(host.pagesShown, (QList<int>{0, 1})) << "the command itself switches no page here";
    EXPECT_EQ(runs.size(), 1);
}

// Ending the marking mode must not restore the snapshot left by the second flip: the fixed lesson
// and the closed period were entered after it and would be lost.
TEST_F(AutoSchedulerTest, MarkingOnAnUnflippedGridKeepsWhatWasMarkedSinceTheLastFlip)
{
    open(TenSlots());
    ToggleHeaderOrientation(state, prompts, host);
    ToggleHeaderOrientation(state, prompts, host); // the snapshot of that flip stays behind
    ASSERT_FALSE(state.grid.gHeaderFlipped);
    MasterGrid &grid = state.grid.gMasterGrid;
    const QString fixed = LessonCellText(QStringLiteral("数学"), QStringLiteral("李伟"));
    grid.setTextAndBackground(2, column(5, 1), fixed, colours::FixedLessonColour);
    grid.setTextAndBackground(3, column(5, 1), lessoncell::NoLesson, colours::NoLessonColour);
    state.grid.gNoLessonMarkingMode = true;
    host.opened.clear();
    // Ten lessons for 9 open periods leave 1 over. The fixed lesson is not counted as placed when
    // the fill is judged, so 8 of 9 stays below 98 percent and the command ends with the question.
    prompts.expectQuestion(ClosingQuestion(9, 9, 1, 1), false);
    schedule(prompts, 1);
    EXPECT_FALSE(state.grid.gNoLessonMarkingMode);
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("pointer 0")});
    EXPECT_FALSE(host.toolbar.value(11, true));
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 1);
    EXPECT_EQ(grid.text(2, column(5, 1)), fixed);
    EXPECT_EQ(grid.background(2, column(5, 1)), colours::FixedLessonColour);
    EXPECT_EQ(grid.text(3, column(5, 1)), lessoncell::NoLesson);
}

// Unlike the start command, which tests the lock first, this entry reports missing teachers even
// while the timetable is locked.
TEST_F(AutoSchedulerTest, FixedLessonWindowEntry)
{
    open(TenSlots());
    // The setup is tested before the lock.
    state.document.gTimetableLocked = true;
    write(Teachers, QStringLiteral("教师名单"), QString());
    prompts.expectMessage(QStringLiteral("请先设置好老师信息"));
    OpenFixedLessonWindow(state, prompts, host);
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("teachers")});

    write(Teachers, QStringLiteral("教师名单"), QStringLiteral("王伟,李伟,"));
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    OpenFixedLessonWindow(state, prompts, host);
    EXPECT_TRUE(host.toolbar.isEmpty());
    EXPECT_EQ(host.opened.size(), 1);

    state.document.gTimetableLocked = false;
    host.page = 0;
    host.pagesShown.clear();
    OpenFixedLessonWindow(state, prompts, host);
    EXPECT_EQ(host.pagesShown, QList<int>{1});
    EXPECT_TRUE(host.toolbar.value(12));
    EXPECT_EQ(host.opened.last(), QStringLiteral("fixed lessons"));

    AppState none;
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    OpenFixedLessonWindow(none, prompts, host);
    EXPECT_EQ(host.opened.size(), 2);
}

} // namespace
