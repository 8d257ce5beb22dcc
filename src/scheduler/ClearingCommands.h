#pragma once

#include <QString>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
class DocumentGates;
class DocumentHost;
class Prompts;

// The commands of 课表/临时清除 and 查看/排课节数信息. They change memory and the grid only;
// the document changes at the next save. No lesson is lost: a lesson taken out of the grid
// goes into the unplaced buffer under its teacher part, and the counts follow. The commands
// that bring a flipped grid back to DayColumnsLayout first do it through the layout switch of
// the gates (BringGridToDayColumns).

// 排课缓存: forgets the runs the last scheduling command kept. The buffer and the counts stay.
void ClearScheduleCache(SchedulerState &scheduler, DocumentHost &host);

// 自动排的课: every lesson that is neither fixed nor "不排" leaves the grid for the buffer.
// Refused while locked; the grid is brought back to DayColumnsLayout first.
void ClearAutoPlacedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                            const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                            DocumentGates &gates);

// 人工排的固定课: every fixed lesson leaves the grid for the buffer; the fixed-lesson
// remainders and positions are emptied. Refused while locked.
void ClearFixedLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                       const AssignmentState &assignments, Prompts &prompts, DocumentHost &host, DocumentGates &gates);

// 所有排好的课: the three above in order, after one lock test.
void ClearAllScheduledLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                              const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                              DocumentGates &gates);

// 排课节数信息: counts the open periods, the placed and the fixed lessons of the grid shown,
// sets both counts and reports them.
void ShowLessonCounts(const MasterGridState &grid, SchedulerState &scheduler, const AssignmentState &assignments,
                      Prompts &prompts, DocumentHost &host);

namespace cleartext {
// The report of 排课节数信息, filled with open, placed, fixed, placed - fixed and unplaced.
QString LessonCountReport(int open, int placed, int fixed, int unplaced);
} // namespace cleartext

} // namespace kelvor
