/*
 * Checks the way of an allocation table out to an .xlsx file and back. ClassView supplies the
 * expected layout: the export and template tests write tables and inspect the cells, while the
 * import tests hand it to ReadAssignmentWorkbook, which compares the header row first and then
 * places teachers by subject name. The last test covers a separate step, in which imported teacher
 * items lacking periods are completed from a school document. Helpers other than the tested
 * functions produce or read the workbooks, so a mistake shared by writer and reader would not
 * cancel out.
 */
#include "AssignmentFixture.h"
#include "WorkbookScripts.h"

#include "assignments/AssignmentWorkbook.h"
#include "document/DocumentStore.h"
#include "platform/SpreadsheetAddress.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// ClassAllocationView of the fixture school, with a teacher in every cell of 语文.
AllocationTable ClassView()
{
    // Row 0 holds the class labels and column 0 the subjects, so teachers start at cell (1, 1).
    // The filled cells let the tests see whether old teachers leak into a template or an import.
    const QList<QStringList> rows = {
        {s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职")},
        {s("语文"), s("张三"), s("张三"), s("李四"), QString()},
        {s("数学"), s("李四"), s("李四"), s("李四"), QString()},
        {s("书法"), QString(), QString(), QString(), QString()},
    };
    AllocationTable table(int(rows.size()), int(rows[0].size()), 80);
    table.cells = rows;
    table.frozenColumns = 1;
    return table;
}

class AssignmentWorkbookTest : public HomeTest {
protected:
    QString file(const char *name) const { return home.file(s(name)); }
};

TEST_F(AssignmentWorkbookTest, TheGridGoesOutCellByCellWithTotalsAsNumbers)
{
    // A teacher view of 30 columns: its last columns land in AA to AD.
    AllocationTable table(3, 30, 100);
    table.setCell(0, 0, s("教师姓名"));
    table.setCell(0, 1, s("总节数"));
    // The 28 subject columns follow name and total, so the last index is 29, the 30th column: 30 =
    // 26 + 4, which is AD.
    for (int k = 1; k <= 28; ++k)
        table.setCell(0, k + 1, s("任教科目") + QString::number(k));
    table.setCell(1, 0, s("张三"));
    table.setCell(1, 1, s("8"));
    table.setCell(1, 2, s("一年级(1)班 书法(兼) 2 节"));
    table.setCell(1, 29, s("二年级(1)班 数学 6 节"));
    // Written as a number, this name would come back as 7.
    table.setCell(2, 0, s("007"));
    table.setCell(2, 1, s("0"));

    const QString path = file("任课.xlsx");
    ASSERT_TRUE(WriteAllocationWorkbook(path, table).ok());
    const QJsonArray rows = SheetValuesByOpenpyxl(path);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(SpreadsheetColumnName(30), s("AD"));
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Compares texts, which does not show how a cell is stored; the two checks after the loop
        // look at the types.
        EXPECT_EQ(RowTexts(rows, r), table.cells[r]);
    }
    EXPECT_TRUE(rows[1].toArray()[1].isDouble()) << "a total is a number";
    EXPECT_TRUE(rows[2].toArray()[0].isString()) << "a name of digits stays text";
}

TEST_F(AssignmentWorkbookTest, TheTemplateHoldsTheHeaderRowAndTheSubjectsOnly)
{
    const QString path = file("模板.xlsx");
    ASSERT_TRUE(WriteAssignmentTemplate(path, ClassView()).ok());
    const QJsonArray rows = SheetValuesByOpenpyxl(path);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(RowTexts(rows, 0), ClassView().cells[0]);
    // ClassView has teachers in this row, so the blanks show that they were left out.
    EXPECT_EQ(RowTexts(rows, 1), (QStringList{s("语文"), "", "", "", ""}));
    EXPECT_EQ(RowTexts(rows, 3), (QStringList{s("书法"), "", "", "", ""}));
}

