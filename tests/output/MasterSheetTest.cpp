/*
 * Checks how a master timetable grid becomes a worksheet, from merges and page setup to the text
 * and format of single cells. layoutGrid builds a grid with headings only, which WriteMasterSheet
 * lays out as a MasterSheetRun tells it. The shape tests inspect the sheet object in memory; the
 * content tests save a small grid to a file and read it back with openpyxl, so they see what was
 * really stored. Sheet rows run ahead of grid rows: a title row comes first, and each body row
 * takes two sheet rows.
 */
#include "document/GridLayouts.h"
#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "output/MasterSheet.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/TestHome.h"
#include "support/WorkbookDump.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// A grid of either layout: `bodyRows` rows below the two heading rows, `days` blocks of
// `width` columns; row 0 names each day in its block's first column, row 1 holds `heading`
// numbered from 1 in every block, column 0 `rowLabel` numbered from 1.
MasterGrid layoutGrid(int bodyRows, int width, int days, const QString &heading,
                      const QString &rowLabel)
{
    MasterGrid grid;
    // Two heading rows and one label column are added: 2 body rows with 5 days of 8 give 4 rows by
    // 41 columns. Body cells stay empty until a caller fills them.
    grid.setSize(bodyRows + 2, width * days + 1);
    grid.setText(0, 0, gridtext::ClassRowsCorner);
    for (int d = 1; d <= days; ++d) {
        grid.setText(0, (d - 1) * width + 1, DayName(d));
        for (int k = 1; k <= width; ++k)
            grid.setText(1, (d - 1) * width + k, heading.arg(k));
    }
    for (int r = 1; r <= bodyRows; ++r)
        grid.setText(r + 1, 0, rowLabel.arg(r));
    return grid;
}

// Keeps the order of sheet.merges(), where the shape test expects the title's merge to come first.
QStringList mergeNames(const WorkbookSheet &sheet)
{
    QStringList names;
    for (const CellRange &range : sheet.merges())
        names << rangeName(range);
    return names;
}

struct ShapeCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char *name;
    int bodyRows;
    int width;
    int days;
    const char *title;
    const char *firstDay; // the merge of day 1's heading; "" when none
    const char *lastDay;
};

void PrintTo(const ShapeCase &c, std::ostream *out)
{
    *out << c.name;
}

class MasterSheetShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MasterSheetShapeTest, TitleAndDayHeadingsSpanTheGrid)
{
    const ShapeCase &c = GetParam();
    const MasterGrid grid = layoutGrid(c.bodyRows, c.width, c.days, QStringLiteral("%1"),
                                       QStringLiteral("班%1"));
    WorkbookWriter writer;
    WorkbookSheet &sheet = writer.addSheet(mastersheet::SheetName);
    MasterSheetRun run;
    // Must equal the width the grid was built with, or the day headings would be merged across the
    // wrong columns.
    run.blockWidth = c.width;
    QStringList labels;
    // Expected once for each body row, from top to bottom, although a row fills two sheet rows.
    run.rowStarted = [&labels](const QString &label) { labels << label; };
    WriteMasterSheet(sheet, grid, run);

    const QStringList merges = mergeNames(sheet);
    EXPECT_EQ(merges.value(0), QString::fromUtf8(c.title));
    QStringList dayMerges;
    // Ranges count from 0, so row 1 is sheet row 2, which holds the day names. Testing both ends
    // leaves out the corner, whose merge also covers the row below.
    for (const CellRange &range : sheet.merges())
        if (range.firstRow == 1 && range.lastRow == 1)
            dayMerges << rangeName(range);
    if (*c.firstDay) {
        // A wrong count must end the test, because first() and last() need a filled list.
        ASSERT_EQ(dayMerges.size(), c.days);
        EXPECT_EQ(dayMerges.first(), QString::fromUtf8(c.firstDay));
        EXPECT_EQ(dayMerges.last(), QString::fromUtf8(c.lastDay));
    } else {
        EXPECT_TRUE(dayMerges.isEmpty()) << dayMerges.join(' ').toStdString();
    }
    QStringList expectedLabels;
    for (int r = 1; r <= c.bodyRows; ++r)
        expectedLabels << QStringLiteral("班%1").arg(r);
    EXPECT_EQ(labels, expectedLabels);

