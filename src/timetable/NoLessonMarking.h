#pragma once

#include "document/GridLayouts.h"

#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
class DocumentGates;
class DocumentHost;
class Prompts;

// No-lesson marking: cells of the master grid that must never hold a lesson read "不排" on
// NoLessonColour. Marking happens in DayColumnsLayout only; the save stores the marks.

namespace markingtext {
inline const QString StartHint = QStringLiteral("请在总课表里不排课的位置点击鼠标左键！");
inline const QString DeleteQuestion = QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?");
inline const QString DeleteFailedMessage = QStringLiteral("不排设置未能删除,课表文件不能写入!");
} // namespace markingtext

// Menu 设置不排的节次 and toolbar button 11: switches marking mode on or off. It needs a
// document and grade names (else "请先设置好学校信息" and the school settings); a locked
// timetable refuses switching on, never switching off. The grid first returns to
// DayColumnsLayout. The document, the grade names and the layout switch are the gates'.
void ToggleNoLessonMarking(const DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                           DocumentHost &host, DocumentGates &gates);

// Ends marking mode in full: flag, menu check, button 11 and the grid's pointer.
void EndNoLessonMarking(MasterGridState &gridState, DocumentHost &host);

// The marking click on the current cell: an empty cell (an empty fixed one too) becomes
// "不排" on NoLessonColour, a "不排" cell empty on white, a lesson stays. Nothing while locked,
// flipped or outside the body. True when the cell changed (gDocumentModified is then set).
bool MarkNoLessonCell(DocumentState &document, MasterGridState &gridState);

// 填充/向右填充 and 向左填充: from an empty or "不排" current cell, the cells of its row towards
// the right (left) take its state ("不排" on NoLessonColour, or empty on white) up to the
// first cell that already has it, the first lesson or the grid's edge (column 0 is never
// touched). Nothing while locked or flipped. The number of cells changed; gDocumentModified is
// set when there are any.
int FillRight(DocumentState &document, MasterGridState &gridState);
int FillLeft(DocumentState &document, MasterGridState &gridState);

// Menu 删除/不排节次设置: after the document, lock and a question, removes [排除设置] from the
// document and, once that write succeeded, opens every "不排" cell (in DayColumnsLayout) so
// that the next save does not write them back. The document check and the return to
// DayColumnsLayout before the marks are opened are the gates'.
void DeleteNoLessonSettings(DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                            DocumentGates &gates);

} // namespace kelvor
