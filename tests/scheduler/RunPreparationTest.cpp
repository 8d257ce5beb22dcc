/*
 * Runs the automatic scheduler on tiny generated schools and checks how it treats designated
 * periods, fixed lessons, closed periods and damaged assignment records. Each test opens a school,
 * plants conditions or grid cells, then calls schedule() and compares the grid, the counters in
 * `state.scheduler` and the closing prompt. Planting has to come after open(), because loading
 * replaces the whole state, and before schedule(). The expected counts follow from the size of the
 * school, so changing a TinySchool call means recounting them.
 */
#include "SchedulerFixture.h"

#include "document/LessonRules.h"
#include "document/LessonCell.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Section holding the teacher list, the teacher count and one assignment record under each
// teacher's name.
const QString Teachers = QStringLiteral("教师任课设置");

// Two classes, five days of two morning periods and one afternoon period: 语文 5 (王伟 in
// class 1, 李伟 in class 2) and 数学 4 (张伟 in class 1, 刘伟 in class 2).
SchoolSpec TwoClasses()
{
    // Each class has 15 open periods for 9 lessons, so an unrestricted run has room for all 18.
    return TinySchool(2, 5, 2, 1, {{QStringLiteral("语文"), 5, 1}, {QStringLiteral("数学"), 4, 1}});
}

class RunPreparationTest : public SchedulerTest {
protected:
    // Lessons of a subject in the columns of a class, by day and period.
    QList<QPair<int, int>> lessonsOf(int classNumber, const QString &subject) const
    {
        QList<QPair<int, int>> found;
        const MasterGrid &grid = state.grid.gMasterGrid;
        // Period 1 stands in row 2, so row r is recorded as period r - 1. The result is ordered by
        // day and then period, which lets a test compare it with a literal list.
        for (int d = 1; d <= 5; ++d)
            for (int r = 2; r < grid.rowCount(); ++r) {
                // A cell that does not read as a lesson, such as a blank one, is passed over.
                const auto lesson = ReadLessonCell(grid.text(r, column(d, classNumber)));
                if (lesson && lesson->subject == subject)
                    found.append({d, r - 1});
            }
        return found;
    }
};

TEST_F(RunPreparationTest, ADesignatedPeriodIsPlacedAsAFixedLessonOverAnEarlierSchedule)
{
    open(TwoClasses());
    conditions({}, {}, {}, QStringLiteral("一年级(1)班 数学,指定排在,星期三第2节,是"));
    // With two classes column(3, 1) is (3 - 1) * 2 + 1 = 5, and row 3 is period 2: the cell the
    // condition names, taken below by another subject.
    const int wednesday = column(3, 1);
    state.grid.gMasterGrid.setText(3, wednesday, LessonCellText(QStringLiteral("语文"), QStringLiteral("王伟")));
    DecliningPrompts answers;
    schedule(answers, 1);
    EXPECT_EQ(state.grid.gMasterGrid.text(3, wednesday), LessonCellText(QStringLiteral("数学"), QStringLiteral("张伟")));
    EXPECT_EQ(state.grid.gMasterGrid.background(3, wednesday), colours::FixedLessonColour);
    ScheduleRecord remainder;
    remainder.Teacher = QStringLiteral("张伟");
    remainder.Subject = QStringLiteral("数学");
    remainder.ClassName = QStringLiteral("一年级(1)班");
    // 4 weekly 数学 lessons less the one the designation has fixed.
    remainder.Number = 3;
    EXPECT_EQ(state.scheduler.gFixedRemainderList, QList<ScheduleRecord>{remainder});
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 1);
    EXPECT_EQ(lessonsOf(1, QStringLiteral("数学")).size(), 4) << "one fixed, three placed";
    EXPECT_EQ(answers.shown, QStringList{AllPlacedMessage()});
    // 1 fixed and 17 automatic lessons make the 18 of both classes.
    EXPECT_EQ(host.status[2], QStringLiteral("已排:18节(固定课:1节,自动排: 17节) 未排:0节"));
}

