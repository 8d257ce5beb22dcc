#pragma once

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;
class Prompts;

// Menu 检查冲撞 and 冲撞的课程: marks every lesson of a teacher who teaches twice in one
// period of one day (alone or as one of two teachers joined by "、") and says whether any
// was found. The grid is shown in DayColumnsLayout afterwards. A marked lesson gets the
// background ClashColour; a fixed lesson keeps its fixed background and gets ClashColour as
// its text colour instead, so that the mark never costs it its fixed state. The document check
// and the layout switch are the gates'.
void CheckLessonClashes(const SchoolStructureState &structure, MasterGridState &gridState, Prompts &prompts,
                        DocumentHost &host, DocumentGates &gates);

// Menu 永久删除排好的课: after the lock test and a confirmation removes section 课程表 from the
// document at once and empties every body cell that is not "不排" (fixed lessons too), with
// the unplaced buffer, the fixed remainders, the stored runs and the counts. The document check
// is the gates'.
void ClearPlacedLessonsPermanently(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                                   const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                                   DocumentGates &gates);

} // namespace kelvor
