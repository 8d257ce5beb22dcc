#include "scheduler/LessonClashes.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "document/LessonRules.h"
#include "scheduler/AutoScheduleCommand.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

void markClash(MasterGrid &grid, int row, int column)
{
    if (grid.background(row, column) == colours::FixedLessonColour)
        grid.setTextColour(row, column, colours::ClashColour);
    else
        grid.setBackground(row, column, colours::ClashColour);
}

// The clash marks of one period row of one day block, from the first class to the last.
bool markRow(MasterGrid &grid, int row, int firstColumn, int lastColumn)
{
    bool found = false;
    QStringList seen;
    QList<QPair<int, QString>> visited; // column, teacher part
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const auto lesson = ReadLessonCell(grid.text(row, c));
        if (!lesson)
            continue;
        const QStringList names = TeacherPartNames(lesson->teacher);
        if (names.isEmpty())
            continue; // a part that names nobody: neither tested nor counted
        visited.append({c, lesson->teacher});
        bool clash = false;
        for (const QString &name : names)
            clash = clash || seen.contains(name);
        if (clash) {
            found = true;
            for (const auto &[column, part] : visited)
                for (const QString &name : names)
                    if (NamesTeacher(part, name)) {
                        markClash(grid, row, column);
                        break;
                    }
        }
        seen << names;
    }
    return found;
}

// After the lock test and a confirmation: section 课程表 goes from the document, and the
// grid's lessons with everything recorded of them.
void clearPlacedPermanently(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                            const AssignmentState &assignments, Prompts &prompts, DocumentHost &host)
{
    if (RefuseWhenLocked(document, prompts))
        return;
    if (!prompts.ask(schedtext::ClearQuestion, MessageIcon::None))
        return;
    if (!WriteDocumentValue(document.gDocumentPath, ProgramDocumentPassword(), sections::Timetable,
                            QString(), QString())) {
        prompts.message(schedtext::ClearWriteFailed, MessageIcon::Warning);
        return;
    }
    MasterGrid &grid = gridState.gMasterGrid;
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            if (grid.text(r, c) == lessoncell::NoLesson)
                return;
            grid.setTextAndBackground(r, c, QString(), colours::White);
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
        });
    }
    host.setStatusText(2, schedtext::ClearedCounts);
    scheduler.gUnplacedLessonBuffer.clear();
    scheduler.gFixedRemainderList.clear();
    // While the class-rows layout is shown the snapshot is the week the flip back shows: it
    // keeps only its "不排" cells. The fixed positions are gone with their lessons.
    if (gridState.gHeaderFlipped) {
        for (QStringList &column : gridState.gGridSnapshot)
            for (QString &text : column)
                if (text != lessoncell::NoLesson)
                    text.clear();
    } else {
        gridState.gGridSnapshot.clear();
    }
    gridState.gFixedCellPositions.clear();
    scheduler.gScheduleRunStore.clear();
    scheduler.gScheduleRunFixedCounts.clear();
    RecountLessons(scheduler, gridState, assignments); // what waits in 被删除的课 stays unplaced
    document.gDocumentModified = true;
}

} // namespace

void CheckLessonClashes(const SchoolStructureState &structure, MasterGridState &gridState, Prompts &prompts,
                        DocumentHost &host, DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    host.setBusy(true);
    MasterGrid &grid = gridState.gMasterGrid;
    ResetGridColours(grid, host);
    bool found = false;
    if (BringGridToDayColumns(gridState, gates)) {
        MasterGrid::UpdateBatch batch(grid);
        // The marks of fixed lessons from an earlier check.
        ForEachBodyCell(grid, [&](int r, int c) {
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
        });
        const int days = EffectiveDaysPerWeek(structure);
        const int width = (grid.columnCount() - 1) / days;
        for (int d = 1; d <= days && width > 0; ++d)
            for (int r = FirstBodyRow; r < grid.rowCount(); ++r)
                found = markRow(grid, r, width * (d - 1) + 1, width * d) || found;
    }
    host.setBusy(false);
    prompts.message(found ? schedtext::ClashesFound : schedtext::NoClashes, MessageIcon::Information);
}

void ClearPlacedLessonsPermanently(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                                   const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                                   DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    clearPlacedPermanently(document, gridState, scheduler, assignments, prompts, host);
}

} // namespace kelvor
