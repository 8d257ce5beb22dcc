/*
 * Checks the printed page of the class view and the teacher view. A test opens a view and either
 * prints it to a PDF, whose text and paper size are read back, or builds the page description
 * directly with TimetableViewPage. The names and lessons come from the view, while the head
 * teacher and the period total come from the document file written in SetUp. Printing must leave
 * the view on screen as it was.
 */
#include "ViewFixture.h"

#include "platform/Colour.h"
#include "support/PdfPrinting.h"
#include "views/TimetableViewPrint.h"

#include <QRegularExpression>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// 1班: 语文 of 甲 (星期一 period 1, fixed), 不排 on 星期一 period 2, 数学 of 乙 on 星期二
// period 3; 美术 of 戊 waits in the buffer. 1班's head teacher is 王老师; 甲 teaches 12 periods.
const QStringList Week = {"语文/甲|||||物理/甲", "不排|||||", "|英语/甲、丙||数学/乙||", ""};

class TimetableViewPrintTest : public ViewFixture {
protected:
    void SetUp() override
    {
        // Each string is one period with six cells, three classes for each of two days. 物理/甲 in
        // the sixth cell is therefore 3班 on the second day, and 数学/乙 in the fourth is 1班 on the
        // second day.
        setWeek(Week);
        // Row 2, column 1 is the 语文 cell of 1班. The colour gives the test something that must be
        // missing on paper and still present in the view.
        state.grid.gMasterGrid.setBackground(2, 1, colours::FixedLessonColour);
        setBuffer({BufferRecord(QStringLiteral("戊"), QStringLiteral("1班 美术 1 节,"))});
        state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(),
                                      QStringLiteral("[教师任课设置]\r\n教师名单=甲,乙,丙,戊,\r\n甲=12|1班 语文 5 节,\r\n"
                                                     "[班级任课]\r\n1班班主任教师=王老师\r\n")));
    }
    // The characters of the printed page, without the blanks and line ends pdftotext guesses.
    QString printedText()
    {
        PrintTimetableView(state.document, state.view, state.grid, state.structure, printing);
        EXPECT_EQ(printing.files().size(), 1);
        QString text = PdfText(printing.files().value(0));
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }
    // Holds the page of the last print, so printedText() has to run first.
    const PageDescription &page() const { return printing.lastPage(); }

    // home belongs to a base class and is constructed before this member, so its path can be used
    // here.
    PdfPrinting printing{home.file(QStringLiteral("课程表.pdf"))};
};

