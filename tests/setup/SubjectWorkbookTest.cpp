/*
 * Checks that a subject table survives the trip to an .xlsx workbook and back, and that openpyxl
 * and the program can read one another's workbooks. The way out runs from SubjectGrid through
 * SubjectWorkbookRows to WriteSubjectWorkbook, the way in from readFirstSheet to
 * ReadSubjectWorkbookRows, which fills the grid it is given and returns how the import went. The
 * tests quote the totals of sampleGrid as worked numbers. Two of them run Python and fail if no
 * python3 with openpyxl is found.
 */
#include "platform/WorkbookReader.h"
#include "setup/SubjectFixture.h"
#include "setup/SubjectWorkbook.h"
#include "support/PythonScript.h"

#include <gtest/gtest.h>

using namespace kelvor;
using test::makeGrid;
using test::rowTexts;
using test::u;

namespace {

// The subjects become rows 1 to 3, between the header in row 0 and the totals in row 4. Cells are
// name, alias, part-time periods, then one number per grade. MarkRowPartTime takes no row, so
// setCursor has to come first; here it picks row 2, 体育.
SubjectGrid sampleGrid()
{
    SubjectGrid grid = makeGrid({{u("语文"), u("语"), QString(), u("6"), u("6"), u("5")},
                                 {u("体育"), QString(), QString(), u("2"), QString(), u("2")},
                                 {u("美术"), u("美"), u("4")}});
    grid.setCursor(2, 0);
    grid.MarkRowPartTime();
    return grid;
}

// Reads the cells of the first sheet with openpyxl: one line per row, cells joined by "|",
// numbers shown as Python shows them.
const char *const kDumpScript = R"py(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows(values_only=True):
    print("|".join("" if v is None else repr(v) for v in row))
)py";

} // namespace

class SubjectWorkbookTest : public test::HomeTest {};

TEST_F(SubjectWorkbookTest, ExportThenImportRestoresTheTable)
{
    const SubjectGrid exported = sampleGrid();
    const QString path = home.file(QStringLiteral("科目.xlsx"));
    ASSERT_EQ(WriteSubjectWorkbook(path, SubjectWorkbookRows(exported, false)), QString());

    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.grid.rowCount(), 5);
    // A grade's total is its column sum times its number of classes: 6 + 2 = 8 in two classes
    // gives 16, 6 gives 12, and 5 + 2 = 7 in three classes gives 21. With the 4 part-time periods
    // that makes 53.
    EXPECT_EQ(sheet.grid.row(4), QStringList({u("总节数"), QString(), u("4"), u("8×2=16"), u("6×2=12"),
                                               u("7×3=21"), u("53")}));

    // Starting with another subject shows that an import replaces the old rows instead of
    // appending to them.
    SubjectGrid imported = makeGrid({{u("旧"), QString(), QString(), u("1")}});
    EXPECT_EQ(ReadSubjectWorkbookRows(imported, sheet.grid), SubjectImport::Imported);
    ASSERT_EQ(imported.rowCount(), exported.rowCount());
    for (int r = 0; r < exported.rowCount(); ++r)
        EXPECT_EQ(rowTexts(imported, r), rowTexts(exported, r)) << r;
    // Part-time rows come back as ordinary white rows.
    EXPECT_FALSE(imported.isPartTimeRow(2));
    EXPECT_EQ(imported.background(1, 2), colours::White);
    EXPECT_TRUE(imported.gSubjectSettingsModified);
    EXPECT_EQ(imported.schoolTotalText(), u("53"));
}

