#pragma once

#include "scheduler/CompletionStage.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <random>

namespace kelvor {

struct AssignmentState;
class DocumentHost;
struct MasterGridState;
class Prompts;
struct SchedulerState;
struct SchoolStructureState;

// The random draws of one scheduling command: one engine, seeded once.
using ScheduleRandom = std::mt19937_64;
// An engine seeded from the clock.
ScheduleRandom ClockSeededRandom();

// What one run of the scheduler did, for benchmarks and diagnostics.
struct RunFigures {
    int run = 0;       // 1 to 3
    int openSlots = 0; // gOpenSlotCount
    int placed = 0;    // lessons placed by the run (fixed lessons not counted)
    int fixed = 0;     // gFixedLessonCount
    int unplaced = 0;  // lessons of the run left unplaced
    qint64 nanoseconds = 0;
};
using RunObserver = std::function<void(const RunFigures &)>;

// The completion stage of a command: its limits, and who hears what it did.
struct CompletionSettings {
    CompletionLimits limits;
    std::function<void(const CompletionFigures &)> observer;
};

// True when the lessons a run placed fill at least 98 percent of the open periods (fixed
// lessons are open periods, not placed ones); never with no open period.
bool FillsEnough(int placed, int openSlots);

// The automatic scheduler: up to three runs of one command on the master grid in
// DayColumnsLayout, each clearing every lesson that is neither fixed nor "不排", placing the
// designated lessons and then every teacher's lessons with random draws tested against the
// conditions; the best run is kept and reported. Reads the document at `documentPath` once
// per run. When the kept run leaves lessons unplaced, the completion stage places what it can
// by moving the run's lessons (CompleteWeek); the grid, the buffer, the kept run's record, the
// counts and the closing texts then describe the completed week. The caller has set
// gRunCounter to 0. Status texts, messages and the windows it
// opens when data are missing go through the host and the prompts; no window event is
// processed while it works, so nothing can change the grid under it.
void RunScheduler(const QString &documentPath, const SchoolStructureState &structure, MasterGridState &grid,
                  SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                  ScheduleRandom &random, const RunObserver &observer = {}, const CompletionSettings &completion = {});

} // namespace kelvor
