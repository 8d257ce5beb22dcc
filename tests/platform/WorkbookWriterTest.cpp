/*
 * Checks that workbooks built in memory with WorkbookWriter arrive in the .xlsx file as intended.
 * The first test reads a saved workbook back with the project's own reader, which covers values,
 * merged cells and the size of the grid. The second has openpyxl, a Python library, dump the file
 * as JSON, so formatting and page setup are judged by an independent implementation. The last
 * gives the writer unusable names, positions and values and expects save() to report the error and
 * leave the file already at that path as it was.
 */
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/PythonScript.h"
#include "support/WorkbookDump.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kelvor;
using kelvor::test::dumpWithOpenpyxl;
using kelvor::test::pythonWithOpenpyxl;
using kelvor::test::readBytes;
using kelvor::test::runPythonScript;

namespace {

// Each test writes its files into its own program folder.
using WorkbookWriterTest = kelvor::test::HomeTest;

// Turns a JSON array into strings that can be compared in one go. A null item becomes "-", so a
// missing value stays visible in its position; an item of another non-string type would become an
// empty string. A value that is no array gives an empty list.
QStringList jsonTexts(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &item : value.toArray())
        texts.append(item.isNull() ? QStringLiteral("-") : item.toString());
    return texts;
}

} // namespace

// The grid is sized by the last cell that holds a value: row 5 and column 6 give 6 rows and 7
// columns. The merge, the empty text and the borders reach further, to row 6 and column 9, and
// must not count.
TEST_F(WorkbookWriterTest, WrittenTextsAndNumbersReadBack)
{
    WorkbookWriter writer;
    WorkbookSheet &subjects = writer.addSheet(QStringLiteral("科目设置"));
    subjects.setText(0, 0, QStringLiteral("课    程    表"));
    subjects.merge({0, 0, 0, 4});
    // Column 2 lies inside the merge of columns 0 to 4, so this text must come back as an empty
    // cell.
    subjects.setText(0, 2, QStringLiteral("hidden under the merge"));
    subjects.setFontSize({0, 0, 0, 4}, 30);
    const QStringList header{QStringLiteral("科目\\节数"), QStringLiteral("科目别名"),
                             QStringLiteral("兼职"), QStringLiteral("一年级(3)"),
                             QStringLiteral("科目总课时")};
    for (int column = 0; column < header.size(); ++column)
        subjects.setText(1, column, header[column]);
    subjects.setText(2, 0, QStringLiteral("语文"));
    subjects.setNumber(2, 3, 6);
    subjects.setNumber(2, 4, 18);
    subjects.setText(3, 0, QStringLiteral("体育"));
    // Stored as text, so the leading zeros must survive; as a number it would come back as 7.
    subjects.setText(3, 1, QStringLiteral("007"));
    subjects.setNumber(3, 2, 2.5);
    subjects.setNumber(3, 3, -4);
    subjects.setNumber(3, 4, 0.1);
    subjects.setText(5, 0, QStringLiteral("第一行\n第二行"));
    // Twelve digits must come back in full, not rounded or in exponent form. This is also the
    // rightmost value, which makes the grid 7 columns wide.
    subjects.setNumber(5, 6, 123456789012.0);
    subjects.merge({5, 1, 6, 2});
    subjects.setText(6, 3, QString()); // no value: does not widen the grid
    subjects.setBorders({6, 0, 6, 9}, BorderLine::Thin);
    WorkbookSheet &teachers = writer.addSheet(QStringLiteral("Teachers"));
    teachers.setText(1, 1, QStringLiteral("张三"));

    const QString path = home.file(QStringLiteral("往返.xlsx"));
    const auto saved = writer.save(path);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();

    const SheetReadResult first = readFirstSheet(path);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.sheetName, QStringLiteral("科目设置"));
    ASSERT_EQ(first.grid.rowCount(), 6);
    ASSERT_EQ(first.grid.columnCount(), 7);
    // The reader hands numbers over as text, so 2.5 is expected as "2.5". Rows are padded to the
    // width of the grid: the five headings need two empty texts to reach 7 columns.
    const QList<QStringList> expected{
        {QStringLiteral("课    程    表"), "", "", "", "", "", ""},
        header + QStringList{"", ""},
        {QStringLiteral("语文"), "", "", "6", "18", "", ""},
        {QStringLiteral("体育"), "007", "2.5", "-4", "0.1", "", ""},
        {"", "", "", "", "", "", ""},
        {QStringLiteral("第一行\n第二行"), "", "", "", "", "", "123456789012"},
    };
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(first.grid.row(row), expected[row]) << "row " << row;
    EXPECT_EQ(first.grid.text(40, 40), QString());

    // The sheet is found although the case differs, and the result reports the name as it is
    // spelled in the file.
    const SheetReadResult second = readSheet(path, QStringLiteral("teachers"));
    ASSERT_TRUE(second.ok()) << second.error.toStdString();
    EXPECT_EQ(second.sheetName, QStringLiteral("Teachers"));
    EXPECT_EQ(second.grid.rowCount(), 2);
    EXPECT_EQ(second.grid.text(1, 1), QStringLiteral("张三"));

    const SheetNamesResult names = readSheetNames(path);
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(names.names, (QStringList{QStringLiteral("科目设置"), QStringLiteral("Teachers")}));
}

