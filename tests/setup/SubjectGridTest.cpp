/*
 * Checks the subject table as a plain object, without a window or a document. The cases drive a
 * grid through the calls a window would make, such as moving the cursor, editing a cell, pressing
 * Enter, filling or deleting, and then read texts, colours and returned values. Row 0 is the
 * header, the last row holds the totals and the subject rows lie between them; the columns are
 * name, alias, 兼职, one for each grade, and the row total. Marking, filling, inserting above and
 * deleting act on the cursor position, so the cursor is placed before them.
 */
#include "setup/SubjectGrid.h"
#include "setup/SubjectFixture.h"

#include <gtest/gtest.h>

using namespace kelvor;
using test::makeGrid;
using test::rowTexts;
using test::u;

TEST(SubjectGrid, NewGridHasHeaderFirstRowAndTotals)
{
    // The constructor alone gives three rows: the header, one empty subject row and the totals.
    // Three fixed columns, two grades and the total make 6 columns.
    SubjectGrid grid({u("一年级"), u("二年级")}, {1, 3});
    grid.RecomputeSubjectTotals();
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(rowTexts(grid, 0),
              QStringList({u("科目\\节数"), u("科目别名"), u("兼职"), u("一年级(1)"), u("二年级(3)"), u("科目总课时")}));
    ASSERT_EQ(grid.rowCount(), 3);
    // A grade with one class shows its bare sum, "0", while a grade with three classes shows the
    // whole product, "0×3=0".
    EXPECT_EQ(rowTexts(grid, 2), QStringList({u("总节数"), QString(), u("0"), u("0"), u("0×3=0"), u("0")}));
    EXPECT_EQ(grid.schoolTotalText(), u("0"));
    // The loop starts at column 1 because the label cell of the totals row stays white.
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.background(2, c), colours::Yellow);
    EXPECT_EQ(grid.background(2, 0), colours::White);
}

TEST(SubjectGrid, TotalsMultiplyByClassesOnlyInTheTotalsRow)
{
    SubjectGrid grid = makeGrid({{u("语文"), u("语"), QString(), u("6"), u("6"), u("5")},
                                 {u("数学"), QString(), QString(), u("5"), QString(), u("5")},
                                 {u("美术"), QString(), u("4")}});
    grid.setTeacherCount(3);
    grid.RecomputeSubjectTotals();
    // Grade one sums 6 + 5 = 11 for 2 classes. The 兼职 column has no class count and enters once,
    // so the school total is 4 + 22 + 12 + 30 = 68.
    EXPECT_EQ(rowTexts(grid, 4),
              QStringList({u("总节数"), QString(), u("4"), u("11×2=22"), u("6×2=12"), u("10×3=30"), u("68")}));
    EXPECT_EQ(grid.text(1, 6), u("17")); // 6 + 6 + 5, not multiplied by the classes
    EXPECT_EQ(grid.text(2, 6), u("10"));
    EXPECT_EQ(grid.text(3, 6), u("4"));
    EXPECT_EQ(grid.schoolTotalText(), u("68"));
    // 68 / 3 = 22.67 is shown with one decimal; 68 / 4 = 17 below is shown without any.
    EXPECT_EQ(grid.averageText(), u("22.7"));
    grid.setTeacherCount(4);
    grid.RecomputeSubjectTotals();
    EXPECT_EQ(grid.averageText(), u("17"));

    SubjectGrid single({u("一年级")}, {1});
    single.setText(1, 0, u("语文"));
    single.setText(1, 3, u("5"));
    single.RecomputeSubjectTotals();
    EXPECT_EQ(single.text(2, 3), u("5"));
    EXPECT_EQ(single.schoolTotalText(), u("5"));
}

