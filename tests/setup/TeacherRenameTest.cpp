/*
 * Exercises renaming, deleting and clearing teachers, mostly through the settings window and
 * partly by calling the grid rename directly. A rename changes the master grid and the unplaced
 * buffer at once and queues an "old@new" entry, while the stored document follows when the list is
 * stored, when closing is answered with Yes, or at the next timetable save. The tests share the
 * fixture's state, document file and scripted prompts, so an expected prompt has to be registered
 * before the action that raises it. Names that contain one another, such as 张三, 李张三 and 张三丰, recur
 * because a rename must match whole names.
 */
#include "TeacherWindowFixture.h"

#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "setup/HeadTeachers.h"
#include "setup/TeacherList.h"
#include "setup/TeacherRenames.h"
#include "setup/TeacherSettingsWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Indexed from zero while Lesson::slot counts from one, so Classes[1] is the class of slot 2,
// 一年级(2)班.
const QStringList Classes = TeacherWindowFixture::classLabels();

// A lesson of the week: period, day, class slot (1 to 4), subject and teacher part.
struct Lesson {
    // The teacher part may name several teachers joined by 、, and such a lesson belongs to each of
    // them.
    int period, day, slot;
    const char *subject, *teacher;
};

// The teacher window's school with a week that holds only the lessons a test places.
class TeacherRenameTest : public TeacherWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since the lines below empty the grid and scheduler
        // it sets up. The modified flag is lowered last, so a later true value comes from the
        // action under test.
        TeacherWindowFixture::SetUp();
        MasterGrid &grid = state.grid.gMasterGrid;
        ForEachBodyCell(grid, [&](int r, int c) { grid.setText(r, c, QString()); });
        state.scheduler.gUnplacedLessonBuffer.clear();
        state.scheduler.gPlacedLessonCount = 0;
        state.scheduler.gUnplacedLessonCount = 0;
        state.document.gDocumentModified = false;
    }

    static int row(const Lesson &l) { return l.period + 1; }
    // Four class columns make up a day, and lessons start at row 2 and column 1. Period 2 on day 2
    // for slot 3 is therefore row 3, column (2 - 1) * 4 + 3 = 7.
    static int column(const Lesson &l) { return (l.day - 1) * 4 + l.slot; }

    void place(const QList<Lesson> &lessons)
    {
        for (const Lesson &l : lessons) {
            state.grid.gMasterGrid.setText(row(l), column(l), LessonCellText(s(l.subject), s(l.teacher)));
            // Keeps the placed count in step with the grid, because the tests check later counts
            // against it. Two lessons must not share a cell, or the count would exceed what the
            // grid holds.
            ++state.scheduler.gPlacedLessonCount;
        }
    }
    QString cell(int period, int day, int slot) const
    {
        return state.grid.gMasterGrid.text(period + 1, (day - 1) * 4 + slot);
    }
    QString lesson(const char *subject, const char *teacher) const
    {
        return LessonCellText(s(subject), s(teacher));
    }
    // Goes through the window's own controls, so the window must be open. The row is a zero-based
    // position in the teacher list, and -1 would mean no selection.
    void rename(int row, const QString &name)
    {
        list()->setCurrentRow(row);
        in<QLineEdit>("编辑框1")->setText(name);
        in("按钮10")->click();
    }
};

