#pragma once

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "platform/Prompts.h"
#include "setup/SchoolSettings.h"
#include "setup/SetupWindows.h"
#include "setup/TeacherRenames.h"
#include "support/Controls.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QWidget>
#include <stdexcept>

namespace kelvor::test {

// Openers that remember what the setup windows asked for.
class RecordingOpeners : public SetupOpeners {
public:
    void openSubjectSettings(QWidget *) override { ++subjectOpened; }
    bool courseAllocationOpen() const override { return allocationOpen; }
    void openSchoolTutorial() override { ++tutorialOpened; }

    int subjectOpened = 0;
    int tutorialOpened = 0;
    bool allocationOpen = false;
};

// The gates of the setup windows on the test's state: the school save and the teacher renames
// run the program's own commands too.
class SetupGates : public StateGates {
public:
    using StateGates::StateGates;
    bool saveSchool(const SchoolForm &form) override { return SaveSchoolSettings(state, prompts, host, form); }
    bool storeTeacherRenames(const QStringList &teachers) override
    {
        return StoreTeacherRenames(state, prompts, host, teachers);
    }
};

// A program folder, the state, scripted prompts and a recording main window, with a context
// for the setup windows.
class SetupTest : public HomeTest {
protected:
    // Writes a generated school as the current document and loads it.
    SchoolDocument loadSchool(const SchoolSpec &spec, const QString &name = QStringLiteral("学校"))
    {
        SchoolDocument doc = WriteSchoolDocument(name, spec);
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, host);
        if (state.document.gDocumentPath != doc.path)
            throw std::runtime_error("the school document did not load");
        return doc;
    }

    // A new document made by the new-document command, loaded and without school settings.
    QString createNewDocument(const QString &name = QStringLiteral("新课表"))
    {
        state.session.gStartupFinished = true;
        prompts.expectInput(documenttext::NewDocumentTitle, documenttext::NewDocumentPrompt, name);
        if (!NewDocument(state, prompts, host))
            throw std::runtime_error("no new document");
        return state.document.gDocumentPath;
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    FixedClock clock{QDateTime(QDate(2025, 3, 10), QTime(9, 0))};
    MemoryClipboard clipboard;
    RecordingOpeners openers;
    SetupGates gates{state, prompts, host};
    SetupContext context{state.document,
                         state.session,
                         state.teachers,
                         state.structure,
                         state.grid,
                         state.scheduler,
                         prompts,
                         host,
                         clock,
                         clipboard,
                         openers,
                         gates};
};

} // namespace kelvor::test
