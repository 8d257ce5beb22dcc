#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;

// The lesson filter of the window 过滤课程: the grid shows only the lessons of one subject or
// teacher group (只显示), or every lesson but those (不显示). Every filter starts from the
// snapshot taken when the window opened, never from what the grid shows.

enum class LessonFilterMode { Subject, Group };
enum class LessonFilterShow { Only, Except };

namespace filtertext {
inline const QString SubjectMode = QStringLiteral("分科目");
inline const QString GroupMode = QStringLiteral("分组");
inline const QString CountHead = QStringLiteral("课共有 ");
inline const QString CountUnit = QStringLiteral(" 节");
inline const QString ExceptHead = QStringLiteral("除开");
} // namespace filtertext

struct LessonFilterRequest {
    LessonFilterMode mode = LessonFilterMode::Subject;
    LessonFilterShow show = LessonFilterShow::Only;
    QString item;        // the subject or group chosen
    QStringList members; // the group's GroupMemberList (group mode)
};

struct FilteredBody {
    QList<QStringList> texts; // shaped as the snapshot: [column - 1][row - 2]
    int count = 0;            // the lessons shown
};

// The texts of a filter. `fixedCells` (shaped as the snapshot, may be shorter) tells the
// fixed lessons. Empty and "不排" cells keep their texts. 只显示 a subject keeps every fixed
// lesson and counts those of the subject; 只显示 a group keeps the lessons of which a teacher
// is a member (a two-teacher lesson when either is); 不显示 blanks exactly the lessons that
// 只显示 would keep by subject or membership, fixed ones included, and counts the others.
FilteredBody FilterLessons(const QList<QStringList> &snapshot, const QList<QList<bool>> &fixedCells,
                           const LessonFilterRequest &request);

// "X课共有 n 节", or "除开Y课共有 n 节" for 不显示.
QString LessonFilterCountText(const LessonFilterRequest &request, int count);

// The subjects the subject mode offers: 科目1 .. 科目<科目数>, neither empty nor part-time.
QStringList LessonFilterSubjects(const QString &documentPath);

// 查看/指定科目课程 before the window opens: after the document check of `gates` ends marking
// mode, shows the grid page in DayColumnsLayout (through the layout switch of `gates`) and
// records the fixed cells. False when the window must not open (no document, or the grid
// stayed flipped).
bool PrepareLessonFilter(const SchoolStructureState &structure, MasterGridState &gridState, DocumentHost &host,
                         DocumentGates &gates);

// The window opened: the grid body goes into gGridSnapshot and its copy gGridSnapshotBackup.
void StartLessonFilter(MasterGridState &gridState);

// Runs a filter over gGridSnapshot and writes every body cell in one update. The count.
int ApplyLessonFilter(MasterGridState &gridState, const LessonFilterRequest &request);

// The window closes: the grid is rebuilt from the backup (RebuildMasterGrid) in
// DayColumnsLayout, with 表头换向 and button 23 released.
void EndLessonFilter(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                     DocumentHost &host);

} // namespace kelvor