// A clash means the new name already teaches in the same period of the same day, in whichever
// class. The lesson that was being renamed gives way and its cell is emptied, while the lesson
// already held by the new name stays where it is.
TEST_F(TeacherRenameTest, ARenameInTheGridSendsEveryClashToTheBuffer)
{
    struct Case {
        const char *what;
        QList<Lesson> week;
        const char *before, *after;
        QList<Lesson> expected; // the cells of `week` afterwards ("" teacher: empty)
        QList<ScheduleRecord> buffer;
    };
    // In the first case 乙 already teaches slot 1 of period 1, so 甲's lesson in slot 2 goes to the
    // buffer under 乙. The lesson in period 2 meets no clash and is renamed in its cell. The second
    // case mirrors the positions, so a search that looked only to one side of the lesson would
    // fail one of the two.
    const QList<Case> cases = {
        {"the new name teaches further left in that period",
         {{1, 1, 1, "数学", "乙"}, {1, 1, 2, "语文", "甲"}, {2, 1, 2, "语文", "甲"}},
         "甲", "乙",
         {{1, 1, 1, "数学", "乙"}, {1, 1, 2, "", ""}, {2, 1, 2, "语文", "乙"}},
         {BufferRecord(s("乙"), s("一年级(2)班 语文 1 节"))}},
        {"the new name teaches further right in that period",
         {{1, 1, 1, "语文", "甲"}, {1, 1, 3, "数学", "乙"}},
         "甲", "乙",
         {{1, 1, 1, "", ""}, {1, 1, 3, "数学", "乙"}},
         {BufferRecord(s("乙"), s("一年级(1)班 语文 1 节"))}},
        {"another day or period is no clash",
         {{1, 1, 1, "语文", "甲"}, {1, 2, 1, "数学", "乙"}, {2, 1, 2, "数学", "乙"}},
         "甲", "乙",
         {{1, 1, 1, "语文", "乙"}, {1, 2, 1, "数学", "乙"}, {2, 1, 2, "数学", "乙"}},
         {}},
        {"a shared lesson keeps its other teacher and is buffered under both",
         {{1, 1, 1, "科学", "甲、丙"}, {1, 1, 4, "数学", "乙"}, {2, 1, 1, "科学", "丙、甲"}},
         "甲", "乙",
         {{1, 1, 1, "", ""}, {1, 1, 4, "数学", "乙"}, {2, 1, 1, "科学", "丙、乙"}},
         {BufferRecord(s("乙、丙"), s("一年级(1)班 科学 1 节"))}},
        {"a new name holding the old one; a longer name stays",
         {{1, 1, 1, "语文", "张三"}, {1, 1, 2, "语文", "李张三"}, {2, 1, 3, "科学", "李张三、张三"}},
         "张三", "张三丰",
         {{1, 1, 1, "语文", "张三丰"}, {1, 1, 2, "语文", "李张三"}, {2, 1, 3, "科学", "李张三、张三丰"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the next case from an empty week, buffer and counters. Without it, lessons left
        // by the previous case could clash with the new ones.
        SetUp();
        place(c.week);
        // Taken before the call, because the rename itself lowers the placed count when it moves a
        // lesson out of the grid.
        const int placed = state.scheduler.gPlacedLessonCount;
        RenameTeacherInMasterGrid(state.document, state.structure, state.grid.gMasterGrid, state.scheduler, host, s(c.before), s(c.after));
        for (const Lesson &l : c.expected)
            EXPECT_EQ(cell(l.period, l.day, l.slot), *l.teacher ? lesson(l.subject, l.teacher) : QString());
        EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer, c.buffer);
        // Comparing with the number of records works because each clashing case buffers a single
        // lesson in a single record. A case whose record held two lessons would need its hours
        // counted instead.
        EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed - c.buffer.size());
        EXPECT_EQ(state.scheduler.gUnplacedLessonCount, c.buffer.size());
        if (!c.buffer.isEmpty()) {
            EXPECT_EQ(host.status[2], LessonCountsText(state.scheduler));
        }
        // The queue entry is expected even when nothing clashed, because the stored document still
        // has to learn of the new name.
        EXPECT_EQ(state.document.gTeacherRenameQueue.last(), s(c.before) + QLatin1Char('@') + s(c.after));
        EXPECT_TRUE(state.document.gDocumentModified);
    }
}

// Three sources end up under 乙: the renamed record of 甲, the record 乙 already had, and the lesson
// that clashes in period 1. They join in that order, with the clash appended last. The record
// shared with 丙 becomes 乙、丙 and stays separate, since records are joined by their whole teacher
// text and not by a single name in it.
TEST_F(TeacherRenameTest, BufferedLessonsFollowTheRenameAndJoinTheNewName)
{
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(s("甲"), s("一年级(1)班 语文 2 节,")),
                                   BufferRecord(s("乙"), s("一年级(2)班 数学 1 节,")),
                                   BufferRecord(s("甲、丙"), s("一年级(3)班 科学 1 节,"))};
    place({{1, 1, 1, "数学", "乙"}, {1, 1, 2, "语文", "甲"}});
    RenameTeacherInMasterGrid(state.document, state.structure, state.grid.gMasterGrid, state.scheduler, host, s("甲"), s("乙"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer,
              (QList<ScheduleRecord>{BufferRecord(s("乙"), s("一年级(1)班 语文 2 节,一年级(2)班 数学 1 节,一年级(2)班 语文 1 节,")),
                                     BufferRecord(s("乙、丙"), s("一年级(3)班 科学 1 节,"))}));
}

TEST_F(TeacherRenameTest, DeletingTickedTeachersBuffersTheirLessonsAndLeavesLongerNames)
{
    write(teachersections::GroupSection, teachersections::GroupNamesKey, s("语文组,数学组,"));
    // 张三 is listed twice in this group so that the deletion has to remove both entries, and 李张三
    // between them must survive.
    write(teachersections::GroupMembersSection, s("语文组"), s("张三,李张三,张三,"));
    write(teachersections::GroupMembersSection, s("数学组"), s("王五,"));
    place({{1, 1, 1, "语文", "张三"}, {1, 1, 2, "语文", "李张三"}, {2, 1, 3, "科学", "王五、张三"},
           {3, 5, 4, "数学", "王五"}});
    // Row 2 is period 1, so this colours the cell of the lesson that is about to be removed.
    state.grid.gMasterGrid.setBackground(1 + 1, 1, colours::FixedLessonColour);
    open();
    tick(0);

    prompts.expectQuestion(s("确定要删除吗?"), true);
    in("删除老师")->click();
    EXPECT_EQ(window->teachers(), (QStringList{s("李张三"), s("王五")}));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("李张三,王五,"));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherCountKey), s("2"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, s("语文组")), s("李张三,"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, s("数学组")), s("王五,"));
    EXPECT_EQ(in<QLabel>("标签4")->text(), s("0/2"));

    // The lessons of 张三 wait in the buffer, the shared one with 王五; nothing else moved.
    EXPECT_EQ(cell(1, 1, 1), QString());
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 1), colours::FixedLessonColour) << "the cell keeps its colour";
    EXPECT_EQ(cell(2, 1, 3), QString());
    EXPECT_EQ(cell(1, 1, 2), lesson("语文", "李张三"));
    EXPECT_EQ(cell(3, 5, 4), lesson("数学", "王五"));
    // A lone lesson is buffered under the deleted teacher himself, as there is nobody else to hold
    // it. A shared lesson drops the deleted name and waits under the one that remains, here 王五.
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer,
              (QList<ScheduleRecord>{BufferRecord(s("张三"), s("一年级(1)班 语文 1 节")),
                                     BufferRecord(s("王五"), s("一年级(3)班 科学 1 节"))}));
    // Four lessons were placed and two of them involve 张三, which leaves two in the grid and two in
    // the buffer.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 2);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2);
    EXPECT_EQ(host.status[2], s("已排:2节 未排:2节"));
    EXPECT_TRUE(state.document.gDocumentModified);

    // Saved, the lessons stay in the document.
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    // The buffered teacher is the key of the entry, so the lesson is stored under 张三 although he
    // is no longer in the teacher list.
    EXPECT_EQ(read(sections::Unplaced, s("张三")), s("一年级(1)班 语文 1 节"));
    EXPECT_EQ(read(sections::Unplaced, sections::UnplacedTotalKey), s("2"));
}

