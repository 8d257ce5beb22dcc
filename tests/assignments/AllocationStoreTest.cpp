/*
 * Checks how teaching assignments are parsed, shown and stored: first the text of items and
 * records, then the teacher and class tables built from a document and saved back to it. The store
 * tests write a small school document, open it into an AppState, build a table from a snapshot,
 * edit its cells where needed and save it. They then compare stored lines in sequence, so the
 * order of keys counts as well as their values. Both tables are built from the same teacher
 * records, so what one saves the other can show.
 */
#include "AssignmentFixture.h"

#include "assignments/AllocationViews.h"
#include "document/AssignmentFormat.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The fields are class, subject, periods and the word 节. Splitting at single blanks explains the
// rejected cases: a doubled blank adds an empty field in the middle and a trailing blank adds one
// at the end, so both give five.
TEST(AssignmentFormatTest, AnItemIsExactlyFourBlankSeparatedFields)
{
    struct Case {
        const char *text;
        bool item;
    };
    const Case cases[] = {
        {"一年级(1)班 语文 6 节", true},   {"兼职 书法 3 节", true},
        {"一年级(1)班 语文 6", false},     {"一年级(1)班  语文 6 节", false},
        {"一年级(1)班 语文 6 节 ", false}, {"一年级(1)班 语文 6 节 多", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto item = AssignmentItem::parse(s(c.text));
        ASSERT_EQ(item.has_value(), c.item);
        if (item) {
            EXPECT_EQ(item->text(), s(c.text));
        }
    }
    const auto item = AssignmentItem::parse(s("一年级(1)班 书法 2 节"));
    EXPECT_EQ(item->periods, 2);
    // The pair joins class and subject without a blank, the same form as the keys of 课程分配设置.
    EXPECT_EQ(item->pair(), s("一年级(1)班书法"));
    // The (兼) marker belongs to the display alone. Taking it off must give back the stored text,
    // or a displayed item could not be saved unchanged.
    EXPECT_EQ(item->displayText(true), s("一年级(1)班 书法(兼) 2 节"));
    EXPECT_EQ(WithoutPartTimeMarker(item->displayText(true)), item->text());
    // The class number is cut off and 年级 is added where the rest does not already end in it; 兼职,
    // which is no class, passes through unchanged.
    EXPECT_EQ(GradeKeyOfClass(s("学前班(2)班")), s("学前班年级"));
    EXPECT_EQ(GradeKeyOfClass(s("高一年级(3)班")), s("高一年级"));
    EXPECT_EQ(GradeKeyOfClass(s("兼职")), s("兼职"));
}

TEST(AssignmentFormatTest, AnItemWithoutPeriodsHasOnlyItsPeriodsFieldBlank)
{
    // The two blanks before 节 enclose the empty periods field. One blank would leave three fields
    // and three blanks would make five, so both are refused below, as is an item with its periods
    // filled in. The marker stays part of the subject, and text() writes the empty field as 0.
    const auto item = AssignmentItem::parseWithoutPeriods(s("二年级(1)班 语文(兼)  节"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->className, s("二年级(1)班"));
    EXPECT_EQ(item->subject, s("语文(兼)"));
    EXPECT_EQ(item->text(), s("二年级(1)班 语文(兼) 0 节"));
    for (const char *text : {"二年级(1)班 语文 7 节", "二年级(1)班 语文 节", "二年级(1)班 语文   节",
                             "二年级(1)班  语文 7 节", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AssignmentItem::parseWithoutPeriods(s(text)).has_value());
    }
}

// A record is a total, one bar and comma-separated items. Empty members are dropped, so a
// trailing, missing or doubled comma makes no difference. hasItems tells whether there is exactly
// one bar: it is true for "0|", which has no members, and false with no bar or with two.
TEST(AssignmentFormatTest, RecordsOfBothSeparatorFormsGiveTheSameItems)
{
    struct Case {
        const char *record;
        bool hasItems;
        QStringList members;
    };
    const QStringList two = {s("一年级(1)班 语文 6 节"), s("一年级(2)班 语文 6 节")};
    const Case cases[] = {
        {"12|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,", true, two},
        {"12|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节", true, two},
        {"12|一年级(1)班 语文 6 节,,一年级(2)班 语文 6 节", true, two},
        {"0|", true, {}},
        {"12", false, {}},
        {"12|一年级(1)班 语文 6 节|", false, {}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const TeacherRecordParts parts = SplitTeacherRecord(s(c.record));
        EXPECT_EQ(parts.hasItems, c.hasItems);
        EXPECT_EQ(parts.members, c.members);
    }
}

class AllocationStoreTest : public HomeTest {
protected:
    void open(const QString &text)
    {
        path = WriteDocument(QStringLiteral("学校"), text);
        OpenDocumentIn(state, path);
    }
    // Each call takes a new snapshot of the document, so after a save it shows what was stored,
    // not what the state remembers. A subject outside the list given here counts as unknown.
    TeacherViewLoad teacherView() const
    {
        return BuildTeacherAllocationView(DocumentSnapshot(path, ProgramDocumentPassword()),
                                          QStringLiteral("语文,数学,书法,"));
    }
    QStringList lines(const char *section) const { return SectionLines(path, s(section)); }
    QStringList sectionOrder() const
    {
        QStringList headers;
        for (const QString &line : DocumentText(path).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1Char('[')))
                headers << line;
        return headers;
    }

    AppState state;
    QString path;
};

TEST_F(AllocationStoreTest, TeacherViewShowsTheListWithMarkedPartTimeItems)
{
    open(SchoolSections + HeadTeacherSection + TeacherSectionText);
    const TeacherViewLoad load = teacherView();
    const AllocationTable &t = load.table;
    ASSERT_EQ(t.columnCount(), 15); // 13 assignment columns without 最多任教科目数
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cells[0].mid(0, 3), (QStringList{s("教师姓名"), s("总节数"), s("任教科目1")}));
    EXPECT_EQ(t.cell(0, 14), s("任教科目13"));
    EXPECT_EQ(t.cells[1].mid(0, 6),
              (QStringList{s("张三"), s("14"), s("一年级(1)班 语文 6 节"), s("一年级(2)班 语文 6 节"),
                           s("一年级(1)班 书法(兼) 2 节"), QString()}));
    EXPECT_EQ(t.cells[2].mid(0, 2), (QStringList{s("李四"), s("15")}));
    EXPECT_EQ(t.cells[3].mid(0, 3), (QStringList{s("王五"), s("0"), QString()}));
    // Pairs follow the teachers' order and each ends with a comma, the last one included.
    EXPECT_EQ(load.assignedPairs,
              s("一年级(1)班语文,一年级(2)班语文,一年级(1)班书法,一年级(1)班数学,一年级(2)班数学,二年级(1)班数学,"));
    // 张三's 书法 gives the 2 part-time periods; his 12 of 语文 and 李四's 15 of 数学 give the 27 class
    // periods.
    EXPECT_EQ(load.partTimePeriods, 2);
    EXPECT_EQ(load.classPeriods, 27);
    EXPECT_TRUE(load.unknownSubjectItems.isEmpty());
    // Widths: 80, 60, then 100 or the GBK bytes of the widest text × 9.42.
    EXPECT_EQ(t.columnWidths.mid(0, 6), (QList<int>{80, 60, 198, 198, 236, 100}));
    // The marked 书法 item takes 25 bytes in GBK, and 25 × 9.42 = 235.5 is rounded to 236. The plain
    // items take 21 bytes, which gives 198.
    EXPECT_EQ(load.widenedColumnWidth, 236);

    // These totals are worked out from the table alone, so they can be refreshed after a cell is
    // edited without reading the document.
    const AllocationTotals totals = ComputeAllocationTotals(t);
    EXPECT_EQ(totals.total, 29);
    EXPECT_EQ(totals.partTime, 2);
    EXPECT_EQ(AllocationTotalsText(29, 2), s("总节数:29\r\n兼职:2\r\n上课:27"));
    EXPECT_EQ(AllocationOverallText(s("40"), 29), s("课时总量:40  已分配课时量:29"));
}

TEST_F(AllocationStoreTest, TeacherViewRowsComeFromTheListAndHoldTheLongestRecord)
{
    QString teachers = TeacherSectionText;
    teachers.replace(s("王五=0|"), s("王五=7|一年级(1)班 美术 2 节,坏项,二年级(1)班 语文 7 节,"));
    teachers.replace(s("教师数=3"), s("教师数=1"));
    open(SchoolSections + teachers + s("[老师最多任教科目数]\r\n最多任教科目数=1\r\n"));
    const TeacherViewLoad load = teacherView();
    ASSERT_EQ(load.table.rowCount(), 4); // three names although 教师数 says 1
    ASSERT_EQ(load.table.columnCount(), 5); // 张三's three items need three columns
    // The unknown subject and the malformed member are not shown and leave no gap.
    EXPECT_EQ(load.table.cells[3], (QStringList{s("王五"), s("7"), s("二年级(1)班 语文 7 节"), QString(), QString()}));
    // An unknown subject is reported with the teacher's name in front; the malformed member is
    // dropped without a report.
    EXPECT_EQ(load.unknownSubjectItems, QStringList{s("王五: 一年级(1)班 美术 2 节")});
}

TEST_F(AllocationStoreTest, TeacherViewSaveWritesEveryKeyInOrderAndKeepsHeadTeachers)
{
    // The added mark belongs to a pair that no teacher has. It must be gone after the save, which
    // shows that the marks are rebuilt and not merged.
    open(SchoolSections + HeadTeacherSection + TeacherSectionText
         + s("[课程分配设置]\r\n二年级(1)班语文=已分配\r\n"));
    ASSERT_TRUE(SaveTeacherAllocationView(state.document, state.teachers, state.structure,
                                          state.assignments, teacherView().table));

    // 课程分配设置 was opened behind the teacher records and now stands before them, so the order is
    // that of the save and not of the opened document.
    EXPECT_EQ(sectionOrder().mid(8),
              (QStringList{s("[班级任课]"), s("[老师课程复杂度]"), s("[课程分配设置]"),
                           s("[教师任课设置]"), s("[老师最多任教科目数]")}));
    EXPECT_EQ(lines("教师任课设置"),
              (QStringList{s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,"),
                           s("李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节,"),
                           s("王五=0|"), s("已安排节数=29"), s("已安排上课节数=27"), s("已安排兼职节数=2"),
                           s("教师数=3"), s("教师名单=张三,李四,王五,")}));
    // The head teachers come first, with the empty entry of 二年级(1)班 kept, followed by one line for
    // each assigned pair in teacher order.
    EXPECT_EQ(lines("班级任课"),
              (QStringList{s("一年级(1)班班主任教师=张三"), s("一年级(2)班班主任教师=李四"),
                           s("二年级(1)班班主任教师="), s("一年级(1)班语文教师=张三"),
                           s("一年级(2)班语文教师=张三"), s("一年级(1)班书法教师=张三"),
                           s("一年级(1)班数学教师=李四"), s("一年级(2)班数学教师=李四"),
                           s("二年级(1)班数学教师=李四")}));
    EXPECT_EQ(lines("课程分配设置"),
              (QStringList{s("一年级(1)班语文=已分配"), s("一年级(2)班语文=已分配"),
                           s("一年级(1)班书法=已分配"), s("一年级(1)班数学=已分配"),
                           s("一年级(2)班数学=已分配"), s("二年级(1)班数学=已分配")}));
    // 语文 periods plus its priority 3 each; the part-time 书法 adds nothing.
    EXPECT_EQ(lines("老师课程复杂度"), (QStringList{s("张三=18"), s("李四=15"), s("王五=0")}));
    // The stored 13 matches the table's 15 columns less the name and the total.
    EXPECT_EQ(lines("老师最多任教科目数"), QStringList{s("最多任教科目数=13")});
    // The pairs held in the state must agree with those rebuilt from the saved document.
    EXPECT_EQ(state.assignments.gAssignedPairs, teacherView().assignedPairs);
}

TEST_F(AllocationStoreTest, TeacherViewSaveRenamesFirstAndKeepsTheListOrder)
{
    open(SchoolSections + HeadTeacherSection + TeacherSectionText);
    // 张三丰 begins with the name about to be renamed, so a plain text replacement would damage his
    // entry.
    EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), s("教师任课设置"), s("教师名单"),
                       s("张三,李四,王五,张三丰,")));
    AllocationTable table = teacherView().table;
    table.setCell(1, 0, s("张四")); // renamed in the grid
    std::swap(table.cells[1], table.cells[2]); // rows moved
    // An entry is the old name, @ and the new name. The grid shows just the new one, so the queue
    // is what links 张四 to the entries stored under 张三.
    state.document.gTeacherRenameQueue = {s("张三@张四")};

    ASSERT_TRUE(SaveTeacherAllocationView(state.document, state.teachers, state.structure,
                                          state.assignments, table));
    // A successful save empties the queue, so the rename is not applied a second time.
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    const QStringList teachers = lines("教师任课设置");
    // The records follow the moved rows, while 教师名单 keeps its own order with the new name in the
    // old place.
    EXPECT_TRUE(teachers[0].startsWith(s("李四=15|")));
    EXPECT_TRUE(teachers[1].startsWith(s("张四=14|")));
    EXPECT_EQ(teachers.last(), s("教师名单=张四,李四,王五,张三丰,"));
    EXPECT_TRUE(lines("班级任课").contains(s("一年级(1)班班主任教师=张四")));
}

