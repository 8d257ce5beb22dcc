/*
 * Builds master grids in memory, writes class and teacher week sheets from them and checks the
 * saved workbook, partly through the program's own reader and partly through openpyxl, which shows
 * heights, merges, borders and page settings. One suite varies periods, morning and days over an
 * empty grid to pin the frame; the other uses a fixed grid with a small stored document to pin the
 * contents. Both rest on the same row plan: four rows of headings, two rows for each period
 * (subject, then name), and a noon row after the morning that moves later periods down by one.
 */
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "output/TimetableSheets.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/TestHome.h"
#include "support/WorkbookDump.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString col(int k)
{
    return SpreadsheetColumnName(k);
}

// Columns and rows both count from 1 here, as in the sheet, so ref(1, 3) is A3; grids count from
// 0.
QString ref(int k, int row)
{
    return col(k) + QString::number(row);
}

// A DayColumnsLayout grid of P periods, C classes ("一(1)", "一(2)" …) and D days, empty body.
MasterGrid dayGrid(int periods, int classes, int days)
{
    MasterGrid grid;
    // Two heading rows stand above the periods and one label column before the days: 2 periods, 2
    // classes and 3 days give 4 rows and 7 columns.
    grid.setSize(periods + 2, classes * days + 1);
    grid.setText(0, 0, gridtext::DayColumnsCorner);
    for (int d = 1; d <= days; ++d) {
        // The day's name goes into the first column of its block alone; with two classes day 2
        // starts at column (2 - 1) * 2 + 1 = 3.
        grid.setText(0, (d - 1) * classes + 1, DayName(d));
        for (int c = 1; c <= classes; ++c)
            grid.setText(1, (d - 1) * classes + c, QStringLiteral("一(%1)").arg(c));
    }
    for (int p = 1; p <= periods; ++p)
        grid.setText(p + 1, 0, PeriodLabel(p));
    return grid;
}

// Day, period and class position count from 1. With two classes, day 2, period 1 and class 2 land
// in row 2, column 4. The number of classes must be the one the grid was built with, or the lesson
// falls under another day.
void place(MasterGrid &grid, int classes, int day, int period, int classPosition,
           const QString &subject, const QString &teacher)
{
    grid.setText(period + 1, (day - 1) * classes + classPosition, LessonCellText(subject, teacher));
}

// The two heights depend on the number of periods: 8 periods give rows of 36 and 25, 7 periods
// taller ones of 42 and 29. Morning and days leave them alone.
struct FrameCase {
    const char *name;
    int periods;
    int morning;
    int days;
    int subjectHeight;
    int nameHeight;
};

void PrintTo(const FrameCase &c, std::ostream *out)
{
    *out << c.name;
}

class WeekFrameTest : public testing::TestWithParam<FrameCase> {
protected:
    HomeFolder home;
};

