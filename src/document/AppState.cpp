/*
 * Works on the state parts by reference: it clears the timetable, drops selections and pending
 * renames, or copies an earlier state back. Clearing the timetable drops the swap selection too,
 * while the pending renames need their own call. The readers at the end turn the counts into text
 * and give a usable day count even after a reset has set it to 0.
 */
#include "document/AppState.h"

namespace kelvor {

bool IsTimetableLocked(const DocumentState &document)
{
    return document.gTimetableLocked;
}

void ResetTimetableMemory(AppState &state)
{
    state.structure.gGradeTable.clear();
    state.grid.gGridSnapshot.clear();
    state.grid.gGridSnapshotBackup.clear();
    state.scheduler.gFixedRemainderList.clear();
    state.grid.gFixedCellPositions.clear();
    state.scheduler.gUnplacedLessonBuffer.clear();
    state.assignments.gDeletedLessons.clear();
    state.assignments.gAllocationLessonMoves.clear();
    state.scheduler.gScheduleRunStore.clear();

    state.scheduler.gPlacedLessonCount = 0;
    state.grid.gNoLessonMarkingMode = false;
    state.scheduler.gRunCounter = 0;
    state.scheduler.gUnplacedLessonCount = 0;
    state.structure.gDaysPerWeek = 0;
    state.grid.gHeaderFlipped = false;

    state.grid.gChangedClassList.clear();
    state.grid.gChangedTeacherList.clear();
    ForgetSwapSelection(state.grid);
}

void ForgetSwapSelection(MasterGridState &grid)
{
    grid.gLastClickedCell.clear();
    grid.gPendingSwapRow.clear();
    grid.gPendingSwapColumn.clear();
    grid.gPendingSwapText.clear();
    grid.gBlockedReasonList.clear();
}

void ForgetPendingRenames(DocumentState &document, TeacherSettingsState &teachers)
{
    document.gSubjectRenameQueue.clear();
    document.gTeacherRenameQueue.clear();
    // This counts entries at the head of the teacher queue cleared above, so it must drop to 0
    // together with it.
    teachers.gTeacherRenamesInStoredList = 0;
    teachers.gTeacherNamesChanged = false;
}

void RestoreDocumentState(AppState &state, const AppState &previous)
{
    // Copied out first, because the next assignment overwrites the whole state, session included.
    const SessionState session = state.session;
    state = previous; // the grid keeps its listeners and tells them
    state.session = session;
}

QString LessonCountsText(const SchedulerState &scheduler)
{
    return QStringLiteral("已排:%1节 未排:%2节").arg(scheduler.gPlacedLessonCount).arg(scheduler.gUnplacedLessonCount);
}

int EffectiveDaysPerWeek(const SchoolStructureState &structure)
{
    // The 0 left by ResetTimetableMemory gives 5; a stored 6 stays 6.
    return structure.gDaysPerWeek > 0 ? structure.gDaysPerWeek : 5;
}

} // namespace kelvor
