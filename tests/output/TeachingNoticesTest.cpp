/*
 * Checks the notice printed for a teacher from a row of the allocation table: its text, fonts and
 * alignment, the rewriting of names and duties, the filler in the signature, and which rows get a
 * notice. Several tests write into a WordPrintRun and walk the blocks of its QTextDocument, so the
 * paragraph numbers are part of what is pinned down. Others call the text helpers directly, or
 * print a whole table to PDF or save it as ODT and read the result back. A row holds the name,
 * then the total of periods, then the duties up to the first empty cell.
 */
#include "assignments/AllocationTable.h"
#include "output/TeachingNotices.h"
#include "output/WordPrintRun.h"
#include "support/PdfPrinting.h"
#include "support/PythonScript.h"
#include "support/TestHome.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Alignment is a set of flags, so it is tested bit by bit; a block with neither of the two bits
// reads as left.
const char *alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "centre";
    if (alignment & Qt::AlignRight)
        return "right";
    return "left";
}

// Every piece of the document: paragraph number, alignment, text, font, size, bold and
// colour (COLORREF), one line each.
QStringList pieces(const QTextDocument &document)
{
    QStringList lines;
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++number) {
        const QString head = QStringLiteral("%1|%2|").arg(number).arg(
            alignmentName(block.blockFormat().alignment()));
        // An empty paragraph has no fragments and would leave no trace in the list; its bare head,
        // such as "2|left|", keeps blank paragraphs in the comparison.
        if (block.text().isEmpty())
            lines << head;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A fragment is a stretch in one character format, so a paragraph with a bold middle
            // gives three lines with the same head. A format without a font family prints an empty
            // field, and a weight other than Bold prints as plain.
            lines << head + QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(fragment.text(), format.fontFamilies().toStringList().value(0))
                                .arg(format.fontPointSize())
                                .arg(format.fontWeight() == QFont::Bold ? "bold" : "plain")
                                .arg(fromQColor(format.foreground().color()));
        }
    }
    return lines;
}

// The total in the second cell is printed as it stands: the notice says 12 although the two duties
// here add up to 6.
const QStringList TeacherRow = {s("张三"), s("12"), s("七年级(1)班 语文 5 节"),
                                s("八年级(2)班 美术(兼) 1 节")};

// The term is passed with its brackets already on, since this function prints it unchanged; the
// table-wide function adds them itself.
TEST(TeachingNoticeTest, TheNoticeOfOneTeacherPieceByPiece)
{
    WordPrintRun run;
    WriteTeachingNotice(run, TeacherRow, s("(2024学年)"), s("城关中学"), s("2024年1月5日"));
    const QStringList expected = {
        s("0|centre|任 课 通 知 书|黑体|30|plain|0"),
        s("1|centre|(2024学年)|楷体_GB2312|16|plain|0"),
        s("2|left|"),
        s("3|left|张  三|黑体|18|bold|0"),
        s("3|left|老师：|仿宋_GB2312|18|plain|0"),
        s("4|left|    经学校研究，本学期你所担任的教育教学工作及工作量为：|仿宋_GB2312|18|plain|0"),
        s("4|left|七年级(1)班语文5节、任八年级(2)班美术(折合课时1节)，每周总课时12节。|仿宋_GB2312|18|bold|0"),
        s("4|left|请收到本通知后按教务处的课表开展教学工作和本通知上安排的其它工作。|仿宋_GB2312|18|plain|0"),
        s("5|right|"),
        // The unit is 8 bytes, the date 12: the unit line gets the white filler.
        s("6|right|城关中学|黑体|16|plain|0"),
        s("6|right|  .|黑体|16|plain|16777215"),
        s("7|right|2024年1月5日|黑体|16|plain|0"),
        s("8|right|"),
    };
    EXPECT_EQ(pieces(run.document()), expected);
}

struct NameCase {
    const char *name;
    const char *printed;
};

class NoticeNameTest : public testing::TestWithParam<NameCase> {};

// Widths count a Chinese character as two bytes and an ASCII one as one. A name of four bytes gets
// two blanks after its second byte, unless that point falls inside a character.
TEST_P(NoticeNameTest, FourBytesSplitOnACharacterBoundary)
{
    EXPECT_EQ(NoticeName(s(GetParam().name)), s(GetParam().printed));
}