TEST_F(RunPreparationTest, AHalfDayDesignationLimitsTheDraws)
{
    open(TwoClasses());
    // Wednesday morning has two periods, so 2 of the 4 数学 lessons fit and the other 2 go to the
    // buffer. Unlike a single designated period, a half day fixes no cell, so the fixed count
    // stays 0.
    conditions({}, {}, {}, QStringLiteral("一年级(1)班 数学,指定排在,星期三上午,是"));
    DecliningPrompts answers;
    schedule(answers, 1);
    EXPECT_EQ(lessonsOf(1, QStringLiteral("数学")), (QList<QPair<int, int>>{{3, 1}, {3, 2}}));
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer,
              QList<ScheduleRecord>{BufferRecord(QStringLiteral("张伟"), QStringLiteral("一年级(1)班 数学 2 节"))});
}

TEST_F(RunPreparationTest, ADesignationThatFindsNoCellIsDroppedAndItsLessonsPlacedFreely)
{
    open(TwoClasses());
    // None of the three designations can be used: the first names a period that is closed below,
    // the second 所有科目 instead of one subject, the third period 4 of a day with three periods.
    conditions({}, {}, {},
               QStringLiteral("一年级(1)班 数学,指定排在,星期三第2节,是|一年级(2)班 所有科目,指定排在,星期一第1节,是"
                              "|一年级(2)班 数学,指定排在,星期一第4节,是"));
    // Row 3 is period 2, so this closes the cell of the first designation. The run must leave it
    // closed, as the last check shows.
    state.grid.gMasterGrid.setTextAndBackground(3, column(3, 1), lessoncell::NoLesson, colours::NoLessonColour);
    DecliningPrompts answers;
    schedule(answers, 1);
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 0);
    EXPECT_EQ(lessonsOf(1, QStringLiteral("数学")).size(), 4);
    EXPECT_EQ(lessonsOf(2, QStringLiteral("数学")).size(), 4);
    EXPECT_EQ(state.grid.gMasterGrid.text(3, column(3, 1)), lessoncell::NoLesson);
}

TEST_F(RunPreparationTest, LessonsTheRunCannotPlaceAreCountedAsUnplaced)
{
    SchoolSpec spec = TinySchool(1, 5, 2, 1,
                                 {{QStringLiteral("语文"), 5, 1}, {QStringLiteral("数学"), 4, 1}, {QStringLiteral("英语"), 3, 1}});
    // 教师数 is 3, so the first three names count: 王伟, 李伟 and 王伟 again. 张伟 is fourth and stays
    // outside.
    open(spec, {{Teachers, QStringLiteral("教师名单"), QStringLiteral("王伟,李伟,王伟,张伟,")},
                {Teachers, QStringLiteral("教师数"), QStringLiteral("3")},
                {Teachers, QStringLiteral("王伟"),
                 QStringLiteral("10|一年级(1)班 语文 5 节,兼职 语文 2 节,一年级(1)班 美术 1 节,一年级(1)班 书法 1 节,一年级(1)班 语文 课 1 节,")},
                {Teachers, QStringLiteral("李伟"), QStringLiteral("4|一年级(1)班 数学 4 节,|x")},
                {QStringLiteral("兼职科目"), QStringLiteral("兼职"), QStringLiteral("书法,")}});
    // One class has 5 x 3 = 15 open periods. The 5 语文 lessons are placed; 1 美术, 4 数学 and 3 英语 make
    // the 8 that are not.
    prompts.expectQuestion(ClosingQuestion(15, 5, 0, 8), false);
    schedule(prompts, 1);
    // The part-time items never appear; a subject no longer set up, a malformed record and a
    // teacher beyond 教师数 do; a teacher listed twice is scheduled once.
    const QList<ScheduleRecord> buffer{
        BufferRecord(QStringLiteral("王伟"), QStringLiteral("一年级(1)班 美术 1 节")),
        BufferRecord(QStringLiteral("李伟"), QStringLiteral("一年级(1)班 数学 4 节")),
        BufferRecord(QStringLiteral("张伟"), QStringLiteral("一年级(1)班 英语 3 节"))};
    // The second bar in the record of 李伟 makes it malformed, so all 4 数学 lessons are buffered
    // although the class still has free periods.
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer, buffer);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 8);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 5);
    EXPECT_EQ(lessonsOf(1, QStringLiteral("语文")).size(), 5);
}