TEST_F(TeacherRenameTest, DeletingAsksFirstAndNeedsATick)
{
    place({{1, 1, 1, "语文", "张三"}});
    open();
    tick(0);
    // Refusing the question must leave the list as it was, even with a teacher ticked.
    prompts.expectQuestion(s("确定要删除吗?"), false);
    window->deleteCheckedTeachers();
    EXPECT_EQ(window->teachers().size(), 3);

    list()->item(0)->setCheckState(Qt::Unchecked);
    // The question comes before the check for ticks, so with nothing ticked a Yes is followed by
    // the message and no teacher or lesson changes. The order of the two expectations matters for
    // that reason.
    prompts.expectQuestion(s("确定要删除吗?"), true).expectMessage(s("请在左边的老师列表里勾选要删除的老师!"));
    control<QAction>(*window->listMenu(), s("删除"))->trigger();
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("张三,李张三,王五,"));
    EXPECT_EQ(cell(1, 1, 1), lesson("语文", "张三"));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 1);
}

// Clearing affects more than the list: lessons move to the buffer, and cells marked as closed or
// blocked turn white again. The fixed colour is the exception and stays on its emptied cell, and
// teacher groups keep their members.
TEST_F(TeacherRenameTest, ClearingRemovesEveryTeacherAndTheClosedPeriods)
{
    write(teachersections::GroupMembersSection, s("语文组"), s("张三,"));
    place({{1, 1, 1, "语文", "张三"}, {2, 2, 2, "数学", "王五"}});
    MasterGrid &grid = state.grid.gMasterGrid;
    grid.setBackground(2, 1, colours::FixedLessonColour);
    // Three kinds of cell are prepared away from each other: a fixed one holding a lesson, one
    // with the no-lesson mark and its colour, and one that has only the blocked colour. Row 3,
    // column 7 is period 2 of day 2 in slot 3, next to the lesson of 王五 in column 6.
    grid.setTextAndBackground(3, 7, lessoncell::NoLesson, colours::NoLessonColour);
    grid.setBackground(4, 9, colours::BlockedColour);
    open();

    prompts.expectQuestion(s("清空后将删除所有的老师名单,确定要清空吗?"), false);
    in("按钮9")->click();
    EXPECT_EQ(window->teachers().size(), 3);

    prompts.expectQuestion(s("清空后将删除所有的老师名单,确定要清空吗?"), true);
    in("按钮9")->click();
    EXPECT_TRUE(window->teachers().isEmpty());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), QString());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherCountKey), s("0"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, s("语文组")), s("张三,")) << "groups stay";
    EXPECT_EQ(grid.text(2, 1), QString());
    EXPECT_EQ(grid.background(2, 1), colours::FixedLessonColour);
    EXPECT_EQ(grid.text(3, 7), QString());
    EXPECT_EQ(grid.background(3, 7), colours::White);
    EXPECT_EQ(grid.background(4, 9), colours::White);
    // Both lessons leave the grid, so the placed count falls from 2 to 0 and the unplaced count
    // rises by the same 2.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2);
}

