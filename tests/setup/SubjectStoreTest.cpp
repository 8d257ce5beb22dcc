/*
 * Checks how subject settings move between the grid, the document and the timetable in memory.
 * BuildSubjectGrid fills a grid from a snapshot of the document, and SaveSubjectSettings writes a
 * grid back unless the lock or the weekly limit refuses it. A rename changes the timetable and the
 * buffer of unplaced lessons at once and waits in a queue for the document until the save. Lessons
 * of a subject missing from the saved grid move from the timetable to the buffer, and the lesson
 * counts follow.
 */
#include "document/LockState.h"
#include "setup/SubjectFixture.h"
#include "setup/SubjectStore.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <gtest/gtest.h>

using namespace kelvor;
using test::makeGrid;
using test::rowTexts;
using test::ScriptedPrompts;
using test::u;

namespace {

// 语文 6/6/5 with an alias, 体育 2 in grades one and three as a part-time row, 美术 with
// 4 school-wide part-time periods.
SubjectGrid sampleGrid()
{
    SubjectGrid grid = makeGrid({{u("语文"), u("语"), QString(), u("6"), u("6"), u("5")},
                                 {u("体育"), QString(), QString(), u("2"), QString(), u("2")},
                                 {u("美术"), QString(), u("4")}});
    grid.setCursor(2, 0);
    grid.MarkRowPartTime();
    // The flag is raised by hand, so that a test can see a successful save clear it and a refused
    // save leave it up.
    grid.gSubjectSettingsModified = true;
    return grid;
}

// The sections as a save writes them into a document that had no 各科周课时设置: removing a
// missing section leaves its bare header, which the first period key then fills.
const char *const SavedSections =
    "[各科周课时设置]\r\n一年级语文节数=6\r\n一年级体育节数=2\r\n兼职美术节数=4\r\n"
    "二年级语文节数=6\r\n三年级语文节数=5\r\n三年级体育节数=2\r\n"
    "[科目别名]\r\n语文=语\r\n"
    "[科目设置]\r\n科目1=语文\r\n科目2=体育\r\n科目3=美术\r\n课时总数=53\r\n科目数=3\r\n"
    "兼职节数=14\r\n上课节数=39\r\n"
    "[兼职科目]\r\n兼职=体育,体育,\r\n";

} // namespace

class SubjectStoreTest : public test::SubjectTest {
protected:
    test::RecordingHost host;
    // A document is open in every test: the gates' document check asks nothing.
    ScriptedPrompts gatePrompts;
    // Members are built in the order of their declaration, so the gates stand after the host and
    // the prompts they are built from.
    test::StateGates gates{state, gatePrompts, host};
};

TEST(SubjectStore, PartTimeMembershipIsByWholeNames)
{
    // The raw text contains "育," and "美", so a plain substring search would find names that are
    // not entries. An entry has to match from one comma to the next.
    const QString list = u("美术,体育,");
    EXPECT_TRUE(IsPartTimeSubject(list, u("体育")));
    EXPECT_TRUE(IsPartTimeSubject(list, u("美术")));
    EXPECT_FALSE(IsPartTimeSubject(list, u("育")));
    EXPECT_FALSE(IsPartTimeSubject(list, u("美")));
    EXPECT_FALSE(IsPartTimeSubject(list, u("大体育")));
    EXPECT_FALSE(IsPartTimeSubject(QString(), u("体育")));
}