// Ranges are given as first row, first column, last row, last column, counted from zero, while the
// dump uses spreadsheet references: {3, 0, 5, 2} is A4:C6.
TEST_F(WorkbookWriterTest, FormatsMergesSizesAndPageSetupReachTheFile)
{
    WorkbookWriter writer;
    writer.addSheet(QStringLiteral("甲班"));
    WorkbookSheet &sheet = writer.addSheet(QStringLiteral("总课表"));

    // A title: merged, font, centred.
    sheet.setText(0, 0, QStringLiteral("总课表"));
    sheet.merge({0, 0, 0, 3});
    sheet.setFontName({0, 0, 0, 3}, QStringLiteral("黑体"));
    sheet.setFontSize({0, 0, 0, 3}, 30);
    sheet.setBold({0, 0, 0, 0});
    sheet.setFontColour({0, 0, 0, 0}, colours::Red);
    sheet.setHorizontalAlignment({0, 0, 0, 3}, HorizontalAlignment::Centre);
    sheet.setVerticalAlignment({0, 0, 0, 3}, VerticalAlignment::Centre);
    // Properties set one by one on overlapping ranges add up.
    sheet.setText(1, 0, QStringLiteral("0123"));
    // "@" is the spreadsheet's text format. B2 is covered too although it holds no value, so the
    // file must carry formats for empty cells.
    sheet.setNumberFormat({1, 0, 1, 1}, QStringLiteral("@"));
    sheet.setWrap({1, 0, 1, 0});
    sheet.setShrinkToFit({1, 1, 1, 1});
    // Covers B2 and B3. B3 thereby gets an alignment but no number format, which the dump must
    // report as General.
    sheet.setHorizontalAlignment({1, 1, 2, 1}, HorizontalAlignment::Right);
    sheet.setFontSize({1, 0, 2, 1}, 14);
    // A ruled table of thin lines with a thick outline around it.
    sheet.setBorders({3, 0, 5, 2}, BorderLine::Thin);
    // The outline replaces just the outward sides and leaves the thin lines inside: A4 becomes
    // thick at the left and top and stays thin at the right and bottom.
    sheet.setOutline({3, 0, 5, 2}, BorderLine::Thick);
    // Merges that overlap grow into one.
    sheet.merge({7, 0, 8, 1});
    // Shares cell (8, 1) with the merge before it, so both become the rectangle around them: rows
    // 7 to 9 and columns 0 to 2, or A8:C10.
    sheet.merge({8, 1, 9, 2});
    sheet.merge({7, 5, 7, 5}); // one cell: nothing to merge
    EXPECT_EQ(sheet.merges(), (QList<CellRange>{{0, 0, 0, 3}, {7, 0, 9, 2}}));

    sheet.setColumnWidth(0, 3, 13);
    sheet.setColumnWidth(5, 5, 6);
    sheet.setRowHeight(0, 60);
    sheet.setRowHeight(3, 20.5);
    PageSetup &page = sheet.pageSetup();
    page.orientation = PageOrientation::Landscape;
    page.paper = PaperSize::A3;
    // Given in points and stored in inches, at 72 points to the inch: 80 becomes about 1.111.
    page.margins = PageMargins{50, 50, 80, 60};
    page.centreHorizontally = true;
    // One page wide; the 0 leaves the number of pages in height open.
    page.fitToPages = std::pair{1, 0};
    page.printTitleRows = std::pair{0, 1};
    // &C and &R choose the centre and right sections. The dump is expected without these codes,
    // while &P, the page number, stays in the text.
    page.header = QStringLiteral("&C课程表");
    page.footer = QStringLiteral("&R第 &P 页");

    const QString path = home.file(QStringLiteral("formats.xlsx"));
    const auto saved = writer.save(path);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();

    const QJsonObject dump = dumpWithOpenpyxl(
        path, QStringLiteral("总课表"),
        {"A1", "B1", "A2", "B2", "B3", "A4", "B4", "C4", "A5", "B5", "C6", "A6"});
    // Stops here when no dump came back: missing JSON entries would read as null, 0 or false,
    // which hides the cause and could even satisfy some checks.
    ASSERT_FALSE(dump.isEmpty());
    EXPECT_EQ(jsonTexts(dump["sheets"]), (QStringList{QStringLiteral("甲班"), QStringLiteral("总课表")}));
    const QJsonObject cells = dump["cells"].toObject();

    const QJsonObject title = cells["A1"].toObject();
    EXPECT_EQ(title["value"].toString(), QStringLiteral("总课表"));
    EXPECT_EQ(title["font"].toString(), QStringLiteral("黑体"));
    EXPECT_EQ(title["size"].toDouble(), 30);
    EXPECT_TRUE(title["bold"].toBool());
    EXPECT_EQ(title["colour"].toString(), QStringLiteral("FFFF0000"));
    EXPECT_EQ(title["horizontal"].toString(), QStringLiteral("center"));
    EXPECT_EQ(title["vertical"].toString(), QStringLiteral("center"));
    EXPECT_TRUE(cells["B1"].toObject()["value"].isNull());

    const QJsonObject textCell = cells["A2"].toObject();
    EXPECT_EQ(textCell["value"].toString(), QStringLiteral("0123"));
    EXPECT_EQ(textCell["format"].toString(), QStringLiteral("@"));
    EXPECT_TRUE(textCell["wrap"].toBool());
    EXPECT_FALSE(textCell["shrink"].toBool());
    EXPECT_EQ(textCell["size"].toDouble(), 14);
    const QJsonObject shrunk = cells["B2"].toObject();
    EXPECT_TRUE(shrunk["shrink"].toBool());
    EXPECT_FALSE(shrunk["wrap"].toBool());
    EXPECT_EQ(shrunk["format"].toString(), QStringLiteral("@"));
    EXPECT_EQ(shrunk["horizontal"].toString(), QStringLiteral("right"));
    EXPECT_EQ(cells["B3"].toObject()["horizontal"].toString(), QStringLiteral("right"));
    EXPECT_EQ(cells["B3"].toObject()["format"].toString(), QStringLiteral("General"));

    // Borders: left, right, top, bottom.
    const auto borders = [&](const char *reference) {
        return jsonTexts(cells[QLatin1String(reference)].toObject()["borders"]).join(u',');
    };
    EXPECT_EQ(borders("A4"), QStringLiteral("thick,thin,thick,thin"));
    EXPECT_EQ(borders("B4"), QStringLiteral("thin,thin,thick,thin"));
    EXPECT_EQ(borders("C4"), QStringLiteral("thin,thick,thick,thin"));
    EXPECT_EQ(borders("A5"), QStringLiteral("thick,thin,thin,thin"));
    EXPECT_EQ(borders("B5"), QStringLiteral("thin,thin,thin,thin"));
    EXPECT_EQ(borders("C6"), QStringLiteral("thin,thick,thin,thick"));
    EXPECT_EQ(borders("A6"), QStringLiteral("thick,thin,thin,thick"));

    EXPECT_EQ(jsonTexts(dump["merged"]), (QStringList{"A1:D1", "A8:C10"}));

    // Column widths are stored with the spreadsheet's padding of about 0.71 characters.
    const QJsonArray widths = dump["widths"].toArray();
    // An entry holds first column, last column and width, counted from 1. Columns 0 to 3 were set
    // together and form one entry; column 4 was given no width and must not appear.
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0].toArray()[0].toInt(), 1);
    EXPECT_EQ(widths[0].toArray()[1].toInt(), 4);
    EXPECT_NEAR(widths[0].toArray()[2].toDouble(), 13.71, 0.01);
    EXPECT_EQ(widths[1].toArray()[0].toInt(), 6);
    EXPECT_NEAR(widths[1].toArray()[2].toDouble(), 6.71, 0.01);
    const QJsonObject heights = dump["heights"].toObject();
    EXPECT_EQ(heights["1"].toDouble(), 60);
    EXPECT_EQ(heights["4"].toDouble(), 20.5);

    const QJsonObject pageDump = dump["page"].toObject();
    EXPECT_EQ(pageDump["orientation"].toString(), QStringLiteral("landscape"));
    EXPECT_EQ(pageDump["paper"].toInt(), 8);
    EXPECT_TRUE(pageDump["fit"].toBool());
    EXPECT_EQ(pageDump["fitWidth"].toInt(), 1);
    EXPECT_EQ(pageDump["fitHeight"].toInt(), 0);
    const QJsonArray margins = pageDump["margins"].toArray();
    EXPECT_NEAR(margins[0].toDouble(), 50 / 72.0, 0.001);
    EXPECT_NEAR(margins[1].toDouble(), 50 / 72.0, 0.001);
    EXPECT_NEAR(margins[2].toDouble(), 80 / 72.0, 0.001);
    EXPECT_NEAR(margins[3].toDouble(), 60 / 72.0, 0.001);
    EXPECT_TRUE(pageDump["centreHorizontally"].toBool());
    EXPECT_EQ(pageDump["titleRows"].toString(), QStringLiteral("$1:$2"));
    EXPECT_EQ(pageDump["header"].toString(), QStringLiteral("课程表"));
    EXPECT_EQ(pageDump["footer"].toString(), QStringLiteral("第 &P 页"));
}

