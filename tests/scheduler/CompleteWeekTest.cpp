/*
 * Tests automatic scheduling on schools small enough or regular enough that the right outcome is
 * known beforehand. The first part proves the judge: CheckWeek gets hand-made weeks and must
 * report exactly the listed faults. CompleteWeekTest then opens a school, lets the scheduler fill
 * it, reads the week back from the grid and checks it with that judge, while lessonsInGrid
 * balances grid and buffer against the assignments in the document. The cases range from schools
 * with a known full week, over a completion stage cut short, to schools where some lessons cannot
 * fit.
 */
#include "SchedulerFixture.h"

#include "document/AssignmentRecord.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "generator/KnownWeekSchool.h"
#include "generator/WeekChecker.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// ---- The week checker itself: a small week with one fault finds exactly that fault. ----

struct CheckerCase {
    // Shown by PrintTo only. The instantiation passes no name generator, so GoogleTest numbers the
    // cases and the names may contain spaces.
    const char *name;
    QList<WeekLesson> lessons;
    WeekConditions conditions;
    // Left out, it stays empty and the week must pass without a fault.
    QStringList faults;
    // Decides where the half days part. With 5 morning periods the lessons in 1, 2, 4 and 5 are
    // one morning in two blocks; with 4, period 5 would belong to the afternoon.
    int morning = 4;
};

void PrintTo(const CheckerCase &c, std::ostream *os)
{
    *os << c.name;
}

// Day and period count from 1, the class index from 0: L(1, 1, 0, ...) is the first period of 星期一
// in 一年级(1)班.
WeekLesson L(int day, int period, int classIndex, const char *subject, const char *teacher, bool fixed = false)
{
    return {day, period, classIndex, QString::fromUtf8(subject), QString::fromUtf8(teacher), fixed};
}

class WeekCheckerTest : public testing::TestWithParam<CheckerCase> {};

TEST_P(WeekCheckerTest, FindsTheLessonThatBreaksARule)
{
    WeekUnderCheck week;
    week.days = 5;
    week.morning = GetParam().morning;
    week.afternoon = 3;
    week.classes = {QStringLiteral("一年级(1)班"), QStringLiteral("一年级(2)班")};
    week.lessons = GetParam().lessons;
    const QStringList found = CheckWeek(week, GetParam().conditions);
    // The whole list is compared, so a surplus fault or a different order fails as well as a
    // missing one. The found texts are added because they show at once what the checker saw.
    EXPECT_EQ(found, GetParam().faults) << found.join(QStringLiteral("\n")).toStdString();
}

