/*
 * Builds .xlsx packages on disk and checks what the workbook reader returns for them: the grid of
 * texts, the sheet names, or the exact Chinese error message. One package comes from a Python
 * script run with openpyxl; the others are zipped by hand from small XML parts, so that a test can
 * leave out, cut short or inflate a single part. The good cases fix how cells are placed and how
 * numbers become text. The bad cases fix which message a missing, foreign, damaged or oversized
 * file gives.
 */
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/PythonScript.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor;
using kelvor::test::writeBytes;

namespace {

// Each test writes its files into its own program folder.
using WorkbookReaderTest = kelvor::test::HomeTest;

// A workbook as openpyxl writes it (text inline), then changed the way other programs
// write theirs: row 1 and A2 as shared strings (A1 a rich text with a phonetic guide), a
// whole number stored as "12.0", a cell without its reference, and the first sheet of
// the workbook stored in sheet2.xml, after the second one, with absolute targets.
// openpyxl reads the result back before the test uses it.
const char *const kFixtureScript = R"PY(
import re
import sys
import zipfile

import openpyxl

path = sys.argv[1]

# The cells, written by openpyxl (which stores text inline).
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "科目"
for column, text in enumerate(["科目\\节数", "科目别名", "兼职", "一年级(2)", "科目总课时"], 1):
    sheet.cell(row=1, column=column, value=text)
sheet["A2"] = "语文"
sheet["D2"] = 6
sheet["E2"] = 12
sheet["A3"] = "体育"
sheet["B3"] = "PE"
sheet["C3"] = 4
sheet["D3"] = 2.5
sheet["E3"] = 0.1
sheet["A5"] = "总节数"
sheet["C5"] = True
sheet["D5"] = False
sheet["G5"] = -3
sheet["B6"] = "  前后空格 "
other = book.create_sheet("其他")
other["A1"] = "不是第一个"
other["B2"] = 7
book.save(path)

with zipfile.ZipFile(path) as package:
    parts = {name: package.read(name).decode("utf-8") for name in package.namelist()}

# Row 1 and A2 become shared strings; A1 a rich text with a phonetic guide.
shared = []
def to_shared(match):
    shared.append(match.group(2))
    return '<c r="%s" t="s"><v>%d</v></c>' % (match.group(1), len(shared) - 1)
first = parts["xl/worksheets/sheet1.xml"]
first = re.sub(r'<c r="([A-E]1|A2)" t="inlineStr"><is><t>(.*?)</t></is></c>', to_shared, first)
assert len(shared) == 6, shared
items = ["<si><t>%s</t></si>" % text for text in shared]
items[0] = ('<si><r><t>&#31185;&#30446;\\</t></r><r><rPr><b/></rPr><t>&#33410;&#25968;</t></r>'
            '<rPh sb="0" eb="2"><t>KAMOKU</t></rPh></si>')
parts["xl/sharedStrings.xml"] = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="6" uniqueCount="6">'
    + "".join(items) + "</sst>")
# A whole number stored as "12.0", and a cell without its reference (it follows B3).
first = first.replace('<c r="E2" t="n"><v>12</v></c>', '<c r="E2" t="n"><v>12.0</v></c>')
first = first.replace('<c r="C3" t="n">', '<c t="n">')
assert "12.0" in first and '<c t="n"><v>4</v>' in first

relations = parts["xl/_rels/workbook.xml.rels"]
relations = relations.replace(
    "</Relationships>",
    '<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"'
    ' Target="sharedStrings.xml" Id="rId9"/></Relationships>')
# The first sheet of the workbook lives in sheet2.xml, the second in sheet1.xml.
relations = relations.replace("/xl/worksheets/sheet1.xml", "@FIRST@")
relations = relations.replace("/xl/worksheets/sheet2.xml", "/xl/worksheets/sheet1.xml")
relations = relations.replace("@FIRST@", "/xl/worksheets/sheet2.xml")
parts["xl/_rels/workbook.xml.rels"] = relations
second = parts["xl/worksheets/sheet2.xml"]
parts["xl/worksheets/sheet2.xml"] = first
parts["xl/worksheets/sheet1.xml"] = second
parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
    "</Types>",
    '<Override PartName="/xl/sharedStrings.xml" ContentType='
    '"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')

order = ["[Content_Types].xml", "xl/worksheets/sheet1.xml"]
order += [name for name in parts if name not in order]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
    for name in order:
        package.writestr(name, parts[name])

