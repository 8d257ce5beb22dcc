#pragma once

#include "platform/PageDescription.h"

#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
struct TimetableViewState;
class DocumentSnapshot;
class Printing;

// The printout of the timetable view (班级_打印): the week shown, without the buffer column,
// on one A4 portrait page under "课   程   表", with the class or teacher at the left of the
// line below the title and the head teacher or the weekly period total at its right. Every
// cell is white and centred; line breaks stay. The view itself is not touched.
namespace viewprint {
inline const QString Title = QStringLiteral("课   程   表");
inline const QString TitleFont = QStringLiteral("黑体");
inline const QString LineFont = QStringLiteral("楷体_GB2312");
inline const QString TableFont = QStringLiteral("宋体");
inline const QString ClassLineLabel = QStringLiteral("班级:");
inline const QString TeacherLineLabel = QStringLiteral("教师:");
inline const QString HeadTeacherLabel = QStringLiteral("班主任:");
inline const QString LoadLabel = QStringLiteral("课时量:");
inline const QString LoadUnit = QStringLiteral(" 节");
constexpr int TitleSize = 50;
constexpr int LineSize = 15;
constexpr int TableSize = 12;
// In 0.1 mm: the margins, and the line's places from the paper's left and top edges (its
// top is the title's height + LineDrop below the paper's top edge). The left text starts a
// little to the left of the table's edge.
constexpr int MarginSide = 60;
constexpr int MarginTop = 120;
constexpr int MarginBottom = 100;
constexpr int LeftTextX = 50;
constexpr int RightTextX = 1560;
constexpr int LineDrop = 130;
// The gap between the line and the table, the noon row's height and the highest row.
constexpr int TableGap = 40;
constexpr int NoonRowHeight = 100;
constexpr int MaxRowHeight = 300;
} // namespace viewprint

// The page of the view as it stands: the right-hand text from the document ([班级任课] head
// teacher of the class, or the total of the teacher's [教师任课设置] record).
PageDescription TimetableViewPage(const TimetableViewState &viewState, const MasterGridState &gridState,
                                  const SchoolStructureState &structure, const DocumentSnapshot &document);

// 班级_打印: the page through the printer's preview.
void PrintTimetableView(const DocumentState &documentState, const TimetableViewState &viewState,
                        const MasterGridState &gridState, const SchoolStructureState &structure, Printing &printing);

} // namespace kelvor