TEST(SubjectGrid, CapacityMarksAGradeOverTheWeek)
{
    // 35 periods a week; a part-time (green) row does not count towards the limit.
    const struct {
        const char *first, *second;
        bool partTimeSecond;
        bool red;
    } table[] = {{"30", "5", false, false}, {"30", "6", false, true}, {"34", "2", true, false},
                 {"35", "", false, false},  {"36", "", false, true}};
    // The limit itself is allowed: 30 + 5 = 35 passes, 30 + 6 = 36 is over. 34 + 2 is also 36, but
    // with the second row marked part-time 34 is compared with 35.
    for (const auto &row : table) {
        SCOPED_TRACE(std::string(row.first) + "+" + row.second);
        SubjectGrid grid = makeGrid({{u("语文"), QString(), QString(), u(row.first)},
                                     {u("体育"), QString(), QString(), u(row.second)}});
        if (row.partTimeSecond) {
            grid.setCursor(2, 0);
            grid.MarkRowPartTime();
        }
        EXPECT_EQ(grid.CheckSubjectCapacity(0), row.red);
        // Row 3 is the totals row. The mark belongs to grade one's cell, so grade two beside it
        // stays black. For 34 + 2 the cell reads "36×2=72" and is still black, since the sum shown
        // includes the part-time row and the check does not.
        EXPECT_EQ(grid.textColour(3, 3), row.red ? colours::Red : colours::Black);
        EXPECT_EQ(grid.textColour(3, 4), colours::Black);
        EXPECT_EQ(grid.CheckSubjectCapacity(1), row.red);
        // The part-time row still counts in the totals.
        EXPECT_EQ(grid.text(3, 3), QStringLiteral("%1×2=%2")
                                       .arg(grid.value(1, 3) + grid.value(2, 3))
                                       .arg(2 * (grid.value(1, 3) + grid.value(2, 3))));
    }
}

TEST(SubjectGrid, CellEditRules)
{
    // Column 2 is 兼职 and columns 3 and 4 are grades one and two. A subject has periods either in
    // 兼职 or in grades, so a positive number on one side empties the other. Refused text leaves
    // both cells as they were.
    const struct {
        int column;
        const char *typed;
        const char *partTimeBefore, *gradeBefore; // cells (1, 2) and (1, 3) before the edit
        const char *partTimeAfter, *gradeAfter;
        const char *message;
    } table[] = {
        {3, "3a", "", "", "", "", "此格内只能填入整数阿拉伯数字或不填内容!"},
        {2, "-1", "", "", "", "", "此格内只能填入整数阿拉伯数字或不填内容!"},
        {2, "3", "", "4", "3", "", ""},   // 兼职 empties the grade cells
        {3, "2", "4", "", "", "2", ""},   // a grade value empties 兼职
        {2, "0", "", "4", "0", "4", ""},  // 0 changes neither
        {3, "0", "4", "", "4", "0", ""},
        {4, "5", "4", "6", "", "6", ""},  // another grade column
        {3, "", "4", "6", "4", "", ""},   // emptying a cell
    };
    for (const auto &row : table) {
        SCOPED_TRACE(std::string(row.typed) + " in column " + std::to_string(row.column));
        SubjectGrid grid = makeGrid({{u("语文"), QString(), u(row.partTimeBefore), u(row.gradeBefore)}});
        const SubjectEditResult result = grid.OnSubjectCellEdited(1, row.column, u(row.typed));
        EXPECT_EQ(result.message, u(row.message));
        EXPECT_EQ(grid.text(1, 2), u(row.partTimeAfter));
        EXPECT_EQ(grid.text(1, 3), u(row.gradeAfter));
        EXPECT_FALSE(result.rename.has_value());
        // The flag is up after every case of the table, the refused ones included.
        EXPECT_TRUE(grid.gSubjectSettingsModified);
    }
}