// The frame of a class sheet: heights, merges, the noon row, the thick outline, the lines
// under the table and the page.
TEST_P(WeekFrameTest, TheFrameFollowsPeriodsMorningAndDays)
{
    const FrameCase &c = GetParam();
    const int P = c.periods, M = c.morning, D = c.days;
    const MasterGrid grid = dayGrid(P, 1, D);
    // No such file exists, so the snapshot has no records and the class teacher's name after 班主任:
    // stays empty.
    const DocumentSnapshot document(home.file(QStringLiteral("none.QKT")), ProgramDocumentPassword());
    const WeekSheetRun run{.grid = grid, .document = document, .days = D, .periods = P,
                           .classes = 1, .morning = M, .options = {}, .aliases = {},
                           .schoolName = QStringLiteral("实验中学"),
                           .term = QStringLiteral("2024学年"),
                           .date = QStringLiteral("2024年9月1日")};
    EXPECT_EQ(SubjectRowHeight(P), c.subjectHeight);
    EXPECT_EQ(NameRowHeight(P), c.nameHeight);

    WorkbookWriter writer;
    WriteClassSheet(writer.addSheet(QStringLiteral("一(1)")), run, QStringLiteral("一(1)"), 1);
    const QString path = home.file(QStringLiteral("frame.xlsx"));
    ASSERT_TRUE(writer.save(path).ok());

    const int last = D + 1;      // the last day column
    // Four heading rows, two rows for each period and one for noon. For 8 periods that is row 21,
    // and it stays there even when no noon row is shown.
    const int tableEnd = 2 * P + 5; // the table's last row
    // A morning of 0 has no noon row. A morning as long as the day still has one, as the last row
    // of the table.
    const bool noon = M >= 1 && M <= P;
    // The row after the morning's last name row: with a morning of 4, period 4 fills rows 11 and
    // 12 and noon is row 13.
    const int noonRow = 2 * M + 5;
    // The lookups below find just the cells asked for here. A cell missing from this list reads as
    // an empty text, so a new check needs its cell added.
    const QStringList cells{ref(1, 1), ref(1, 2), ref(1, 3), ref(D, 3), ref(1, 4),
                            ref(last, 4), ref(1, tableEnd), ref(last, tableEnd),
                            ref(1, tableEnd + 1), ref(D, 2 * P + 7), ref(D, 2 * P + 8),
                            ref(1, noonRow), ref(2, noonRow)};
    const QJsonObject dump = dumpWithOpenpyxl(path, QStringLiteral("一(1)"), cells);
    const QJsonObject values = dump["cells"].toObject();
    auto value = [&](const QString &cell) { return values[cell].toObject()["value"].toString(); };
    // Left, right, top, bottom.
    auto borders = [&](const QString &cell) {
        QStringList lines;
        // A side without a line comes as null and is shown as "-", which keeps the four positions
        // fixed.
        for (const QJsonValue &line : values[cell].toObject()["borders"].toArray())
            lines << (line.isNull() ? QStringLiteral("-") : line.toString());
        return lines;
    };

    EXPECT_EQ(value(ref(1, 1)), QStringLiteral("课    程    表"));
    EXPECT_EQ(value(ref(1, 2)), QStringLiteral("(2024学年)"));
    EXPECT_EQ(value(ref(1, 3)), QStringLiteral("班级:一(1)"));
    EXPECT_EQ(value(ref(D, 3)), QStringLiteral("班主任:"));
    EXPECT_EQ(value(ref(last, 4)), DayName(D));
    EXPECT_EQ(value(ref(D, 2 * P + 7)), QStringLiteral("实验中学"));
    EXPECT_EQ(value(ref(D, 2 * P + 8)), QStringLiteral("2024年9月1日"));

    // The thick outline ends on the table's last row.
    EXPECT_EQ(borders(ref(1, tableEnd)).value(0), QStringLiteral("thick"));
    EXPECT_EQ(borders(ref(1, tableEnd)).value(3), QStringLiteral("thick"));
    EXPECT_EQ(borders(ref(last, tableEnd)).value(1), QStringLiteral("thick"));
    EXPECT_EQ(borders(ref(last, tableEnd)).value(3), QStringLiteral("thick"));
    // The row under the table must have no lines at all, or the outline has run one row too far.
    EXPECT_EQ(borders(ref(1, tableEnd + 1)), QStringList(4, QStringLiteral("-")));

    const QJsonObject heights = dump["heights"].toObject();
    // The heading row of the days is as high as a whole period, subject and name rows together;
    // the row after the table separates it from the school and date lines.
    QMap<int, int> expectedHeights{{1, 60}, {2, 18}, {3, 35}, {4, c.subjectHeight + c.nameHeight},
                                   {2 * P + 6, 26}};
    for (int p = 1; p <= P; ++p) {
        // Periods after the morning start one row lower. With 8 periods and a morning of 4, period
        // 4 starts in row 11 and period 5 in row 14. With no morning the first period starts in
        // row 6 and row 5 keeps its default height.
        const int s = p <= M ? 2 * p + 3 : 2 * p + 4;
        expectedHeights[s] = c.subjectHeight;
        expectedHeights[s + 1] = c.nameHeight;
    }
    if (noon) {
        expectedHeights[noonRow] = 20;
        EXPECT_EQ(value(ref(1, noonRow)), QStringLiteral("中 午"));
        EXPECT_EQ(value(ref(2, noonRow)),
                  QStringLiteral("午") + QString(21, QLatin1Char(' ')) + QStringLiteral("休"));
    } else {
        EXPECT_EQ(value(ref(2, noonRow)), QString());
    }
    // The heights are keyed by text in the JSON, where "10" sorts before "2"; turning the keys
    // into numbers allows the maps to be compared. Equality also catches a row that was given a
    // height without need.
    QMap<int, int> shownHeights;
    for (auto it = heights.begin(); it != heights.end(); ++it)
        shownHeights[it.key().toInt()] = int(it.value().toDouble());
    EXPECT_EQ(shownHeights, expectedHeights);

    const QStringList merged = [&] {
        QStringList list;
        for (const QJsonValue &v : dump["merged"].toArray())
            list << v.toString();
        return list;
    }();
    // The title and term span the table. The class and its teacher share row 3, one at the left
    // and one over the last two columns, where the school and date lines stand as well.
    QStringList expectedMerges{ref(1, 1) + ":" + ref(last, 1), ref(1, 2) + ":" + ref(last, 2),
                               QStringLiteral("A3:B3"), ref(D, 3) + ":" + ref(last, 3),
                               ref(D, 2 * P + 7) + ":" + ref(last, 2 * P + 7),
                               ref(D, 2 * P + 8) + ":" + ref(last, 2 * P + 8)};
    for (int p = 1; p <= P; ++p) {
        const int s = p <= M ? 2 * p + 3 : 2 * p + 4;
        // The period label covers both the subject row and the name row.
        expectedMerges << ref(1, s) + ":" + ref(1, s + 1);
    }
    if (noon)
        expectedMerges << ref(2, noonRow) + ":" + ref(last, noonRow);
    // Sorted as text, so A10 comes before A3. The list from the dump is compared as it arrives and
    // has to follow the same order.
    expectedMerges.sort();
    EXPECT_EQ(merged, expectedMerges);

    const QJsonObject page = dump["page"].toObject();
    EXPECT_EQ(page["paper"].toInt(), 9);
    EXPECT_EQ(page["orientation"].toString(), QStringLiteral("portrait"));
    EXPECT_TRUE(page["centreHorizontally"].toBool());
    EXPECT_TRUE(page["fit"].toBool());
    // One page across and one down: the sheet is scaled to a single page whatever its shape.
    EXPECT_EQ(page["fitWidth"].toInt(), 1);
    EXPECT_EQ(page["fitHeight"].toInt(), 1);
    const QJsonArray margins = page["margins"].toArray();
    // The margins are in inches while the layout is thought of in points, 72 to the inch: 36
    // points are 0.5 and 56 about 0.778.
    EXPECT_NEAR(margins[0].toDouble(), 36 / 72.0, 0.001);
    EXPECT_NEAR(margins[1].toDouble(), 36 / 72.0, 0.001);
    EXPECT_NEAR(margins[2].toDouble(), 56 / 72.0, 0.001);
    EXPECT_NEAR(margins[3].toDouble(), 46 / 72.0, 0.001);
}

