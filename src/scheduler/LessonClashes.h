#pragma once

namespace kelvor {

struct AppState;
class DocumentHost;
class Prompts;

// Menu 检查冲撞 and 冲撞的课程: marks every lesson of a teacher who teaches twice in one
// period of one day (alone or as one of two teachers joined by "、") and says whether any
// was found. The grid is shown in DayColumnsLayout afterwards. A marked lesson gets the
// background ClashColour; a fixed lesson keeps its fixed background and gets ClashColour as
// its text colour instead, so that the mark never costs it its fixed state.
void CheckLessonClashes(AppState &state, Prompts &prompts, DocumentHost &host);

// Menu 永久删除排好的课: after the lock test and a confirmation removes section 课程表 from the
// document at once and empties every body cell that is not "不排" (fixed lessons too), with
// the unplaced buffer, the fixed remainders, the stored runs and the counts.
void ClearPlacedLessonsPermanently(AppState &state, Prompts &prompts, DocumentHost &host);

} // namespace kelvor
