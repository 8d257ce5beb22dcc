/*
 * Tests the operations that take placed lessons off the master grid and turn them back into
 * waiting ones, and the renaming of teachers inside lessons. The tests place lessons on a small
 * school's grid, call one operation and then compare four things that must agree: the cells, the
 * buffer of unplaced lessons, the placed and unplaced counts, and the flags that mark the document
 * and grid as changed. Lessons whose assignment is removed wait in a separate list,
 * gDeletedLessons, until a teacher takes them over, and still count as unplaced.
 */
#include "AssignmentFixture.h"

#include "assignments/Unscheduling.h"
#include "document/GridLayouts.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Starts with two lessons already waiting for 李四, so the tests show whether an operation adds to
// existing records and counts or overwrites them.
class UnschedulingTest : public GridLessonsTest {
protected:
    void SetUp() override
    {
        path = WriteDocument(u8("学校"), SchoolSections + FewAssignments);
        OpenDocumentIn(state, path);
        // The grid is built from the loaded document and structure, so it has to follow
        // OpenDocumentIn().
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
        // The count and the buffer describe the same two lessons; changing one without the other
        // would upset the totals expected below.
        state.scheduler.gUnplacedLessonCount = 2;
        state.scheduler.gUnplacedLessonBuffer = {BufferRecord(u8("李四"), u8("二年级(1)班 数学 2 节,"))};
    }
    // Empty as long as nothing was written under key 2.
    QString status() const { return host.status.value(2); }
};

TEST_F(UnschedulingTest, ATeachersLessonsLeaveTheGridWithTheCounts)
{
    place(1, 1, 1, "语文", "张三");
    place(2, 1, 1, "语文", "张三");
    place(1, 2, 2, "数学", "王五、张三"); // shared: stays whole under the pair
    place(3, 1, 2, "语文", "张三丰");
    // Marks a lesson as fixed: taking it off must also reset the colour.
    state.grid.gMasterGrid.setBackground(2, 1, colours::FixedLessonColour);
    state.grid.gMasterGrid.setTextAndBackground(5, 1, lessoncell::NoLesson, colours::NoLessonColour);

    // Three are removed: two of 张三 alone and the one shared with 王五. 张三丰 merely begins with the
    // same characters and keeps the lesson.
    EXPECT_EQ(UnscheduleTeacherLessons(state.document, state.grid, state.scheduler, state.assignments,
                                       host, u8("张三")), 3);
    EXPECT_EQ(lesson(1, 1, 1), QString());
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), colours::White); // no longer fixed
    EXPECT_EQ(lesson(1, 2, 2), QString());
    EXPECT_EQ(lesson(3, 1, 2), LessonCellText(u8("语文"), u8("张三丰")));
    EXPECT_EQ(state.grid.gMasterGrid.text(5, 1), lessoncell::NoLesson);
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 2 节"));
    EXPECT_EQ(unplaced("王五、张三"), u8("一年级(2)班 数学 1 节"));
    // The shared lesson waits under the pair's joint name, so nothing is filed under 王五 alone.
    EXPECT_EQ(unplaced("王五"), u8("-"));
    // Four were placed and three left, so 1 remains; the 2 waiting at the start plus 3 make 5.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 5);
    EXPECT_EQ(status(), u8("已排:1节 未排:5节"));
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_TRUE(state.assignments.gAllocationChangedGrid);

    // A teacher without lessons changes nothing.
    state.document.gDocumentModified = state.assignments.gAllocationChangedGrid = false;
    // Cleared so that a status text written by the next call would show up. 王五 has no lesson of
    // his own left on the grid, hence 0.
    host.status.clear();
    EXPECT_EQ(UnscheduleTeacherLessons(state.document, state.grid, state.scheduler, state.assignments,
                                       host, u8("王五")), 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 5);
    EXPECT_FALSE(host.status.contains(2));
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
    EXPECT_FALSE(state.document.gDocumentModified);
}

