/*
 * Checks how the master grid is laid out after a document is loaded, and how
 * ToggleHeaderOrientation turns it round and back. With C classes and P periods, the lesson of day
 * d, period p and class c sits at row p + 1, column (d - 1) x C + c in the first layout, and at
 * row c + 1, column (d - 1) x P + p in the flipped one. The fixture shares one application state,
 * prompt script and recording host, and most tests call load() first because the grid is built
 * there. The remaining tests cover the colour reset, a flip on an empty document and the label
 * functions.
 */
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// The small school: 一年级 3 classes, 二年级 1 class (C = 4), periods 1 + 1 + 1 (P = 3),
// 5 days; day 2, period 3 of class 4 closed; every 5th lesson fixed.
class GridLayoutsTest : public HomeTest {
protected:
    // Fills both the shared state and doc; doc keeps the record of what was placed, so that the
    // grid can be compared with it.
    void load(SchoolSpec spec = smallSpec())
    {
        doc = LoadSchoolDocument(state, prompts, host, QStringLiteral("小学校"), spec);
    }

    // The closed cell is given in grid coordinates of the day-column layout: period 3 is row 3 + 1
    // = 4, and class 4 on day 2 is column (2 - 1) x 4 + 4 = 8.
    static SchoolSpec smallSpec()
    {
        SchoolSpec spec = SmallSchoolSpec();
        spec.noLessonCells = {{4, 8}};
        spec.fixedEvery = 5;
        return spec;
    }

    QStringList bodyTexts() const
    {
        QStringList texts;
        ForEachBodyCell(grid(), [&](int r, int c) { texts << grid().text(r, c); });
        return texts;
    }

    // A reference to the live grid, so its contents change with each toggle. A test that needs the
    // earlier contents has to copy them first.
    const MasterGrid &grid() const { return state.grid.gMasterGrid; }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    SchoolDocument doc;
};

// Builds the merges a clean header has: the corner over two rows, then one merge per day across
// its columns. Width is the number of classes in the first layout and of periods in the flipped
// one; with width 4, day 2 starts at column (2 - 1) x 4 + 1 = 5. The list comes out in row and
// column order, ready to compare with sorted().
QList<GridSpan> dayHeaderSpans(int days, int width)
{
    QList<GridSpan> spans{{0, 0, 2, 1}};
    for (int d = 1; d <= days; ++d)
        spans.append({0, (d - 1) * width + 1, 1, width});
    return spans;
}

