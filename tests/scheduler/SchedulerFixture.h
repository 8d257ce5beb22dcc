#pragma once

#include "document/AppState.h"
#include "generator/SchoolGenerator.h"
#include "platform/Prompts.h"
#include "scheduler/AutoScheduleCommand.h"
#include "support/DecliningPrompts.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include <QMap>
#include <QStringList>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kelvor::test {

// A host that also records what the scheduler asks of the main window.
class SchedulerHost : public RecordingHost {
public:
    void setGridEnabled(bool on) override { gridEnabled = on; }
    void setToolbarEnabled(bool on) override { toolbarEnabled = on; }
    void setGridPointer(GridPointer p) override { opened << QStringLiteral("pointer %1").arg(static_cast<int>(p)); }
    void showSchoolSettingsWindow() override
    {
        RecordingHost::showSchoolSettingsWindow();
        opened << QStringLiteral("school");
    }
    void openTeacherSettings() override { opened << QStringLiteral("teachers"); }
    void openSubjectSettings() override { opened << QStringLiteral("subjects"); }
    void showSubjectSettingsModal() override { opened << QStringLiteral("subjects modal"); }
    void openCourseAllocation() override { opened << QStringLiteral("allocation"); }
    void openCourseAllocationModal() override { opened << QStringLiteral("allocation modal"); }
    void showClassTimetableWindow() override { opened << QStringLiteral("class timetable"); }
    void showFixedLessonWindow() override { opened << QStringLiteral("fixed lessons"); }

    bool gridEnabled = true;
    bool toolbarEnabled = true;
    QStringList opened; // windows and commands opened, pointer changes, in order
};

// The closing question of a command whose kept run left lessons unplaced.
QString ClosingQuestion(int open, int placed, int fixed, int unplaced);
// The closing message of a command whose kept run placed every lesson.
QString AllPlacedMessage();

// One grade "一年级" of `classes` classes, `days` days of morning + afternoon (+ evening)
// periods, and the subjects given (each class has its own teacher per subject unless
// classesPerTeacher says otherwise). No lesson is placed.
SchoolSpec TinySchool(int classes, int days, int morning, int afternoon,
                      const QList<GeneratedSubject> &subjects, int evening = 0);

// A program folder with one generated school document, loaded into a state.
class SchedulerTest : public HomeTest {
protected:
    // Writes the school, applies the extra values ([section] key = value) and loads it.
    void open(const SchoolSpec &spec, const QList<QStringList> &values = {});
    // Writes a value into the open document.
    void write(const QString &section, const QString &key, const QString &value);
    void conditions(const QString &subject, const QString &teacher = {}, const QString &classes = {},
                    const QString &designated = {});
    // Loads the document again (the state is emptied first, as on opening).
    void reload();
    // Runs 自动排课 with a seed; the figures of every run are collected.
    void schedule(Prompts &prompts, quint64 seed);
    // The lesson texts of the grid as a GridDump.
    QString dump() const;
    // The column of a class on a day.
    int column(int day, int classNumber) const;

    SchoolDocument doc;
    AppState state;
    ScriptedPrompts prompts;
    SchedulerHost host;
    StateGates gates{state, prompts, host};
    QList<RunFigures> runs;
    QStringList runDumps; // the grid at the end of every run
};

} // namespace kelvor::test