TEST_F(AssignmentWorkbookTest, RowsAreMatchedBySubjectNameAndTheRestIsReported)
{
    const QString path = file("填好的.xlsx");
    FillWorkbookWithOpenpyxl(
        path, {
                  {s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职"), s("备注")},
                  // The rows in another order than the subject settings.
                  {s("书法"), s("  赵六 "), "", "", s("王五"), s("不读")},
                  {s("数学"), s("王五"), "", "", ""},
                  {s("体育"), s("张三"), "", "", ""},
                  {"", "", "", "", ""},
                  {"", s("李四"), "", "", ""},
                  {s("书法"), s("张三"), "", "", ""},
                  {s(" 语文"), s("张三,李四"), s("李四"), "", ""},
              });

    const AssignmentImport read = ReadAssignmentWorkbook(path, ClassView());
    EXPECT_TRUE(read.readError.isEmpty()) << read.readError.toStdString();
    EXPECT_TRUE(read.headerMatches);
    // The result keeps the row order of the view, not that of the file. Old teachers do not
    // survive a blank cell: 数学 had 李四 in three classes and comes back with 王五 alone.
    AllocationTable expected = ClassView();
    expected.cells[1] = QStringList{s("语文"), "", s("李四"), "", ""};
    expected.cells[2] = QStringList{s("数学"), s("王五"), "", "", ""};
    expected.cells[3] = QStringList{s("书法"), s("赵六"), "", "", s("王五")};
    EXPECT_EQ(read.classView.cells, expected.cells);
    EXPECT_EQ(read.classView.frozenColumns, 1);
    // Rows are numbered as in the sheet, with the header as row 1. The blank row 5 is passed over
    // silently but still counts. Blanks around 语文 and 赵六 are trimmed, the second 书法 row does not
    // overwrite the first, and in row 8 the unusable B8 stays empty while 李四 in C8 is still read.
    // The column 备注 lies beyond the view and is ignored without a report.
    EXPECT_EQ(read.notRead, (QStringList{
                                s("第4行的科目“体育”不在科目设置中"),
                                s("第6行没有填科目名"),
                                s("第7行的科目“书法”在前面已经有了"),
                                s("B8格的教师名“张三,李四”不能使用"),
                            }));
}

TEST_F(AssignmentWorkbookTest, AHeaderRowThatDiffersInAnyCellIsNotRead)
{
    const QStringList header = ClassView().cells[0];
    QStringList swapped = header;
    swapped.swapItemsAt(1, 2);
    QStringList beforeAClassWasAdded = header;
    // Moves 兼职 into the column of 二年级(1)班, where its teachers would otherwise be taken for those
    // of the class.
    beforeAClassWasAdded.removeAt(3);
    QStringList blankAfter = header;
    // Header labels are compared exactly, unlike subject and teacher names, which may have blanks
    // around them.
    blankAfter[4] += QLatin1Char(' ');
    QStringList longer = header;
    longer << s("备注");
    struct Case {
        const char *name;
        QStringList header;
        bool matches;
    };
    const Case cases[] = {
        {"as exported", header, true},
        {"a further column", longer, true},
        {"classes rearranged", swapped, false},
        {"made before a class was added", beforeAClassWasAdded, false},
        {"a blank after a label", blankAfter, false},
        {"no header", QStringList{}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookWriter writer;
        WorkbookSheet &sheet = writer.addSheet(s("Sheet1"));
        // Runs zero times for the empty header, so row 0 stays blank while the data still stands
        // in row 1.
        for (int column = 0; column < c.header.size(); ++column)
            sheet.setText(0, column, c.header[column]);
        sheet.setText(1, 0, s("语文"));
        sheet.setText(1, 1, s("王五"));
        const QString path = file("表头.xlsx");
        ASSERT_TRUE(writer.save(path).ok());
        const AssignmentImport read = ReadAssignmentWorkbook(path, ClassView());
        EXPECT_EQ(read.headerMatches, c.matches);
        // ClassView has 张三 in this cell. After a mismatch it must be empty, holding neither the
        // teacher of the file nor the one of the view.
        EXPECT_EQ(read.classView.cell(1, 1), c.matches ? s("王五") : QString());
    }
}

TEST_F(AssignmentWorkbookTest, AFileThatIsNoWorkbookSaysWhy)
{
    const QString path = file("不是表格.xlsx");
    writeBytes(path, "plain text");
    const AssignmentImport read = ReadAssignmentWorkbook(path, ClassView());
    // The reason given by the sheet reader is passed on unchanged.
    EXPECT_EQ(read.readError, readFirstSheet(path).error);
    EXPECT_FALSE(read.readError.isEmpty());
    EXPECT_FALSE(read.headerMatches);
}

TEST_F(AssignmentWorkbookTest, ItemsWithoutPeriodsGetTheWeeklyPeriodsOfTheirClass)
{
    const QString path = WriteDocument(s("学校"), SchoolSections);
    AllocationTable view(3, 5, 100);
    view.cells[0] = QStringList{s("教师姓名"), s("总节数"), s("任教科目1"), s("任教科目2"), s("任教科目3")};
    // Two blanks before 节 leave an empty third field, which marks the periods as missing; the item
    // still splits into four fields.
    view.cells[1] = QStringList{s("张三"), s("6"), s("一年级(1)班 语文 6 节"), s("二年级(1)班 语文  节"),
                                s("兼职 书法(兼)  节")};
    view.cells[2] = QStringList{s("李四"), s("0"), s("二年级(1)班 体育  节"), s("一年级(1)班 数学 节"),
                                QString()};

    const DocumentSnapshot doc(path, ProgramDocumentPassword());
    // Counts completed items, including 体育, which is filled in with 0. The total of 张三 is raised
    // as well: 6 + 7 + 3 = 16, where the 3 comes from 兼职书法节数, so the mark (兼) does not hinder the
    // lookup.
    EXPECT_EQ(CompleteImportedPeriods(view, doc), 3);
    EXPECT_EQ(view.cells[1], (QStringList{s("张三"), s("16"), s("一年级(1)班 语文 6 节"),
                                          s("二年级(1)班 语文 7 节"), s("兼职 书法(兼) 3 节")}));
    // No weekly periods set: 0. Three fields are not an item to complete.
    EXPECT_EQ(view.cells[2], (QStringList{s("李四"), s("0"), s("二年级(1)班 体育 0 节"),
                                          s("一年级(1)班 数学 节"), QString()}));
}

} // namespace