// Makes the comparison independent of the order in which the grid stores its merges. Row and
// column are enough as a key, since two merges cannot start at the same cell.
QList<GridSpan> sorted(QList<GridSpan> spans)
{
    std::sort(spans.begin(), spans.end(), [](const GridSpan &a, const GridSpan &b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    return spans;
}

TEST_F(GridLayoutsTest, DayColumnsLayoutHeadersLabelsColoursAndFonts)
{
    // The font settings have to be stored before load(), which builds the grid and gives the body
    // cells their font.
    EXPECT_TRUE(WriteSetting(settings::SystemOptionsSection, settings::MasterFontKey, QStringLiteral("黑体")));
    EXPECT_TRUE(WriteSetting(settings::SystemOptionsSection, settings::MasterFontSizeKey, QStringLiteral("12")));
    load();

    // Two header rows and 3 periods make 5 rows; the label column and 5 days x 4 classes make 21
    // columns.
    ASSERT_EQ(grid().rowCount(), 5);
    ASSERT_EQ(grid().columnCount(), 21);
    EXPECT_EQ(sorted(grid().spans()), dayHeaderSpans(5, 4));
    EXPECT_EQ(grid().text(0, 0), QStringLiteral(" → 星期\r\n ↘ 课程\r\n↓  节次"));
    EXPECT_EQ(grid().text(0, 1), QStringLiteral("星期一"));
    EXPECT_EQ(grid().text(0, 17), QStringLiteral("星期五"));
    const QStringList labels = {QStringLiteral("一年级(1)班"), QStringLiteral("一年级(2)班"),
                                QStringLiteral("一年级(3)班"), QStringLiteral("二年级(1)班")};
    for (int d = 0; d < 5; ++d)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(grid().text(1, d * 4 + c + 1), labels[c]);
            EXPECT_EQ(grid().textColour(1, d * 4 + c + 1), colours::Black);
        }
    EXPECT_EQ(grid().text(2, 0), QStringLiteral("第1节"));
    // The three labels differ in colour here, while the flipped layout shows the third one in
    // blue.
    EXPECT_EQ(grid().textColour(2, 0), colours::Red);
    EXPECT_EQ(grid().text(3, 0), QStringLiteral("第2节"));
    EXPECT_EQ(grid().textColour(3, 0), colours::Blue);
    EXPECT_EQ(grid().text(4, 0), QStringLiteral("第3节"));
    EXPECT_EQ(grid().textColour(4, 0), colours::Black);

    EXPECT_EQ(grid().columnWidth(0), 90);
    // Fitted when the grid is built, before the lessons are written: "一年级(1)班" is 11 GBK
    // bytes, round(9.1 x 11) = 100; "星期一" alone would give 55, less than 50 never.
    EXPECT_EQ(grid().columnWidth(1), 100);
    EXPECT_EQ(grid().text(4, 8), QStringLiteral("不排"));
    EXPECT_EQ(grid().background(4, 8), colours::NoLessonColour);
    EXPECT_EQ(grid().cell(2, 1).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(grid().cell(2, 1).fontSize, 12);
    EXPECT_TRUE(grid().cell(2, 1).wrap);
    EXPECT_TRUE(grid().cell(1, 3).centred);
    EXPECT_EQ(grid().cell(1, 3).fontName, QString()) << "header cells keep the view's font";

    // Every stored lesson sits at row p + 1, column (d - 1) x C + c.
    for (const QString &entry : doc.school.placedDump.split(QLatin1Char('|'))) {
        // An entry reads row, column, subject, teacher, with row and column already in grid
        // coordinates, so no conversion is needed.
        const QStringList f = entry.split(QLatin1Char(','));
        EXPECT_EQ(grid().text(f[0].toInt(), f[1].toInt()), LessonCellText(f[2], f[3])) << entry.toStdString();
    }
}

TEST_F(GridLayoutsTest, ClassRowsLayoutAndTheFlipBack)
{
    load();
    // A swap-target colour that the flip must not carry over.
    const int blockedRow = 2, blockedColumn = 2;
    // The chosen cell must not be a fixed one, or the blocked colour would paint over the mark
    // that fixedCells collects below.
    ASSERT_NE(grid().background(blockedRow, blockedColumn), colours::FixedLessonColour);
    state.grid.gMasterGrid.setBackground(blockedRow, blockedColumn, colours::BlockedColour);
    // A copy, because the toggles rebuild the grid that grid() refers to.
    const MasterGrid before = grid();
    QList<QPair<int, int>> fixedCells;
    ForEachBodyCell(grid(), [&](int r, int c) {
        if (grid().background(r, c) == colours::FixedLessonColour)
            fixedCells.append({r, c});
    });
    // Without a fixed cell the colour check after the flip would loop over nothing and pass.
    ASSERT_FALSE(fixedCells.isEmpty());

    // Set to a value other than zero so that the reset by the flip can be seen.
    state.scheduler.gRunCounter = 3;
    ToggleHeaderOrientation(state, prompts, host);
    EXPECT_TRUE(state.grid.gHeaderFlipped);
    EXPECT_EQ(state.scheduler.gRunCounter, 0);
    EXPECT_TRUE(host.toolbar.value(23));
    EXPECT_TRUE(host.menuChecks.value(QStringLiteral("表头换向")));
    EXPECT_EQ(host.page, 1);

    // Two header rows and 4 classes make 6 rows; the label column and 5 days x 3 periods make 16
    // columns.
    ASSERT_EQ(grid().rowCount(), 6);
    ASSERT_EQ(grid().columnCount(), 16);
    EXPECT_EQ(sorted(grid().spans()), dayHeaderSpans(5, 3));
    EXPECT_EQ(grid().text(0, 0), QStringLiteral("→星期\r\n\r\n↓ 节次 "));
    EXPECT_EQ(grid().text(0, 4), QStringLiteral("星期二"));
    const QList<ColorRef> labelColours = {colours::Red, colours::Blue, colours::Blue};
    // Columns 4 to 6 are day 2, so the labels are seen to start again at period 1 for a later day.
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(grid().text(1, 3 + p), QStringLiteral("第%1节").arg(p));
        EXPECT_EQ(grid().textColour(1, 3 + p), labelColours[p - 1]) << "no black label here";
    }
    EXPECT_EQ(grid().text(2, 0), QStringLiteral("一年级(1)班"));
    EXPECT_EQ(grid().text(5, 0), QStringLiteral("二年级(1)班"));
    // Each lesson must land on its mirrored place. Day 2, period 3, class 4 moves from (4, 8) to
    // (5, 6), which is also where the closed cell is looked for below.
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 3; ++p)
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(grid().text(c + 1, (d - 1) * 3 + p), before.text(p + 1, (d - 1) * 4 + c));
    EXPECT_EQ(grid().background(5, 6), colours::NoLessonColour) << "class 4, day 2, period 3";
    for (const auto &[r, j] : fixedCells) {
        // Undoes the day-column formula. For column 8 in row 4, c = 7 % 4 + 1 = 4, d = 7 / 4 + 1 =
        // 2 and p = 3, giving (5, 6) in the flipped grid.
        const int c = (j - 1) % 4 + 1, d = (j - 1) / 4 + 1, p = r - 1;
        EXPECT_EQ(grid().background(c + 1, (d - 1) * 3 + p), colours::FixedLessonColour);
    }

    ToggleHeaderOrientation(state, prompts, host);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(host.toolbar.value(23));
    ASSERT_EQ(grid().rowCount(), 5);
    ASSERT_EQ(grid().columnCount(), 21);
    EXPECT_EQ(sorted(grid().spans()), dayHeaderSpans(5, 4));
    ForEachBodyCell(grid(), [&](int r, int c) {
        EXPECT_EQ(grid().text(r, c), before.text(r, c));
        // The blocked colour is not among the expected ones: the cell painted before the first
        // flip must come back white.
        const ColorRef expected = fixedCells.contains(qMakePair(r, c)) ? colours::FixedLessonColour
                                  : grid().text(r, c) == QStringLiteral("不排") ? colours::NoLessonColour
                                                                                : colours::White;
        EXPECT_EQ(grid().background(r, c), expected) << r << "," << c;
    });
}

