/*
 * Lays the master grid out in one of two orientations, with days and classes across and periods
 * down, or with days and periods across and classes down. A switch starts in
 * ToggleHeaderOrientation, which flips gFlipMenuChecked, the layout wanted, and calls
 * RebuildMasterGrid. On the way to class rows the fixed cell positions and the body text are
 * recorded before the grid is resized; on the way back the body is filled from that snapshot.
 * gHeaderFlipped tells which layout the grid has, and so which recorded coordinates the repainting
 * of fixed lessons uses.
 */
#include "document/GridLayouts.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/ColumnWidth.h"
#include "platform/Gbk.h"
#include "platform/Prompts.h"

#include <QStringList>
#include <cmath>

namespace kelvor {
namespace {

struct Figures {
    int classes = 0; // C
    int days = 5;    // D
    int periods = 0; // P
    int morning = 0; // M
    int afternoon = 0; // A
};

// A gradeLimit below 0 means no limit, and one beyond the table changes nothing. Negative class
// counts add 0: counts of 4, -1 and 3 give 7 classes.
Figures figures(const SchoolStructureState &structure, int gradeLimit = -1)
{
    Figures f;
    qsizetype grades = structure.gGradeTable.size();
    if (gradeLimit >= 0)
        grades = std::min<qsizetype>(grades, gradeLimit);
    for (qsizetype i = 0; i < grades; ++i)
        f.classes += std::max(structure.gGradeTable[i].ClassCount, 0);
    f.days = EffectiveDaysPerWeek(structure);
    f.periods = std::max(structure.gMaxDailyPeriods.PeriodsPerDay, 0);
    f.morning = structure.gMaxDailyPeriods.MorningPeriods;
    f.afternoon = structure.gMaxDailyPeriods.AfternoonPeriods;
    return f;
}

// Clears the header rows and the label column before a layout writes its own.
void clearHeaders(MasterGrid &grid)
{
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (r < 2 || c == 0) {
                grid.setText(r, c, QString());
                grid.setTextColour(r, c, colours::Black);
            }
}

void writeCorner(MasterGrid &grid, const QString &text)
{
    grid.merge(0, 0, 2, 1);
    grid.setText(0, 0, text);
    grid.setWrap(0, 0, true);
}

// Merges the row-0 block of every day and writes the day name into its first cell.
void writeDayHeaders(MasterGrid &grid, int days, int width)
{
    for (int d = 1; d <= days; ++d) {
        // Blocks follow the label column: with a width of 6, day 2 begins at column 7.
        const int first = (d - 1) * width + 1;
        grid.merge(0, first, 1, width);
        grid.setText(0, first, DayName(d));
    }
}

// The width must be that of the layout being left, or the first cells of its merged blocks are
// missed.
void unmergeDayHeaders(MasterGrid &grid, int days, int width)
{
    for (int d = 1; d <= days; ++d)
        grid.unmerge(0, (d - 1) * width + 1);
}

ColorRef bodyBackground(const QString &text)
{
    return text == lessoncell::NoLesson ? colours::NoLessonColour : colours::White;
}

// The snapshot text of DayColumnsLayout cell (row, column); nothing when the snapshot does
// not reach it.
const QString *snapshotText(const MasterGridState &grid, int row, int column)
{
    // gGridSnapshot is indexed by column first, less the label column, then by row, less the two
    // header rows. The returned pointer goes into that list, so it must not be kept past the next
    // SnapshotGridBody.
    const qsizetype j = column - 1;
    const qsizetype r = row - 2;
    if (j < 0 || j >= grid.gGridSnapshot.size() || r < 0 || r >= grid.gGridSnapshot[j].size())
        return nullptr;
    return &grid.gGridSnapshot[j][r];
}

} // namespace

QString DayName(int day)
{
    static const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                         QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                         QStringLiteral("日")};
    // Days outside 1 to 7 are written in digits, so day 8 gives "星期8".
    return QStringLiteral("星期") + numerals.value(day - 1, QString::number(day));
}

QString PeriodLabel(int period)
{
    return QStringLiteral("第") + QString::number(period) + QStringLiteral("节");
}

void BuildDayColumnsGrid(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState)
{
    BuildDayColumnsGrid(structure, gridState, DocumentSnapshot(document.gDocumentPath, ProgramDocumentPassword()));
}

