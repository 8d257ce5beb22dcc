/*
 * Checks how cells are marked as "不排", by a click on one cell or by a fill to the left or right.
 * Each case starts from the same body row, sets the lock, the header direction and the current
 * cell, runs one operation and compares the whole row afterwards. The row is turned into a short
 * code string, so that a change in a neighbouring cell shows up as well. The document's modified
 * flag must be set exactly in the cases that expect a changed row.
 */
#include "document/AppState.h"
#include "document/LockState.h"
#include "platform/Colour.h"
#include "timetable/NoLessonMarking.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// One body row of six cells: empty, "不排", empty, a lesson, an empty fixed cell, "不排".
// A cell is written as "-" (empty, white), "X" ("不排" on grey), "L" (a lesson on white) or
// "o" (empty, olive); anything else as "?".
const QString StartRow = QStringLiteral("-|X|-|L|o|X");

enum class Operation { Click, FillRight, FillLeft };

// The cases fill this by position, so the order of the fields matters. modified comes last and
// defaults to true; only cases that leave the row alone have to state false.
struct MarkingCase {
    const char *name;
    Operation operation;
    int column;
    int row = 2;
    bool locked = false;
    bool flipped = false;
    QString expected; // the row afterwards
    bool modified = true;
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it a case
// would be printed as raw bytes.
void PrintTo(const MarkingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Text and colour are tested together, so a cell of which only one was changed, such as "不排" on
// white, becomes "?" and matches no expected row.
QString cellCode(const MasterGrid &grid, int row, int column)
{
    const QString text = grid.text(row, column);
    const ColorRef background = grid.background(row, column);
    if (text.isEmpty() && background == colours::White)
        return QStringLiteral("-");
    if (text.isEmpty() && background == colours::FixedLessonColour)
        return QStringLiteral("o");
    if (text == QStringLiteral("不排") && background == colours::NoLessonColour)
        return QStringLiteral("X");
    if (text == QStringLiteral("语文\r\n\r\n甲") && background == colours::White)
        return QStringLiteral("L");
    return QStringLiteral("?");
}

class MarkingTest : public testing::TestWithParam<MarkingCase> {
protected:
    // Rows 0 and 1 are header rows, row 2 is the body row and column 0 stays outside the codes.
    // Cells coded "-" and "L" get no colour here and rely on a new grid being white.
    MarkingTest()
    {
        MasterGrid &grid = state.grid.gMasterGrid;
        grid.setSize(3, 7);
        grid.setText(1, 1, QStringLiteral("1班"));
        const QStringList codes = StartRow.split(u'|');
        for (int c = 1; c <= codes.size(); ++c) {
            if (codes[c - 1] == u'X')
                grid.setTextAndBackground(2, c, QStringLiteral("不排"), colours::NoLessonColour);
            else if (codes[c - 1] == u'L')
                grid.setText(2, c, QStringLiteral("语文\r\n\r\n甲"));
            else if (codes[c - 1] == u'o')
                grid.setBackground(2, c, colours::FixedLessonColour);
        }
    }
    QString row() const
    {
        QStringList codes;
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            codes << cellCode(state.grid.gMasterGrid, 2, c);
        return codes.join(u'|');
    }

    AppState state;
};

TEST_P(MarkingTest, ClicksAndFillsOverARow)
{
    const MarkingCase &c = GetParam();
    if (c.locked)
        state.document.gTimetableLocked = true;
    state.grid.gHeaderFlipped = c.flipped;
    state.grid.gNoLessonMarkingMode = true;
    // The operations take no cell argument; they work from the current cell of the grid, which
    // must be set before the call.
    state.grid.gMasterGrid.setCurrentCell(c.row, c.column);
    switch (c.operation) {
    case Operation::Click:
        MarkNoLessonCell(state.document, state.grid);
        break;
    case Operation::FillRight:
        FillRight(state.document, state.grid);
        break;
    case Operation::FillLeft:
        FillLeft(state.document, state.grid);
        break;
    }
    EXPECT_EQ(row(), c.expected);
    EXPECT_EQ(state.document.gDocumentModified, c.modified);
    // The header row is never written.
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 1), QStringLiteral("1班"));
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 2), QString());
}

// A fill copies the state of its starting cell onto the following cells and stops before a lesson.
// From the mark in column 2 to the right, column 3 becomes X and the lesson in column 4 ends the
// fill, so columns 5 and 6 stay. From an empty cell the marks are opened instead, and an opened
// cell turns white even when the start is olive. StartRow is defined earlier in the same file and
// is therefore initialised before this table uses it.
const MarkingCase Cases[] = {
    {"clickEmptyMarks", Operation::Click, 1, 2, false, false, "X|X|-|L|o|X"},
    {"clickMarkOpens", Operation::Click, 2, 2, false, false, "-|-|-|L|o|X"},
    {"clickLessonStays", Operation::Click, 4, 2, false, false, StartRow, false},
    {"clickEmptyFixedMarks", Operation::Click, 5, 2, false, false, "-|X|-|L|X|X"},
    {"clickHeaderNothing", Operation::Click, 1, 1, false, false, StartRow, false},
    {"clickLockedNothing", Operation::Click, 1, 2, true, false, StartRow, false},
    {"clickFlippedNothing", Operation::Click, 1, 2, false, true, StartRow, false},
    {"rightFromMarkUpToLesson", Operation::FillRight, 2, 2, false, false, "-|X|X|L|o|X"},
    {"rightFromEmptyOpensMarks", Operation::FillRight, 1, 2, false, false, "-|-|-|L|o|X"},
    {"rightFromEmptyFixedOpensWhite", Operation::FillRight, 5, 2, false, false, "-|X|-|L|o|-"},
    {"rightFromLessonNothing", Operation::FillRight, 4, 2, false, false, StartRow, false},
    {"rightFromLastNothing", Operation::FillRight, 6, 2, false, false, StartRow, false},
    {"rightFromHeaderNothing", Operation::FillRight, 1, 1, false, false, StartRow, false},
    {"rightLockedNothing", Operation::FillRight, 2, 2, true, false, StartRow, false},
    {"rightFlippedNothing", Operation::FillRight, 2, 2, false, true, StartRow, false},
    {"leftFromEmptyOpensMark", Operation::FillLeft, 3, 2, false, false, "-|-|-|L|o|X"},
    {"leftFromMarkMarksFixedUpToLesson", Operation::FillLeft, 6, 2, false, false, "-|X|-|L|X|X"},
    {"leftFromFirstNothing", Operation::FillLeft, 1, 2, false, false, StartRow, false},
    {"leftFromMarkStopsAtMark", Operation::FillLeft, 2, 2, false, false, "X|X|-|L|o|X"},
};
// The case name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MarkingTest, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