// Gives 李张三 an entry beside 张三 in nearly every section, so that replacing text without regard to
// name borders would show up as a damaged longer name.
TEST_F(TeacherRenameTest, ARenameReachesEveryPlaceOfTheTeacherAtClosing)
{
    {
        DocumentBatch batch(path, ProgramDocumentPassword());
        batch.write(sections::Teachers, s("张三"), s("5|一年级(1)班 语文 5 节,"));
        batch.write(sections::Teachers, s("李张三"), s("4|一年级(2)班 语文 4 节,"));
        batch.write(teachersections::ClassTeacherSection, s("一年级(1)班语文教师"), s("张三"));
        batch.write(teachersections::ClassTeacherSection, s("一年级(2)班语文教师"), s("李张三"));
        batch.write(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[0]), s("张三"));
        batch.write(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[1]), s("李张三"));
        // 张三 appears both as the teacher a condition belongs to and as the other teacher named
        // inside the condition of 李张三, and the rename has to reach both positions.
        batch.write(s("条件设置"), s("教师条件"), s("张三,不排,1,是|李张三,尽量错开,张三,是|"));
        batch.write(teachersections::GroupSection, teachersections::GroupNamesKey, s("语文组,"));
        batch.write(teachersections::GroupMembersSection, s("语文组"), s("张三,李张三,"));
        ASSERT_TRUE(batch.commit());
    }
    place({{1, 1, 1, "语文", "张三"}, {1, 1, 2, "语文", "李张三"}, {2, 1, 1, "语文", "张三"}});
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(s("张三"), s("一年级(1)班 语文 1 节,"))};
    state.scheduler.gUnplacedLessonCount = 1;
    open();
    rename(0, s("张三丰"));
    EXPECT_EQ(window->teachers(), (QStringList{s("张三丰"), s("李张三"), s("王五")}));
    EXPECT_EQ(cell(1, 1, 1), lesson("语文", "张三丰"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.first().Teacher, s("张三丰"));
    // Grid, buffer and window already carry the new name here while the file still has the old
    // one. The gap closes only when the list is stored.
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("张三,李张三,王五,")) << "stored at closing";

    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), true);
    EXPECT_TRUE(close());
    // A successful store lowers the flag and empties the queue together. Entries left behind would
    // be applied again by a later save.
    EXPECT_FALSE(state.teachers.gTeacherNamesChanged);
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());

    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("张三丰,李张三,王五,"));
    EXPECT_EQ(read(sections::Teachers, s("张三丰")), s("5|一年级(1)班 语文 5 节,"));
    EXPECT_EQ(read(sections::Teachers, s("李张三")), s("4|一年级(2)班 语文 4 节,"));
    EXPECT_EQ(read(teachersections::ClassTeacherSection, s("一年级(1)班语文教师")), s("张三丰"));
    EXPECT_EQ(read(teachersections::ClassTeacherSection, s("一年级(2)班语文教师")), s("李张三"));
    EXPECT_EQ(read(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[0])), s("张三丰"));
    EXPECT_EQ(read(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[1])), s("李张三"));
    EXPECT_EQ(read(s("条件设置"), s("教师条件")), s("张三丰,不排,1,是|李张三,尽量错开,张三丰,是|"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, s("语文组")), s("张三丰,李张三,"));
    EXPECT_EQ(read(sections::Unplaced, s("张三丰")), s("一年级(1)班 语文 1 节,"));
    // The stored positions are grid rows and columns, so period 1 in slot 1 appears as 2,1.
    EXPECT_EQ(read(sections::Timetable, sections::PlacedLessonsKey), s("2,1,语文,张三丰|2,2,语文,李张三|3,1,语文,张三丰"));
    QString rest = DocumentTextOf(path);
    // Both longer names contain 张三 and must be taken out first, otherwise the search for leftovers
    // would find them. The check for 张三丰丰 then guards against applying the rename twice, which is
    // possible because the new name itself begins with the old one.
    rest.remove(s("李张三")).remove(s("张三丰"));
    EXPECT_FALSE(rest.contains(s("张三"))) << "no 张三 is left";
    EXPECT_FALSE(DocumentTextOf(path).contains(s("张三丰丰")));
}

