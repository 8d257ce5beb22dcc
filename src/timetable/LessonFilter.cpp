/*
 * Filters the lessons shown in the master grid by subject or by teacher group. PrepareLessonFilter
 * brings the grid into day columns, StartLessonFilter keeps its texts, ApplyLessonFilter can then
 * run repeatedly, and EndLessonFilter restores the grid. FilterLessons does the selection on plain
 * lists without touching the grid. The calls share the two snapshots and the recorded fixed cells
 * in MasterGridState, so they must come in this order.
 */
#include "timetable/LessonFilter.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "timetable/NoLessonMarking.h"

namespace kelvor {
namespace {

// A position beyond the list counts as not fixed, which lets fixedCells be shorter than the
// snapshot.
bool isFixed(const QList<QList<bool>> &fixedCells, int column, int row)
{
    return column < fixedCells.size() && row < fixedCells[column].size() && fixedCells[column][row];
}

bool taughtByMember(const QString &text, const QStringList &members)
{
    if (!text.contains(lessoncell::Separator))
        return false;
    const LessonParts lesson = SplitLessonText(text);
    QStringList teachers = TeacherPartNames(lesson.teacher);
    // When no separate names come back, the whole teacher text is taken as one name.
    if (teachers.isEmpty())
        teachers << lesson.teacher;
    for (const QString &teacher : teachers)
        if (members.contains(teacher))
            return true;
    return false;
}

} // namespace

FilteredBody FilterLessons(const QList<QStringList> &snapshot, const QList<QList<bool>> &fixedCells,
                           const LessonFilterRequest &request)
{
    FilteredBody body;
    // Starts as a copy of the snapshot, so only hidden lessons need a change and the snapshot
    // itself stays whole.
    body.texts = snapshot;
    const bool bySubject = request.mode == LessonFilterMode::Subject;
    const bool only = request.show == LessonFilterShow::Only;
    for (int c = 0; c < snapshot.size(); ++c) {
        for (int r = 0; r < snapshot[c].size(); ++r) {
            const QString &s = snapshot[c][r];
            if (s.isEmpty() || s == lessoncell::NoLesson)
                continue;
            const bool chosen = bySubject ? SplitLessonText(s).subject == request.item
                                          : taughtByMember(s, request.members);
            const bool shown = only ? chosen : !chosen;
            // Take a fixed 语文, a fixed 数学 and a free 语文 cell. Showing only 数学 keeps the first two,
            // counts one and blanks the third.
            if (only && bySubject && isFixed(fixedCells, c, r)) {
                // Fixed lessons of every subject stay in view; those of the subject count.
                body.count += chosen ? 1 : 0;
                continue;
            }
            if (shown)
                ++body.count;
            else
                body.texts[c][r].clear();
        }
    }
    return body;
}

QString LessonFilterCountText(const LessonFilterRequest &request, int count)
{
    const QString head = request.show == LessonFilterShow::Except ? filtertext::ExceptHead : QString();
    return head + request.item + filtertext::CountHead + QString::number(count) + filtertext::CountUnit;
}

QStringList LessonFilterSubjects(const QString &documentPath)
{
    return ReadScheduledSubjects(DocumentSnapshot(documentPath, ProgramDocumentPassword()));
}

bool PrepareLessonFilter(const SchoolStructureState &structure, MasterGridState &gridState, DocumentHost &host,
                         DocumentGates &gates)
{
    if (!gates.requireDocument())
        return false;
    // Comes after the document check, so a refusal there leaves marking mode running.
    if (gridState.gNoLessonMarkingMode)
        EndNoLessonMarking(gridState, host);
    host.showPage(gridtext::MasterGridPage);
    if (!BringGridToDayColumns(gridState, gates))
        return false;
    // Recorded only once the grid stands in day columns, the layout in which ApplyLessonFilter
    // uses the positions.
    CollectFixedCellPositions(structure, gridState);
    return true;
}

void StartLessonFilter(MasterGridState &gridState)
{
    SnapshotGridBody(gridState);
    // The second copy stays untouched while the window is open; the export overwrites
    // gGridSnapshot for a time and recovers it from here.
    gridState.gGridSnapshotBackup = gridState.gGridSnapshot;
}

int ApplyLessonFilter(MasterGridState &gridState, const LessonFilterRequest &request)
{
    MasterGrid &grid = gridState.gMasterGrid;
    // The fixed lessons are those recorded when the window opened: a click while filtered
    // paints over a cell's colour.
    QList<QList<bool>> fixed(gridState.gGridSnapshot.size());
    for (int c = 0; c < fixed.size(); ++c)
        fixed[c].resize(gridState.gGridSnapshot[c].size());
    for (const QPoint &cell : RecordedFixedCells(gridState)) {
        // Turns grid coordinates into snapshot indices: column 3, row 5 becomes fixed[2][3]. Cells
        // outside the snapshot are dropped.
        const int c = cell.x() - FirstBodyColumn;
        const int r = cell.y() - FirstBodyRow;
        if (c >= 0 && c < fixed.size() && r >= 0 && r < fixed[c].size())
            fixed[c][r] = true;
    }
    const FilteredBody body = FilterLessons(gridState.gGridSnapshot, fixed, request);
    MasterGrid::UpdateBatch batch(grid);
    // Unchanged texts are written too, since an earlier filter may have blanked their cells.
    for (int c = 0; c < body.texts.size(); ++c)
        for (int r = 0; r < body.texts[c].size(); ++r)
            grid.setText(r + FirstBodyRow, c + FirstBodyColumn, body.texts[c][r]);
    return body.count;
}

void EndLessonFilter(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                     DocumentHost &host)
{
    // Must come before the rebuild and only once per window: the backup is emptied next, and a
    // second run would put that empty list into gGridSnapshot.
    gridState.gGridSnapshot = gridState.gGridSnapshotBackup;
    gridState.gGridSnapshotBackup.clear();
    gridState.gFlipMenuChecked = false;
    host.setMenuChecked(gridtext::FlipMenuItem, false);
    host.setToolbarPressed(gridtext::FlipToolbarButton, false);
    RebuildMasterGrid(document, structure, gridState, host);
}

} // namespace kelvor