TEST(SubjectGrid, NameEditsRenameRefuseOrAdd)
{
    SubjectGrid grid = makeGrid({{u("语文"), QString(), QString(), u("6")}, {u("数学")}, {}});
    // Moving the cursor into a name cell remembers its text. That remembered name becomes the old
    // half of the rename pair when the edit comes.
    grid.OnSubjectCursorMoved(1, 0);
    EXPECT_EQ(grid.gSubjectNameBeforeEdit, u("语文"));

    // Blanks go; a new name for a named row is a rename, and the next edit renames from it.
    SubjectEditResult result = grid.OnSubjectCellEdited(1, 0, u(" 国 语 "));
    ASSERT_TRUE(result.rename.has_value());
    EXPECT_EQ(*result.rename, qMakePair(u("语文"), u("国语")));
    EXPECT_TRUE(result.fitColumns);
    EXPECT_EQ(grid.text(1, 0), u("国语"));
    // No cursor move lies between the two edits, so the first one has to update the remembered
    // name. Otherwise this pair would start from 语文, which the row no longer holds.
    result = grid.OnSubjectCellEdited(1, 0, u("中文"));
    EXPECT_EQ(*result.rename, qMakePair(u("国语"), u("中文")));

    // Typing a name into an empty name cell adds a subject; clearing one renames nothing.
    grid.OnSubjectCursorMoved(3, 0);
    result = grid.OnSubjectCellEdited(3, 0, u("体育"));
    EXPECT_FALSE(result.rename.has_value());
    result = grid.OnSubjectCellEdited(2, 0, QString());
    EXPECT_FALSE(result.rename.has_value());
    EXPECT_EQ(grid.text(2, 0), QString());

    // Names that cannot stand are refused and the cell keeps its name.
    const char *const kMarks = "科目名称不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行";
    // Row 1 holds 中文 throughout, because each refusal leaves it alone. 体育 is a duplicate since it
    // was typed into row 3 above, and 总节数 is reserved for the label of the totals row.
    const struct {
        const char *typed, *message;
    } refused[] = {{"体育", "科目名称有重复,不能使用!"},
                   // The rule of every stored name: a mark that separates entries, fields, keys
                   // or a rename's two names would break the document or the rename queue.
                   {"音,乐", kMarks},
                   {"音|乐", kMarks},
                   {"音;乐", kMarks},
                   {"语@文", kMarks},
                   {"语=文", kMarks},
                   {"语、文", kMarks},
                   {"[语文", kMarks},
                   {"语]文", kMarks},
                   {"语\n文", kMarks},
                   {"音乐😀", "科目名称含有不能保存的字符!"},
                   {"总节数", "“总节数”是合计行的名称,不能作为科目名称!"}};
    for (const auto &row : refused) {
        SCOPED_TRACE(row.typed);
        result = grid.OnSubjectCellEdited(1, 0, u(row.typed));
        EXPECT_EQ(result.message, u(row.message));
        EXPECT_FALSE(result.rename.has_value());
        EXPECT_EQ(grid.text(1, 0), u("中文"));
    }
}

TEST(SubjectGrid, CursorColoursTheRowAndTheInsertButton)
{
    SubjectGrid grid = makeGrid({{u("语文"), QString(), QString(), u("6")}, {u("体育"), QString(), QString(), u("2")}});
    grid.setCursor(2, 0);
    grid.MarkRowPartTime();
    // The move colours the new cursor row and gives the row left behind its former colours again,
    // as the next move shows for row 1.
    grid.OnSubjectCursorMoved(1, 3);
    EXPECT_EQ(grid.background(1, 1), colours::Blue);
    EXPECT_EQ(grid.background(1, 3), colours::Blue);
    EXPECT_EQ(grid.textColour(1, 3), colours::White);
    EXPECT_EQ(grid.background(1, 6), colours::White); // the total column is not coloured
    EXPECT_EQ(grid.selectionColour(), colours::White);
    EXPECT_TRUE(grid.insertAtEndEnabled());

    grid.OnSubjectCursorMoved(2, 4); // a part-time row keeps its green, with blue text
    EXPECT_EQ(grid.background(1, 1), colours::White);
    EXPECT_EQ(grid.background(1, 3), colours::White);
    EXPECT_EQ(grid.background(2, 4), colours::Green);
    EXPECT_EQ(grid.textColour(2, 4), colours::Blue);
    EXPECT_EQ(grid.selectionColour(), colours::Red);

    // A new row cannot be added below the totals, so the insert button is off while the cursor is
    // here. The cells keep their yellow instead of taking the cursor colour.
    grid.OnSubjectCursorMoved(3, 2); // the totals row
    EXPECT_FALSE(grid.insertAtEndEnabled());
    EXPECT_EQ(grid.selectionColour(), colours::Red);
    EXPECT_EQ(grid.background(3, 2), colours::Yellow);
}