void BuildDayColumnsGrid(const SchoolStructureState &structure, MasterGridState &gridState, const DocumentSnapshot &document)
{
    ForgetSwapSelection(gridState);
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    const QStringList gradeNames =
        SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    const QStringList labels = ClassLabels(gradeNames, structure.gGradeTable);
    const Figures f = figures(structure);
    const int C = static_cast<int>(labels.size());

    grid.setSize(f.periods + 2, C * f.days + 1);
    clearHeaders(grid);
    grid.setCentredRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1, true);
    grid.setColumnWidth(0, gridtext::LabelColumnWidth);
    writeCorner(grid, gridtext::DayColumnsCorner);
    if (C > 0)
        writeDayHeaders(grid, f.days, C);
    // With 6 classes, class 3 of day 2 stands in column 9.
    for (int d = 1; d <= f.days; ++d)
        for (int c = 1; c <= C; ++c)
            grid.setText(1, (d - 1) * C + c, labels[c - 1]);
    for (int p = 1; p <= f.periods; ++p) {
        // With 4 morning and 3 afternoon periods, 1 to 4 are red, 5 to 7 blue and later ones
        // black.
        const ColorRef colour = p <= f.morning ? colours::Red
                                : p <= f.morning + f.afternoon ? colours::Blue
                                                               : colours::Black;
        grid.setText(p + 1, 0, PeriodLabel(p));
        grid.setTextColour(p + 1, 0, colour);
    }

    // Cells closed for lessons; entries outside the body are passed over.
    const QString closed = document.read(sections::NoLessonSlots, sections::NoLessonSlotsKey);
    if (!closed.isEmpty()) {
        for (const QString &entry : closed.split(QLatin1Char('|'))) {
            const QStringList fields = entry.split(QLatin1Char(','));
            // An entry is "row,column" in this layout's coordinates, so "3,5" closes period 2 in
            // column 5. value() gives a missing field as empty text instead of failing.
            const int r = TextToInt(fields.value(0));
            const int c = TextToInt(fields.value(1));
            if (r >= FirstBodyRow && c >= FirstBodyColumn && grid.contains(r, c))
                grid.setTextAndBackground(r, c, lessoncell::NoLesson, colours::NoLessonColour);
        }
    }

    const int lastRow = grid.rowCount() - 1;
    const int lastColumn = grid.columnCount() - 1;
    grid.setWrapRange(FirstBodyRow, FirstBodyColumn, lastRow, lastColumn, true);
    // FitColumnsToText sets column 0 as well, so its width is kept here and put back at the end.
    const int labelWidth = grid.columnWidth(0);
    FitColumnsToText(grid);
    grid.setFontRange(FirstBodyRow, FirstBodyColumn, lastRow, lastColumn,
                      ReadSetting(settings::SystemOptionsSection, settings::MasterFontKey,
                                  QStringLiteral("宋体")),
                      TextToInt(ReadSetting(settings::SystemOptionsSection,
                                            settings::MasterFontSizeKey)));
    grid.setColumnWidth(0, labelWidth);
}

// Writes the size, headers and labels of the layout with one class per row; RebuildMasterGrid
// fills the body after this returns.
void BuildClassRowsGrid(const DocumentState &documentState, const SchoolStructureState &structure,
                        MasterGridState &gridState)
{
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    const DocumentSnapshot document(documentState.gDocumentPath, ProgramDocumentPassword());
    const int gradeLimit =
        TextToInt(document.read(school::GradeCountSection, school::CountKey, QStringLiteral("6")));
    const QStringList gradeNames =
        SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    const QStringList labels = ClassLabels(gradeNames, structure.gGradeTable, gradeLimit);
    const Figures f = figures(structure, gradeLimit);
    const int C = static_cast<int>(labels.size());

    grid.setSize(C + 2, f.periods * f.days + 1);
    clearHeaders(grid);
    grid.setCentredRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1, true);
    grid.setColumnWidth(0, gridtext::LabelColumnWidth);
    // The day blocks of the other layout are C columns wide and must be split before blocks of one
    // day's periods are merged over them.
    if (C > 0)
        unmergeDayHeaders(grid, f.days, C);
    writeCorner(grid, gridtext::ClassRowsCorner);
    if (f.periods > 0)
        writeDayHeaders(grid, f.days, f.periods);
    for (int d = 1; d <= f.days; ++d)
        for (int p = 1; p <= f.periods; ++p) {
            const int column = (d - 1) * f.periods + p;
            grid.setText(1, column, PeriodLabel(p));
            // There is no third colour here: periods after the afternoon are blue too.
            grid.setTextColour(1, column, p <= f.morning ? colours::Red : colours::Blue);
        }
    for (int c = 1; c <= C; ++c)
        grid.setText(c + 1, 0, labels[c - 1]);
}

