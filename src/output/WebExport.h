#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DesktopShell;
class DocumentGates;
class WindowFrame;
class Prompts;
struct WebSite;

// The web export: the four pages of the site and the database kebiao.db (one page per class
// and per teacher) in 导出网页/<term> beside the program.
namespace webexport {
inline const QString ExportFolder = QStringLiteral("导出网页");
inline const QString DatabaseFile = QStringLiteral("kebiao.db");
inline const QString NothingPlacedMessage = QStringLiteral("没有排课不能导出!");
inline const QString UnplacedQuestion = QStringLiteral("课程没有排完,仍然要导出吗?");
inline const QString BadTermMessage =
    QStringLiteral("学期名称不能用作文件夹名称,请在学校设置中修改学期。");
inline const QString FailedMessage = QStringLiteral("导出网页失败:");
inline const QString DoneMessage = QStringLiteral("导出网页完毕!");
} // namespace webexport

// The statements that make the database's five tables, in order.
QStringList WebDatabaseStatements();

// Whether a term can name the folder of its export: not "." or "..", and no "/", "\",
// control character or any of : * ? " < > |. The empty term is handled apart (no subfolder).
bool IsUsableTermFolderName(const QString &term);

// The folder of a term's export: 导出网页 beside the program, and the term's folder in it
// (导出网页 itself for the empty term).
QString WebExportFolder(const QString &term);

// Writes the site into the folder: the four pages and kebiao.db (with the pages' permissions)
// go into a new folder beside it, which takes the folder's place in one step, so an earlier
// export is replaced whole or not at all; the folder's other entries are kept. On failure the
// text names the path and the system's reason, and the earlier export stays as it was.
bool WriteWebSite(const WebSite &site, const QString &term, const QString &folder,
                  QString *failure);

// Menu 课表/导出/网页表格文件: refuses without placed lessons, asks about unplaced ones, refuses
// a term that cannot name a folder, brings the grid to DayColumnsLayout through the layout
// switch of `gates`,
// writes the site and shows its folder.
void OnExportWebPages(const DocumentState &document, const SchoolStructureState &structure,
                      const MasterGridState &grid, const SchedulerState &scheduler, Prompts &prompts,
                      WindowFrame &frame, DesktopShell &desktop, DocumentGates &gates);

} // namespace kelvor
