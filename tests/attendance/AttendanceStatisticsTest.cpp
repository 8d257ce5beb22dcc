/*
 * Follows attendance records from the database table to totals, and totals to a summary text and
 * an xlsx workbook. The statistics tests insert rows directly and then look up single cells of the
 * computed grid by teacher and column title. The summary and export tests start from grids built
 * by hand, so they need no database. Where an export asks or reports something, the expected
 * dialogs are queued before the call, and the written workbook is read back from disk.
 */
#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceStatistics.h"
#include "output/WordPrintRun.h"
#include "platform/WorkbookReader.h"
#include "support/PythonScript.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::ScriptedPrompts;

namespace {

// The first and last strings form the column title, as in 培训(天). The table has a column for days
// but none for hours, which is why the two items behave differently below.
const QList<ExtraAttendanceItem> kExtras = {
    {QStringLiteral("培训"), QStringLiteral("请假"), QStringLiteral("天")},
    {QStringLiteral("陪护"), QStringLiteral("缺旷"), QStringLiteral("小时")},
};

class AttendanceStatisticsTest : public kelvor::test::HomeTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its table.
        ASSERT_TRUE(db.create(home.file(QStringLiteral("考勤.db")), QString(), {attendancetext::CreateTableStatement}));
    }
    // Stores the date as ISO text such as 2024-10-01, whose text order is also date order. A
    // failed assertion returns from this helper only, not from the calling test, which goes on
    // marked as failed.
    void record(const char *name, const QDate &date, const char *kind, int periods, int times, double days)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 考勤记录 (姓名, 日期, 项目, 单位（节）, 单位（次）, 单位（天）) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               {QString::fromUtf8(name), date.toString(Qt::ISODate), QString::fromUtf8(kind), periods,
                                times, days}));
    }
    // The cell of a teacher's row (or of the total row) under a title.
    static QString cell(const AttendanceStatistics &s, const QString &name, const char *title)
    {
        // An unknown title gives -1, and value() then answers with the marker instead of reading a
        // wrong cell.
        const int column = int(s.titles.indexOf(QString::fromUtf8(title)));
        for (const QStringList &row : s.rows)
            if (row.value(0) == name)
                return row.value(column, QStringLiteral("<no column>"));
        // The markers differ from an empty text, which is a valid result meaning a count of zero.
        // A misspelt name or title therefore cannot pass as an empty count.
        return QStringLiteral("<no row>");
    }

    Database db;
    const QStringList teachers = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};
};

TEST_F(AttendanceStatisticsTest, TitlesAreTheFixedOnesThenTheExtraItems)
{
    const QStringList titles = StatisticsColumnTitles(kExtras);
    // Sixteen fixed titles at 0 to 15, then the extra items in list order at 16 and 17.
    ASSERT_EQ(titles.size(), 18);
    EXPECT_EQ(titles.first(), QStringLiteral("姓名"));
    EXPECT_EQ(titles[2], QStringLiteral("代课(节)"));
    EXPECT_EQ(titles[15], QStringLiteral("特殊假(节)"));
    EXPECT_EQ(titles[16], QStringLiteral("培训(天)"));
    EXPECT_EQ(titles[17], QStringLiteral("陪护(小时)"));
}