// "ab张" is 2 + 2 bytes and splits after "ab"; in "a张b" the second byte lies inside 张, so the name
// stays whole. 欧阳修 (6 bytes), 张 (2) and the empty name are not four bytes wide and pass unchanged.
INSTANTIATE_TEST_SUITE_P(Names, NoticeNameTest,
                         testing::Values(NameCase{"张三", "张  三"}, NameCase{"欧阳修", "欧阳修"},
                                         NameCase{"张", "张"}, NameCase{"", ""},
                                         NameCase{"ab张", "ab  张"}, NameCase{"a张b", "a张b"},
                                         NameCase{"abcd", "ab  cd"}));

struct DutyCase {
    const char *cell;
    const char *item;
};

class NoticeDutyTest : public testing::TestWithParam<DutyCase> {};

// An item of four fields (class, subject, count, 节) loses its blanks. A subject ending in (兼)
// turns it into the 任…(折合课时N节) form, and a class field that is exactly 兼职 is dropped.
TEST_P(NoticeDutyTest, ItemsAreRewrittenFromTheirFourFields)
{
    EXPECT_EQ(NoticeDutyItem(s(GetParam().cell)), s(GetParam().item));
}

// The fields are compared whole or by their ending, never searched for a word, which is why 节奏,
// 兼职班 and 兼)课 survive. Three fields (七年级 语文 5) or five (初一 (1)班 语文 5 节) do not fit the pattern and
// merely lose their blanks.
INSTANTIATE_TEST_SUITE_P(
    Items, NoticeDutyTest,
    testing::Values(DutyCase{"七年级(1)班 语文 5 节", "七年级(1)班语文5节"},
                    DutyCase{"八年级(2)班 美术(兼) 1 节", "任八年级(2)班美术(折合课时1节)"},
                    DutyCase{"兼职 体育(兼) 2 节", "任体育(折合课时2节)"},
                    DutyCase{"兼职 体育 2 节", "体育2节"},
                    // 节, 兼) and 兼职 inside a name are names.
                    DutyCase{"七年级(1)班 节奏 2 节", "七年级(1)班节奏2节"},
                    DutyCase{"兼职班 美术(兼) 1 节", "任兼职班美术(折合课时1节)"},
                    DutyCase{"七年级(1)班 兼)课 3 节", "七年级(1)班兼)课3节"},
                    // Another shape prints without its blanks.
                    DutyCase{"七年级 语文 5", "七年级语文5"},
                    DutyCase{"初一 (1)班 语文 5 节", "初一(1)班语文5节"}));

TEST(TeachingNoticeTest, TheDutyListEndsAtTheFirstEmptyCell)
{
    EXPECT_EQ(NoticeDutyList(TeacherRow), s("七年级(1)班语文5节、任八年级(2)班美术(折合课时1节)"));
    // The duty after the empty cell is dropped, not joined on, so a gap in a row hides what
    // follows it.
    EXPECT_EQ(NoticeDutyList({s("甲"), s("5"), s("一班 语文 5 节"), QString(), s("二班 数学 4 节")}),
              s("一班语文5节"));
    // A row that ends after the total gives an empty list without reading past its end.
    EXPECT_EQ(NoticeDutyList({s("甲"), s("0")}), QString());
}

struct SignatureCase {
    const char *name;
    QString unit;
    QString date;
    QStringList lines; // the signature's paragraphs
    QString white;     // the filler
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const SignatureCase &c, std::ostream *out)
{
    *out << c.name;
}

class SignatureTest : public testing::TestWithParam<SignatureCase> {};