TEST_F(AllocationStoreTest, ClassViewShowsTheTeacherOfEachClassAndSubject)
{
    QString teachers = TeacherSectionText;
    // 一年级(9)班 is not a class of this school, so its item finds no column and must not show up. The
    // 兼职 item belongs to no class and goes into the last column.
    teachers.replace(s("王五=0|"), s("王五=3|兼职 书法 3 节,一年级(9)班 语文 6 节,"));
    open(SchoolSections + teachers);
    const AllocationTable t = BuildClassAllocationView(DocumentSnapshot(path, ProgramDocumentPassword()),
                                                       state.structure.gGradeTable);
    EXPECT_EQ(t.frozenColumns, 1);
    EXPECT_EQ(t.columnWidths, (QList<int>{80, 80, 80, 80, 80}));
    EXPECT_EQ(t.cells,
              (QList<QStringList>{
                  {s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职")},
                  {s("语文"), s("张三"), s("张三"), QString(), QString()},
                  {s("数学"), s("李四"), s("李四"), s("李四"), QString()},
                  {s("书法"), s("张三"), QString(), QString(), s("王五")}}));
}

// Cells of the class view hold names without periods, so the save looks the periods up by grade
// and subject, as with the 7 that 赵六 gets for 二年级(1)班 语文.
TEST_F(AllocationStoreTest, ClassViewSaveTakesPeriodsFromTheSubjectsAndRebuildsTheList)
{
    open(SchoolSections + HeadTeacherSection + TeacherSectionText);
    AllocationTable table = BuildClassAllocationView(DocumentSnapshot(path, ProgramDocumentPassword()),
                                                     state.structure.gGradeTable);
    table.setCell(2, 3, QString());    // 李四 no longer teaches 数学 in 二年级(1)班
    table.setCell(1, 3, s("赵六"));    // a new name joins the list
    table.setCell(3, 4, s("王五"));    // part-time 书法 periods of no class

    ASSERT_TRUE(SaveClassAllocationView(state.document.gDocumentPath, state.structure, table));
    // Names are listed as they first appear when the table is read row by row, which puts 赵六
    // before 李四. These records end without a comma, the other form that SplitTeacherRecord
    // accepts. The totals add up as 14 + 7 + 10 + 3 = 34, of which 2 + 3 = 5 are part-time.
    EXPECT_EQ(lines("教师任课设置"),
              (QStringList{s("教师名单=张三,赵六,李四,王五,"),
                           s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节"),
                           s("赵六=7|二年级(1)班 语文 7 节"),
                           s("李四=10|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节"),
                           s("王五=3|兼职 书法 3 节"), s("已安排节数=34"), s("已安排上课节数=29"),
                           s("已安排兼职节数=5"), s("教师数=4")}));
    // The longest record, 张三's three items, sets this number.
    EXPECT_EQ(lines("老师最多任教科目数"), QStringList{s("最多任教科目数=3")});
    const QStringList classTeachers = lines("班级任课");
    EXPECT_EQ(classTeachers.mid(0, 3),
              (QStringList{s("一年级(1)班班主任教师=张三"), s("一年级(2)班班主任教师=李四"),
                           s("二年级(1)班班主任教师=")}));
    EXPECT_TRUE(classTeachers.contains(s("兼职书法教师=王五")));
    EXPECT_FALSE(classTeachers.contains(s("二年级(1)班数学教师=李四")));
    EXPECT_TRUE(lines("课程分配设置").contains(s("兼职书法=已分配")));
    // Unlike the teacher view's save, this one leaves no complexity values behind.
    EXPECT_TRUE(lines("老师课程复杂度").isEmpty());

    // Read back, the teacher view shows what the class view saved.
    const TeacherViewLoad back = teacherView();
    EXPECT_EQ(back.table.cells[4].mid(0, 3), (QStringList{s("王五"), s("3"), s("兼职 书法(兼) 3 节")}));
}

TEST_F(AllocationStoreTest, RemovingAssignmentsKeepsTheTeacherList)
{
    open(SchoolSections + HeadTeacherSection + TeacherSectionText
         + s("[课程分配设置]\r\n一年级(1)班语文=已分配\r\n"));
    ASSERT_TRUE(RemoveAssignmentSections(path));
    // The records and the period totals go; the number and names of the teachers stay.
    EXPECT_EQ(lines("教师任课设置"), (QStringList{s("教师数=3"), s("教师名单=张三,李四,王五,")}));
    EXPECT_TRUE(lines("课程分配设置").isEmpty());
    // The three lines left are the head teacher entries, one for each class.
    EXPECT_EQ(lines("班级任课").size(), 3);
    // A document that does not exist is reported as a failure.
    EXPECT_FALSE(RemoveAssignmentSections(joinPath(timetableFolder(), s("没有.QKT"))));
}

} // namespace