TEST_F(SubjectWorkbookTest, TemplateHoldsTheHeaderAndAnOtherHeaderIsRefused)
{
    const QString path = home.file(QStringLiteral("模板.xlsx"));
    ASSERT_EQ(WriteSubjectWorkbook(path, SubjectWorkbookRows(sampleGrid(), true)), QString());
    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.grid.rowCount(), 1);
    EXPECT_EQ(sheet.grid.row(0), QStringList({u("科目\\节数"), u("科目别名"), u("兼职"), u("一年级(2)"),
                                               u("二年级(2)"), u("三年级(3)"), u("科目总课时")}));

    // A template made before the third grade got a fourth class.
    SubjectGrid changed({u("一年级"), u("二年级"), u("三年级")}, {2, 2, 4});
    changed.setText(1, 0, u("语文"));
    changed.RecomputeSubjectTotals();
    const QList<QStringList> before = {rowTexts(changed, 0), rowTexts(changed, 1), rowTexts(changed, 2)};
    // The sheet says 三年级(3) where this grid says 三年级(4). One differing column is enough to refuse
    // the import, and then the rows and the modified flag must stay untouched.
    EXPECT_EQ(ReadSubjectWorkbookRows(changed, sheet.grid), SubjectImport::HeaderMismatch);
    EXPECT_EQ(changed.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rowTexts(changed, r), before.at(r));
    EXPECT_FALSE(changed.gSubjectSettingsModified);
}

TEST_F(SubjectWorkbookTest, ReadsAWorkbookWrittenByAnotherProgram)
{
    const QString python = test::pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "no python3 with openpyxl (package python3-openpyxl)";
    const QString path = home.file(QStringLiteral("填写.xlsx"));
    // Numbers as numbers, a row with both 兼职 and class periods, and a stop at the first
    // row without a name.
    const char *const script = R"py(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "科目"
sheet.append(["科目\\节数", "科目别名", "兼职", "一年级(2)", "二年级(2)", "三年级(3)", "科目总课时"])
sheet.append(["语文", "语", None, 6, 6.0, 5])
sheet.append(["体育", None, 2, 1, None, None])
sheet.append(["书法", None, 3])
sheet.append([None, None, None, 9])
sheet.append(["不读", None, None, 9])
book.create_sheet("其他")
book.save(sys.argv[1])
)py";
    const auto run = test::runPythonScript(python, u(script), {path});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();

    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
    SubjectGrid grid = makeGrid({});
    // 体育 has 2 part-time periods as well as 1 class period. The import keeps the class period and
    // drops the part-time number, so the total is 1 and the result is ImportedWithFix.
    EXPECT_EQ(ReadSubjectWorkbookRows(grid, sheet.grid), SubjectImport::ImportedWithFix);
    EXPECT_EQ(grid.subjectNames(), QStringList({u("语文"), u("体育"), u("书法")}));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({u("语文"), u("语"), QString(), u("6"), u("6"), u("5"), u("17")}));
    EXPECT_EQ(rowTexts(grid, 2), QStringList({u("体育"), QString(), QString(), u("1"), QString(), QString(), u("1")}));
    EXPECT_EQ(rowTexts(grid, 3), QStringList({u("书法"), QString(), u("3"), QString(), QString(), QString(), u("3")}));
    // The totals follow the third subject directly: the nameless row ended the reading before 不读.
    EXPECT_EQ(grid.text(4, 0), u("总节数"));
}

TEST_F(SubjectWorkbookTest, AnotherProgramReadsTheExport)
{
    const QString python = test::pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "no python3 with openpyxl (package python3-openpyxl)";
    const QString path = home.file(QStringLiteral("导出.xlsx"));
    ASSERT_EQ(WriteSubjectWorkbook(path, SubjectWorkbookRows(sampleGrid(), false)), QString());
    const auto run = test::runPythonScript(python, u(kDumpScript), {path});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
    const QStringList lines = QString::fromUtf8(run.output).split(u("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    // Python's repr doubles the backslash and the C++ literal doubles it again, hence four for the
    // one in the cell.
    EXPECT_EQ(lines.at(0), u("'科目\\\\节数'|'科目别名'|'兼职'|'一年级(2)'|'二年级(2)'|'三年级(3)'|'科目总课时'"));
    EXPECT_EQ(lines.at(1), u("'语文'|'语'||6|6|5|17"));
    EXPECT_EQ(lines.at(3), u("'美术'|'美'|4||||4"));
    // Quotes mark text cells: the grade totals spell out their calculation, while 4 and 53 are
    // stored as numbers.
    EXPECT_EQ(lines.at(4), u("'总节数'||4|'8×2=16'|'6×2=12'|'7×3=21'|53"));
}