// The class and subject choose the lessons here, while the teacher text in the cell decides which
// record each goes to. Three different texts therefore give three records with one lesson apiece,
// even though 王五 occurs in two of them.
TEST_F(UnschedulingTest, AClassSubjectsLessonsGoToTheirTeacherPartsAPairWhole)
{
    place(1, 1, 2, "语文", "张三");
    place(2, 3, 2, "语文", "王五、张三");
    place(3, 4, 2, "语文", "王五、李四");
    place(1, 1, 1, "语文", "张三"); // another class
    place(2, 1, 2, "数学", "张三"); // another subject

    EXPECT_EQ(UnscheduleClassSubjectLessons(state.document, state.grid, state.scheduler, state.assignments,
                                            host, u8("一年级(2)班"), u8("语文")), 3);
    EXPECT_EQ(unplaced("张三"), u8("一年级(2)班 语文 1 节"));
    EXPECT_EQ(unplaced("王五、张三"), u8("一年级(2)班 语文 1 节"));
    EXPECT_EQ(unplaced("王五、李四"), u8("一年级(2)班 语文 1 节"));
    EXPECT_EQ(unplaced("王五"), u8("-"));
    EXPECT_EQ(lesson(1, 1, 1), LessonCellText(u8("语文"), u8("张三")));
    EXPECT_EQ(lesson(2, 1, 2), LessonCellText(u8("数学"), u8("张三")));
    // Five placed minus three leaves the other class's and the other subject's lesson; 2 + 3 are
    // waiting.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 2);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 5);
}

TEST_F(UnschedulingTest, EveryLessonLeavesFixedOnesTooButClosedPeriodsStay)
{
    place(1, 1, 1, "语文", "张三");
    place(1, 1, 2, "数学", "李四");
    place(2, 5, 3, "数学", "王五、李四");
    state.grid.gMasterGrid.setBackground(2, 2, colours::FixedLessonColour);
    state.grid.gMasterGrid.setTextAndBackground(3, 1, lessoncell::NoLesson, colours::NoLessonColour);
    state.grid.gMasterGrid.setText(4, 1, u8("备注")); // no lesson: emptied, not counted

    EXPECT_EQ(UnscheduleEveryLesson(state.document, state.grid, state.scheduler, state.assignments, host), 3);
    int left = 0;
    // Walks the grid's body to show that one text survives, the closed period, and that emptied
    // cells are white, the formerly fixed one included.
    ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
        if (!state.grid.gMasterGrid.text(r, c).isEmpty())
            ++left;
        if (state.grid.gMasterGrid.text(r, c).isEmpty()) {
            EXPECT_EQ(state.grid.gMasterGrid.background(r, c), colours::White);
        }
    });
    EXPECT_EQ(left, 1);
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 1), colours::NoLessonColour);
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));
    // 李四's lesson is appended to the record he had. The lesson he shares with 王五 is for the same
    // class and subject as his two waiting ones, yet is kept apart under the pair.
    EXPECT_EQ(unplaced("李四"), u8("二年级(1)班 数学 2 节,一年级(2)班 数学 1 节,"));
    EXPECT_EQ(unplaced("王五、李四"), u8("二年级(1)班 数学 1 节"));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 5);
    EXPECT_EQ(status(), u8("已排:0节 未排:5节"));
}

TEST_F(UnschedulingTest, ARenameReachesOnlyTheGivenSubjectsAndWholeNames)
{
    place(1, 1, 1, "语文", "张三");
    place(1, 1, 2, "语文", "王五、张三");
    place(1, 1, 3, "语文", "张三丰");
    place(2, 1, 1, "数学", "张三");
    // Two cells change: 张三 alone and 张三 as the second of a pair. The 数学 lesson stays because its
    // subject is not in the list, and a listed subject without lessons adds nothing.
    EXPECT_EQ(RenameTeacherLessons(state.grid.gMasterGrid, u8("张三"), u8("赵六"), {u8("语文"), u8("书法(兼)")}), 2);
    EXPECT_EQ(lesson(1, 1, 1), LessonCellText(u8("语文"), u8("赵六")));
    EXPECT_EQ(lesson(1, 1, 2), LessonCellText(u8("语文"), u8("王五、赵六")));
    EXPECT_EQ(lesson(1, 1, 3), LessonCellText(u8("语文"), u8("张三丰")));
    EXPECT_EQ(lesson(2, 1, 1), LessonCellText(u8("数学"), u8("张三")));
}