TEST_F(TeacherRenameTest, RenamesLeftAtClosingAreKeptForTheNextSave)
{
    write(teachersections::GroupMembersSection, s("语文组"), s("张三,"));
    place({{1, 1, 1, "语文", "张三"}});
    open();
    rename(0, s("甲"));
    rename(0, s("乙"));
    // The two steps stay separate entries and their order carries meaning: 张三 becomes 甲, then 甲
    // becomes 乙. Applied the other way round, the stored list would stop at 甲.
    EXPECT_EQ(state.document.gTeacherRenameQueue, (QStringList{s("张三@甲"), s("甲@乙")}));

    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());
    // Answering No still closes the window but keeps the flag raised, and that is why the next
    // closing asks again without any new rename.
    EXPECT_TRUE(state.teachers.gTeacherNamesChanged);
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("张三,李张三,王五,"));

    // The next opening shows the list as stored and asks again; the closing then keeps it
    // whole and the queued renames reach it.
    open();
    EXPECT_EQ(window->teachers().first(), s("张三"));
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());

    // The menu save applies them too, in order.
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("乙,李张三,王五,"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, s("语文组")), s("乙,"));
    EXPECT_EQ(cell(1, 1, 1), lesson("语文", "乙"));
    open();
    // The menu save has applied the renames but has not lowered the flag, so the question returns
    // once more. Saying Yes then must find the names already in place and leave them alone.
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), true);
    EXPECT_TRUE(close());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("乙,李张三,王五,")) << "nothing undone";
}