TEST_F(SubjectStoreTest, SaveRewritesTheFourSectionsWithTheirTotals)
{
    // Stale subject sections go, whatever they held.
    writeDocument(u(test::SchoolText)
                  + u("[科目设置]\r\n科目数=5\r\n科目5=旧\r\n[科目别名]\r\n旧=老\r\n[兼职科目]\r\n兼职=旧,\r\n"));
    SubjectGrid grid = sampleGrid();
    // Grade one gives (6 + 2) × 2 = 16, grade two 6 × 2 = 12, grade three (5 + 2) × 3 = 21, and 兼职
    // adds 4: 53 in all.
    EXPECT_EQ(grid.schoolTotalText(), u("53"));
    ScriptedPrompts prompts;
    prompts.expectMessage(u("已经保存"));
    // With true as the last argument the save reports 已经保存; the successful saves below pass false
    // and expect no message.
    EXPECT_TRUE(SaveSubjectSettings(state.document, state.grid, state.scheduler, prompts, host, grid, true));
    // 兼职节数 is the marked row plus the 兼职 column: 体育 gives 2 × 2 + 2 × 3 = 10 and 美术 4, together
    // 14. 上课节数 is the rest, 53 - 14 = 39. The old 科目5 and its alias are gone because whole
    // sections are replaced.
    EXPECT_EQ(documentText(), u(test::SchoolText) + u(SavedSections));
    EXPECT_FALSE(grid.gSubjectSettingsModified);

    // Opening the window's grid again restores names, aliases, periods and the green row.
    SubjectGrid loaded;
    BuildSubjectGrid(state.structure, loaded, DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()));
    for (int r = 0; r < grid.rowCount(); ++r)
        EXPECT_EQ(rowTexts(loaded, r), rowTexts(grid, r)) << r;
    EXPECT_TRUE(loaded.isPartTimeRow(2));
    EXPECT_FALSE(loaded.isPartTimeRow(1));
    EXPECT_FALSE(loaded.isPartTimeRow(3)); // only 兼职 periods: not in the list
    EXPECT_EQ(loaded.background(3, 2), colours::Green);
    // The test gives this grid no teacher count, so building it has to take the 3 from the
    // document: 53 / 3 = 17.67.
    EXPECT_EQ(loaded.averageText(), u("17.7"));
    EXPECT_FALSE(loaded.gSubjectSettingsModified);
}

TEST_F(SubjectStoreTest, NewDocumentStartsWithChinese)
{
    SubjectGrid grid;
    // The fixture's document has no subject sections, so the grid starts with one row for 语文 and
    // no periods. The limit comes from the structure: 5 days × 7 periods = 35.
    BuildSubjectGrid(state.structure, grid, DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()));
    EXPECT_EQ(grid.columnCount(), 7);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(rowTexts(grid, 1), QStringList({u("语文"), QString(), QString(), QString(), QString(), QString(), u("0")}));
    EXPECT_EQ(grid.text(2, 0), u("总节数"));
    EXPECT_EQ(grid.text(0, 5), u("三年级(3)"));
    EXPECT_EQ(grid.schoolTotalText(), u("0"));
    EXPECT_EQ(grid.capacity(), 35);
}