TEST_F(TimetableViewPrintTest, TheClassViewPrintsItsWeekWithoutTheBuffer)
{
    open(ViewMode::Class, 1);
    // Shows that 美术 really stands in the buffer column before printing; otherwise its absence from
    // the page would prove nothing.
    ASSERT_EQ(viewText(1, Buffer), lessonText("美术", "戊"));
    // A copy, not a reference, so that it keeps the state before printing for the comparison at
    // the end.
    const MasterGrid before = state.view.gViewGrid;
    const QString text = printedText();
    for (const char *expected : {"课程表", "班级:1班", "班主任:王老师", "语文", "甲", "数学", "乙", "午", "休",
                                 "星期一", "第1节"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    for (const char *absent : {"缓冲区", "美术", "戊"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // A4 upright, in points.
    EXPECT_EQ(ReadPdfInfo(printing.files().value(0)).pageSize, QStringLiteral("595 x 842"));

    // The page: the title, the two texts, D + 1 columns, every cell white, the noon row merged
    // over the days only, line breaks kept.
    EXPECT_EQ(page().title.text, QStringLiteral("课   程   表"));
    EXPECT_EQ(page().title.fontFamily, QStringLiteral("黑体"));
    ASSERT_EQ(page().texts.size(), 2);
    EXPECT_EQ(page().texts[0].text, QStringLiteral("班级:1班"));
    EXPECT_EQ(page().texts[1].text, QStringLiteral("班主任:王老师"));
    // Text positions are stored relative to the left margin; adding it gives the distance from the
    // paper edge.
    EXPECT_EQ(page().texts[0].x + page().marginLeft, 50);
    EXPECT_EQ(page().texts[1].x + page().marginLeft, 1560);
    EXPECT_EQ(page().texts[0].fontFamily, QStringLiteral("楷体_GB2312"));
    const PageTable &table = page().table;
    // One label column and two days, without the buffer. The six rows are the header, four periods
    // and the noon row.
    ASSERT_EQ(table.columnCount(), 3);
    ASSERT_EQ(table.rowCount(), 6);
    for (const PageCell &cell : table.cells)
        EXPECT_EQ(cell.background, colours::White);
    EXPECT_EQ(table.cell(1, 1).text, lessonText("语文", "甲"));
    EXPECT_EQ(table.cell(0, 0).text, QStringLiteral("→星期\r\n↓ 节次 "));
    ASSERT_EQ(table.merges.size(), 1);
    EXPECT_EQ(table.merges[0].row, Noon);
    EXPECT_EQ(table.merges[0].columnSpan, 2);
    // The table has to fit into the height left between the two margins, or its last rows would
    // fall off the page.
    EXPECT_LE(table.top + table.height(), page().paperSize().height() - page().marginTop - page().marginBottom);

    // The view is as it was: texts, buffer column, fixed and grey colours.
    for (int r = 0; r < before.rowCount(); ++r)
        for (int c = 0; c < before.columnCount(); ++c)
            EXPECT_EQ(state.view.gViewGrid.cell(r, c), before.cell(r, c)) << r << "," << c;
    EXPECT_EQ(viewColour(1, 1), colours::FixedLessonColour);
    EXPECT_EQ(viewColour(2, 1), colours::NoLessonColour);
}

TEST_F(TimetableViewPrintTest, TheTeacherViewPrintsTheTeacherAndThePeriodTotal)
{
    open(ViewMode::Teacher, 1);
    ASSERT_EQ(state.view.gViewName, QStringLiteral("甲"));
    const QString text = printedText();
    for (const char *expected : {"教师:甲", "课时量:12节", "语文", "1班", "物理", "3班"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    // The 12 is the number before "|" in 甲's document line; the week holds only three lessons of
    // 甲, so it can't be a count of the grid. value() returns an empty text if the entry is
    // missing, where an index would be out of range.
    EXPECT_EQ(page().texts.value(1).text, QStringLiteral("课时量:12 节"));
}

// A teacher view opened on a free cell after a class view names nobody, not the class.
TEST_F(TimetableViewPrintTest, ATeacherViewOpenedOnAFreeCellNamesNobody)
{
    // Opening the class view first leaves 1班 in gViewName, so a name that is not cleared would
    // show up in the checks below.
    open(ViewMode::Class, 1);
    ASSERT_EQ(state.view.gViewName, QStringLiteral("1班"));
    open(ViewMode::Teacher, 2, 3);
    EXPECT_EQ(state.view.gViewName, QString());
    EXPECT_EQ(ViewPlacedText(state.view), QStringLiteral("已排 0 节"));
    EXPECT_EQ(TimetableViewPage(state.view, state.grid, state.structure,
                                DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()))
                  .texts.value(0)
                  .text,
              QStringLiteral("教师:"));
}

TEST_F(TimetableViewPrintTest, MissingValuesLeaveTheLabelsAlone)
{
    // The document has a head teacher for 1班 only, and 乙 is in 教师名单 without a line of its own. The
    // label is printed all the same, and the period total keeps its unit with nothing in between.
    open(ViewMode::Class, 2);
    ASSERT_EQ(state.view.gViewName, QStringLiteral("2班"));
    EXPECT_EQ(TimetableViewPage(state.view, state.grid, state.structure,
                                DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()))
                  .texts.value(1)
                  .text,
              QStringLiteral("班主任:"));
    open(ViewMode::Teacher, 1);
    ChooseViewEntity(state.view, state.grid, state.structure, state.scheduler, QStringLiteral("乙"));
    EXPECT_EQ(TimetableViewPage(state.view, state.grid, state.structure,
                                DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()))
                  .texts.value(1)
                  .text,
              QStringLiteral("课时量: 节"));
}

} // namespace
