/*
 * Prints the master timetable to PDF and checks both the paper and the grid left on screen. A
 * school is loaded into AppState, the print call turns its grid into one A4 landscape page with
 * classes in rows, and PdfPrinting keeps the job names, the files and the last page description
 * for inspection. Lengths on the page are in 0.1 mm before contentScale is applied. The grid is
 * shared state: the end-state tests require it to finish in day columns at normal size whatever it
 * looked like before. The last two tests cover calls that are refused before a job starts.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "output/MasterTimetablePrint.h"
#include "platform/PageRenderer.h"
#include "support/PdfPrinting.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "timetable/MasterGridZoom.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace kelvor;
using namespace kelvor::test;

namespace {

struct GeometryCase {
    const char *name;
    int rows;
    int columns;
    int rowHeight;
    int columnWidth;
};

void PrintTo(const GeometryCase &c, std::ostream *out)
{
    *out << c.name;
}

class MasterPrintGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(MasterPrintGeometryTest, RowsAndColumnsShareTheTableArea)
{
    const GeometryCase &c = GetParam();
    // 80 is the height of the term line: 220 + 80 + 20 gives the table top of 320.
    const MasterPrintGeometry geometry = ComputeMasterPrintGeometry(c.rows, c.columns, 250, 80);
    EXPECT_EQ(geometry.rowHeight, c.rowHeight);
    EXPECT_EQ(geometry.columnWidth, c.columnWidth);
    EXPECT_EQ(geometry.termX, 1600);
    EXPECT_EQ(geometry.termY, 220);
    // The table starts 2 mm below the term line and stands centred between the side margins,
    // also when the content is drawn larger.
    EXPECT_EQ(geometry.tableTop, 320);
    EXPECT_EQ(geometry.tableLeft, (2870 - c.columns * c.columnWidth) / 2);
    // Drawn 1.25 times larger, the 2870 between the margins holds only 2870 / 1.25 = 2296 content
    // units. For 16 columns of 130 the left edge moves from (2870 - 2080) / 2 = 395 to (2296 -
    // 2080) / 2 = 108.
    const MasterPrintGeometry enlarged = ComputeMasterPrintGeometry(c.rows, c.columns, 250, 80, 1.25);
    EXPECT_EQ(enlarged.tableLeft, (2296 - c.columns * c.columnWidth) / 2);
    EXPECT_EQ(enlarged.rowHeight, c.rowHeight);
}

// Sizes are whole units, so the totals vary a little: the rows add up to 1184, 1178 and 1194, the
// columns to 2050, 2064 and 2080. 30 classes and two heading rows make 32 rows; 5 days of 8
// periods and a label column make 41 columns.
INSTANTIATE_TEST_SUITE_P(
    Schools, MasterPrintGeometryTest,
    testing::Values(GeometryCase{"thirty_classes_five_days_of_eight", 32, 41, 37, 50},
                    GeometryCase{"large_school", 62, 43, 19, 48},
                    GeometryCase{"small_school", 6, 16, 199, 130}),
    [](const testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

// The small school: 4 classes, 3 periods, 5 days; one closed period and every 5th lesson fixed.
class MasterTimetablePrintTest : public HomeTest {
protected:
    void load()
    {
        SchoolSpec spec = SmallSchoolSpec();
        // Row 4, column 8 in day columns is the third period of day 2 for class 4, the last of
        // that day's four columns.
        spec.noLessonCells = {{4, 8}};
        spec.fixedEvery = 5;
        doc = LoadSchoolDocument(state, prompts, host, QStringLiteral("小学校"), spec);
    }

    // Lists the texts in visiting order, so two results can be compared only when the grid has the
    // same layout both times.
    QStringList bodyTexts() const
    {
        QStringList texts;
        ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) { texts << state.grid.gMasterGrid.text(r, c); });
        return texts;
    }

    int cellsOf(ColorRef colour) const
    {
        int count = 0;
        ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
            count += state.grid.gMasterGrid.background(r, c) == colour;
        });
        return count;
    }

    // The title, the term line and the table, enlarged together, reach the bottom margin of
    // the A4 landscape page (1920 of 2100 in 0.1 mm below the top margin) without passing the
    // side margins, and the term line stays clear of the table.
    void expectThePageIsFilled()
    {
        const PageDescription &page = printing.lastPage();
        // With a table top of 320 and 6 rows of 199, the content ends at 1514, and a scale of
        // about 1.27 brings it to 1920.
        const double scale = page.contentScale;
        EXPECT_GT(scale, 1.2);
        EXPECT_NEAR((page.table.top + page.table.height()) * scale, 1920, 12);
        EXPECT_LE((page.table.left + page.table.width()) * scale, 2870);
        // With equal gaps on both sides, twice the left edge plus the width fills the printable
        // 2870; the 4 leaves room for rounding to whole units.
        EXPECT_NEAR((2 * page.table.left + page.table.width()) * scale, 2870, 4) << "centred";
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_EQ(page.texts.size(), 1);
        const PageText &term = page.texts[0];
        EXPECT_GE(page.table.top, term.y + PageTextHeight(term.fontFamily, term.pointSize) + 20);
        // The term line at x 1600, or ending at the right margin when it would pass it.
        EXPECT_LE((term.x + PageTextWidth(term)) * scale, 2870);
        EXPECT_TRUE(term.x == 1600 || std::abs((term.x + PageTextWidth(term)) * scale - 2870) < 4) << term.x;
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    // Built from the three members above, so it must stay below them: members are initialised in
    // the order they are declared.
    StateGates gates{state, prompts, host};
    SchoolDocument doc;
    PdfPrinting printing{home.file(QStringLiteral("总课表.pdf"))};
};

TEST_F(MasterTimetablePrintTest, TheSmallSchoolPrintsAsOneTitledLandscapePage)
{
    load();
    OnPrintMasterTimetable(state.document, state.grid, host, printing, gates);
    ASSERT_EQ(printing.files().size(), 1);
    EXPECT_EQ(printing.jobs(), QStringList{QStringLiteral("Kelvor实验中学总课表")});

    const PdfInfo info = ReadPdfInfo(printing.files().first());
    EXPECT_EQ(info.pages, 1);
    // In points: A4 is 595 by 842, so the long side first means landscape.
    EXPECT_EQ(info.pageSize, QStringLiteral("842 x 595"));

    // pdftotext guesses blanks and line ends from gaps; the characters are what count.
    QString text = PdfText(printing.files().first());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kelvor实验中学总课表")));
    EXPECT_TRUE(text.contains(QStringLiteral("(2024-2025学年度第一学期)")));
    for (const QString &label : doc.school.classLabels)
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    // Cell (2, 1) is the first class's first period on day 1 in either layout, so it can be looked
    // up on the page.
    const QString lesson = state.grid.gMasterGrid.text(2, 1);
    const QStringList parts = lesson.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 2) << lesson.toStdString();
    EXPECT_TRUE(text.contains(parts[0])) << parts[0].toStdString();
    EXPECT_TRUE(text.contains(parts[1])) << parts[1].toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("不排")));

    // The page holds the grid in ClassRowsLayout: 4 classes + 2 rows, 3 x 5 + 1 columns.
    const PageTable &table = printing.lastPage().table;
    EXPECT_EQ(table.rowCount(), 6);
    EXPECT_EQ(table.columnCount(), 16);
    EXPECT_EQ(table.rowHeights.value(0), 199);
    EXPECT_EQ(table.columnWidths.value(0), 130);
    expectThePageIsFilled();
}

// 60 classes on one page: rows 1.9 mm high, every class and lesson still there as text.
TEST_F(MasterTimetablePrintTest, TheLargeSchoolFitsOnOnePage)
{
    doc = LoadSchoolDocument(state, prompts, host, QStringLiteral("大学校"), LargeSchoolSpec());
    const QString lesson = state.grid.gMasterGrid.text(2, 1);

    OnPrintMasterTimetable(state.document, state.grid, host, printing, gates);
    ASSERT_EQ(printing.files().size(), 1);
    EXPECT_EQ(ReadPdfInfo(printing.files().first()).pages, 1);
    QString text = PdfText(printing.files().first());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kelvor实验中学总课表")));
    ASSERT_EQ(doc.school.classLabels.size(), 60);
    for (const QString &label : doc.school.classLabels)
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    for (const QString &part : lesson.split(QStringLiteral("\r\n\r\n")))
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // Both are sizes before contentScale, the same as in the large_school geometry case.
    const PageTable &table = printing.lastPage().table;
    EXPECT_EQ(table.rowHeights.value(0), 19);
    EXPECT_EQ(table.columnWidths.value(0), 48);
    expectThePageIsFilled();
}

struct EndStateCase {
    const char *name;
    bool zoomed;
    bool flipped;
};

void PrintTo(const EndStateCase &c, std::ostream *out)
{
    *out << c.name;
}

// Takes its parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the fixture's own.
class MasterPrintEndStateTest : public MasterTimetablePrintTest,
                                public testing::WithParamInterface<EndStateCase> {};

TEST_P(MasterPrintEndStateTest, TheGridEndsInDayColumnsAtNormalSize)
{
    load();
    // Taken in day columns, the layout in which the grid must also end, so both lists run in the
    // same order.
    const QStringList before = bodyTexts();
    const int fixed = cellsOf(colours::FixedLessonColour);
    // With no fixed lesson the colour counts below would agree without proving anything.
    ASSERT_GT(fixed, 0);
    ASSERT_EQ(state.grid.gMasterGrid.text(4, 8), lessoncell::NoLesson);

    if (GetParam().flipped)
        ToggleHeaderOrientation(state, prompts, host);
    if (GetParam().zoomed)
        ToggleMasterGridZoom(state.grid, state.document, host);
    ASSERT_EQ(state.grid.gHeaderFlipped, GetParam().flipped);
    ASSERT_EQ(IsMasterGridZoomed(state.grid), GetParam().zoomed);
    // A lesson selected for a swap.
    bool selected = false;
    // The callback cannot end the visit, so the flag keeps the selection to the first white cell
    // with text. Searching, instead of naming a cell, works in both layouts, since flipping moves
    // the lessons.
    ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
        const GridCell &cell = state.grid.gMasterGrid.cell(r, c);
        if (!selected && cell.background == colours::White && !cell.text.isEmpty()) {
            state.grid.gMasterGrid.setBackground(r, c, colours::SelectedLessonColour);
            selected = true;
        }
    });
    ASSERT_TRUE(selected);

    PrintMasterTimetable(state.document, state.grid, host, printing, gates);
    ASSERT_EQ(printing.files().size(), 1);

    // What was printed: fixed lessons olive, everything else white, no "不排".
    const PageTable &table = printing.lastPage().table;
    // Starting at row 2 and column 1 passes over the headings. The selected lesson and the closed
    // period have colours of their own on screen, and both must come out white.
    int olive = 0;
    for (int r = 2; r < table.rowCount(); ++r)
        for (int c = 1; c < table.columnCount(); ++c) {
            const PageCell &cell = table.cell(r, c);
            EXPECT_NE(cell.text, lessoncell::NoLesson);
            EXPECT_TRUE(cell.background == colours::White ||
                        cell.background == colours::FixedLessonColour);
            olive += cell.background == colours::FixedLessonColour;
        }
    EXPECT_EQ(olive, fixed);

    // The grid afterwards.
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(state.grid.gFlipMenuChecked);
    EXPECT_FALSE(IsMasterGridZoomed(state.grid));
    EXPECT_FALSE(state.grid.gGridZoomed);
    EXPECT_EQ(state.grid.gMasterGrid.defaultRowHeight(), 60);
    // 3 periods and two heading rows make 5; 4 classes on 5 days and a label column make 21.
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 5);
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 21);
    EXPECT_EQ(bodyTexts(), before);
    EXPECT_EQ(state.grid.gMasterGrid.background(4, 8), colours::NoLessonColour);
    EXPECT_EQ(cellsOf(colours::FixedLessonColour), fixed);
    // The selection is dropped, not carried back to its lesson.
    EXPECT_EQ(cellsOf(colours::SelectedLessonColour), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MasterPrintEndStateTest,
    testing::Values(EndStateCase{"day_columns", false, false},
                    EndStateCase{"day_columns_zoomed", true, false},
                    EndStateCase{"class_rows", false, true},
                    EndStateCase{"class_rows_zoomed", true, true}),
    [](const testing::TestParamInfo<EndStateCase> &info) { return std::string(info.param.name); });

TEST_F(MasterTimetablePrintTest, WithoutADocumentANewOneIsOfferedAndNothingPrinted)
{
    // No document was loaded. The prompts come in this order, and the empty answer to the name
    // ends the offer, so a last message is shown and no job begins.
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    OnPrintMasterTimetable(state.document, state.grid, host, printing, gates);
    EXPECT_TRUE(printing.jobs().isEmpty());
}

TEST_F(MasterTimetablePrintTest, WithoutASchoolTheSchoolWindowOpensAndNothingIsPrinted)
{
    load();
    // Emptied in the file alone, after the document was loaded, so the refusal shows that printing
    // consults the file and not just the filled grid.
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::ClassSection,
                                 school::GradeNamesKey, QString()),
              1);
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"));
    OnPrintMasterTimetable(state.document, state.grid, host, printing, gates);
    EXPECT_TRUE(printing.jobs().isEmpty());
    EXPECT_EQ(host.schoolSettingsOpened, 1);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
}

} // namespace