TEST_F(SubjectStoreTest, RefusedSavesWriteNothing)
{
    writeDocument(u(test::SchoolText) + u(SavedSections));
    const QString before = documentText();
    {
        SubjectGrid grid = sampleGrid();
        state.document.gTimetableLocked = true;
        ScriptedPrompts prompts;
        prompts.expectMessage(u("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
        state.document.gSubjectRenameQueue << u("语文@国语");
        EXPECT_FALSE(SaveSubjectSettings(state.document, state.grid, state.scheduler, prompts, host, grid, true));
        EXPECT_TRUE(grid.gSubjectSettingsModified);
        // The lock is checked before the queue is used. The rename therefore still waits and can
        // reach the document with a later save.
        EXPECT_EQ(state.document.gSubjectRenameQueue.size(), 1);
        state.document.gTimetableLocked = false;
    }
    {
        // A grade over the week is refused even before the cursor moved to mark it.
        SubjectGrid grid = sampleGrid();
        // The week has 35 periods, so 36 in grade two is one too many. Setting the text does not
        // check the limit; the save has to do that itself.
        grid.setText(1, 4, u("36"));
        grid.RecomputeSubjectTotals();
        ScriptedPrompts prompts;
        prompts.expectMessage(u("周总课时数不能超过一周上课的总节数,表格中周课时总数为红色的年级课时量不对,请检查。"),
                              MessageIcon::Information);
        EXPECT_FALSE(SaveSubjectSettings(state.document, state.grid, state.scheduler, prompts, host, grid, true));
        EXPECT_EQ(grid.textColour(4, 4), colours::Red);
    }
    EXPECT_EQ(documentText(), before);
}

TEST_F(SubjectStoreTest, RenamesReachTheGridTheBufferAndAtTheSaveTheDocument)
{
    writeDocument(u(test::SchoolText) + u(SavedSections)
                  + u("[科目设置2]\r\n语文说明=保留\r\n[课程表]\r\n已排课表=2,1,语文,甲|2,2,大语文,乙\r\n"));
    // A lesson cell holds the subject on its first line and the teacher on its third. 大语文 contains
    // 语文, so it shows that a rename replaces whole names.
    state.grid.gMasterGrid.setSize(4, 3);
    state.grid.gMasterGrid.setText(2, 1, u("语文\r\n\r\n甲"));
    state.grid.gMasterGrid.setText(2, 2, u("大语文\r\n\r\n乙"));
    state.grid.gMasterGrid.setText(3, 1, u("不排"));
    state.scheduler.gUnplacedLessonBuffer << BufferRecord(u("甲"), u("一年级(1)班 语文 1 节,一年级(1)班 大语文 1 节,"));

    RenameSubjectInTimetable(state.document, state.grid, state.scheduler, u("语文"), u("国语"));
    RenameSubjectInTimetable(state.document, state.grid, state.scheduler, u("国语"), u("中文"));
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), u("中文\r\n\r\n甲"));
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 2), u("大语文\r\n\r\n乙"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.at(0).Subject, u("一年级(1)班 中文 1 节,一年级(1)班 大语文 1 节,"));
    // Each entry is old@new, and the order matters: taken from the back, 国语@中文 would find nothing
    // and the document would end with 国语.
    EXPECT_EQ(state.document.gSubjectRenameQueue, QStringList({u("语文@国语"), u("国语@中文")}));
    // Up to the save the document keeps the old name, so giving up the changes needs no repair
    // there.
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), u("课程表"), u("已排课表")),
              u("2,1,语文,甲|2,2,大语文,乙"));

    SubjectGrid grid = sampleGrid();
    // The rename call receives no subject grid, so the test puts the new name into the row itself.
    grid.setText(1, 0, u("中文"));
    ScriptedPrompts prompts;
    ASSERT_TRUE(SaveSubjectSettings(state.document, state.grid, state.scheduler, prompts, host, grid, false));
    // An emptied queue keeps the next save from applying the same renames again.
    EXPECT_TRUE(state.document.gSubjectRenameQueue.isEmpty());
    EXPECT_EQ(read("课程表", "已排课表"), u("2,1,中文,甲|2,2,大语文,乙"));
    EXPECT_EQ(read("科目设置2", "语文说明"), u("保留")); // a key that merely holds the name
    EXPECT_EQ(read("各科周课时设置", "一年级中文节数"), u("6"));
    EXPECT_EQ(read("科目别名", "中文"), u("语"));
    // The renamed subject is no removed subject: its lessons stay placed.
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), u("中文\r\n\r\n甲"));
}