// The shorter line gets the white filler; the date is 2024年1月5日 (12 bytes) or ASCII.
TEST_P(SignatureTest, TheShorterLineGetsTheFiller)
{
    const SignatureCase &c = GetParam();
    WordPrintRun run;
    WriteTeachingNotice(run, TeacherRow, s("()"), c.unit, c.date);
    QStringList lines;
    QString white;
    int number = 0;
    for (QTextBlock block = run.document().begin(); block.isValid(); block = block.next()) {
        // The first five paragraphs (title, term, blank, greeting, body) are skipped. What is left
        // is the signature: a blank, the unit, the date and a blank, matching the four entries of
        // each case.
        if (number++ < 5)
            continue;
        lines << block.text();
        // The filler can be told from real text by its white colour alone, so its fragments are
        // gathered by colour, whichever line they stand on.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() == Qt::white)
                white += it.fragment().text();
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(white, c.white);
}

const QString Date = s("2024年1月5日");

// The unit's width is measured against the 12 bytes of the date. At 13 bytes the full stop goes on
// the unit line, at 14 there is no filler, and from 15 on it goes on the date line. A unit of 9
// bytes gets two blanks and the stop, an empty one six blanks and the stop.
INSTANTIATE_TEST_SUITE_P(
    Differences, SignatureTest,
    testing::Values(
        SignatureCase{"equal", s("城关中学第一中"), Date, {"", s("城关中学第一中"), Date, ""}, ""},
        SignatureCase{"unit_1_longer", s("abcdefghijklm"), Date,
                      {"", s("abcdefghijklm."), Date, ""}, "."},
        SignatureCase{"unit_2_longer", s("abcdefghijklmn"), Date,
                      {"", s("abcdefghijklmn"), Date, ""}, ""},
        SignatureCase{"unit_3_longer", s("abcdefghijklmno"), Date,
                      {"", s("abcdefghijklmno"), Date + ".", ""}, "."},
        SignatureCase{"unit_6_longer", s("abcdefghijklmnopqr"), Date,
                      {"", s("abcdefghijklmnopqr"), Date + "  .", ""}, "  ."},
        SignatureCase{"date_1_longer", s("abcdefghijk"), Date,
                      {"", s("abcdefghijk."), Date, ""}, "."},
        SignatureCase{"date_3_longer", s("abcdefghi"), Date,
                      {"", s("abcdefghi  ."), Date, ""}, "  ."},
        SignatureCase{"no_unit", QString(), Date, {"", s("      ."), Date, ""}, "      ."}),
    [](const testing::TestParamInfo<SignatureCase> &info) { return std::string(info.param.name); });

TEST(TeachingNoticeTest, AnEmptyTermPrintsEmptyBrackets)
{
    WordPrintRun run;
    AllocationTable table(2, 4, 80);
    // Row 0 is the heading, so the first teacher belongs in row 1.
    table.cells[1] = TeacherRow;
    WriteTeachingNotices(run, table, NoticeRun{}, QString());
    // Paragraph 1 is the term. Had no notice been written, the block would be invalid and its text
    // empty, so this also shows that a default NoticeRun reaches the row.
    EXPECT_EQ(run.document().findBlockByNumber(1).text(), s("()"));
}

// Header, 甲, a row without a name, 丙.
AllocationTable threeRows()
{
    // Row 2 is left as constructed, so it has no name; that makes the teacher rows 1 and 3 not
    // adjacent.
    AllocationTable table(4, 4, 80);
    table.cells[1] = QStringList{s("甲"), s("5"), s("一班 语文 5 节"), QString()};
    table.cells[3] = QStringList{s("丙"), s("4"), s("二班 数学 4 节"), QString()};
    return table;
}

// Both ends of a range are included and count table rows, heading as 0. Range 2 to 9 keeps just
// row 3: row 2 has no name and 4 to 9 lie beyond the table. A range wholly outside, or a table
// with a heading alone, gives an empty list.
TEST(TeachingNoticeTest, ChoicesAreCutToTheTeacherRowsPresent)
{
    const AllocationTable table = threeRows();
    EXPECT_EQ(NoticeRows(table, NoticeChoice::everyTeacher()), (QList<int>{1, 3}));
    EXPECT_EQ(NoticeRows(table, NoticeChoice::range(3, 3)), QList<int>{3});
    EXPECT_EQ(NoticeRows(table, NoticeChoice::range(2, 9)), QList<int>{3});
    EXPECT_EQ(NoticeRows(table, NoticeChoice::range(5, 6)), QList<int>{});
    EXPECT_EQ(NoticeRows(AllocationTable(1, 4, 80), NoticeChoice::everyTeacher()), QList<int>{});
}

using TeachingNoticePrintTest = HomeTest;

TEST_F(TeachingNoticePrintTest, OneJobWithOnePagePerTeacherOnA4OrThePrintersPaper)
{
    const AllocationTable table = threeRows();
    PdfPrinting printing(home.file(s("通知.pdf")));
    NoticeRun run{NoticeChoice::everyTeacher(), s("城关中学"), Date, true};
    EXPECT_EQ(PrintTeachingNotices(table, run, s("2024学年"), printing), 2);
    ASSERT_EQ(printing.files().size(), 1);
    EXPECT_EQ(printing.jobs(), QStringList{s("任课通知")});
    ASSERT_TRUE(printing.lastSetup().has_value());
    EXPECT_EQ(printing.lastSetup()->paper, QPageSize::A4);
    EXPECT_EQ(printing.lastSetup()->orientation, QPageLayout::Portrait);
    EXPECT_EQ(printing.lastSetup()->margin, 250);
    const PdfInfo info = ReadPdfInfo(printing.files().first());
    EXPECT_EQ(info.pages, 2);
    // A4 in points: 210 mm and 297 mm at 72 to the inch are about 595 and 842.
    EXPECT_EQ(info.pageSize, s("595 x 842"));
    // Text extraction may put blanks and line breaks between runs, so they are removed before
    // sentences are looked for. The form feed ends a page and is kept for the split; skipping
    // empty parts drops the piece after the last one.
    const QStringList pages = PdfText(printing.files().first())
                                  .remove(QRegularExpression(s("[ \\n]")))
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(s("甲老师：")));
    EXPECT_TRUE(pages[0].contains(s("一班语文5节，每周总课时5节。")));
    EXPECT_TRUE(pages[1].contains(s("丙老师：")));
    EXPECT_TRUE(pages[1].contains(s("二班数学4节，每周总课时4节。")));

    run.a4 = false;
    run.choice = NoticeChoice::range(3, 3);
    EXPECT_EQ(PrintTeachingNotices(table, run, s("2024学年"), printing), 1);
    // Without the A4 choice no page setup is passed on, which leaves the printer's own paper in
    // force.
    EXPECT_FALSE(printing.lastSetup().has_value());

    // No teacher row in the range: nothing is shown.
    run.choice = NoticeChoice::range(2, 2);
    EXPECT_EQ(PrintTeachingNotices(table, run, s("2024学年"), printing), 0);
    // Still the two jobs from before: an empty choice returns 0 without starting one.
    EXPECT_EQ(printing.jobs().size(), 2);
}

