/*
 * Prints a sample page and a text document to PDF files in the test's home folder, then reads page
 * count, paper size and text back from the files. A target in a folder that does not exist must be
 * reported as not printed. The parameterised part checks FittingPixelSize by measuring the text
 * again with Qt's font metrics, at the size found and at the next larger one.
 */
#include "platform/PageRenderer.h"
#include "platform/Printing.h"
#include "support/PdfPrinting.h"
#include "support/TestHome.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::PdfPrinting;

namespace {

using PrintingTest = kelvor::test::HomeTest;

// An A4 landscape page with a title, a text, and a 3 x 3 table with a merged heading.
PageDescription samplePage()
{
    PageDescription page;
    page.orientation = QPageLayout::Landscape;
    page.marginLeft = 50;
    page.marginRight = 50;
    page.marginTop = 100;
    page.marginBottom = 80;
    page.title = {QStringLiteral("示范中学总课表"), QStringLiteral("黑体"), 40};
    page.texts << PageText{1600, 150, QStringLiteral("(2025学年第一学期)"),
                           QStringLiteral("楷体_GB2312"), 20};
    PageTable &table = page.table;
    table.top = 300;
    table.fontFamily = QStringLiteral("宋体");
    table.pointSize = 12;
    // The cells have to exist before at() can fill them.
    table.resize(3, 3, 120, 400);
    table.at(0, 0).text = QStringLiteral("星期一");
    // The merge starts at cell (0, 0) and covers 1 row and 3 columns, so the text set in that
    // corner heads the whole table.
    table.merges << PageMerge{0, 0, 1, 3};
    table.at(1, 0).text = QStringLiteral("一年级(1)班");
    // The blank line between subject and teacher uses Windows line ends; the test looks for the
    // two names separately.
    table.at(1, 1).text = QStringLiteral("语文\r\n\r\n张三");
    table.at(1, 1).background = colours::FixedLessonColour;
    // The test searches for this text as one string, so cutting it or breaking it over two lines
    // would fail.
    table.at(2, 2).text = QStringLiteral("一段很长很长很长很长很长很长很长很长很长很长的文字");
    return page;
}

TEST_F(PrintingTest, APageDescriptionPrintsAsOneLandscapePageOfItsTexts)
{
    PdfPrinting printing(home.file(QStringLiteral("page.pdf")));
    ASSERT_TRUE(printing.printPage(samplePage(), QStringLiteral("总课表")));
    ASSERT_EQ(printing.files().size(), 1);

    const test::PdfInfo info = test::ReadPdfInfo(printing.files().first());
    EXPECT_EQ(info.pages, 1);
    // A4 is 210 x 297 mm, which is 595 x 842 points; landscape puts the longer side first.
    EXPECT_EQ(info.pageSize, QStringLiteral("842 x 595"));
    const QString text = test::PdfText(printing.files().first());
    for (const char *expected : {"示范中学总课表", "(2025学年第一学期)", "星期一",
                                 "一年级(1)班", "语文", "张三",
                                 "一段很长很长很长很长很长很长很长很长很长很长的文字"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(PrintingTest, AnUnwritableFileIsReportedAsNotPrinted)
{
    PdfPrinting printing(home.file(QStringLiteral("no-such-folder/page.pdf")));
    EXPECT_FALSE(printing.printPage(samplePage(), QStringLiteral("总课表")));
    EXPECT_TRUE(printing.files().isEmpty());
}

TEST_F(PrintingTest, ATextDocumentPrintsOnItsPageSetup)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("任 课 通 知 书\n张  三老师："));
    PdfPrinting printing(home.file(QStringLiteral("notice.pdf")));
    ASSERT_TRUE(printing.printDocument(document, DocumentPageSetup{}, QStringLiteral("通知")));
    const test::PdfInfo info = test::ReadPdfInfo(printing.files().first());
    EXPECT_EQ(info.pages, 1);
    // The default page setup is expected to be A4 upright.
    EXPECT_EQ(info.pageSize, QStringLiteral("595 x 842"));
    // pdftotext guesses blanks from gaps; the characters and their order are what count.
    const QString text = test::PdfText(printing.files().first()).remove(QLatin1Char(' '));
    EXPECT_EQ(text.trimmed(), QStringLiteral("任课通知书\n张三老师："));
}

// `start` is the largest size allowed, `width` and `height` are the box; all three are in pixels.
struct FitCase {
    const char *name;
    QString text;
    int start;
    int width;
    int height;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const FitCase &c, std::ostream *out)
{
    *out << c.name;
}

class FittingSizeTest : public testing::TestWithParam<FitCase> {};

// The size found fits the box, and one step larger would not (unless it is the start).
TEST_P(FittingSizeTest, TheTextFitsItsBoxAndIsNoSmallerThanNeeded)
{
    const FitCase &c = GetParam();
    const QString family = QStringLiteral("宋体");
    const int size = FittingPixelSize(c.text, family, c.start, c.width, c.height);
    // The bounds hold even when nothing fits: the answer is then 1, not 0, which QFont would not
    // take as a pixel size.
    ASSERT_GE(size, 1);
    ASSERT_LE(size, c.start);
    // Measures the text independently of the function under test. QFontMetricsF breaks lines at
    // "\n", so the "\r" is dropped first and cannot count towards the width.
    auto extent = [&](int pixels) {
        QFont font(family);
        font.setPixelSize(pixels);
        QString lines = c.text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return QFontMetricsF(font).size(0, lines);
    };
    // Size 1 is the floor and may overflow, as in the case with a 0 x 0 box.
    if (size > 1) {
        EXPECT_LE(extent(size).width(), c.width);
        EXPECT_LE(extent(size).height(), c.height);
    }
    // If 31 were found from a start of 60, then 32 would have to be too wide or too high. At the
    // start size there is nothing larger to try.
    if (size < c.start) {
        const QSizeF larger = extent(size + 1);
        EXPECT_TRUE(larger.width() > c.width || larger.height() > c.height);
    }
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. In the low row three lines, the middle one empty, share 17 pixels, which leaves
// less than 6 for each.
INSTANTIATE_TEST_SUITE_P(
    Cells, FittingSizeTest,
    testing::Values(FitCase{"fits_at_start", QStringLiteral("语文"), 40, 400, 200},
                    FitCase{"too_wide", QStringLiteral("一年级(1)班的很长名字"), 60, 200, 200},
                    FitCase{"three_lines_in_a_low_row", QStringLiteral("语文\r\n\r\n张三"), 40,
                            46, 17},
                    FitCase{"no_room", QStringLiteral("语文"), 40, 0, 0}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

} // namespace
