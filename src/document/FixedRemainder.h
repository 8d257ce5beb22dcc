#pragma once

#include <QString>

namespace kelvor {

class DocumentSnapshot;
struct MasterGridState;
struct SchedulerState;

// Rebuilds gFixedRemainderList from the fixed lessons of the grid (background
// FixedLessonColour and a lesson text; the class from row 1 of the column) and the
// teachers' assignment records: one record per assignment, in the order its first fixed
// lesson is met, with Number = its weekly periods minus its fixed lessons in the grid (not
// clamped). A lesson of two teachers joined by "、" counts against the assignment of each;
// items are matched by whole class and subject names. A lesson whose assignment the
// teacher's record does not hold leaves no record.
// Expects the grid in DayColumnsLayout.
void RebuildFixedRemainderList(const MasterGridState &grid, SchedulerState &scheduler, const QString &documentPath);
void RebuildFixedRemainderList(const MasterGridState &grid, SchedulerState &scheduler, const DocumentSnapshot &document);

} // namespace kelvor