TEST_F(SubjectStoreTest, DeletedSubjectsLeaveTheGridForTheBufferWhenSaved)
{
    // 语文 is stored here but missing from the grid built below. No delete is called; the difference
    // alone makes it a removed subject when saving.
    writeDocument(u(test::SchoolText) + u("[科目设置]\r\n科目数=3\r\n科目1=语文\r\n科目2=大语文\r\n科目3=美术\r\n"));
    MasterGrid &master = state.grid.gMasterGrid;
    master.setSize(4, 4);
    master.setText(1, 1, u("一年级(1)班"));
    master.setText(1, 2, u("一年级(2)班"));
    master.setText(1, 3, u("三年级(1)班"));
    master.setText(2, 1, u("语文\r\n\r\n甲"));
    master.setText(2, 2, u("大语文\r\n\r\n乙"));
    master.setTextAndBackground(3, 1, u("语文\r\n\r\n甲、乙"), colours::FixedLessonColour);
    master.setText(3, 3, u("不排"));
    // The three lessons are the cells (2, 1), (2, 2) and (3, 1). 不排 is a mark for a blocked cell,
    // so it is not counted and later stays in place.
    state.scheduler.gPlacedLessonCount = 3;

    SubjectGrid grid = makeGrid({{u("大语文"), QString(), QString(), u("2")}, {u("美术"), QString(), u("1")}});
    ScriptedPrompts prompts;
    ASSERT_TRUE(SaveSubjectSettings(state.document, state.grid, state.scheduler, prompts, host, grid, false));
    EXPECT_EQ(master.text(2, 1), QString());
    EXPECT_EQ(master.text(3, 1), QString());
    // Only the text leaves a fixed cell; its colour stays.
    EXPECT_EQ(master.background(3, 1), colours::FixedLessonColour);
    EXPECT_EQ(master.text(2, 2), u("大语文\r\n\r\n乙"));
    EXPECT_EQ(master.text(3, 3), u("不排"));
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 2);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.at(0), BufferRecord(u("甲"), u("一年级(1)班 语文 1 节")));
    // A shared lesson keeps both teachers in one record, apart from the record of 甲 alone,
    // although class and subject are the same.
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.at(1), BufferRecord(u("甲、乙"), u("一年级(1)班 语文 1 节")));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2); // the shared lesson is one lesson
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(host.status.value(2), u("已排:1节 未排:2节"));
}

TEST_F(SubjectStoreTest, DeleteRemovesThreeSectionsAfterTheQuestion)
{
    writeDocument(u(test::SchoolText) + u(SavedSections));
    const QString question = u("注意:删除科目设置将不能恢复,确认要删除?");
    {
        ScriptedPrompts prompts;
        // The answer is no, so the document has to stay exactly as it was.
        prompts.expectQuestion(question, false, MessageIcon::Information);
        DeleteSubjectSettings(state.document, prompts, gates);
        EXPECT_EQ(documentText(), u(test::SchoolText) + u(SavedSections));
    }
    {
        state.document.gTimetableLocked = true;
        ScriptedPrompts prompts;
        // The lock is tested first: this refusal is expected without the question before it.
        prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
        DeleteSubjectSettings(state.document, prompts, gates);
        state.document.gTimetableLocked = false;
    }
    ScriptedPrompts prompts;
    prompts.expectQuestion(question, true, MessageIcon::Information);
    DeleteSubjectSettings(state.document, prompts, gates);
    // The periods, the subject list and the part-time list go, while the aliases stay in the
    // document.
    EXPECT_EQ(documentText(), u(test::SchoolText) + u("[科目别名]\r\n语文=语\r\n"));
}

TEST_F(SubjectStoreTest, UnschedulingInTheClassRowsLayoutAlsoEmptiesTheKeptBody)
{
    // Classes down, periods across: the class is in column 0; the day-columns body waits
    // in the snapshot until the grid flips back.
    state.grid.gHeaderFlipped = true;
    state.grid.gMasterGrid.setSize(3, 3);
    state.grid.gMasterGrid.setText(2, 0, u("二年级(2)班"));
    state.grid.gMasterGrid.setText(2, 2, u("语文\r\n\r\n丙"));
    state.grid.gGridSnapshot = {{u("数学\r\n\r\n甲")}, {u("语文\r\n\r\n丙")}};
    state.scheduler.gPlacedLessonCount = 2;
    // The same lesson lies in the grid and in the snapshot but is counted and buffered once. Left
    // in the snapshot, it would come back when the layout flips, although it already waits in the
    // buffer.
    EXPECT_EQ(UnscheduleSubjectLessons(state.document, state.grid, state.scheduler, host, u("语文")), 1);
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 2), QString());
    EXPECT_EQ(state.grid.gGridSnapshot, QList<QStringList>({{u("数学\r\n\r\n甲")}, {QString()}}));
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.at(0), BufferRecord(u("丙"), u("二年级(2)班 语文 1 节")));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 1);
}