TEST(SubjectGrid, RowsAreInsertedEnteredAndDeleted)
{
    SubjectGrid grid = makeGrid({{u("语文"), QString(), QString(), u("6")}, {u("数学"), QString(), QString(), u("5")}});
    // Enter on the named last subject row adds a row and moves down to it.
    grid.OnSubjectCursorMoved(2, 0);
    // Four rows (header, two subjects, totals) become five, and the new subject row takes index 3,
    // where the totals were.
    grid.OnSubjectGridEnter();
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cursorRow(), 3);
    EXPECT_EQ(grid.background(3, 2), colours::Green);
    // On an unnamed last row Enter adds nothing and moves nothing.
    grid.OnSubjectGridEnter();
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cursorRow(), 3);

    grid.OnSubjectCursorMoved(1, 0);
    grid.InsertSubjectRowAbove();
    EXPECT_EQ(grid.subjectNames(), QStringList({QString(), u("语文"), u("数学"), QString()}));
    // The cursor ends on row 6, which is the totals row after the insertion, not on the new empty
    // row 5.
    grid.InsertSubjectRowAtEnd();
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.cursorRow(), 6);
    EXPECT_EQ(grid.text(6, 0), u("总节数"));

    grid.OnSubjectCursorMoved(2, 3);
    // Deleting returns the name of the removed row. An empty optional means that nothing was
    // deleted, which differs from an empty name.
    EXPECT_EQ(grid.DeleteSubjectRow(), u("语文"));
    EXPECT_EQ(grid.subjectNames(), QStringList({QString(), u("数学"), QString(), QString()}));
    // The deletion recomputes the totals itself: without the 6 of 语文, grade one is left with 5 for
    // 2 classes.
    EXPECT_EQ(grid.text(5, 3), u("5×2=10"));
    grid.OnSubjectCursorMoved(5, 0);
    EXPECT_FALSE(grid.DeleteSubjectRow().has_value()); // the totals row stays

    // Saving drops the rows without periods; the totals row stays.
    EXPECT_EQ(grid.DropSubjectRowsWithoutPeriods(), QStringList({QString(), QString(), QString()}));
    // The call returned one name for each dropped row, here three blank ones. 数学 stays because it
    // has 5 periods in grade one.
    EXPECT_EQ(grid.subjectNames(), QStringList({u("数学")}));
    EXPECT_EQ(grid.text(2, 0), u("总节数"));
    grid.ClearSubjectPeriods();
    grid.DropSubjectRowsWithoutPeriods();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(1, 0), u("总节数"));
}

TEST(SubjectGrid, FillsPartTimeMarksAndClearing)
{
    SubjectGrid grid = makeGrid({{u("语文"), u("语"), u("3"), QString(), QString(), QString()},
                                 {u("数学")}, {u("英语")}});
    grid.OnSubjectCursorMoved(1, 2);
    grid.FillSubjectCellRight(); // from 兼职 into every grade cell, not into the total
    // Filling copies the value without the rule for typed cells, so 兼职 keeps its 3 beside the
    // grades. The row total is 3 + 3 × 3 = 12.
    EXPECT_EQ(rowTexts(grid, 1), QStringList({u("语文"), u("语"), u("3"), u("3"), u("3"), u("3"), u("12")}));
    grid.OnSubjectCursorMoved(1, 4);
    grid.FillSubjectCellDown();
    // Filling down stops above the totals row, whose cell is computed: 3 + 3 + 3 = 9 for 2
    // classes.
    EXPECT_EQ(grid.text(2, 4), u("3"));
    EXPECT_EQ(grid.text(3, 4), u("3"));
    EXPECT_EQ(grid.text(4, 4), u("9×2=18"));

    grid.OnSubjectCursorMoved(2, 0);
    grid.MarkRowPartTime();
    EXPECT_TRUE(grid.isPartTimeRow(2));
    EXPECT_EQ(grid.background(2, 6), colours::White);
    grid.UnmarkRowPartTime();
    EXPECT_FALSE(grid.isPartTimeRow(2));

    grid.ClearSubjectPeriods();
    // Clearing empties 兼职 and the grades but keeps name and alias; the computed total falls to
    // "0".
    EXPECT_EQ(rowTexts(grid, 1), QStringList({u("语文"), u("语"), QString(), QString(), QString(), QString(), u("0")}));
    EXPECT_EQ(grid.schoolTotalText(), u("0"));
}