TEST_F(AttendanceStatisticsTest, SumsPerTeacherAndItemOverTheRange)
{
    // One lookup: the totals from the first to the last day, read where the teacher's row meets
    // the title.
    struct Case {
        const char *name;
        QDate from, to;
        const char *teacher;
        const char *title;
        QString expected;
    };
    // Three days running with 2, 3 and 7 periods tell the ranges apart: 30 September to 1 October
    // gives 2 + 3 = 5, while one day too many would give 12.
    record("张三", QDate(2024, 9, 30), "病假", 2, 0, 0);
    record("张三", QDate(2024, 10, 1), "病假", 3, 0, 0);
    record("张三", QDate(2024, 10, 2), "病假", 7, 0, 0);
    record("李四", QDate(2024, 10, 1), "代课", 1, 0, 0);
    record("王五", QDate(2024, 9, 30), "事假", 0, 0, 1.5);
    record("王五", QDate(2024, 10, 1), "培训", 0, 0, 2);
    // All three unit columns hold 4, but the item counts in hours, so none of them may end up in
    // its cell.
    record("王五", QDate(2024, 10, 1), "陪护", 4, 4, 4);
    // This name begins with 张三. Matching by prefix would turn the 3 periods of 1 October into 12.
    // The teacher is not in the list asked for either, so the total for both days stays 5.
    record("张三丰", QDate(2024, 10, 1), "病假", 9, 0, 0);
    record("张三", QDate(2024, 12, 31), "迟到", 0, 1, 0);
    record("张三", QDate(2025, 1, 1), "迟到", 0, 2, 0);
    const QDate sep30(2024, 9, 30), oct1(2024, 10, 1), dec31(2024, 12, 31), jan1(2025, 1, 1);
    const QString total = QStringLiteral("合  计");
    const Case cases[] = {
        {"both ends of the range count", sep30, oct1, "张三", "病假(节)", QStringLiteral("5")},
        {"whole names only", oct1, oct1, "张三", "病假(节)", QStringLiteral("3")},
        {"the days after the range do not count", sep30, sep30, "张三", "病假(节)", QStringLiteral("2")},
        {"a substitute counts for the substitute", sep30, oct1, "李四", "代课(节)", QStringLiteral("1")},
        {"days with a fraction", sep30, oct1, "王五", "事假(天)", QStringLiteral("1.5")},
        {"an extra item", sep30, oct1, "王五", "培训(天)", QStringLiteral("2")},
        {"an extra item of another unit counts nothing", sep30, oct1, "王五", "陪护(小时)", QString()},
        {"zero is empty", sep30, oct1, "王五", "病假(节)", QString()},
        {"across a year's end", dec31, jan1, "张三", "迟到(次)", QStringLiteral("3")},
        {"the total row", sep30, oct1, "合  计", "病假(节)", QStringLiteral("5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AttendanceStatistics s = ComputeAttendanceStatistics(&db, teachers, c.from, c.to, kExtras);
        // Three teachers and the total row, also for teachers without a record in the range.
        ASSERT_EQ(s.rows.size(), 4);
        EXPECT_EQ(cell(s, QString::fromUtf8(c.teacher), c.title), c.expected);
    }
    const AttendanceStatistics s = ComputeAttendanceStatistics(&db, teachers, sep30, oct1, kExtras);
    // The range is shown without leading zeros, unlike the stored dates, and the total row leaves
    // it empty.
    EXPECT_EQ(s.rows[1][1], QStringLiteral("2024-9-30至2024-10-1"));
    EXPECT_EQ(s.rows.last()[0], total);
    EXPECT_EQ(s.rows.last()[1], QString());
}

TEST_F(AttendanceStatisticsTest, OneTeacherGivesATotalEqualToTheRow)
{
    record("张三", QDate(2024, 3, 1), "事假", 2, 0, 0);
    // Lies in the range but belongs to a teacher who is not asked for. The total covers the listed
    // teachers only, so it must stay at 2 and not become 7.
    record("李四", QDate(2024, 3, 1), "事假", 5, 0, 0);
    const AttendanceStatistics s =
        ComputeAttendanceStatistics(&db, {QStringLiteral("张三")}, QDate(2024, 3, 1), QDate(2024, 3, 31), kExtras);
    ASSERT_EQ(s.rows.size(), 2);
    // Name and range differ between the two rows, so the comparison starts at the first count,
    // column 2.
    EXPECT_EQ(s.rows[0].mid(2), s.rows[1].mid(2));
}

TEST_F(AttendanceStatisticsTest, WithoutADatabaseEveryCountIsEmpty)
{
    // A null database is accepted: the rows for the teachers and the total are still built, with
    // their counts left empty.
    const AttendanceStatistics s =
        ComputeAttendanceStatistics(nullptr, teachers, QDate(2024, 3, 1), QDate(2024, 3, 31), {});
    ASSERT_EQ(s.rows.size(), 4);
    for (const QStringList &row : s.rows)
        for (qsizetype c = 2; c < row.size(); ++c)
            EXPECT_TRUE(row[c].isEmpty());
}

TEST(AttendanceSummaryLine, NamesEachCountWithItsUnit)
{
    const QStringList titles = StatisticsColumnTitles({});
    QStringList row(titles.size());
    row[0] = QStringLiteral("张三");
    EXPECT_EQ(AttendanceSummaryLine(titles, row), QString()) << "no counts, no line";
    // The unit moves from the title's brackets to behind the count: 代课(节) with 3 becomes 代课3节.
    // Titles with an empty count are left out.
    row[2] = QStringLiteral("3");
    row[7] = QStringLiteral("1.5");
    EXPECT_EQ(AttendanceSummaryLine(titles, row), QStringLiteral("张三:代课3节,事假1.5天"));
}

class AttendanceExportTest : public kelvor::test::HomeTest {
protected:
    ScriptedPrompts prompts;
    kelvor::test::RecordingDesktop desktop;
    kelvor::test::RecordingHost host;
};

TEST_F(AttendanceExportTest, TheGridIsWrittenCellForCellAndShown)
{
    QList<QStringList> cells = {StatisticsColumnTitles({}), {QStringLiteral("张三"), QStringLiteral("2024-3-1至2024-3-31"), QStringLiteral("3"), QStringLiteral("1.5")}};
    const QString chosen = home.file(QStringLiteral("统计"));
    prompts.expectSaveFile(chosen, QStringLiteral("*.xlsx|*.xlsx"))
        .expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    ExportAttendanceCells(cells, prompts, desktop, host);
    // The chosen name has no extension, so the export appends one, and the completed path is what
    // the desktop is asked to reveal.
    const QString path = chosen + QStringLiteral(".xlsx");
    EXPECT_EQ(desktop.revealed, QStringList{path});
    // The busy state must have ended by the time the export returns.
    EXPECT_FALSE(host.busy);
    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.grid.row(0), cells[0]);
    EXPECT_EQ(sheet.grid.text(1, 0), QStringLiteral("张三"));
    EXPECT_EQ(sheet.grid.text(1, 2), QStringLiteral("3"));
    EXPECT_EQ(sheet.grid.text(1, 3), QStringLiteral("1.5"));
}

TEST_F(AttendanceExportTest, ColumnsBeyondZGoToTwoLetterColumnsAndCountsAreNumbers)
{
    const QString python = kelvor::test::pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is part of the set-up";
    QStringList row;
    // Past the 26 single letters, column 53 is BA (2 x 26 + 1) and column 60 is BH (2 x 26 + 8).
    for (int c = 1; c <= 60; ++c)
        row << QStringLiteral("c%1").arg(c);
    // A text that reads as a number must be stored as a number, type n, while c2 beside it stays a
    // string, type s.
    row[0] = QStringLiteral("1.5");
    const QString path = home.file(QStringLiteral("宽.xlsx"));
    // The export returns its error text, so an empty result means that the file was written.
    ASSERT_EQ(ExportGridToWorkbook({row}, path), QString());
    const kelvor::test::ScriptRun run = kelvor::test::runPythonScript(python, QStringLiteral(R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
print(sheet["BA1"].value, sheet["BH1"].value, sheet["A1"].data_type, sheet["B1"].data_type)
)PY"), {path});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
    EXPECT_EQ(QString::fromUtf8(run.output).trimmed(), QStringLiteral("c53 c60 n s"));
}

// No text is cut: each column is as wide as its longest text, a Chinese character counting
// two, with room on either side.
TEST_F(AttendanceExportTest, EachColumnFitsItsLongestText)
{
    const QString python = kelvor::test::pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is part of the set-up";
    // The longest text sits in a different row from column to column. 欧阳小明 counts 8, 2026年12月18日
    // counts 14, the lesson text 20 and the title 单位（天） 10, its brackets being full width too. Two
    // more for the room at the sides give 10, 16, 22 and 12.
    const QList<QStringList> cells = {
        {QStringLiteral("姓名"), QStringLiteral("日期"), QStringLiteral("详细情况"), QStringLiteral("单位（天）")},
        {QStringLiteral("张三"), QStringLiteral("2026年12月18日"), QStringLiteral("第1节 初一(1)班 语文"), QStringLiteral("1.5")},
        {QStringLiteral("欧阳小明"), QStringLiteral("2026年1月5日"), QStringLiteral("共3节"), QStringLiteral("12")},
    };
    const QString path = home.file(QStringLiteral("考勤.xlsx"));
    ASSERT_EQ(ExportGridToWorkbook(cells, path), QString());
    const kelvor::test::ScriptRun run = kelvor::test::runPythonScript(python, QStringLiteral(R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
print(" ".join(str(int(sheet.column_dimensions[c].width)) for c in "ABCD"))
)PY"), {path});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
    EXPECT_EQ(QString::fromUtf8(run.output).trimmed(), QStringLiteral("10 16 22 12"));
}

TEST_F(AttendanceExportTest, NoNameOrAFailedWriteShowsNothing)
{
    prompts.expectSaveFile(QString(), QStringLiteral("*.xlsx|*.xlsx"))
        .expectMessage(QStringLiteral("请填入保存的文件名！"), MessageIcon::Question);
    ExportAttendanceCells({{QStringLiteral("a")}}, prompts, desktop, host);

    // The parent folder is missing and must not be created. The name already ends in .xlsx, so it
    // appears unchanged in the warning, followed by the system's error text.
    const QString missingFolder = home.file(QStringLiteral("没有的文件夹/统计.xlsx"));
    prompts.expectSaveFile(missingFolder, QStringLiteral("*.xlsx|*.xlsx"))
        .expectMessage(QStringLiteral("表格没有导出:无法保存电子表格“%1”：No such file or directory").arg(missingFolder),
                       MessageIcon::Warning);
    ExportAttendanceCells({{QStringLiteral("a")}}, prompts, desktop, host);
    EXPECT_TRUE(desktop.revealed.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

} // namespace

namespace {

TEST(AttendanceSummary, TheDocumentHoldsTitleRangeAndOneLinePerRowWithCounts)
{
    AttendanceStatistics statistics;
    statistics.titles = StatisticsColumnTitles({});
    // Three rows as wide as the titles. The one with a name but no counts must leave no line in
    // the document.
    QStringList counted(statistics.titles.size()), empty(statistics.titles.size()), total(statistics.titles.size());
    counted[0] = QStringLiteral("张三");
    counted[2] = QStringLiteral("3");
    counted[7] = QStringLiteral("1.5");
    empty[0] = QStringLiteral("李四");
    total[0] = QStringLiteral("合  计");
    total[2] = QStringLiteral("3");
    total[7] = QStringLiteral("1.5");
    statistics.rows = {counted, empty, total};
    WordPrintRun run;
    WriteAttendanceSummary(run, statistics, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(run.document().toPlainText(),
              QStringLiteral("考 勤 汇 总\n(2024年3月1日至2024年3月31日)\n\n张三:代课3节,事假1.5天\n"
                             "合  计:代课3节,事假1.5天\n\n"));
    // Sizes: title 36, range 22, lines 16.
    const QTextDocument &document = run.document();
    // Reads the size from the block's first piece of text, so the block must not be empty. Block 2
    // is the blank line after the range, and block 3 is the first summary line.
    const auto sizeOf = [&document](int block) {
        return document.findBlockByNumber(block).begin().fragment().charFormat().fontPointSize();
    };
    EXPECT_EQ(sizeOf(0), 36);
    EXPECT_EQ(sizeOf(1), 22);
    EXPECT_EQ(sizeOf(3), 16);
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

} // namespace