TEST_F(RunPreparationTest, MoreFixedLessonsThanTheItemHoldsLeaveNothingToPlace)
{
    open(TinySchool(1, 5, 1, 1, {{QStringLiteral("语文"), 6, 1}, {QStringLiteral("数学"), 4, 1}}));
    // Five fixed 数学 lessons, one each day in period 1, stand against 4 assigned. The remainder
    // becomes 4 - 5 = -1, which must neither add a 数学 lesson nor remove a fixed one.
    for (int d = 1; d <= 5; ++d)
        state.grid.gMasterGrid.setTextAndBackground(2, column(d, 1), LessonCellText(QStringLiteral("数学"), QStringLiteral("李伟")),
                                              colours::FixedLessonColour);
    // 10 periods less 5 fixed leave 5 for the 6 语文 lessons, so one is buffered. The placed count
    // of 10 includes the fixed lessons.
    prompts.expectQuestion(ClosingQuestion(10, 10, 5, 1), false);
    schedule(prompts, 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer,
              QList<ScheduleRecord>{BufferRecord(QStringLiteral("王伟"), QStringLiteral("一年级(1)班 语文 1 节"))});
    EXPECT_EQ(lessonsOf(1, QStringLiteral("数学")).size(), 5);
    EXPECT_EQ(state.scheduler.gFixedRemainderList.value(0).Number, -1);
}

TEST_F(RunPreparationTest, TheRunClearsEverythingButFixedLessonsAndClosedPeriods)
{
    open(TinySchool(1, 5, 1, 1, {{QStringLiteral("语文"), 3, 1}, {QStringLiteral("数学"), 2, 1}}));
    MasterGrid &grid = state.grid.gMasterGrid;
    const QString oldLesson = LessonCellText(QStringLiteral("体育"), QStringLiteral("赵六"));
    const QString fixed = LessonCellText(QStringLiteral("数学"), QStringLiteral("李伟"));
    // Five different cells are planted: an old lesson, a fixed lesson, a closed period, the fixed
    // colour without a lesson, and a blocked entry. Just the second and third may survive. With
    // one class the column number equals the day.
    grid.setText(2, column(1, 1), oldLesson);
    grid.setTextAndBackground(3, column(1, 1), fixed, colours::FixedLessonColour);
    grid.setTextAndBackground(2, column(2, 1), lessoncell::NoLesson, colours::NoLessonColour);
    grid.setBackground(3, column(2, 1), colours::FixedLessonColour); // olive, but no lesson
    grid.setTextAndBackground(2, column(3, 1), QStringLiteral("班会"), colours::BlockedColour);
    // 5 lessons of 9 open periods: three runs, then the report; all placed, so the message.
    prompts.expectMessage(AllPlacedMessage(), MessageIcon::Information);
    schedule(prompts, 1);
    // 5 days x 2 periods less the closed one; the period of the fixed lesson still counts.
    EXPECT_EQ(state.scheduler.gOpenSlotCount, 9);
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 1);
    EXPECT_EQ(host.status[1], QStringLiteral("应排节数:9 节"));
    EXPECT_EQ(grid.text(3, column(1, 1)), fixed);
    EXPECT_EQ(grid.background(3, column(1, 1)), colours::FixedLessonColour);
    EXPECT_EQ(grid.text(2, column(2, 1)), lessoncell::NoLesson);
    EXPECT_EQ(grid.background(2, column(2, 1)), colours::NoLessonColour);
    EXPECT_NE(grid.background(3, column(2, 1)), colours::FixedLessonColour);
    int lessons = 0;
    for (int d = 1; d <= 5; ++d)
        for (int r = 2; r <= 3; ++r) {
            const QString &text = grid.text(r, column(d, 1));
            // These two cells keep their own colours and were checked above; the others must be
            // white whether they hold a lesson or not.
            if ((d == 1 && r == 3) || text == lessoncell::NoLesson)
                continue;
            EXPECT_EQ(grid.background(r, column(d, 1)), colours::White);
            if (text.isEmpty())
                continue;
            const auto lesson = ReadLessonCell(text);
            ASSERT_TRUE(lesson) << text.toStdString();
            // A leftover of the old lesson would show here, since 赵六 does not teach at this
            // school.
            EXPECT_TRUE(lesson->teacher == QStringLiteral("王伟") || lesson->teacher == QStringLiteral("李伟"));
            ++lessons;
        }
    EXPECT_EQ(lessons, 4) << "3 语文 and the 数学 lesson not fixed";
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 5) << "lessons in the grid, the fixed one included";
}

} // namespace
