#pragma once

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/GridLayouts.h"
#include "document/TimetableSave.h"
#include "platform/Prompts.h"

#include <QStringList>

namespace kelvor::test {

// The DocumentGates of a test: the gates that the document layer answers run the program's own
// commands on the test's state, prompts and host, as the wiring runs them on the program's
// (the document check offers a new document, the school settings open through the host, the
// layout switch flips the grid, the timetable save writes the document); a command runs at
// once. The gates whose commands live in the windows above (the school save, the teacher
// renames, the group export) are recorded in `passed` and do nothing; a fixture that needs one
// overrides it (SetupFixture.h runs the school save and the teacher renames).
class StateGates : public DocumentGates {
public:
    StateGates(AppState &state, Prompts &prompts, DocumentHost &host) : state(state), prompts(prompts), host(host) {}

    bool requireDocument() override { return RequireDocument(state, prompts, host); }
    bool requireGradeNames() override { return RequireGradeNames(state, prompts, host); }
    void openSchoolSettings() override { OpenSchoolSettings(state, prompts, host); }
    void flipHeaders() override { ToggleHeaderOrientation(state, prompts, host); }
    bool saveTimetable(const std::function<void(DocumentBatch &)> &extraWrites, const QString &failedMessage) override
    {
        return SaveTimetable(state, prompts, host, extraWrites, failedMessage);
    }

    bool saveSchool(const SchoolForm &) override
    {
        passed << QStringLiteral("saveSchool");
        return false;
    }
    bool storeTeacherRenames(const QStringList &) override
    {
        passed << QStringLiteral("storeTeacherRenames");
        return false;
    }
    void exportGroupTimetables(const QStringList &teachers) override
    {
        passed << QStringLiteral("exportGroupTimetables:") + teachers.join(u',');
    }

    bool runCommand(const std::function<void()> &command) override
    {
        command();
        return true;
    }

    AppState &state;
    Prompts &prompts;
    DocumentHost &host;
    QStringList passed;
};

} // namespace kelvor::test