// Faults come in two kinds: for a single lesson, and for a day whose lessons form the wrong runs,
// written with | between the runs. A teacher with periods 1, 2 and 6 gets both, since 6 has no
// neighbour; with 2, 3 and 5, 6, 7 each lesson has one and only the fault of the day remains. In a
// clash with a fixed lesson the movable lesson is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekCheckerTest,
    testing::Values(
        CheckerCase{.name = "a week without conditions and clashes",
                    .lessons = {L(1, 1, 0, "数学", "王伟"), L(1, 1, 1, "语文", "李伟"), L(1, 2, 1, "数学", "王伟")}},
        CheckerCase{.name = "a teacher in two classes at once, one of them fixed",
                    .lessons = {L(1, 1, 0, "数学", "王伟", true), L(1, 1, 1, "数学", "王伟")},
                    .faults = {QStringLiteral("一年级(2)班 数学 王伟 day 1 period 1: teacher busy")}},
        CheckerCase{.name = "a teacher of a fixed two-teacher lesson is busy",
                    .lessons = {L(2, 3, 0, "体育", "张伟、王伟", true), L(2, 3, 1, "数学", "王伟")},
                    .faults = {QStringLiteral("一年级(2)班 数学 王伟 day 2 period 3: teacher busy")}},
        CheckerCase{.name = "a double lesson torn apart",
                    .lessons = {L(1, 2, 0, "物理", "王伟"), L(1, 4, 0, "物理", "王伟")},
                    .conditions = {.subjects = QStringLiteral("物理,尽量连排,2,是")},
                    .faults = {QStringLiteral("一年级(1)班 物理 day 1: 尽量连排 2: periods 2 | 4")}},
        CheckerCase{.name = "a run of three as the runs build it",
                    .lessons = {L(2, 1, 0, "数学", "王伟"), L(2, 2, 0, "数学", "王伟"), L(2, 3, 0, "数学", "王伟")},
                    .conditions = {.subjects = QStringLiteral("数学,尽量连排,3,是")}},
        CheckerCase{.name = "a run of three with its middle lesson taken out",
                    .lessons = {L(2, 1, 0, "数学", "王伟"), L(2, 3, 0, "数学", "王伟"), L(2, 4, 0, "数学", "王伟")},
                    .conditions = {.subjects = QStringLiteral("数学,尽量连排,3,是")},
                    .faults = {QStringLiteral("一年级(1)班 数学 day 2: 尽量连排 3: periods 1 | 3,4")}},
        CheckerCase{.name = "a run longer than the subject allows",
                    .lessons = {L(2, 1, 1, "数学", "王伟"), L(2, 2, 1, "数学", "王伟"), L(2, 3, 1, "数学", "王伟")},
                    .conditions = {.subjects = QStringLiteral("数学,尽量连排,2,是")},
                    .faults = {QStringLiteral("一年级(2)班 数学 day 2: 尽量连排 2: periods 1,2,3")}},
        CheckerCase{.name = "a double lesson kept together",
                    .lessons = {L(1, 4, 0, "物理", "王伟"), L(1, 5, 0, "物理", "王伟")},
                    .conditions = {.subjects = QStringLiteral("物理,尽量连排,2,是")}},
        CheckerCase{.name = "a teacher's day in two blocks",
                    .lessons = {L(3, 1, 0, "数学", "王伟"), L(3, 2, 0, "数学", "王伟"), L(3, 6, 1, "数学", "王伟")},
                    .conditions = {.teachers = QStringLiteral("王伟,尽量连排,一天内,是")},
                    .faults = {QStringLiteral("一年级(2)班 数学 王伟 day 3 period 6: 教师尽量连排 一天内"),
                               QStringLiteral("王伟 day 3: 尽量连排 一天内: periods 1,2 | 6")}},
        CheckerCase{.name = "a teacher's day in two blocks whose every lesson has a neighbour",
                    .lessons = {L(1, 2, 0, "数学", "王伟"), L(1, 3, 0, "数学", "王伟"), L(1, 5, 1, "数学", "王伟"),
                                L(1, 6, 1, "数学", "王伟"), L(1, 7, 0, "数学", "王伟")},
                    .conditions = {.teachers = QStringLiteral("王伟,尽量连排,一天内,是")},
                    .faults = {QStringLiteral("王伟 day 1: 尽量连排 一天内: periods 2,3 | 5,6,7")}},
        CheckerCase{.name = "a morning in two blocks whose every lesson has a neighbour",
                    .lessons = {L(2, 1, 0, "数学", "王伟"), L(2, 2, 1, "数学", "王伟"), L(2, 4, 0, "数学", "王伟"),
                                L(2, 5, 1, "数学", "王伟"), L(2, 7, 1, "数学", "王伟")},
                    .conditions = {.teachers = QStringLiteral("王伟,尽量连排,半天内,是")},
                    .faults = {QStringLiteral("王伟 day 2 上午: 尽量连排 半天内: periods 1,2 | 4,5")},
                    .morning = 5},
        CheckerCase{.name = "half days each in one block",
                    .lessons = {L(3, 1, 0, "数学", "王伟"), L(3, 2, 0, "数学", "王伟"), L(3, 6, 1, "数学", "王伟")},
                    .conditions = {.teachers = QStringLiteral("王伟,尽量连排,半天内,是")}},
        CheckerCase{.name = "subjects of one period kept apart school-wide",
                    .lessons = {L(4, 2, 0, "化学", "王伟"), L(4, 2, 1, "政治", "李伟")},
                    .conditions = {.subjects = QStringLiteral("化学,同节课内错开,政治,是")},
                    .faults = {QStringLiteral("一年级(1)班 化学 王伟 day 4 period 2: 同节课内错开 政治"),
                               QStringLiteral("一年级(2)班 政治 李伟 day 4 period 2: 同节课内错开 化学")}},
        CheckerCase{.name = "a class half day of the designated day",
                    .lessons = {L(3, 5, 1, "音乐", "王伟"), L(2, 1, 0, "音乐", "王伟")},
                    .conditions = {.classes = QStringLiteral("一年级(2)班 音乐,指定排在,星期三上午,是")},
                    .faults = {QStringLiteral("一年级(2)班 音乐 王伟 day 3 period 5: 指定排在 星期三上午")}},
        CheckerCase{.name = "a teacher's closed periods and a class closed for every subject",
                    .lessons = {L(2, 1, 0, "数学", "王伟"), L(4, 3, 1, "语文", "李伟")},
                    .conditions = {.teachers = QStringLiteral("王伟,不排在,星期二第1节;星期三第4节;,是"),
                                   .classes = QStringLiteral("一年级(2)班 所有科目,不排在,星期四第3节,否")},
                    .faults = {QStringLiteral("一年级(1)班 数学 王伟 day 2 period 1: 教师不排在 星期二第1节;星期三第4节;"),
                               QStringLiteral("一年级(2)班 语文 李伟 day 4 period 3: 班级不排在 星期四第3节")}}));

