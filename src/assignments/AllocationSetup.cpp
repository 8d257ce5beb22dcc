/*
 * Finds the first piece of set-up a document lacks, tells the user and opens the window that
 * supplies it. CheckAllocationSetup chains the search and the report; a caller with work to do
 * between message and window calls the two itself and passes beforeOpening.
 */
#include "assignments/AllocationSetup.h"

#include "assignments/AllocationOpeners.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"

namespace kelvor {

AllocationSetupGap FindAllocationSetupGap(const QString &documentPath, bool needWeeklyPeriods)
{
    const DocumentSnapshot doc(documentPath, ProgramDocumentPassword());
    // The order of the tests decides what is reported: a document lacking both teachers and
    // subjects yields Teachers.
    if (doc.read(school::ClassSection, school::GradeNamesKey).isEmpty())
        return AllocationSetupGap::School;
    if (ReadTeacherNameList(doc).isEmpty())
        return AllocationSetupGap::Teachers;
    if (doc.read(sections::Subjects, sections::SubjectKeyPrefix + QLatin1Char('1')).isEmpty())
        return AllocationSetupGap::Subjects;
    if (needWeeklyPeriods && TextToInt(ReadSubjectTotalPeriods(doc)) == 0)
        return AllocationSetupGap::WeeklyPeriods;
    return AllocationSetupGap::None;
}

void ReportAllocationSetupGap(AllocationSetupGap gap, Prompts &prompts, AllocationOpeners &openers,
                              DocumentGates &gates, const std::function<bool()> &beforeOpening)
{
    // Indexed by the enum's value, so the entries must follow its order: Subjects is 3 and picks
    // NoSubjectsMessage. The null entry for None is never dereferenced, because None returns
    // first.
    static const QString *const messages[] = {nullptr, &documenttext::NoSchoolMessage,
                                              &documenttext::NoTeachersMessage, &documenttext::NoSubjectsMessage,
                                              &setuptext::NoWeeklyPeriods};
    if (gap == AllocationSetupGap::None)
        return;
    prompts.message(*messages[int(gap)]);
    // An empty std::function throws when called, hence the test before the call.
    if (beforeOpening && !beforeOpening())
        return;
    switch (gap) {
    case AllocationSetupGap::School:
        gates.openSchoolSettings();
        break;
    case AllocationSetupGap::Teachers:
        openers.openTeacherSettings();
        break;
    case AllocationSetupGap::Subjects:
    case AllocationSetupGap::WeeklyPeriods:
        openers.openSubjectSettings();
        break;
    case AllocationSetupGap::None:
        break;
    }
}

bool CheckAllocationSetup(const QString &documentPath, Prompts &prompts, AllocationOpeners &openers,
                          DocumentGates &gates, bool needWeeklyPeriods)
{
    const AllocationSetupGap gap = FindAllocationSetupGap(documentPath, needWeeklyPeriods);
    ReportAllocationSetupGap(gap, prompts, openers, gates);
    // The gap is not searched for again after the settings window opens, so the answer stays false
    // even if the user filled it there.
    return gap == AllocationSetupGap::None;
}

} // namespace kelvor