// The list goes on changing after the rename: 赵六 is added at index 3 and moves up past 王五. Storing
// a copy taken at the time of the rename would lose both steps.
TEST_F(TeacherRenameTest, TheClosingStoresTheListAsItIsThen)
{
    open();
    rename(0, s("张三丰"));
    in<QLineEdit>("编辑框1")->setText(s("赵六"));
    in("按钮7")->click();
    list()->setCurrentRow(3);
    window->moveTeacherUp();
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), true);
    EXPECT_TRUE(close());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("张三丰,李张三,赵六,王五,"));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherCountKey), s("4"));
}

// Answered Yes at closing, or No and saved later from the menu: the rename reaches the old
// teacher's record and never the new teacher of the old name.
class AddAfterRenameTest : public TeacherRenameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AddAfterRenameTest, ATeacherAddedUnderARenamedNameStaysHimself)
{
    const bool storeAtClosing = GetParam();
    // The record belongs to the teacher who is about to be renamed. It shows afterwards which of
    // the two people the rename has followed.
    write(sections::Teachers, s("张三"), s("5|一年级(1)班 语文 5 节,"));
    open();
    rename(0, s("甲"));
    in<QLineEdit>("编辑框1")->setText(s("张三"));
    in("按钮7")->click();
    const QStringList shown{s("甲"), s("李张三"), s("王五"), s("张三")};
    EXPECT_EQ(window->teachers(), shown);
    // Adding a teacher stores the list at once, so the file already has both 甲 and the new 张三
    // before the queued rename is settled. Applying 张三@甲 to this list again would turn the
    // newcomer into a second 甲.
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("甲,李张三,王五,张三,"));

    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), storeAtClosing);
    EXPECT_TRUE(close());
    if (!storeAtClosing) {
        ASSERT_TRUE(SaveTimetable(state, prompts, host));
    }
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("甲,李张三,王五,张三,"));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherCountKey), s("4"));
    EXPECT_EQ(read(sections::Teachers, s("甲")), s("5|一年级(1)班 语文 5 节,"));
    // The newcomer has no record of his own, and an empty value shows that the old one was moved
    // and not copied.
    EXPECT_EQ(read(sections::Teachers, s("张三")), QString());
    open();
    EXPECT_EQ(window->teachers(), shown);
    // After a Yes the flag is down and no question is expected. After a No and a menu save it is
    // still up, so this closing asks.
    if (!storeAtClosing)
        prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), true);
    EXPECT_TRUE(close());
}

INSTANTIATE_TEST_SUITE_P(ClosingAnswers, AddAfterRenameTest, ::testing::Bool());

TEST_F(TeacherRenameTest, AListStoredAtALaterOpeningStillTakesTheRenamesItDidNotShow)
{
    open();
    rename(0, s("甲"));
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());

    // Opened again, the window shows the list as stored; a move stores it with the rename.
    open();
    EXPECT_EQ(window->teachers(), (QStringList{s("张三"), s("李张三"), s("王五")}));
    list()->setCurrentRow(2);
    window->moveTeacherUp();
    // The window showed 张三, yet the stored list says 甲. The queued rename is applied to names read
    // before it took effect, and the new order from the move is kept as well.
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("甲,王五,李张三,"));
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    // The save meets a list that already includes the rename and must not alter it further.
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("甲,王五,李张三,"));
}

// The merged teacher takes the earlier position in the list. Loads are added, 5 + 4 = 9, and the
// lesson texts are joined with those of the renamed teacher first, in the record as in the buffer.
TEST_F(TeacherRenameTest, RenamingOntoAnotherTeacherMergesTheTwo)
{
    {
        DocumentBatch batch(path, ProgramDocumentPassword());
        batch.write(sections::Teachers, s("张三"), s("5|一年级(1)班 语文 5 节,"));
        batch.write(sections::Teachers, s("王五"), s("4|一年级(2)班 数学 4 节,"));
        ASSERT_TRUE(batch.commit());
    }
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(s("张三"), s("一年级(1)班 语文 1 节,")),
                                   BufferRecord(s("王五"), s("一年级(2)班 数学 1 节,"))};
    open();
    rename(0, s("王五"));
    EXPECT_EQ(window->teachers(), (QStringList{s("王五"), s("李张三")}));
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer,
              (QList<ScheduleRecord>{BufferRecord(s("王五"), s("一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,"))}));
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), true);
    EXPECT_TRUE(close());
    EXPECT_EQ(read(sections::Teachers, sections::TeacherListKey), s("王五,李张三,"));
    EXPECT_EQ(read(sections::Teachers, sections::TeacherCountKey), s("2"));
    EXPECT_EQ(read(sections::Teachers, s("王五")), s("9|一年级(1)班 语文 5 节,一年级(2)班 数学 4 节,"));
    EXPECT_EQ(read(sections::Unplaced, s("王五")), s("一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,"));
    // Counts lines that begin with 王五 as a key, one in the teacher section and one among the
    // unplaced lessons. A third would mean that a duplicate key survived the merge.
    EXPECT_EQ(DocumentTextOf(path).count(s("\r\n王五=")), 2) << "one record, one buffer entry";
}