// ---- Schools with a known complete week. ----

// A list of texts, one a line, for failure messages.
std::string Text(const QStringList &texts)
{
    return texts.join(QLatin1Char('\n')).toStdString();
}

class CompleteWeekTest : public SchedulerTest {
protected:
    // Writes a generated school as a document and opens it. The function must return void for
    // ASSERT_TRUE to be usable inside it.
    void openKnownWeek(const KnownWeekSpec &spec)
    {
        QDir().mkpath(timetableFolder());
        doc.path = joinPath(timetableFolder(), QStringLiteral("排课.QKT"));
        const auto written = WriteKnownWeekSchool(doc.path, spec);
        ASSERT_TRUE(written);
        // Keeps the week and the conditions the school was made from; faults and lessonsInGrid
        // take the day shape and the rules from here.
        known = *written;
        doc.school = known.school;
        // Names the new document as the last one used, which has to be done before reload.
        EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, doc.path));
        reload();
    }

    // What the checker finds wrong with the grid's week.
    QStringList faults() const
    {
        // The shape comes from known, so a test that opens its school in another way must fill
        // known.week itself before calling this.
        return CheckWeek(WeekOfGrid(state.grid.gMasterGrid, known.week.days, known.week.morning,
                                    known.week.afternoon, known.week.evening),
                         known.conditions);
    }

    // Lessons in the grid and in the buffer against every assignment of the document; one
    // text per assignment that does not add up, and the lessons in the grid.
    int lessonsInGrid(QStringList &mismatches) const
    {
        const WeekUnderCheck week = WeekOfGrid(state.grid.gMasterGrid, known.week.days, known.week.morning,
                                               known.week.afternoon, known.week.evening);
        // Counts lessons by teacher, class and subject. A cell with two teachers adds one for each
        // of them, because each has the lesson in an assignment of their own.
        QMap<QString, int> counted;
        for (const WeekLesson &l : week.lessons)
            for (const QString &name : TeacherPartNames(l.teacher))
                ++counted[name + QLatin1Char(' ') + week.classes[l.classIndex] + QLatin1Char(' ') + l.subject];
        // A buffer Subject holds only the items, while the parser expects a number and a bar
        // before them, as in "1|一年级(2)班 数学 1 节,". The 0 merely fills that place; the items are
        // what is read.
        for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
            for (const AssignmentItem &item : ParseAssignmentRecord(QStringLiteral("0|") + r.Subject).items)
                counted[r.Teacher + QLatin1Char(' ') + item.className + QLatin1Char(' ') + item.subject] += item.periods;
        // The assignments are read from the document on disk, not from the running state, so a
        // lesson the scheduler lost from its own lists still shows up.
        for (const QString &teacher : known.school.teachers)
            for (const AssignmentItem &item :
                 ParseAssignmentRecord(ReadDocumentValue(doc.path, ProgramDocumentPassword(),
                                                         QStringLiteral("教师任课设置"), teacher)).items) {
                const QString key = teacher + QLatin1Char(' ') + item.className + QLatin1Char(' ') + item.subject;
                // take removes the key and gives 0 when it is absent. An assignment of 3 lessons
                // with 2 in the grid and 1 waiting balances; with none of them found it is
                // reported.
                if (counted.take(key) != item.periods)
                    mismatches << key;
            }
        // Keys still left belong to no assignment: lessons that were invented or given to another
        // class or teacher.
        mismatches << counted.keys();
        // Cells, not teacher shares: a lesson of two teachers counts once here although it was
        // counted for both above.
        return static_cast<int>(week.lessons.size());
    }

    KnownWeekSchool known;
};