// The two layouts differ in width, 25 and 19 columns for six days, 29 and 22 for seven. Merges
// surviving from the other layout would appear as extra entries in the span list.
TEST_F(GridLayoutsTest, LongerWeeksFlipBackWithoutStrayMerges)
{
    for (const int days : {6, 7}) {
        SchoolSpec spec = SmallSchoolSpec();
        spec.daysPerWeek = days;
        // A fresh state keeps the grid and flags of the six-day round out of the seven-day one.
        state = AppState();
        load(spec);
        const QList<GridSpan> dayColumns = sorted(grid().spans());
        EXPECT_EQ(dayColumns, dayHeaderSpans(days, 4));
        EXPECT_EQ(grid().text(0, (days - 1) * 4 + 1), days == 7 ? QStringLiteral("星期日") : QStringLiteral("星期六"));
        ToggleHeaderOrientation(state, prompts, host);
        EXPECT_EQ(sorted(grid().spans()), dayHeaderSpans(days, 3));
        ToggleHeaderOrientation(state, prompts, host);
        EXPECT_EQ(sorted(grid().spans()), dayColumns) << days << " days";
    }
}

TEST_F(GridLayoutsTest, FlipWithoutSchoolSettingsOpensThemInstead)
{
    const QString path = home.file(QStringLiteral("空.QKT"));
    writeBytes(path, QByteArray());
    state.document.gDocumentPath = path;
    // The message is announced to the script before the toggle, which is the call that shows it.
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"));
    ToggleHeaderOrientation(state, prompts, host);
    EXPECT_EQ(host.schoolSettingsOpened, 1);
    // The refused flip must leave both flags and the toolbar alone, or they would claim an
    // orientation the grid does not have.
    EXPECT_FALSE(state.grid.gFlipMenuChecked);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_TRUE(host.toolbar.isEmpty());
}

TEST_F(GridLayoutsTest, ResetGridColoursKeepsOnlyNoLessonAndFixedCells)
{
    load();
    MasterGrid &g = state.grid.gMasterGrid;
    // The no-lesson colour alone does not protect a cell. This one holds a lesson and turns white,
    // while (4, 8) with the text 不排 keeps its colour.
    g.setTextAndBackground(2, 1, QStringLiteral("语文\r\n\r\n某人"), colours::NoLessonColour); // grey, not 不排
    g.setBackground(2, 3, colours::SwapTargetColour);
    g.setTextAndBackground(3, 3, QStringLiteral("数学\r\n\r\n某人"), colours::FixedLessonColour);
    host.status[0] = QStringLiteral("科目数");
    host.status[3] = QStringLiteral("提示");
    // The reset also empties status fields 0 and 3, which is why both were filled above.
    ResetGridColours(state.grid.gMasterGrid, host);
    EXPECT_EQ(g.background(2, 1), colours::White);
    EXPECT_EQ(g.background(2, 3), colours::White);
    EXPECT_EQ(g.background(3, 3), colours::FixedLessonColour);
    EXPECT_EQ(g.background(4, 8), colours::NoLessonColour);
    EXPECT_EQ(host.status[0], QString());
    EXPECT_EQ(host.status[3], QString());
}

TEST(GridLayoutNames, DayNamesAndPeriodLabels)
{
    EXPECT_EQ(DayName(1), QStringLiteral("星期一"));
    EXPECT_EQ(DayName(6), QStringLiteral("星期六"));
    // Day 7 ends in 日 and does not continue the numerals of days 1 to 6.
    EXPECT_EQ(DayName(7), QStringLiteral("星期日"));
    EXPECT_EQ(PeriodLabel(8), QStringLiteral("第8节"));
}

} // namespace
