#include "assignments/AllocationSetup.h"

#include "assignments/AllocationOpeners.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"

namespace kelvor {

bool CheckAllocationSetup(AppState &state, Prompts &prompts, DocumentHost &host,
                          AllocationOpeners &openers, bool needWeeklyPeriods)
{
    const DocumentSnapshot doc(state.gDocumentPath, ProgramDocumentPassword());
    if (doc.read(school::ClassSection, school::GradeNamesKey).isEmpty()) {
        prompts.message(documenttext::NoSchoolMessage);
        OpenSchoolSettings(state, prompts, host);
        return false;
    }
    if (ReadTeacherNameList(doc).isEmpty()) {
        prompts.message(setuptext::NoTeachers);
        openers.openTeacherSettings();
        return false;
    }
    if (doc.read(subjectread::SubjectSection, subjectread::SubjectKeyPrefix + QLatin1Char('1')).isEmpty()) {
        prompts.message(setuptext::NoSubjects);
        openers.openSubjectSettings();
        return false;
    }
    if (needWeeklyPeriods && TextToInt(ReadSubjectTotalPeriods(doc)) == 0) {
        prompts.message(setuptext::NoWeeklyPeriods);
        openers.openSubjectSettings();
        return false;
    }
    return true;
}

} // namespace kelvor