void RebuildMasterGrid(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                       WindowFrame &frame)
{
    ForgetSwapSelection(gridState);
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    if (gridState.gFlipMenuChecked) {
        // The order matters: CollectFixedCellPositions records nothing once gHeaderFlipped is set,
        // and the snapshot must be taken before BuildClassRowsGrid resizes the grid.
        CollectFixedCellPositions(structure, gridState);
        gridState.gHeaderFlipped = true;
        SnapshotGridBody(gridState);
        BuildClassRowsGrid(document, structure, gridState);
        // No grade limit is passed, because the snapshot's day blocks span the full class list
        // even when the flipped grid has fewer rows. With 10 classes, class 3 of day 2 is read
        // from column 13.
        const Figures f = figures(structure);
        const int classes = grid.rowCount() - 2;
        for (int d = 1; d <= f.days; ++d)
            for (int p = 1; p <= f.periods; ++p)
                for (int c = 1; c <= classes; ++c) {
                    const QString *text = snapshotText(gridState, p + 1, (d - 1) * f.classes + c);
                    const QString value = text ? *text : QString();
                    grid.setTextAndBackground(c + 1, (d - 1) * f.periods + p, value,
                                              bodyBackground(value));
                    // A text mark belongs to the cell it was made on, not to its lesson.
                    grid.setTextColour(c + 1, (d - 1) * f.periods + p, colours::Black);
                }
    } else {
        gridState.gHeaderFlipped = false;
        const int days = EffectiveDaysPerWeek(structure);
        // The old block width comes from the grid before it is resized: 41 columns over 5 days
        // give 8.
        unmergeDayHeaders(grid, days, (grid.columnCount() - 1) / days);
        BuildDayColumnsGrid(document, structure, gridState);
        // The snapshot is the body; a cell it does not reach keeps its text.
        ForEachBodyCell(grid, [&](int r, int c) {
            const QString *text = snapshotText(gridState, r, c);
            const QString value = text ? *text : grid.text(r, c);
            grid.setTextAndBackground(r, c, value, bodyBackground(value));
            grid.setTextColour(r, c, colours::Black);
        });
    }
    // Both branches paint the body by text alone, which drops the fixed lesson colour, so it is
    // put back last. gHeaderFlipped must be set by now, as it picks the coordinates.
    RepaintFixedCells(gridState, frame);
}

void ToggleHeaderOrientation(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireGradeNames(state, prompts, host))
        return;
    host.showPage(gridtext::MasterGridPage);
    state.scheduler.gRunCounter = 0;
    // The flag must change before RebuildMasterGrid, which reads it to choose the layout.
    state.grid.gFlipMenuChecked = !state.grid.gFlipMenuChecked;
    host.setToolbarPressed(gridtext::FlipToolbarButton, state.grid.gFlipMenuChecked);
    host.setMenuChecked(gridtext::FlipMenuItem, state.grid.gFlipMenuChecked);
    RebuildMasterGrid(state.document, state.structure, state.grid, host);
}

// The flag is read again after the toggle because RequireGradeNames can refuse it; the result is
// then false.
bool BringGridToDayColumns(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (state.grid.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host);
    return !state.grid.gHeaderFlipped;
}

// The flag is read again after flipHeaders(), so `grid` must refer to the very state that the
// gates change.
bool BringGridToDayColumns(const MasterGridState &grid, DocumentGates &gates)
{
    if (grid.gHeaderFlipped)
        gates.flipHeaders();
    return !grid.gHeaderFlipped;
}

