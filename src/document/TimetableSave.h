#pragma once

#include <QString>
#include <functional>

namespace kelvor {

struct AppState;
struct DocumentState;
struct MasterGridState;
struct TeacherSettingsState;
class DocumentBatch;
class DocumentHost;
class Prompts;

namespace savetext {
inline const QString Saved = QStringLiteral("已经保存!");
inline const QString SaveFailed = QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString SwapLogFailed =
    QStringLiteral("课表已经保存,但调课记录没有保存:配置文件不能写入,请检查配置.ini是否可写!");
inline const QString NotOurDocument = QStringLiteral(
    "课表没有保存:课表文件已在本程序之外被修改或清空,不再是本程序的课表文件。\r\n"
    "请用 文件－另存为 把课表保存到另一个文件。");
} // namespace savetext

// Menu 保存: after RequireDocument, refuses a locked timetable; saves and confirms.
// True when saved.
bool OnSaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host);

// Writes the week in one rewrite of the document: [课程表] (all lessons, the fixed ones, the
// count), [未排课程] from the buffer (records of one teacher merged first), [排除设置]
// 排除位置, then the queued renames; then the SwapLog into the settings file, and the
// modified flag is cleared. An open lesson filter is closed first (the grid shows the whole
// week again), and a grid showing ClassRowsLayout is flipped back. When the
// file is no longer one of this program's documents (changed or emptied outside the
// program) nothing is written; when it cannot be written; in both cases it says so and
// keeps the queues and the modified flag; false then. The message of a failed write ends
// in the system's reason, on a line of its own. A swap record that the settings file
// does not take is reported, the document stays saved.
// `beforeRenames` adds writes of the caller's to the same rewrite, ahead of the renames (the
// teacher window's closing stores its list so, the allocation save its assignments): they
// are written together with the timetable or not at all, and `failedMessage`, when given,
// then names everything that was not saved.
using ExtraTimetableWrites = std::function<void(DocumentBatch &)>;
bool SaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host,
                   const ExtraTimetableWrites &beforeRenames = {}, const QString &failedMessage = {});

// Applies gTeacherRenameQueue to the batch (ApplyRenameQueue). The stored teacher list
// (教师名单 and 教师数) takes only the renames it does not hold yet: the first
// gTeacherRenamesInStoredList entries are in it already, since the teacher window stored its
// list as it showed it, and a teacher added there since under an old name stays who he is.
void ApplyTeacherRenameQueue(DocumentBatch &batch, const DocumentState &document, const TeacherSettingsState &teachers);

// [排除设置] 排除位置 = the NoLessonSlotList of the grid (also when empty).
void SaveNoLessonSlots(const MasterGridState &gridState, DocumentBatch &batch);
[[nodiscard]] bool SaveNoLessonSlots(const DocumentState &document, const MasterGridState &gridState);

// The SwapLog into [调课记录] of the settings file in one checked write: 班级调课, 教师调课 and
// 课表名 together, an empty list written empty, so that no list of another document stays
// beside ours. With both lists empty a record of another document is left alone. False when
// the file could not be written (the system's reason then goes to error, when one is given).
[[nodiscard]] bool SaveSwapLog(const DocumentState &document, const MasterGridState &gridState,
                               QString *error = nullptr);

} // namespace kelvor