# openpyxl itself must read the result as intended.
check = openpyxl.load_workbook(path)
assert check.sheetnames == ["科目", "其他"], check.sheetnames
assert check["科目"]["A1"].value == "科目\\节数", check["科目"]["A1"].value
assert check["科目"]["C3"].value == 4
assert check["科目"]["E2"].value == 12
assert check["其他"]["A1"].value == "不是第一个"
print("ok")
)PY";

// Writes a zip package of the given parts.
bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &parts)
{
    // ZIP_TRUNCATE drops what the file held before, so a test can write one package after another
    // to the same path without parts of the last one showing through.
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    QList<QByteArray> keep; // zip_source_buffer does not copy
    // Only pointers into the bytes are handed to libzip. When the list grows it moves the
    // QByteArray objects but not the data they point to, so pointers taken in earlier rounds stay
    // good.
    for (const auto &[name, bytes] : parts) {
        keep.append(bytes);
        zip_source_t *source = zip_source_buffer(archive, keep.last().constData(),
                                                 zip_uint64_t(keep.last().size()), 0);
        // Once zip_file_add succeeds the archive owns the source; when it fails the source still
        // belongs to the caller and is freed here. zip_discard then gives up the archive without
        // writing it.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The parts are read and compressed only now, which is why the byte arrays have to live until
    // this call returns.
    return zip_close(archive) == 0;
}

// The entry point of a package: a reader follows this relationship to find the workbook part.
const QByteArray kRootRelations =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
// The target is relative to the folder of the workbook part, so it means xl/worksheets/sheet1.xml.
// That full name is the one the error messages show.
const QByteArray kWorkbookRelations =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";
// The r:id has to match the Id in the workbook relationships, because the sheet element holds only
// a name and that id, not the place of its part.
const QByteArray kOneSheetWorkbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="甲" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// A well-formed workbook with an empty sheet list, for the message that there is no worksheet, as
// opposed to the one for a damaged file.
const QByteArray kNoSheetWorkbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)";

// Wraps rows in the smallest worksheet. The text before the rows is 109 bytes long, and the case
// of the sheet cut short depends on that: its left(120) keeps 11 bytes of the row and ends just
// after the opening v tag. A longer or shorter wrapper moves the cut.
QByteArray sheetXml(const QByteArray &sheetData)
{
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        + sheetData + "</sheetData></worksheet>";
}

} // namespace

TEST_F(WorkbookReaderTest, WorkbookWrittenByOpenpyxl)
{
    // A machine without openpyxl fails this test instead of skipping it, so the gap is noticed.
    const QString python = kelvor::test::pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "no python3 with openpyxl (package python3-openpyxl)";
    const QString path = home.file(QStringLiteral("科目.xlsx"));
    // The script takes the path as its only argument. Its own assertions end it with an error, so
    // a fixture that did not come out as intended stops the test here and is not blamed on the
    // reader.
    const auto run = kelvor::test::runPythonScript(python, QString::fromUtf8(kFixtureScript), {path});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();

    // The first sheet means the first one listed in the workbook. It is stored in sheet2.xml and
    // comes later in the zip, so a reader going by part name or zip order would return the other
    // sheet.
    const SheetReadResult first = readFirstSheet(path);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.sheetName, QStringLiteral("科目"));
    // The size reaches to the furthest cells in use: B6 gives six rows and G5 seven columns.
    ASSERT_EQ(first.grid.rowCount(), 6);
    ASSERT_EQ(first.grid.columnCount(), 7);
    // Rows are padded to the full width, and row 4, which has no cells, is still there as empty
    // texts. The phonetic guide of A1 is left out while its two text runs are joined, the stored
    // 12.0 reads as 12, truth values read as TRUE and FALSE, and the spaces around the text in B6
    // are kept.
    const QList<QStringList> expected{
        {QStringLiteral("科目\\节数"), QStringLiteral("科目别名"), QStringLiteral("兼职"),
         QStringLiteral("一年级(2)"), QStringLiteral("科目总课时"), "", ""},
        {QStringLiteral("语文"), "", "", "6", "12", "", ""},
        {QStringLiteral("体育"), "PE", "4", "2.5", "0.1", "", ""},
        {"", "", "", "", "", "", ""},
        {QStringLiteral("总节数"), "", "TRUE", "FALSE", "", "", "-3"},
        {"", QStringLiteral("  前后空格 "), "", "", "", "", ""},
    };
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(first.grid.row(row), expected[row]) << "row " << row;

    // Each sheet has its own size: A1 and B2 alone make this one two by two, whatever the first
    // sheet needs.
    const SheetReadResult other = readSheet(path, QStringLiteral("其他"));
    ASSERT_TRUE(other.ok()) << other.error.toStdString();
    EXPECT_EQ(other.grid.rowCount(), 2);
    EXPECT_EQ(other.grid.columnCount(), 2);
    EXPECT_EQ(other.grid.text(0, 0), QStringLiteral("不是第一个"));
    EXPECT_EQ(other.grid.text(1, 1), QStringLiteral("7"));

    // Names come in workbook order too, not in the order of the part files.
    EXPECT_EQ(readSheetNames(path).names, (QStringList{QStringLiteral("科目"), QStringLiteral("其他")}));
}