// The building calls return normally even for unusable input, and save() reports the refusal.
// Positions in the messages count from 1: row -1 is reported as row 0, and column 16384, the first
// one beyond the sheet's 16384 columns, as 16385.
TEST_F(WorkbookWriterTest, RefusedWorkbooksWriteNothingAndSayWhy)
{
    const QString path = home.file(QStringLiteral("existing.xlsx"));
    // Known content, so a save that opened or replaced the target before refusing would be
    // noticed.
    kelvor::test::writeBytes(path, "keep me");

    // Each case builds one faulty workbook; an empty `error` asks for a check of the message's
    // beginning instead. Two lengths lie one above their limit: 32 characters against 31 for a
    // sheet name, and 32768 against 32767 for a cell.
    const struct {
        const char *name;
        std::function<void(WorkbookWriter &)> build;
        QString error;
    } table[] = {
        {"empty name", [](WorkbookWriter &w) { w.addSheet(QString()); },
         QStringLiteral("工作表名称“”不能使用：名称不能为空。")},
        {"slash", [](WorkbookWriter &w) { w.addSheet(QStringLiteral("高一/1班")); },
         QStringLiteral("工作表名称“高一/1班”不能使用：名称中不能有 [ ] : * ? / \\ 这些字符。")},
        {"apostrophe", [](WorkbookWriter &w) { w.addSheet(QStringLiteral("'甲")); },
         QStringLiteral("工作表名称“'甲”不能使用：名称不能以单引号开头或结尾。")},
        {"long name", [](WorkbookWriter &w) { w.addSheet(QString(32, u'课')); },
         QStringLiteral("工作表名称“%1”不能使用：名称不能超过 31 个字符。").arg(QString(32, u'课'))},
        {"same name",
         [](WorkbookWriter &w) {
             // Names that differ in case alone count as a clash, and the message quotes the later
             // one.
             w.addSheet(QStringLiteral("Sheet"));
             w.addSheet(QStringLiteral("sheet"));
         },
         QStringLiteral("工作表名称“sheet”不能使用：已经有同名的工作表。")},
        {"renamed to a clash",
         [](WorkbookWriter &w) {
             // A clash can also come from setName(), after both sheets were added under different
             // names.
             w.addSheet(QStringLiteral("张三"));
             w.addSheet(QStringLiteral("李四")).setName(QStringLiteral("张三"));
         },
         QStringLiteral("工作表名称“张三”不能使用：已经有同名的工作表。")},
        {"row outside",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).setText(-1, 0, QStringLiteral("x")); },
         QStringLiteral("工作表“甲”：单元格位置不正确（第 0 至 0 行，第 1 至 1 列）。")},
        {"column outside",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).setBorders({0, 0, 2, 16384}, BorderLine::Thin); },
         QStringLiteral("工作表“甲”：单元格位置不正确（第 1 至 3 行，第 1 至 16385 列）。")},
        {"range upside down",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).merge({3, 0, 1, 0}); },
         QStringLiteral("工作表“甲”：单元格位置不正确（第 4 至 2 行，第 1 至 1 列）。")},
        {"text too long",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).setText(0, 1, QString(32768, u'x')); },
         QStringLiteral("工作表“甲”：单元格 B1 的文字超过 32767 个字符。")},
        {"not a number",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).setNumber(2, 0, std::nan("")); },
         QStringLiteral("工作表“甲”：单元格 A3 的数值无效。")},
        {"row too high",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).setRowHeight(0, 500); },
         QStringLiteral("工作表“甲”：行高 500 不正确。")},
        {"header too long",
         [](WorkbookWriter &w) { w.addSheet(QStringLiteral("甲")).pageSetup().header = QString(300, u'x'); },
         QString()}, // checked by the library: the message names the header
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.name);
        // A fresh writer for each case, so no refusal carries over to the next.
        WorkbookWriter writer;
        row.build(writer);
        const auto saved = writer.save(path);
        EXPECT_FALSE(saved.ok());
        if (!row.error.isEmpty()) {
            EXPECT_EQ(saved.error, row.error);
        } else {
            EXPECT_TRUE(saved.error.startsWith(QStringLiteral("工作表“甲”的页眉无法写入")))
                << saved.error.toStdString();
        }
        EXPECT_EQ(readBytes(path), QByteArray("keep me"));
    }

    WorkbookWriter writer;
    writer.addSheet(QStringLiteral("甲")).setText(0, 0, QStringLiteral("x"));
    const QString nowhere = home.file(QStringLiteral("no such folder/课表.xlsx"));
    const auto saved = writer.save(nowhere);
    EXPECT_TRUE(saved.error.startsWith(QStringLiteral("无法保存电子表格“%1”：").arg(nowhere)))
        << saved.error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    // No stray file may remain, such as a half-written temporary one.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("existing.xlsx")});
}
