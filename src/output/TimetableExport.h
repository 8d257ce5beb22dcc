#pragma once

#include <QDate>
#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class Clock;
class DocumentGates;
class DocumentHost;
class Prompts;
class WorkbookWriter;

// The timetable workbook (导出 > 所有课表 and 调整的课表): one sheet per class, one per
// teacher and, last, the master sheet 总课表, written from the master grid as it stands.
namespace exporttext {
inline const QString DialogTitle = QStringLiteral("导出Excel");
inline const QString NothingPlaced = QStringLiteral("没有排好课表,不能导出!");
inline const QString Started = QStringLiteral("正在导出课表,请耐心等待几分钟...");
inline const QString MasterStarted = QStringLiteral("正在导出总课表...");
inline const QString MasterRow = QStringLiteral("正在导出总表：");
inline const QString Finished = QStringLiteral("课表导出完成!");
inline const QString Done = QStringLiteral("导出完毕,设置好电子表格页面便可以打印了.");
// Status-bar parts of the progress texts.
constexpr int RunPart = 3;
constexpr int StepPart = 4;
} // namespace exporttext

// "正在导出第" i "个班级表:" class ",还有" C - i "个班级".
QString ClassProgressText(int position, const QString &className, int classes);
// "正在导出第" j "位老师课表:" teacher ",还有" T - j "位老师".
QString TeacherProgressText(int position, const QString &teacher, int teachers);
// The date under the class and teacher sheets: "2024年9月1日".
QString ExportDateText(const QDate &date);

// Which classes a run exports.
enum class ExportMode {
    AllClasses,     // every class of the grid
    ChangedClasses, // the classes of the SwapLog's gChangedClassList
};

// What a run reads and uses. The grid changes its layout through the layout switch of `gates`
// only.
struct TimetableExportContext {
    const DocumentState &document;
    const SchoolStructureState &structure;
    const MasterGridState &grid;
    Prompts &prompts;
    DocumentHost &host;
    const Clock &clock;
    DocumentGates &gates;
};

// Asks for a file name ("导出Excel", *.xlsx; cancel ends quietly) and writes the workbook:
// the class sheets (all of them, or in mode ExportMode::ChangedClasses those named in
// gChangedClassList, in grid order), one sheet per teacher of `teacherList` (names each
// followed by ","; a member "甲、乙" stands for both, a name listed twice counts once), then
// 总课表. Refuses with "请先设置好学校信息" when the grid has no period or no class. The grid
// ends in DayColumnsLayout and the busy pointer goes off on every path; the closing message
// comes only after the file was saved, and a failed save shows why.
void ExportTimetablesToSpreadsheet(const TimetableExportContext &context,
                                   const QString &teacherList, ExportMode mode);

// The sheets of a run, written into `writer` from the grid, which must show DayColumnsLayout:
// the class sheets, the teacher sheets and 总课表, with the progress texts of status part 4.
// The master sheet's periods-across form flips the grid to ClassRowsLayout and leaves it so;
// bringing it back is the caller's.
void BuildTimetableWorkbook(WorkbookWriter &writer, const TimetableExportContext &context,
                            const QString &teacherList, ExportMode mode);

// Refuses when the grid body holds no lesson; otherwise exports every class and every
// teacher of [教师任课设置] 教师名单.
void ExportAllTimetables(const TimetableExportContext &context);

// 课表 > 导出 > 所有课表 and toolbar entry 19: the document check of the gates, then
// ExportAllTimetables.
void OnExportAllTimetables(const TimetableExportContext &context);

// 课表 > 导出 > 调整的课表: the document check of the gates, then the classes and teachers of the
// SwapLog.
void OnExportAdjustedTimetables(const TimetableExportContext &context);

} // namespace kelvor
