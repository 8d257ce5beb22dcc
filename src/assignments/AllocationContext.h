#pragma once

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct TeacherSettingsState;
struct AppState;
class AllocationOpeners;
class DocumentGates;
class DocumentHost;
class Prompts;

// What the allocation windows and their commands work on: the parts of the program's state
// they read and change, the prompts, the host, the openers of other windows and the gates for
// the steps that may start another document or touch every part: the document check, the
// school settings, the timetable save that goes with an allocation save and the layout switch
// that brings the master grid back to its days.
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
    DocumentGates &gates;
};

// The context on the parts of the program's whole state: what the wiring hands the allocation
// windows.
AllocationContext AllocationContextOf(AppState &state, Prompts &prompts, DocumentHost &host,
                                      AllocationOpeners &openers, DocumentGates &gates);

} // namespace kelvor
