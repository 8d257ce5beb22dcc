#include "scheduler/AutoScheduleCommand.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LockState.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

using namespace schedtext;

// The teacher list and the subjects exist; otherwise the message and the window that supplies
// the first missing one. The school is the gate's to ask for (RequireGradeNames).
bool RequireTeachersAndSubjects(const DocumentSnapshot &document, Prompts &prompts, DocumentHost &host)
{
    if (document.read(sections::Teachers, sections::TeacherListKey).isEmpty()) {
        prompts.message(documenttext::NoTeachersMessage);
        host.openTeacherSettings();
        return false;
    }
    if (document.read(sections::Subjects, sections::SubjectKeyPrefix + QStringLiteral("1")).isEmpty()) {
        prompts.message(documenttext::NoSubjectsMessage);
        host.openSubjectSettings();
        return false;
    }
    return true;
}

// The teachers, the subjects and the assignments the scheduler places; otherwise the message
// and the window that supplies them. Asks about class periods not yet assigned.
bool RequireSchedulingData(const DocumentSnapshot &document, Prompts &prompts, DocumentHost &host)
{
    if (!RequireTeachersAndSubjects(document, prompts, host))
        return false;
    if (TextToInt(document.read(sections::Teachers, assign::AssignedTotalKey)) == 0) {
        prompts.message(NothingAssignedMessage, MessageIcon::Information);
        host.openCourseAllocation();
        return false;
    }
    const int assigned = TextToInt(document.read(sections::Teachers, assign::AssignedTeachingKey));
    const int needed = TextToInt(document.read(sections::Subjects, sections::ScheduledTotalKey));
    if (assigned < needed
        && prompts.ask(UnassignedQuestionHead + QString::number(needed - assigned) + UnassignedQuestionTail,
                       MessageIcon::Information)) {
        host.openCourseAllocation();
        return false;
    }
    return true;
}

void ShowGridPage(DocumentHost &host)
{
    if (host.currentPage() != gridtext::MasterGridPage)
        host.showPage(gridtext::MasterGridPage);
}

// Ends no-lesson marking and releases the flip's menu check and toolbar button; with neither
// on it shows the grid page. True when the grid shows ClassRowsLayout and is to be rebuilt:
// the snapshot is of the last flip, and an unflipped grid holds the marks and fixed lessons
// made since.
bool ReleaseGridModes(MasterGridState &grid, DocumentHost &host)
{
    if (!grid.gHeaderFlipped && !grid.gNoLessonMarkingMode) {
        ShowGridPage(host);
        return false;
    }
    host.setToolbarPressed(gridtext::FlipToolbarButton, false);
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, false);
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, false);
    host.setMenuChecked(gridtext::FlipMenuItem, false);
    grid.gFlipMenuChecked = false;
    grid.gNoLessonMarkingMode = false;
    host.setGridPointer(DocumentHost::GridPointer::Normal);
    return grid.gHeaderFlipped;
}

// One command's runs of the scheduler on a grid in its default mode; the timetable has changed.
void ScheduleWeek(DocumentState &document, const SchoolStructureState &structure, MasterGridState &grid,
                  SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts,
                  DocumentHost &host, const AutoScheduleOptions &options)
{
    scheduler.gRunCounter = 0;
    host.setStatusText(0, Preparing);
    ScheduleRandom random = options.seed ? ScheduleRandom(*options.seed) : ClockSeededRandom();
    RunScheduler(document.gDocumentPath, structure, grid, scheduler, assignments, prompts, host, random,
                 options.observer, options.completion);
    document.gDocumentModified = true;
}

} // namespace

bool RefuseWhenLocked(const DocumentState &document, Prompts &prompts)
{
    if (!IsTimetableLocked(document))
        return false;
    prompts.message(lockstate::LockedMessage, MessageIcon::Information);
    return true;
}

void BringGridToDefaultMode(const DocumentState &document, const SchoolStructureState &structure,
                            MasterGridState &gridState, DocumentHost &host)
{
    if (ReleaseGridModes(gridState, host))
        RebuildMasterGrid(document, structure, gridState, host);
}

void StartAutoSchedule(AppState &state, Prompts &prompts, DocumentHost &host,
                       const AutoScheduleOptions &options)
{
    if (!RequireDocument(state, prompts, host) || RefuseWhenLocked(state.document, prompts))
        return;
    {
        const DocumentSnapshot document(state.document.gDocumentPath, ProgramDocumentPassword());
        if (!RequireGradeNames(state, prompts, host, document) || !RequireSchedulingData(document, prompts, host))
            return;
    }
    BringGridToDefaultMode(state.document, state.structure, state.grid, host);
    ScheduleWeek(state.document, state.structure, state.grid, state.scheduler, state.assignments, prompts, host,
                 options);
}

void OpenFixedLessonWindow(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    {
        const DocumentSnapshot document(state.document.gDocumentPath, ProgramDocumentPassword());
        if (!RequireGradeNames(state, prompts, host, document) || !RequireTeachersAndSubjects(document, prompts, host))
            return;
    }
    if (RefuseWhenLocked(state.document, prompts))
        return;
    ShowGridPage(host);
    BringGridToDefaultMode(state.document, state.structure, state.grid, host);
    host.setToolbarPressed(FixedLessonButton, true);
    host.showFixedLessonWindow();
}

} // namespace kelvor