    const PageSetup &page = sheet.pageSetup();
    EXPECT_EQ(page.paper, PaperSize::A3);
    EXPECT_EQ(page.orientation, PageOrientation::Landscape);
    EXPECT_TRUE(page.centreHorizontally);
    ASSERT_TRUE(page.margins);
    EXPECT_EQ(page.margins->top, 80);
    EXPECT_EQ(page.margins->bottom, 60);
    EXPECT_EQ(page.margins->left, 50);
    EXPECT_EQ(page.margins->right, 50);
    EXPECT_EQ(page.fitToPages, (std::pair{1, 1}));
}

// The last column is width x days + 1: 8 x 5 + 1 = 41 is AO, and 12 x 5 + 1 = 61 is BI. With one
// column a day the heading is a single cell and needs no merge.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MasterSheetShapeTest,
    testing::Values(ShapeCase{"periods_across", 2, 8, 5, "A1:AO1", "B2:I2", "AH2:AO2"},
                    ShapeCase{"classes_across", 3, 12, 5, "A1:BI1", "B2:M2", "AX2:BI2"},
                    ShapeCase{"one_column_a_day", 2, 1, 5, "A1:F1", "", ""}),
    [](const testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

// Two days of two classes, two periods: every kind of body cell once.
class MasterSheetContentTest : public HomeTest {
protected:
    MasterSheetContentTest()
    {
        // Grid row 2 lands in sheet rows 4 and 5, grid row 3 in rows 6 and 7, and grid column 1 is
        // B, so this lesson becomes B4 over B5.
        grid.setText(2, 1, LessonCellText(QStringLiteral("语文"), QStringLiteral("张三")));
        grid.setText(2, 2, lessoncell::NoLesson);
        grid.setText(2, 4, QStringLiteral("体育")); // no separator
        // Both parts are digits; stored as a number, 007 would lose its zeros.
        grid.setText(3, 1, LessonCellText(QStringLiteral("123"), QStringLiteral("007")));
        grid.setText(3, 3, LessonCellText(QStringLiteral("数学"), QStringLiteral("甲、乙")));
        run.blockWidth = 2;
        run.options.masterAlias = true;
        run.aliases.set(QStringLiteral("语文"), QStringLiteral("语"));
    }

    QString write(const QString &name)
    {
        WorkbookWriter writer;
        WriteMasterSheet(writer.addSheet(mastersheet::SheetName), grid, run);
        const QString path = home.file(name);
        const WorkbookSaveResult saved = writer.save(path);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
        return path;
    }

    // Built before the constructor body runs, which therefore finds the cells already sized.
    MasterGrid grid = layoutGrid(2, 2, 2, QStringLiteral("10%1"), QStringLiteral("第%1节"));
    MasterSheetRun run;
};

TEST_F(MasterSheetContentTest, LessonsStandAsSubjectOverTeacher)
{
    const QString path = write(QStringLiteral("总表.xlsx"));
    const QStringList cells{"A1", "A2", "B2", "B3", "A4", "B4", "B5", "C4", "D4", "E4", "E5",
                            "B6", "B7", "D6", "D7"};
    const QJsonObject dump = dumpWithOpenpyxl(path, mastersheet::SheetName, cells);
    const QJsonObject values = dump["cells"].toObject();
    // A cell missing from the list above gives an empty object, whose value also counts as null
    // below, so a cell must be listed before its emptiness means anything.
    auto cell = [&](const char *name) { return values[QString::fromUtf8(name)].toObject(); };
    auto value = [&](const char *name) { return cell(name)["value"].toVariant(); };

    EXPECT_EQ(value("A1"), QVariant(QStringLiteral("总          课          表")));
    // The corner's lines break at LF alone.
    EXPECT_EQ(value("A2").toString(), QString(gridtext::ClassRowsCorner).replace("\r\n", "\n"));
    EXPECT_EQ(value("B2"), QVariant(QStringLiteral("星期一")));
    EXPECT_EQ(value("B3"), QVariant(QStringLiteral("101"))); // a heading of digits stays text
    EXPECT_EQ(cell("B3")["format"].toString(), QStringLiteral("@"));
    EXPECT_TRUE(cell("B3")["shrink"].toBool());
    EXPECT_EQ(value("A4"), QVariant(QStringLiteral("第1节")));
    EXPECT_TRUE(cell("A4")["shrink"].toBool());
    EXPECT_EQ(value("B4"), QVariant(QStringLiteral("语"))); // the alias
    EXPECT_EQ(cell("B4")["size"].toDouble(), 16);
    EXPECT_EQ(cell("B4")["font"].toString(), QStringLiteral("黑体"));
    EXPECT_EQ(value("B5"), QVariant(QStringLiteral("张  三")));
    EXPECT_EQ(cell("B5")["font"].toString(), QStringLiteral("楷体_GB2312"));
    EXPECT_TRUE(value("C4").isNull()); // "不排" is never written
    EXPECT_TRUE(value("D4").isNull());
    EXPECT_EQ(value("E4"), QVariant(QStringLiteral("体育")));
    EXPECT_TRUE(value("E5").isNull()); // no teacher part: an empty teacher cell
    EXPECT_EQ(value("B6"), QVariant(QStringLiteral("123")));
    EXPECT_EQ(value("B7"), QVariant(QStringLiteral("007")));
    EXPECT_EQ(cell("B7")["format"].toString(), QStringLiteral("@"));
    EXPECT_EQ(value("D6"), QVariant(QStringLiteral("数学"))); // no alias: the subject itself
    EXPECT_EQ(value("D7"), QVariant(QStringLiteral("甲、乙")));

    QStringList merged;
    for (const QJsonValue &v : dump["merged"].toArray())
        merged << v.toString();
    // The title, the corner, two row labels and two days make six merges; the other four join the
    // two rows of cells without a lesson. E4 has a lesson but no teacher and is not merged with
    // E5.
    EXPECT_EQ(merged, (QStringList{"A1:E1", "A2:A3", "A4:A5", "A6:A7", "B2:C2", "C4:C5",
                                   "C6:C7", "D2:E2", "D4:D5", "E6:E7"}));
    const QJsonObject heights = dump["heights"].toObject();
    EXPECT_EQ(heights["1"].toDouble(), 50);
    EXPECT_EQ(heights["3"].toDouble(), 20);
    EXPECT_EQ(heights["4"].toDouble(), 30);
    EXPECT_EQ(heights["5"].toDouble(), 20);
    // Each entry holds first column, last column and width. Anything below 7 is shown as 6, which
    // allows for a fraction stored on top of the 6 characters.
    QStringList widths;
    for (const QJsonValue &w : dump["widths"].toArray())
        widths << QStringLiteral("%1-%2:%3")
                      .arg(w[0].toInt())
                      .arg(w[1].toInt())
                      .arg(w[2].toDouble() < 7 ? QStringLiteral("6") : QStringLiteral("?"));
    // Columns B to E, 6 characters wide; column A keeps the default width.
    EXPECT_EQ(widths.join(' '), QStringLiteral("2-5:6"));
}

TEST_F(MasterSheetContentTest, WithoutTeachersEachLessonIsOneTwoRowCell)
{
    // The subject now takes both rows, so even E4, which stays split when teachers are shown, is
    // merged.
    run.options.omitMasterTeachers = true;
    const QString path = write(QStringLiteral("无教师.xlsx"));
    const QJsonObject dump =
        dumpWithOpenpyxl(path, mastersheet::SheetName, {"B4", "B5", "B7", "D7"});
    const QJsonObject values = dump["cells"].toObject();
    for (const char *name : {"B5", "B7", "D7"})
        EXPECT_TRUE(values[QString::fromUtf8(name)].toObject()["value"].isNull()) << name;
    QStringList merged;
    for (const QJsonValue &v : dump["merged"].toArray())
        merged << v.toString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B4:B5")));
    EXPECT_TRUE(merged.contains(QStringLiteral("E4:E5")));
    EXPECT_TRUE(merged.contains(QStringLiteral("B6:B7")));
    // Row 4 drops from 30 to 20, as there is no longer a taller subject row above a teacher row.
    const QJsonObject heights = dump["heights"].toObject();
    for (const char *row : {"4", "5", "6", "7"})
        EXPECT_EQ(heights[QString::fromUtf8(row)].toDouble(), 20) << row;
}

} // namespace
