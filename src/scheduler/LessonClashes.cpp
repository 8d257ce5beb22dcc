#include "scheduler/LessonClashes.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LockState.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "document/LessonRules.h"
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

} // namespace

void CheckLessonClashes(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    host.setBusy(true);
    MasterGrid &grid = state.grid.gMasterGrid;
    ResetGridColours(state.grid.gMasterGrid, host);
    if (state.grid.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host);
    bool found = false;
    if (!state.grid.gHeaderFlipped) {
        MasterGrid::UpdateBatch batch(grid);
        // The marks of fixed lessons from an earlier check.
        ForEachBodyCell(grid, [&](int r, int c) {
            if (grid.textColour(r, c) == colours::ClashColour)
                grid.setTextColour(r, c, colours::Black);
        });
        const int days = EffectiveDaysPerWeek(state.structure);
        const int width = (grid.columnCount() - 1) / days;
        for (int d = 1; d <= days && width > 0; ++d)
            for (int r = FirstBodyRow; r < grid.rowCount(); ++r)
                found = markRow(grid, r, width * (d - 1) + 1, width * d) || found;
    }
    host.setBusy(false);
    prompts.message(found ? schedtext::ClashesFound : schedtext::NoClashes, MessageIcon::Information);
}

void ClearPlacedLessonsPermanently(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    if (IsTimetableLocked(state.document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!prompts.ask(schedtext::ClearQuestion, MessageIcon::None))
        return;
    if (!WriteDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), sections::Timetable,
                            QString(), QString())) {
        prompts.message(schedtext::ClearWriteFailed, MessageIcon::Warning);
        return;
    }
    MasterGrid &grid = state.grid.gMasterGrid;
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
    state.scheduler.gUnplacedLessonBuffer.clear();
    state.scheduler.gFixedRemainderList.clear();
    // While the class-rows layout is shown the snapshot is the week the flip back shows: it
    // keeps only its "不排" cells. The fixed positions are gone with their lessons.
    if (state.grid.gHeaderFlipped) {
        for (QStringList &column : state.grid.gGridSnapshot)
            for (QString &text : column)
                if (text != lessoncell::NoLesson)
                    text.clear();
    } else {
        state.grid.gGridSnapshot.clear();
    }
    state.grid.gFixedCellPositions.clear();
    state.scheduler.gScheduleRunStore.clear();
    state.scheduler.gScheduleRunFixedCounts.clear();
    RecountLessons(state.scheduler, state.grid, state.assignments); // what waits in 被删除的课 stays unplaced
    state.document.gDocumentModified = true;
}

} // namespace kelvor
