/*
 * Drives the modal setup windows as a loop over SetupStep and guards the commands that enter it.
 * Each window runs to its end and is then asked for nextStep(), which picks the next one. The
 * guarded commands check for an open document first, then for stored grade names, and only then
 * reach the loop; when the names are missing, the school settings open instead.
 */
#include "setup/SetupWindows.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "setup/SchoolSettingsWindow.h"
#include "setup/TeacherList.h"
#include "setup/TeacherRenames.h"
#include "setup/TeacherSettingsWindow.h"

namespace kelvor {
namespace {

// Asks the document at the path, not the loaded structure; an empty value counts as no grades.
bool gradeNamesStored(const QString &documentPath)
{
    return !ReadDocumentValue(documentPath, ProgramDocumentPassword(), school::ClassSection, school::GradeNamesKey)
                .isEmpty();
}

// Shows the school settings instead, after saying why.
void needSchool(SetupContext &context)
{
    context.prompts.message(documenttext::NoSchoolMessage);
    context.gates.openSchoolSettings();
}

} // namespace

void RunSetupSequence(SetupContext &context, SetupStep first)
{
    SetupStep step = first;
    // Going back and forth replaces the window instead of nesting it: each one is destroyed at the
    // end of its case, before the next is built.
    while (step != SetupStep::None) {
        switch (step) {
        case SetupStep::School: {
            SchoolSettingsWindow window(context);
            window.exec();
            step = window.nextStep();
            break;
        }
        case SetupStep::Teacher: {
            TeacherSettingsWindow window(context);
            window.exec();
            step = window.nextStep();
            break;
        }
        case SetupStep::Subject:
            // The sequence ends here, because the opener returns no next step.
            context.openers.showSubjectSettingsModal(context.parent);
            step = SetupStep::None;
            break;
        case SetupStep::None:
            break;
        }
    }
}

void ShowSchoolSettingsWindow(SetupContext &context)
{
    RunSetupSequence(context, SetupStep::School);
}

void ShowTeacherSettingsWindow(SetupContext &context)
{
    RunSetupSequence(context, SetupStep::Teacher);
}

void OpenTeacherSettings(SetupContext &context)
{
    if (!context.gates.requireDocument())
        return;
    if (!gradeNamesStored(context.document.gDocumentPath)) {
        needSchool(context);
        return;
    }
    ShowTeacherSettingsWindow(context);
}

void CopyTeacherSettingsFromDocument(SetupContext &context)
{
    if (!context.gates.requireDocument())
        return;
    if (IsTimetableLocked(context.document)) {
        context.prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!gradeNamesStored(context.document.gDocumentPath)) {
        needSchool(context);
        return;
    }
    const QString source = context.prompts.openFile(documenttext::OtherDocumentTitle, timetableFolder(),
                                                    documenttext::FileFilter);
    if (source.isEmpty())
        return;
    // Two failures are told apart: a false result means the source gave no list, a true result
    // with `written` still false means the target was not written.
    bool written = false;
    if (!CopyTeacherSettings(source, context.document.gDocumentPath, &written)) {
        context.prompts.message(teachertext::NoListInSourceMessage);
        return;
    }
    if (!written) {
        context.prompts.message(teachertext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    context.prompts.message(teachertext::CopyDoneMessage);
    ShowTeacherSettingsWindow(context);
}

} // namespace kelvor
