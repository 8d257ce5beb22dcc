#include "document/AppState.h"

namespace kelvor {

bool IsTimetableLocked(const AppState &state)
{
    return state.lockMenuCaption == lockstate::LockedCaption;
}

void ResetTimetableMemory(AppState &state)
{
    state.gGradeTable.clear();
    state.gGridSnapshot.clear();
    state.gGridSnapshotBackup.clear();
    state.gFixedRemainderList.clear();
    state.gFixedCellPositions.clear();
    state.gUnplacedLessonBuffer.clear();
    state.gDeletedLessons.clear();
    state.gScheduleRunStore.clear();

    state.gPlacedLessonCount = 0;
    state.gNoLessonMarkingMode = false;
    state.gRunCounter = 0;
    state.gUnplacedLessonCount = 0;
    state.gFixedLessonTally = 0;
    state.gSkippedPartTimeLessons = 0;
    state.gDaysPerWeek = 0;
    state.gHeaderFlipped = false;

    state.gChangedClassList.clear();
    state.gChangedTeacherList.clear();
    ForgetSwapSelection(state);
}

void ForgetSwapSelection(AppState &state)
{
    state.gLastClickedCell.clear();
    state.gPendingSwapRow.clear();
    state.gPendingSwapColumn.clear();
    state.gPendingSwapText.clear();
    state.gBlockedReasonList.clear();
}

void ForgetPendingRenames(AppState &state)
{
    state.gSubjectRenameQueue.clear();
    state.gTeacherRenameQueue.clear();
    state.gTeacherRenamesInStoredList = 0;
    state.gTeacherNamesChanged = false;
}

void RestoreDocumentState(AppState &state, const AppState &previous)
{
    const bool startupFinished = state.gStartupFinished;
    const QString screenKind = state.gScreenKind;
    const QStringList arguments = state.commandLineArguments;
    const bool pathTaken = state.commandLinePathTaken;
    const QString backupMadeFor = state.backupMadeFor;
    state = previous; // the grid keeps its listeners and tells them
    state.gStartupFinished = startupFinished;
    state.gScreenKind = screenKind;
    state.commandLineArguments = arguments;
    state.commandLinePathTaken = pathTaken;
    state.backupMadeFor = backupMadeFor;
}

QString LessonCountsText(const AppState &state)
{
    return QStringLiteral("已排:%1节 未排:%2节").arg(state.gPlacedLessonCount).arg(state.gUnplacedLessonCount);
}

int EffectiveDaysPerWeek(const AppState &state)
{
    return state.gDaysPerWeek > 0 ? state.gDaysPerWeek : 5;
}

} // namespace kelvor