// An entry holds the cell's row and column in class rows, then its row and column in day columns.
// With 6 classes and 8 periods, the cell at row 4, column 9 is class 3, day 2, period 3 and is
// stored as "4,11,4,9". The old list is cleared even when nothing can be collected.
void CollectFixedCellPositions(const SchoolStructureState &structure, MasterGridState &gridState)
{
    gridState.gFixedCellPositions.clear();
    if (gridState.gHeaderFlipped)
        return;
    const Figures f = figures(structure);
    // Keeps the remainder and the division below from a divisor of zero.
    if (f.classes <= 0)
        return;
    const MasterGrid &grid = gridState.gMasterGrid;
    ForEachBodyCell(grid, [&](int r, int j) {
        if (grid.background(r, j) != colours::FixedLessonColour)
            return;
        const int c = (j - 1) % f.classes + 1;
        const int d = (j - 1) / f.classes + 1;
        const int p = r - 1;
        gridState.gFixedCellPositions << QStringLiteral("%1,%2,%3,%4")
                                             .arg(c + 1)
                                             .arg((d - 1) * f.periods + p)
                                             .arg(r)
                                             .arg(j);
    });
}

void SnapshotGridBody(MasterGridState &gridState)
{
    const MasterGrid &grid = gridState.gMasterGrid;
    const int columns = std::max(grid.columnCount() - 1, 0);
    const int rows = std::max(grid.rowCount() - 2, 0);
    // The lists get their full size first, since the walk assigns by index.
    gridState.gGridSnapshot = QList<QStringList>(columns, QStringList(rows));
    ForEachBodyCell(grid, [&](int r, int c) { gridState.gGridSnapshot[c - 1][r - 2] = grid.text(r, c); });
}

// QPoint carries the column as x and the row as y. From "4,11,4,9" a flipped grid takes row 4,
// column 11 and the other layout row 4, column 9. Entries without exactly four fields are skipped.
QList<QPoint> RecordedFixedCells(const MasterGridState &gridState)
{
    QList<QPoint> cells;
    const int offset = gridState.gHeaderFlipped ? 0 : 2;
    for (const QString &entry : gridState.gFixedCellPositions) {
        const QStringList n = entry.split(QLatin1Char(','));
        if (n.size() == 4)
            cells << QPoint(TextToInt(n[offset + 1]), TextToInt(n[offset]));
    }
    return cells;
}

void RepaintFixedCells(MasterGridState &gridState, WindowFrame &frame)
{
    // Cells already in the fixed colour survive this reset, so the loop below adds recorded cells
    // and removes none.
    ResetGridColours(gridState.gMasterGrid, frame);
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    for (const QPoint &cell : RecordedFixedCells(gridState))
        grid.setBackground(cell.y(), cell.x(), colours::FixedLessonColour);
}

void ResetGridColours(MasterGrid &grid, WindowFrame &frame)
{
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            const ColorRef bg = grid.background(r, c);
            // A closed cell keeps its colour only while its text is still NoLesson; with another
            // text it turns white.
            const bool keep = bg == colours::FixedLessonColour
                              || (bg == colours::NoLessonColour
                                  && grid.text(r, c) == lessoncell::NoLesson);
            if (!keep)
                grid.setBackground(r, c, colours::White);
            // A fixed lesson's clash mark is its text colour.
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
        });
    }
    frame.setStatusText(3, QString());
    frame.setStatusText(0, QString());
}

// The NoLesson text goes along with the colour, because bodyBackground would paint a cell closed
// again at the next rebuild if the text stayed. Fixed lessons keep their background.
void ClearMasterGridMarks(MasterGrid &grid)
{
    MasterGrid::UpdateBatch batch(grid);
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.background(r, c) != colours::FixedLessonColour)
            grid.setBackground(r, c, colours::White);
        if (grid.text(r, c) == lessoncell::NoLesson)
            grid.setText(r, c, QString());
    });
}

void FitColumnsToText(MasterGrid &grid)
{
    MasterGrid::UpdateBatch batch(grid);
    for (int c = 0; c < grid.columnCount(); ++c) {
        // An empty column gets this least width. The header rows are measured too, so a day name
        // can widen the first column of its block.
        int width = 50;
        for (int r = 0; r < grid.rowCount(); ++r)
            width = std::max(width, FittedColumnWidth(grid.text(r, c)));
        grid.setColumnWidth(c, width);
    }
    grid.setCentredRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1, true);
}

} // namespace kelvor