TEST_F(TeacherRenameTest, RenameNeedsASelectionAndAStorableNewName)
{
    place({{1, 1, 1, "语文", "张三"}});
    open();
    // An empty name, an unchanged name and a missing selection are passed over silently, so no
    // prompt is registered for them. The name with a comma is refused with a message, since the
    // comma separates names in the stored list.
    rename(0, QString());
    rename(0, s("张三"));
    list()->setCurrentRow(-1);
    in<QLineEdit>("编辑框1")->setText(s("新名"));
    in("按钮10")->click();
    prompts.expectMessage(TeacherNameMarksMessage());
    rename(0, s("张,三"));
    EXPECT_EQ(window->teachers().first(), s("张三"));
    EXPECT_EQ(cell(1, 1, 1), lesson("语文", "张三"));
    EXPECT_FALSE(state.teachers.gTeacherNamesChanged);
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    EXPECT_TRUE(close()) << "no question without a rename";
}

// The lesson is looked up by its normal row and column, and that finds it only if the rename has
// first turned the grid back.
TEST_F(TeacherRenameTest, AFlippedGridIsBroughtBackBeforeTheRename)
{
    place({{1, 1, 1, "语文", "张三"}});
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    open();
    rename(0, s("张三丰"));
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(cell(1, 1, 1), lesson("语文", "张三丰"));
}

TEST_F(TeacherRenameTest, ClosingOffersTheMissingHeadTeachersFirst)
{
    write(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[1]), QString());
    write(teachersections::ClassTeacherSection, HeadTeacherKey(Classes[3]), QString());
    open();
    const QString question = s("一年级(2)班、二年级(1)班未设置班主任,要现在设置吗?");
    prompts.expectQuestion(question, true);
    QString opened;
    // Called ahead of close() because the head teacher window opens inside that call. Its title is
    // written to the variable passed in.
    closeNextModal(opened);
    // Choosing to set the head teachers cancels the closing, so the settings window stays open and
    // the test can go on to rename.
    EXPECT_FALSE(close());
    EXPECT_EQ(opened, s("班主任"));

    rename(1, s("李四"));
    // The question about head teachers precedes the one about renames, and a No to either lets the
    // closing continue.
    prompts.expectQuestion(question, false).expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());
}

// Queued renames hold only names, with nothing to tell which school they came from. Opening
// another document therefore has to drop both queues and the flag, or its next save could rename
// teachers or subjects that merely share a name.
TEST_F(TeacherRenameTest, RenamesBelongToTheirDocument)
{
    const QString other = WriteSchoolDocument(s("别的学校"), SmallSchoolSpec()).path;
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path));
    open();
    rename(0, s("张三丰"));
    prompts.expectQuestion(s("老师姓名已经被修改,是否保存?"), false);
    EXPECT_TRUE(close());

    // The subject entry is put into the queue by hand, since the teacher window produces only
    // teacher renames.
    state.document.gSubjectRenameQueue << s("语文@国语");
    prompts.expectOpenFile(other, QStringLiteral("*.QKT|*.QKT"));
    OpenDocument(state, prompts, host);
    ASSERT_EQ(state.document.gDocumentPath, other);
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    EXPECT_TRUE(state.document.gSubjectRenameQueue.isEmpty());
    EXPECT_FALSE(state.teachers.gTeacherNamesChanged);
}

} // namespace
