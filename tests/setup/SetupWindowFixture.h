#pragma once

#include "SetupFixture.h"

#include "setup/SchoolSettings.h"
#include "setup/SetupWindows.h"
#include "setup/TeacherRenames.h"
#include "support/Controls.h"
#include "support/StateGates.h"

#include <QWidget>

namespace kelvor::test {

// Openers that remember what the setup windows asked for.
class RecordingOpeners : public SetupOpeners {
public:
    void showSubjectSettingsModal(QWidget *) override { ++subjectOpened; }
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

// The setup fixture with a context for the setup windows.
class SetupWindowTest : public SetupTest {
protected:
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