struct GeneratedCase {
    double fill;
    unsigned seed;
};

void PrintTo(const GeneratedCase &c, std::ostream *os)
{
    *os << "fill " << c.fill << " seed " << c.seed;
}

class GeneratedSchoolTest : public CompleteWeekTest, public testing::WithParamInterface<GeneratedCase> {};

TEST_P(GeneratedSchoolTest, TheCommandPlacesTheWholeKnownWeekAndKeepsEveryCondition)
{
    KnownWeekSpec spec;
    spec.fill = GetParam().fill;
    // The same seed makes the school and later drives the scheduling, so the fill and seed printed
    // by PrintTo are enough to name the failing case.
    spec.seed = GetParam().seed;
    spec.fixedEvery = 15;
    openKnownWeek(spec);
    // The known week must itself keep the conditions. That proves a complete week exists, so a
    // lesson left over further down is the scheduler's doing and not the school's.
    EXPECT_EQ(Text(CheckWeek(known.week, known.conditions)), "");
    // Every kind of condition made it into the school, runs of 2 to 4 and blocks of each scope.
    for (const QString &kind : {QStringLiteral("物理,尽量连排,2"), QStringLiteral("化学,尽量连排,3"),
                                QStringLiteral("数学,尽量连排,4"), QStringLiteral("同节课内错开"), QStringLiteral("不连排")})
        EXPECT_TRUE(known.conditions.subjects.contains(kind)) << kind.toStdString();
    for (const QString &scope : {QStringLiteral(",尽量连排,一天内"), QStringLiteral(",尽量连排,半天内"),
                                 QStringLiteral(",尽量连排,只排半天")})
        EXPECT_TRUE(known.conditions.teachers.contains(scope)) << scope.toStdString();
    EXPECT_TRUE(known.conditions.designated.contains(QStringLiteral("指定排在")));
    // The mark 、 joins two teachers, so this makes sure a fixed lesson with two teachers is among
    // the data.
    EXPECT_TRUE(known.school.fixedDump.contains(QStringLiteral("、")));

    // Answers the prompts and records their texts in shown, which is compared below.
    DecliningPrompts answers;
    schedule(answers, GetParam().seed);
    // Comparing texts with an empty one makes a failure print the faults line by line instead of a
    // mere count.
    EXPECT_EQ(Text(faults()), "");
    QStringList mismatches;
    const int inGrid = lessonsInGrid(mismatches);
    // A week can keep the conditions and still have dropped or doubled a lesson, so the balance is
    // checked separately.
    EXPECT_EQ(Text(mismatches), "");
    // The placed week need not equal the known one; it only has to hold as many lessons.
    EXPECT_EQ(inGrid, known.week.lessons.size());
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    // The closing texts and the kept record tell of the completed week. The runs place no
    // more than the week's lessons less its fixed ones, which is below 98 percent of the open
    // periods (fixed lessons stand in every school here): every run is stored and the best
    // one kept, completed by the stage.
    EXPECT_EQ(answers.shown, QStringList{AllPlacedMessage()});
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunPlacedCount, inGrid);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunUnplacedCount, 0);
    // The automatic share is what remains after the fixed lessons: all lessons in the grid less
    // gFixedLessonCount.
    EXPECT_EQ(host.status.value(2), QStringLiteral("已排:%1节(固定课:%2节,自动排: %3节) 未排:0节")
                                        .arg(inGrid)
                                        .arg(state.scheduler.gFixedLessonCount)
                                        .arg(inGrid - state.scheduler.gFixedLessonCount));
}