TEST_F(WorkbookReaderTest, PackagesWithoutRelationshipsAndUnusualCells)
{
    // No package relationships: the workbook is looked for in its usual place. Rows and
    // cells without references follow the ones before them; formulas give their value.
    const QString path = home.file(QStringLiteral("plain.xlsx"));
    // The places work out as follows: the first row has no number and is row 1, with cells A1 and
    // B1. Row 3 is given, so row 2 is skipped; the cell after B3 is C3. The last row has no number
    // and follows as row 4. C4 has a style but no value and reads as empty.
    const QByteArray data =
        R"(<row><c><v>1</v></c><c t="str"><f>A1&amp;"x"</f><v>1x</v></c></row>)"
        R"(<row r="3"><c r="B3" t="e"><v>#N/A</v></c><c t="inlineStr"><v>inline as value</v></c></row>)"
        R"(<row><c r="A4" t="n"><v>1.5E-3</v></c><c r="B4"><v>-0</v></c><c r="C4" s="1"/></row>)";
    ASSERT_TRUE(writeZip(path, {{"xl/workbook.xml", kOneSheetWorkbook},
                                {"xl/_rels/workbook.xml.rels", kWorkbookRelations},
                                {"xl/worksheets/sheet1.xml", sheetXml(data)}}));
    const SheetReadResult result = readFirstSheet(path);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.grid.rowCount(), 4);
    EXPECT_EQ(result.grid.columnCount(), 3);
    EXPECT_EQ(result.grid.row(0), (QStringList{"1", "1x", ""}));
    // The skipped row keeps its place, so grid row 2 is still sheet row 3.
    EXPECT_EQ(result.grid.row(1), (QStringList{"", "", ""}));
    EXPECT_EQ(result.grid.row(2), (QStringList{"", "#N/A", "inline as value"}));
    // Numbers are rewritten in plain form and not copied from the file: 1.5E-3 becomes 0.0015, and
    // -0 loses its sign.
    EXPECT_EQ(result.grid.row(3), (QStringList{"0.0015", "0", ""}));
}