TEST_F(TeachingNoticePrintTest, TheNoticesSavedAsOdtReadBack)
{
    WordPrintRun run;
    WriteTeachingNotices(run, threeRows(), NoticeRun{NoticeChoice::everyTeacher(), s("城关中学"),
                                                     Date, true},
                         s("2024学年"));
    const QString path = home.file(s("通知.odt"));
    ASSERT_TRUE(WriteDocumentOdt(run.document(), path));
    // The tags are stripped so that the text can be searched across runs. ODF stores repeated
    // blanks as elements, which vanish with the tags, so the strings looked for hold single blanks
    // at most.
    const ScriptRun read = runPythonScript(
        s("python3"),
        s("import re, sys, zipfile\n"
          "xml = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode('utf-8')\n"
          "print(re.sub(r'<[^>]+>', '', xml))\n"),
        {path});
    ASSERT_TRUE(read.ok()) << read.describe().toStdString();
    const QString text = QString::fromUtf8(read.output);
    for (const char *expected : {"任 课 通 知 书", "(2024学年)", "甲", "丙", "老师：",
                                 "一班语文5节，每周总课时5节。", "城关中学", "2024年1月5日"})
        EXPECT_TRUE(text.contains(s(expected))) << expected;
    // The folder does not exist, so the save must report failure through its result.
    EXPECT_FALSE(WriteDocumentOdt(run.document(), home.file(s("无此目录/通知.odt"))));
}

} // namespace