// The two higher fills run with two seeds each, so that a pass there does not rest on a single
// school.
INSTANTIATE_TEST_SUITE_P(Fills, GeneratedSchoolTest,
                         testing::Values(GeneratedCase{0.85, 1}, GeneratedCase{0.9, 2}, GeneratedCase{0.95, 3},
                                         GeneratedCase{0.95, 7}, GeneratedCase{1.0, 4}, GeneratedCase{1.0, 5}));

// The stage stopped after its first move: the week it leaves keeps every condition, and the
// grid, the buffer, the kept record and the counts agree.
TEST_F(CompleteWeekTest, AStageOutOfBudgetKeepsAValidWeekAndLosesNothing)
{
    KnownWeekSpec spec;
    spec.fill = 1.0;
    spec.seed = 11;
    openKnownWeek(spec);
    // Filled by reference from the observer, so it has to stay alive until StartAutoSchedule has
    // returned.
    QList<CompletionFigures> stages;
    AutoScheduleOptions options;
    options.seed = 11;
    // One step is enough to change the week and too few to complete this school, so the stage has
    // to stop in the middle of its work.
    options.completion.limits.maxSteps = 1;
    options.completion.observer = [&](const CompletionFigures &f) { stages << f; };
    DecliningPrompts answers;
    StartAutoSchedule(state, answers, host, options);
    // Must be an ASSERT: the lines below index the first entry.
    ASSERT_EQ(stages.size(), 1);
    EXPECT_EQ(stages[0].steps, 1);
    // Secures the premise of the test. Had one step completed the week, the checks below would say
    // nothing about a stage that was stopped.
    EXPECT_GT(stages[0].unplacedAfter, 0);
    EXPECT_EQ(Text(faults()), "");
    QStringList mismatches;
    const int inGrid = lessonsInGrid(mismatches);
    EXPECT_EQ(Text(mismatches), "");
    // Each lesson of the known week is either in the grid or waiting; none may vanish in the move
    // that was interrupted.
    EXPECT_EQ(inGrid + state.scheduler.gUnplacedLessonCount, known.week.lessons.size());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, stages[0].unplacedAfter);
    ASSERT_EQ(state.scheduler.gScheduleRunStore.size(), 1);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunPlacedCount, inGrid);
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunUnplacedCount, stages[0].unplacedAfter);
    // The kept record was written for a run and then changed by the stage, so it must hold the
    // very buffer the program now shows, not the one from before the stage.
    EXPECT_EQ(state.scheduler.gScheduleRunStore[0].RunUnplaced, state.scheduler.gUnplacedLessonBuffer);
    // With lessons left over the closing text is this question, built from the open periods, the
    // placed, fixed and waiting lessons, and not the message for a complete week.
    EXPECT_EQ(answers.shown, QStringList{ClosingQuestion(state.scheduler.gOpenSlotCount, inGrid,
                                                         state.scheduler.gFixedLessonCount,
                                                         stages[0].unplacedAfter)});
}

// The completed week is what 保存 writes and what opening the document shows again.
TEST_F(CompleteWeekTest, SaveAndReloadKeepTheCompletedWeek)
{
    KnownWeekSpec spec;
    spec.fill = 0.95;
    spec.seed = 12;
    openKnownWeek(spec);
    DecliningPrompts answers;
    schedule(answers, 12);
    // Only a complete week makes the later check for an empty buffer meaningful.
    ASSERT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    const QString week = dump();
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    reload();
    // Position, subject and teacher of the lessons must survive the way through the file, and the
    // reopened week is judged against the conditions once more.
    EXPECT_EQ(dump(), week);
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    EXPECT_EQ(Text(faults()), "");
}