TEST_F(WorkbookReaderTest, FilesThatAreNotReadableWorkbooksGiveClearErrors)
{
    // The messages show the path with the separators of the system, so the expected texts are
    // built the same way.
    const auto shown = [](const QString &path) { return QDir::toNativeSeparators(path); };
    const QString missing = home.file(QStringLiteral("不存在.xlsx"));
    EXPECT_EQ(readFirstSheet(missing).error, QStringLiteral("找不到文件“%1”。").arg(shown(missing)));

    const QString text = home.file(QStringLiteral("文本.xlsx"));
    // Comma-separated text under an .xlsx name: the ending alone does not make a file a workbook.
    writeBytes(text, "科目,节数\r\n语文,6\r\n");
    EXPECT_EQ(readFirstSheet(text).error,
              QStringLiteral("“%1”不是电子表格(.xlsx)文件。").arg(shown(text)));

    // A pipe is no workbook, and nothing waits for a writer at its other end.
    const QString pipe = home.file(QStringLiteral("管道.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ::alarm(60); // a wait for ever ends the test program instead of the run
    // Opening a pipe for reading normally blocks until someone opens it for writing, and here
    // nobody does. The reader therefore has to turn it down without waiting; if it hangs, the
    // alarm signal ends the process.
    EXPECT_EQ(readFirstSheet(pipe).error, QStringLiteral("“%1”不是电子表格(.xlsx)文件。").arg(shown(pipe)));
    ::alarm(0);

    const QString old = home.file(QStringLiteral("旧表.xls"));
    // The leading bytes and the zeros make 512 bytes. An old workbook gets a message of its own,
    // since the user can help himself by saving it again in the new format.
    writeBytes(old, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    EXPECT_EQ(readFirstSheet(old).error,
              QStringLiteral("“%1”是旧格式(.xls)的电子表格，请先用电子表格软件把它另存为 .xlsx 格式。")
                  .arg(shown(old)));

    const QString otherZip = home.file(QStringLiteral("压缩包.xlsx"));
    // A sound zip archive without a workbook part gets the same answer as a file that is no
    // archive at all.
    ASSERT_TRUE(writeZip(otherZip, {{"readme.txt", "hello"}, {"_rels/.rels", "<Relationships/>"}}));
    EXPECT_EQ(readFirstSheet(otherZip).error,
              QStringLiteral("“%1”不是电子表格(.xlsx)文件。").arg(shown(otherZip)));
    EXPECT_FALSE(readSheetNames(otherZip).ok());

    const QString noSheets = home.file(QStringLiteral("空.xlsx"));
    // The relationships name a sheet part that is not in the package, but as the workbook lists no
    // sheet, the empty list is what gets reported and not the missing part.
    ASSERT_TRUE(writeZip(noSheets, {{"_rels/.rels", kRootRelations},
                                    {"xl/workbook.xml", kNoSheetWorkbook},
                                    {"xl/_rels/workbook.xml.rels", kWorkbookRelations}}));
    EXPECT_EQ(readFirstSheet(noSheets).error,
              QStringLiteral("电子表格“%1”中没有工作表。").arg(shown(noSheets)));

    // Each case breaks one thing in an otherwise readable package. The detail is the text expected
    // inside the brackets of the message; an empty one means that only the start of the message is
    // checked, as for the sheet cut short. The shared text case asks for entry 3 in a package
    // without any shared strings, and 1B has its digit before its letter.
    const struct {
        const char *name;
        QList<std::pair<QString, QByteArray>> parts;
        QString detail;
    } damaged[] = {
        {"sheet part missing",
         {{"_rels/.rels", kRootRelations}, {"xl/workbook.xml", kOneSheetWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRelations}},
         QStringLiteral("缺少 xl/worksheets/sheet1.xml")},
        {"workbook relationships missing",
         {{"_rels/.rels", kRootRelations}, {"xl/workbook.xml", kOneSheetWorkbook}},
         QStringLiteral("缺少 xl/_rels/workbook.xml.rels")},
        {"sheet cut short",
         {{"_rels/.rels", kRootRelations}, {"xl/workbook.xml", kOneSheetWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRelations},
          {"xl/worksheets/sheet1.xml", sheetXml("<row><c><v>1</v>").left(120)}},
         QString()},
        {"shared text that is not there",
         {{"_rels/.rels", kRootRelations}, {"xl/workbook.xml", kOneSheetWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRelations},
          {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="B1" t="s"><v>3</v></c></row>)")}},
         QStringLiteral("xl/worksheets/sheet1.xml 单元格 B1 的共享文字")},
        {"bad reference",
         {{"_rels/.rels", kRootRelations}, {"xl/workbook.xml", kOneSheetWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRelations},
          {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="1B"><v>3</v></c></row>)")}},
         QStringLiteral("xl/worksheets/sheet1.xml 单元格 1B")},
    };
    for (const auto &row : damaged) {
        SCOPED_TRACE(row.name);
        const QString path = home.file(QStringLiteral("损坏.xlsx"));
        ASSERT_TRUE(writeZip(path, row.parts));
        const QString error = readFirstSheet(path).error;
        const QString start = QStringLiteral("电子表格“%1”已损坏，无法读取（").arg(shown(path));
        EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
        // With a detail given the whole message has to match, so it must name the part and, where
        // there is one, the cell at fault.
        if (!row.detail.isEmpty()) {
            EXPECT_EQ(error, start + row.detail + QStringLiteral("）。"));
        }
    }

    // A sheet that is not there, in a good workbook.
    const QString good = home.file(QStringLiteral("good.xlsx"));
    // The workbook comes from the program's own writer, so the missing name is the only thing
    // wrong. The message has to give both the file and the sheet asked for.
    WorkbookWriter writer;
    writer.addSheet(QStringLiteral("甲")).setText(0, 0, QStringLiteral("x"));
    ASSERT_TRUE(writer.save(good).ok());
    EXPECT_EQ(readSheet(good, QStringLiteral("乙")).error,
              QStringLiteral("电子表格“%1”中没有名为“乙”的工作表。").arg(shown(good)));
}

// A small package whose parts unpack to more than an assignment or subject workbook can hold
// is refused with a clear message before the part is read into memory.
TEST_F(WorkbookReaderTest, WorkbooksThatUnpackTooLargeAreRefused)
{
    const QString path = home.file(QStringLiteral("巨大.xlsx"));
    const QString shown = QDir::toNativeSeparators(path);
    // This message names the sheet. It is expected for oversized shared texts as well as for an
    // oversized sheet part, while an oversized workbook part gets a message without a sheet name.
    const QString sheetTooLarge =
        QStringLiteral("电子表格“%1”的工作表“甲”解压后超过 8 MB，太大，无法读取。").arg(shown);
    // Nine megabytes of spaces are over the bound of 8 MB, yet compress to very little. Spaces
    // between elements carry no meaning in these parts, so size is the only thing wrong with them.
    const QByteArray padding(9 * 1024 * 1024, ' ');
    const QByteArray oneCell = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
    // Works on a copy, so the shared constant stays as it is for the other cases. Without this
    // relationship the reader would have no link to the shared strings part.
    const QByteArray withSharedStrings = QByteArray(kWorkbookRelations).replace(
        "</Relationships>",
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
    // 70 rows each with a cell in the last column: few bytes, more cells than a sheet holds.
    QByteArray farCells;
    // A grid reaching to XFD is 16384 columns wide, so 70 rows make 1,146,880 places although only
    // 70 cells are stored. The part is tiny even when unpacked, so the bound on unpacked bytes
    // cannot catch it and the grid needs a limit of its own.
    for (int row = 1; row <= 70; ++row)
        farCells += QByteArray(R"(<row r=")") + QByteArray::number(row) + R"("><c r="XFD)"
                    + QByteArray::number(row) + R"("><v>1</v></c></row>)";

    // An empty error means the workbook has to be read. The last case, with 7 MB of padding, is
    // there to show that the bound does not refuse a large sheet below it.
    const struct {
        const char *name;
        QByteArray workbook, relations, sheet, sharedStrings;
        QString error;
    } rows[] = {
        {"sheet", kOneSheetWorkbook, kWorkbookRelations, sheetXml(oneCell + padding), {}, sheetTooLarge},
        {"shared texts", kOneSheetWorkbook, withSharedStrings, sheetXml(oneCell),
         "<sst>" + padding + "</sst>", sheetTooLarge},
        {"workbook", kOneSheetWorkbook + padding, kWorkbookRelations, sheetXml(oneCell), {},
         QStringLiteral("电子表格“%1”解压后超过 8 MB，太大，无法读取。").arg(shown)},
        {"cells far apart", kOneSheetWorkbook, kWorkbookRelations, sheetXml(farCells), {},
         QStringLiteral("电子表格“%1”的工作表“甲”太大，无法读取。").arg(shown)},
        {"just under the bound", kOneSheetWorkbook, kWorkbookRelations,
         sheetXml(oneCell + QByteArray(7 * 1024 * 1024, ' ')), {}, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<std::pair<QString, QByteArray>> parts = {{"_rels/.rels", kRootRelations},
                                                      {"xl/workbook.xml", row.workbook},
                                                      {"xl/_rels/workbook.xml.rels", row.relations},
                                                      {"xl/worksheets/sheet1.xml", row.sheet}};
        // The part is packed only for the case that has shared texts, the same one whose
        // relationships point to it.
        if (!row.sharedStrings.isEmpty())
            parts.append({"xl/sharedStrings.xml", row.sharedStrings});
        ASSERT_TRUE(writeZip(path, parts));
        // Makes sure the file really is small on disk, so a refusal can only come from what it
        // unpacks to and not from the size of the file.
        EXPECT_LT(QFileInfo(path).size(), 100 * 1024);
        const SheetReadResult result = readFirstSheet(path);
        EXPECT_EQ(result.error, row.error);
        // The cell in front of the padding has to come through, so being accepted also means being
        // read.
        if (row.error.isEmpty()) {
            EXPECT_EQ(result.grid.text(0, 0), QStringLiteral("1"));
        }
    }
}
