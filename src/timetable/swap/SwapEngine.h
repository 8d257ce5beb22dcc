#pragma once

#include <QString>

namespace kelvor {

struct ConditionState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class GridClickHost;
class Prompts;

// HandleSwapSelection: the run of the swap engine for the master grid's current cell, on
// the normal road of the click dispatcher (DayColumnsLayout, unlocked, no marking, no fixed
// lesson window, a body cell that is neither fixed nor "不排").
//
// A click on a SwapTargetColour cell exchanges it with the pending cell when swapping is
// allowed and the exchange is still sound: the pending cell holds exactly the pending text,
// both cells are of one class, neither is fixed or "不排", the timetable is unlocked in
// DayColumnsLayout, and the checks pass again on the grid and conditions as they are now. A
// click on a BlockedColour cell (or a failing re-check) explains the reason. Then the cell
// becomes the pending selection and the periods of its class are evaluated afresh. False when
// the grid has no whole day blocks and nothing was evaluated.
bool HandleSwapSelection(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                         MasterGridState &grid, const SchedulerState &scheduler, Prompts &prompts,
                         GridClickHost &host);

// Adds the class and the teacher part of a lesson that a hand move changed to the SwapLog
// of the grid state (each once; a two-teacher part is one member). Nothing for a text that is
// no lesson.
void LogSwappedLesson(MasterGridState &grid, const QString &lessonText, const QString &className);

} // namespace kelvor