// One teacher has ten lessons and only six periods: no complete week exists. The stage places
// what fits, keeps the best week and loses no lesson.
TEST_F(CompleteWeekTest, WithoutACompleteWeekTheBestWeekIsKeptAndNothingIsLost)
{
    // Two classes with 3 periods on each of 2 days have 12 cells. 5 数学 and 1 语文 per class make 12
    // lessons, so the cells would suffice; it is the one 数学 teacher with 10 lessons who has only 6
    // periods.
    SchoolSpec tiny = TinySchool(2, 2, 2, 1, {{QStringLiteral("数学"), 5, 2}, {QStringLiteral("语文"), 1, 1}});
    open(tiny);
    // open does not fill known, so the shape is set by hand; faults would otherwise cut the grid
    // into the wrong days. The conditions stay empty, which leaves clashes to be found.
    known.week.days = 2;
    known.week.morning = 2;
    known.week.afternoon = 1;
    QList<CompletionFigures> stages;
    AutoScheduleOptions options;
    options.seed = 3;
    options.completion.observer = [&](const CompletionFigures &f) { stages << f; };
    DecliningPrompts answers;
    StartAutoSchedule(state, answers, host, options);
    EXPECT_EQ(Text(faults()), "");
    // The first teacher of the list is the one with the 数学 lessons.
    const QString maths = doc.school.teachers.value(0);
    int mathsInGrid = 0, inGrid = 0;
    for (const WeekLesson &l : WeekOfGrid(state.grid.gMasterGrid, 2, 2, 1, 0).lessons) {
        ++inGrid;
        mathsInGrid += l.teacher == maths;
    }
    // 6 is the most one teacher can give in 6 periods, and both 语文 lessons fit beside them, which
    // makes 8 in the grid.
    EXPECT_EQ(mathsInGrid, 6);
    // The remaining 4 of the 12 lessons have to be in the buffer.
    EXPECT_EQ(inGrid, 8);
    // 4 数学 lessons wait in the buffer, split over the two classes as the grid leaves them.
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer[0].Teacher, maths);
    // Only the sum is fixed: how the 4 lessons fall to the two classes depends on which cells the
    // scheduler filled.
    EXPECT_EQ(LessonsInItems(state.scheduler.gUnplacedLessonBuffer[0].Subject), 4);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 4);
    // 12 open periods, 8 lessons placed, no fixed ones and 4 waiting.
    EXPECT_EQ(answers.shown, QStringList{ClosingQuestion(12, 8, 0, 4)});
}


// One period a week in four classes, and no 数学 may share its period with a 语文. 甲's first
// 语文 takes the period in class 1 before anyone else, so 乙's and 丙's 数学 wait after every
// run; the stage places both and sends 甲's lesson away, which fits nowhere else. The buffer
// is then what a run would have written with that lesson left over, and opening the saved
// document shows it again.
struct SentAwayCase {
    const char *name;
    // The number before the bar is the sum of the lessons in the items: three items of 1 节 begin
    // with 3.
    QString assignmentsOfJia; // 甲's TeacherAssignmentRecord
    // Empty by default, which adds no condition for a class.
    QString classConditions;
    int unplacedBefore;       // after the runs
    // Both the order of the records and that of the items inside a record matter, as the text is
    // compared as a whole.
    QString waiting;          // the buffer after the command, records joined by "|"
    int unplacedAfter;
};

void PrintTo(const SentAwayCase &c, std::ostream *os)
{
    *os << c.name;
}

class SentAwayTest : public CompleteWeekTest, public testing::WithParamInterface<SentAwayCase> {};

