#pragma once

#include "scheduler/AutoScheduler.h"

#include <optional>

namespace kelvor {

struct AppState;
class DocumentHost;
struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class Prompts;

struct AutoScheduleOptions {
    // The seed of the command's random engine; without one the clock seeds it.
    std::optional<quint64> seed;
    RunObserver observer;
    CompletionSettings completion;
};

// Menu 自动排课 and toolbar button 13: refuses without a document, on a locked timetable and
// without school, teachers, subjects or assignments (opening what supplies them), asks about
// class periods not yet assigned, brings the grid back to DayColumnsLayout with no-lesson
// marking off, runs the scheduler and marks the timetable as changed. It takes the whole
// state, as OpenFixedLessonWindow does: one read of the document serves the grade-name test
// (RequireGradeNames, which may start the school settings) and the tests of the data after it.
void StartAutoSchedule(AppState &state, Prompts &prompts, DocumentHost &host,
                       const AutoScheduleOptions &options = {});

// The lock test of the commands that change the timetable: on a locked one the lock message
// (information icon) and true.
bool RefuseWhenLocked(const DocumentState &document, Prompts &prompts);

// Ends no-lesson marking and brings a flipped grid back to DayColumnsLayout, releasing their
// menu checks and toolbar buttons and the marking pointer; with neither on it shows the grid
// page.
void BringGridToDefaultMode(const DocumentState &document, const SchoolStructureState &structure,
                            MasterGridState &gridState, DocumentHost &host);

// Menu 人工排固定课 and toolbar button 12: after the same setup checks and the lock test it
// shows the grid page, brings the grid to its default mode (as 自动排课 does), presses
// button 12 and opens the window 人工排固定的课 (modeless).
void OpenFixedLessonWindow(AppState &state, Prompts &prompts, DocumentHost &host);

} // namespace kelvor
