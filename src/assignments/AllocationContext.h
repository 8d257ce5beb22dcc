#pragma once

#include "document/GridLayouts.h"

#include <functional>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct TeacherSettingsState;
struct AppState;
class AllocationOpeners;
class DocumentHost;
class Prompts;

// What the allocation windows and their commands work on: the parts of the program's state
// they read and change, the prompts, the host and the openers of other windows. The commands
// that may start another document or touch every part come bound by the wiring, each on the
// program's whole state: the document check (RequireDocument), the school settings
// (OpenSchoolSettings), the timetable save that goes with an allocation save (SaveTimetable)
// and the layout switch that brings the master grid back to its days.
struct AllocationContext {
    DocumentState &document;
    TeacherSettingsState &teachers;
    const SchoolStructureState &structure;
    MasterGridState &grid;
    SchedulerState &scheduler;
    AssignmentState &assignments;
    Prompts &prompts;
    DocumentHost &host;
    AllocationOpeners &openers;
    std::function<bool()> requireDocument;
    std::function<void()> openSchoolSettings;
    std::function<bool()> saveTimetable;
    HeaderFlip flipHeaders;
};

// The context on the program's whole state, with the four commands bound to it: what the
// wiring hands the allocation windows.
AllocationContext AllocationContextOf(AppState &state, Prompts &prompts, DocumentHost &host,
                                      AllocationOpeners &openers);

} // namespace kelvor