// The cases with a morning of 0 and of 8 are the two edges of the noon rule; seven days move the
// last column from F to H.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WeekFrameTest,
    testing::Values(FrameCase{"eight_periods_four_mornings", 8, 4, 5, 36, 25},
                    FrameCase{"seven_periods", 7, 4, 5, 42, 29},
                    FrameCase{"no_morning", 8, 0, 5, 36, 25},
                    FrameCase{"all_morning", 8, 8, 5, 36, 25},
                    FrameCase{"seven_days", 7, 4, 7, 42, 29}),
    [](const testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

// Two classes, three days, two periods with the noon row after the first: period 1 stands on
// sheet rows 5 and 6, period 2 on rows 8 and 9.
class WeekContentTest : public testing::Test {
protected:
    // The assertions that return on failure cannot be used in a constructor, so a failed write is
    // reported here and the test goes on.
    WeekContentTest()
    {
        const QString text = QStringLiteral(
            "[教师任课设置]\r\n张三=12|一(1) 语文 6 节,\r\n李四=|\r\n"
            "[班级任课]\r\n一(1)班主任教师=王老师\r\n");
        EXPECT_TRUE(WriteDocumentText(documentPath, ProgramDocumentPassword(), text));
        place(grid, 2, 1, 1, 1, QStringLiteral("语文"), QStringLiteral("张三"));
        // This name begins with 张三, so a search by substring or prefix would put the lesson on the
        // wrong teacher's sheet.
        place(grid, 2, 1, 1, 2, QStringLiteral("数学"), QStringLiteral("张三丰"));
        // One lesson with two teachers in a single cell.
        place(grid, 2, 1, 2, 1, QStringLiteral("英语"), QStringLiteral("甲、乙"));
        // The same teacher and subject in both classes at the same time, which the teacher's sheet
        // has to fold into one cell.
        place(grid, 2, 2, 1, 1, QStringLiteral("物理"), QStringLiteral("李四"));
        place(grid, 2, 2, 1, 2, QStringLiteral("物理"), QStringLiteral("李四"));
        place(grid, 2, 2, 2, 2, QStringLiteral("化学"), QStringLiteral("李四"));
        // A subject made of digits must come back as the text "2024". The blank inside the name
        // makes it a different teacher from 张三.
        place(grid, 2, 2, 2, 1, QStringLiteral("2024"), QStringLiteral("张 三"));
        // The mark for a slot that is kept free is neither a subject nor a teacher and must not
        // reach the sheet.
        grid.setText(3, 2, lessoncell::NoLesson); // day 1, period 2, class 2
    }

    WeekSheetRun run(const DocumentSnapshot &document, const ExportSheetOptions &options,
                     const SubjectAliases &aliases) const
    {
        // The morning of 1 puts the noon row on sheet row 7, between the two periods.
        return WeekSheetRun{.grid = grid, .document = document, .days = 3, .periods = 2,
                            .classes = 2, .morning = 1, .options = options, .aliases = aliases,
                            .schoolName = {}, .term = {}, .date = {}};
    }

    // The path and then the grid are initialised in this order before the constructor body runs;
    // the path needs the folder above it.
    HomeFolder home;
    QString documentPath = home.file(QStringLiteral("学校.QKT"));
    MasterGrid grid = dayGrid(2, 2, 3);
};

struct SheetCellCase {
    const char *sheet;
    const char *cell;
    const char *text;
};

TEST_F(WeekContentTest, TeacherSheetsShowEveryLessonOfTheirTeacher)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    ExportSheetOptions options;
    // The teacher and class sheets have separate switches for aliases; this test turns on the one
    // for teachers, the next the one for classes.
    options.teacherAlias = true;
    SubjectAliases aliases;
    aliases.set(QStringLiteral("物理"), QStringLiteral("物"));
    const WeekSheetRun week = run(document, options, aliases);
    const QStringList teachers{QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("甲"),
                               QStringLiteral("乙"), QStringLiteral("李四"), QStringLiteral("王五")};
    // The lessons are collected once for the whole list of teachers, and each sheet then picks its
    // own from the result.
    const TeacherLessons lessons = CollectTeacherLessons(week, teachers);
    WorkbookWriter writer;
    for (const QString &teacher : teachers)
        WriteTeacherSheet(writer.addSheet(teacher), week, teacher, lessons);
    const QString path = home.file(QStringLiteral("teachers.xlsx"));
    ASSERT_TRUE(writer.save(path).ok());

    // Column A holds the labels, so B is day 1 and C is day 2. The periods in C3 come from the
    // teacher's record and not from counting lessons: 张三 shows 12 with one lesson in the grid. 李四
    // has a record without a number and 王五 none, and both print the text with the number left out.
    const SheetCellCase cases[] = {
        // 张三 is not 张三丰, nor the teacher part "张 三": names are compared whole.
        {"张三", "A3", "教师:张三"},
        {"张三", "C3", "课时量:12节"},
        {"张三", "B5", "语文"},
        {"张三", "B6", "一(1)"},
        {"张三", "C8", ""},
        {"张三丰", "B5", "数学"},
        {"张三丰", "B6", "一(2)"},
        // a two-teacher lesson stands on both sheets
        {"甲", "B8", "英语"},
        {"甲", "B9", "一(1)"},
        {"乙", "B8", "英语"},
        {"乙", "B9", "一(1)"},
        // two lessons in one period: both classes, the subject once, its alias shown
        {"李四", "C5", "物"},
        {"李四", "C6", "一(1)、一(2)"},
        {"李四", "C8", "化学"},
        {"李四", "C3", "课时量:节"},
        // without lessons or a record
        {"王五", "C3", "课时量:节"},
        {"王五", "B5", ""},
        {"王五", "A7", "中 午"},
        {"王五", "B7", "午" "                      " "休"},
    };
    // Several cases share a sheet, so each sheet is read once and kept.
    QMap<QString, SheetGrid> sheets;
    for (const SheetCellCase &c : cases) {
        const QString sheet = QString::fromUtf8(c.sheet);
        if (!sheets.contains(sheet)) {
            const SheetReadResult read = readSheet(path, sheet);
            ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            sheets.insert(sheet, read.grid);
        }
        const auto cell = parseCellName(QString::fromUtf8(c.cell));
        ASSERT_TRUE(cell);
        EXPECT_EQ(sheets[sheet].text(cell->row, cell->column), QString::fromUtf8(c.text))
            << c.sheet << " " << c.cell;
    }
}

