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

// The school, the teacher list and the subjects exist; otherwise the message and the window
// that supplies the first missing one.
bool RequireSchoolSetup(AppState &state, Prompts &prompts, DocumentHost &host,
                        const DocumentSnapshot &document)
{
    if (document.read(school::ClassSection, school::GradeNamesKey).isEmpty()) {
        prompts.message(documenttext::NoSchoolMessage);
        OpenSchoolSettings(state, prompts, host);
        return false;
    }
    if (document.read(sections::Teachers, sections::TeacherListKey).isEmpty()) {
        prompts.message(NoTeachersMessage);
        host.openTeacherSettings();
        return false;
    }
    if (document.read(sections::Subjects, sections::SubjectKeyPrefix + QStringLiteral("1")).isEmpty()) {
        prompts.message(NoSubjectsMessage);
        host.openSubjectSettings();
        return false;
    }
    return true;
}

void ShowGridPage(DocumentHost &host)
{
    if (host.currentPage() != gridtext::MasterGridPage)
        host.showPage(gridtext::MasterGridPage);
}

} // namespace

bool RefuseWhenLocked(const AppState &state, Prompts &prompts)
{
    if (!IsTimetableLocked(state.document))
        return false;
    prompts.message(lockstate::LockedMessage, MessageIcon::Information);
    return true;
}

void BringGridToDefaultMode(AppState &state, DocumentHost &host)
{
    if (!state.grid.gHeaderFlipped && !state.grid.gNoLessonMarkingMode) {
        ShowGridPage(host);
        return;
    }
    host.setToolbarPressed(gridtext::FlipToolbarButton, false);
    host.setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, false);
    host.setMenuChecked(gridtext::NoLessonMarkingMenuItem, false);
    host.setMenuChecked(gridtext::FlipMenuItem, false);
    state.grid.gFlipMenuChecked = false;
    state.grid.gNoLessonMarkingMode = false;
    host.setGridPointer(DocumentHost::GridPointer::Normal);
    // Only a flipped grid is rebuilt: the snapshot is of the last flip, and an unflipped
    // grid holds the marks and fixed lessons made since.
    if (state.grid.gHeaderFlipped)
        RebuildMasterGrid(state, host);
}

void StartAutoSchedule(AppState &state, Prompts &prompts, DocumentHost &host,
                       const AutoScheduleOptions &options)
{
    if (!RequireDocument(state, prompts, host) || RefuseWhenLocked(state, prompts))
        return;
    {
        const DocumentSnapshot document(state.document.gDocumentPath, ProgramDocumentPassword());
        if (!RequireSchoolSetup(state, prompts, host, document))
            return;
        if (TextToInt(document.read(sections::Teachers, assign::AssignedTotalKey)) == 0) {
            prompts.message(NothingAssignedMessage, MessageIcon::Information);
            host.openCourseAllocation();
            return;
        }
        const int assigned = TextToInt(document.read(sections::Teachers, assign::AssignedTeachingKey));
        const int needed = TextToInt(document.read(sections::Subjects, sections::ScheduledTotalKey));
        if (assigned < needed
            && prompts.ask(UnassignedQuestionHead + QString::number(needed - assigned) + UnassignedQuestionTail,
                           MessageIcon::Information)) {
            host.openCourseAllocation();
            return;
        }
    }
    state.scheduler.gRunCounter = 0;
    host.setStatusText(0, Preparing);
    BringGridToDefaultMode(state, host);
    ScheduleRandom random = options.seed ? ScheduleRandom(*options.seed) : ClockSeededRandom();
    RunScheduler(state, prompts, host, random, options.observer, options.completion);
    state.document.gDocumentModified = true;
}

void OpenFixedLessonWindow(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    if (!RequireSchoolSetup(state, prompts, host,
                            DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword())))
        return;
    if (RefuseWhenLocked(state, prompts))
        return;
    ShowGridPage(host);
    BringGridToDefaultMode(state, host);
    host.setToolbarPressed(FixedLessonButton, true);
    host.openFixedLessonWindow();
}

} // namespace kelvor