// Follows four lessons of one class and subject through removal, reassignment, a second removal
// and another reassignment. The unplaced total stays at 6 from the first removal on, whichever
// place holds the lessons.
TEST_F(UnschedulingTest, DetachedLessonsFollowThePairWithoutPhantoms)
{
    place(1, 1, 1, "语文", "张三");
    place(2, 1, 1, "语文", "张三");
    place(3, 2, 1, "语文", "王五、张三");
    state.scheduler.gUnplacedLessonBuffer << BufferRecord(u8("张三"), u8("一年级(1)班 语文 1 节,"));
    state.scheduler.gUnplacedLessonCount = 3;
    // Adds up the lessons that records really describe, in the buffer and in gDeletedLessons, to
    // compare with the counter. The number is the third space-separated field: "一年级(1)班 语文 4 节"
    // gives 4. The piece after a trailing comma has no such field.
    const auto waiting = [&] {
        int lessons = 0;
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            for (const QString &member : record.Subject.split(QLatin1Char(',')))
                lessons += TextToInt(member.section(QLatin1Char(' '), 2, 2));
        for (const QString &member : state.assignments.gDeletedLessons.split(QLatin1Char(',')))
            lessons += TextToInt(member.section(QLatin1Char(' '), 2, 2));
        return lessons;
    };

    // Three placed and one waiting leave 张三 together.
    EXPECT_EQ(UnscheduleTeacherAssignment(state.document, state.grid, state.scheduler, state.assignments,
                                          host, u8("张三"), u8("一年级(1)班"), u8("语文")), 3);
    EXPECT_EQ(state.assignments.gDeletedLessons, u8("一年级(1)班 语文 4 节,"));
    EXPECT_EQ(unplaced("张三"), u8("-"));
    EXPECT_EQ(status(), u8("已排:0节 未排:6节"));
    EXPECT_EQ(waiting(), state.scheduler.gUnplacedLessonCount);

    // Assigned again: the lessons go to the new teacher and leave the list.
    EXPECT_TRUE(ReattachDeletedLessons(state.document, state.scheduler, state.assignments,
                                       u8("王五"), u8("一年级(1)班"), u8("语文")));
    EXPECT_EQ(unplaced("王五"), u8("一年级(1)班 语文 4 节"));
    EXPECT_EQ(state.assignments.gDeletedLessons, QString());
    // The list was emptied by the first call, so a second teacher gets nothing.
    EXPECT_FALSE(ReattachDeletedLessons(state.document, state.scheduler, state.assignments,
                                        u8("赵六"), u8("一年级(1)班"), u8("语文")));
    EXPECT_EQ(waiting(), state.scheduler.gUnplacedLessonCount);

    // Deleted before they are placed: back to the list, the empty record goes.
    state.assignments.gAllocationChangedGrid = false;
    // Returns 0 since nothing was on the grid, although four waiting lessons move from 王五's record
    // to the list.
    EXPECT_EQ(UnscheduleTeacherAssignment(state.document, state.grid, state.scheduler, state.assignments,
                                          host, u8("王五"), u8("一年级(1)班"), u8("语文")), 0);
    EXPECT_EQ(unplaced("王五"), u8("-"));
    EXPECT_EQ(state.assignments.gDeletedLessons, u8("一年级(1)班 语文 4 节,"));
    EXPECT_TRUE(state.assignments.gAllocationChangedGrid); // the buffer changed: the save saves it
    EXPECT_TRUE(ReattachDeletedLessons(state.document, state.scheduler, state.assignments,
                                       u8("李四"), u8("一年级(1)班"), u8("语文")));
    EXPECT_EQ(unplaced("李四"), u8("二年级(1)班 数学 2 节,一年级(1)班 语文 4 节,"));
    EXPECT_EQ(waiting(), state.scheduler.gUnplacedLessonCount);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 6);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);

    // A removal whose lessons were never placed nor waiting changes nothing.
    const QList<ScheduleRecord> before = state.scheduler.gUnplacedLessonBuffer;
    EXPECT_EQ(UnscheduleTeacherAssignment(state.document, state.grid, state.scheduler, state.assignments,
                                          host, u8("张三"), u8("兼职"), u8("书法(兼)")), 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer, before);
    EXPECT_EQ(state.assignments.gDeletedLessons, QString());
}

} // namespace