TEST_P(SentAwayTest, ALessonTheStageSendsAwayWaitsAsTheRunsWouldLeaveIt)
{
    const QString teachers = QStringLiteral("教师任课设置");
    // Four classes with one day of one period: 4 cells, one per class, so two lessons of one
    // teacher can never both be placed. 丁 has 2 lessons for class 4, and one of them waits in the
    // end in both cases.
    open(TinySchool(4, 1, 1, 0, {{QStringLiteral("语文"), 1}, {QStringLiteral("数学"), 1}, {QStringLiteral("英语"), 1}}),
         {{teachers, QStringLiteral("教师名单"), QStringLiteral("甲,乙,丙,丁,")},
          {teachers, QStringLiteral("教师数"), QStringLiteral("4")},
          {teachers, QStringLiteral("甲"), GetParam().assignmentsOfJia},
          {teachers, QStringLiteral("乙"), QStringLiteral("1|一年级(2)班 数学 1 节,")},
          {teachers, QStringLiteral("丙"), QStringLiteral("1|一年级(3)班 数学 1 节,")},
          {teachers, QStringLiteral("丁"), QStringLiteral("2|一年级(4)班 英语 2 节,")}});
    // The conditions go into the document, so reload is needed before the scheduler can know them.
    conditions(QStringLiteral("数学,同节课内错开,语文,是"), {}, GetParam().classConditions);
    reload();
    QList<CompletionFigures> stages;
    AutoScheduleOptions options;
    options.seed = 5;
    // Two seconds or 200 steps, whichever is reached first. No complete week exists here, so the
    // stage needs a bound to end its search.
    options.completion.limits = {.budgetNanoseconds = 2'000'000'000, .maxSteps = 200};
    options.completion.observer = [&](const CompletionFigures &f) { stages << f; };
    DecliningPrompts answers;
    StartAutoSchedule(state, answers, host, options);

    ASSERT_EQ(stages.size(), 1);
    // Shows that the runs alone leave the expected gap. In the first case 乙, 丙 and 丁 each have one
    // lesson waiting, which makes 3; placing 乙's and 丙's and sending 甲's away gives 2.
    EXPECT_EQ(stages[0].unplacedBefore, GetParam().unplacedBefore);
    // Each entry is row, column, subject and teacher. Row 2 is the only period and the column is
    // the class, so class 1 stands empty: its 语文 cannot share the period with the two 数学.
    EXPECT_EQ(dump(), QStringLiteral("2,2,数学,乙|2,3,数学,丙|2,4,英语,丁"));
    // A lambda that reads the state at each call, since the same text is wanted again after the
    // document has been reopened.
    const auto bufferText = [this] {
        QStringList records;
        for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
            records << r.Teacher + QLatin1Char(':') + r.Subject;
        return records.join(QLatin1Char('|'));
    };
    EXPECT_EQ(bufferText(), GetParam().waiting);
    // In the second case 甲's 3 lessons and one of 丁's wait, 4 in all, against 5 before the stage.
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, GetParam().unplacedAfter);
    EXPECT_EQ(answers.shown, QStringList{ClosingQuestion(4, 3, 0, GetParam().unplacedAfter)});

    // The returned lesson must be written at its proper place too: after reopening, the buffer
    // text has to be the same in order and amounts.
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    reload();
    EXPECT_EQ(bufferText(), GetParam().waiting);
}

// The two cases differ in where 甲's returned lesson belongs: in a new record that has to go before
// 丁's, or between two items of a record 甲 already has. Adding it at the end would fail in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, SentAwayTest,
    testing::Values(
        // 甲's record goes before 丁's, as in the teacher list.
        SentAwayCase{.name = "a teacher who had no lesson waiting",
                     .assignmentsOfJia = QStringLiteral("1|一年级(1)班 语文 1 节,"),
                     .unplacedBefore = 3,
                     .waiting = QStringLiteral("甲:一年级(1)班 语文 1 节|丁:一年级(4)班 英语 1 节"),
                     .unplacedAfter = 2},
        // 甲's 英语 in class 3 never fits and the 语文 in class 4 finds 甲 busy: both wait after
        // the runs, and the 语文 of class 1 comes to wait between them.
        SentAwayCase{.name = "between the teacher's waiting assignments",
                     .assignmentsOfJia =
                         QStringLiteral("3|一年级(3)班 英语 1 节,一年级(1)班 语文 1 节,一年级(4)班 语文 1 节,"),
                     .classConditions = QStringLiteral("一年级(3)班 英语,不排在,星期一第1节,是"),
                     .unplacedBefore = 5,
                     .waiting = QStringLiteral("甲:一年级(3)班 英语 1 节,一年级(1)班 语文 1 节,一年级(4)班 语文 1 节"
                                               "|丁:一年级(4)班 英语 1 节"),
                     .unplacedAfter = 4}));

} // namespace
