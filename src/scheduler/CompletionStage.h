#pragma once

#include "scheduler/PlacementChecks.h"

#include <QList>
#include <QString>
#include <functional>
#include <random>

namespace kelvor {

class MasterGrid;

// One assignment whose lessons the completion stage may move and place: teacher T, class K,
// subject S, and how many of its lessons wait in the unplaced-lesson buffer.
struct StageAssignment {
    QString teacher;
    QString className;
    QString subject;
    int unplaced = 0;
};

// The limits of one completion stage.
struct CompletionLimits {
    qint64 budgetNanoseconds = 100'000'000; // the stage ends when it is spent
    int maxSteps = -1;                      // moves tried at most; -1: no limit
};

// What one completion stage did, for benchmarks and diagnostics.
struct CompletionFigures {
    int unplacedBefore = 0;
    int unplacedAfter = 0;
    int steps = 0;
    qint64 nanoseconds = 0;
    int blockRefusals = 0; // moves not made because they would break a 尽量连排 block
};

// Looks up the rules of an assignment (teacher, class, subject), as the runs do.
using RulesLookUp = std::function<AssignmentRules(const QString &teacher, const QString &className,
                                                  const QString &subject)>;

// The completion stage after the kept run: places lessons of the assignments that wait in the
// unplaced-lesson buffer by moving lessons the runs placed (master grid in DayColumnsLayout).
// A min-conflicts search: a waiting lesson goes into a cell of its class; the lesson there,
// the teacher's lesson elsewhere in that period and the lessons that make the placement checks
// fail (the same subject that day, the staggered subject in that period, the teacher's other
// lessons that day, ...) leave, and so does every lesson that passed its checks before and
// fails them after the move (a 尽量连排 neighbour); a move that would eject more than a few
// lessons, or a fixed one, is not made. A move keeps every block property of a 尽量连排
// condition that held before it, for every teacher-day, half and class-day it touches: a
// teacher's lessons of the day ("一天内") or of each half ("半天内", "只排半天") in one block,
// no "只排半天" day newly spread over both halves, and a subject's lessons of a class-day in
// one run of at most N; a lesson of a shared part "甲、乙" belongs to the blocks of each of
// its teachers. Where a move splits a block, the lessons outside its longest part
// leave with it, or the move is not made. A block that is broken before the stage may stay
// so but is never split further. The ejected lessons wait in turn; recently moved lessons
// cost more to eject. Fixed lessons, "不排" cells and lessons of no assignment given
// never move. The best week met (fewest lessons waiting) is written to the grid. Deterministic
// for a given random engine while the budget lasts. Returns, per assignment in the order
// given, the lessons it gained (negative: lost) in the grid.
QList<int> CompleteWeek(MasterGrid &grid, int days, const DayShape &shape, NameIds &names,
                        const QList<StageAssignment> &assignments, const RulesLookUp &rules,
                        std::mt19937_64 &random, const CompletionLimits &limits,
                        CompletionFigures *figures = nullptr);

} // namespace kelvor