TEST_F(WeekContentTest, AClassSheetShowsItsLessonsWithSpacedNames)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    ExportSheetOptions options;
    options.classAlias = true;
    SubjectAliases aliases;
    aliases.set(QStringLiteral("语文"), QStringLiteral("语"));
    // An empty alias counts as no alias: 化学 must appear under its own name and not as a blank
    // cell.
    aliases.set(QStringLiteral("化学"), QString());
    WorkbookWriter writer;
    WriteClassSheet(writer.addSheet(QStringLiteral("一(1)")), run(document, options, aliases),
                    QStringLiteral("一(1)"), 1);
    WriteClassSheet(writer.addSheet(QStringLiteral("一(2)")), run(document, options, aliases),
                    QStringLiteral("一(2)"), 2);
    const QString path = home.file(QStringLiteral("classes.xlsx"));
    ASSERT_TRUE(writer.save(path).ok());

    // A name of two characters is spread with two blanks, and "张 三", which already has one, comes
    // out the same way. Three characters and the pair 甲、乙 stay as they are. The document names a
    // class teacher for 一(1) alone, so 一(2) shows the label without a name.
    const SheetCellCase cases[] = {
        {"一(1)", "A3", "班级:一(1)"},
        {"一(1)", "C3", "班主任:王老师"},
        {"一(1)", "B5", "语"},
        {"一(1)", "B6", "张  三"},
        {"一(1)", "B8", "英语"},
        {"一(1)", "B9", "甲、乙"},
        {"一(1)", "C8", "2024"},
        {"一(1)", "C9", "张  三"},
        {"一(2)", "C3", "班主任:"},
        {"一(2)", "B5", "数学"},
        {"一(2)", "B6", "张三丰"},
        {"一(2)", "B8", ""},
        {"一(2)", "B9", ""},
        {"一(2)", "C8", "化学"},
        {"一(2)", "C9", "李  四"},
        {"一(2)", "B7", "午" "                     " "休"},
    };
    for (const SheetCellCase &c : cases) {
        const SheetReadResult read = readSheet(path, QString::fromUtf8(c.sheet));
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        const auto cell = parseCellName(QString::fromUtf8(c.cell));
        ASSERT_TRUE(cell);
        EXPECT_EQ(read.grid.text(cell->row, cell->column), QString::fromUtf8(c.text))
            << c.sheet << " " << c.cell;
    }

    // Lesson cells are formatted whether they hold a lesson or not; "不排" is never written.
    const QJsonObject dump =
        dumpWithOpenpyxl(path, QStringLiteral("一(2)"), {QStringLiteral("B8"), QStringLiteral("B9")});
    const QJsonObject cells = dump["cells"].toObject();
    // The subject and name rows have their own font and size. A free slot keeps them too, so a
    // lesson written in later by hand looks like the others.
    EXPECT_EQ(cells["B8"].toObject()["font"].toString(), QStringLiteral("黑体"));
    EXPECT_EQ(cells["B8"].toObject()["size"].toDouble(), 22);
    EXPECT_TRUE(cells["B8"].toObject()["shrink"].toBool());
    EXPECT_EQ(cells["B9"].toObject()["font"].toString(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(cells["B9"].toObject()["size"].toDouble(), 18);
}

} // namespace
