#pragma once

#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
class DocumentGates;
class Prompts;

namespace dailylimittext {
inline const QString Marked = QStringLiteral("检查完毕，一天内节数超过设置值的课程为红色字体。");
inline const QString NoneMarked = QStringLiteral("检查完毕，一天内没有超过设置值的课程。");
} // namespace dailylimittext

// Menu 检查/一天超过设置的课程: in every class's day (one body column of DayColumnsLayout)
// marks in red text the lessons of a subject that stands there more often than its
// "一天不超过" condition allows, and the lessons of both subjects of a "同一班一天内错开"
// condition when both stand on that day. Every stored subject condition of the two kinds
// counts, adopted or not. A flipped grid is brought back first. Only the check's own marks
// are reset: red body text turns black; other text colours stay. The document check and the
// layout switch are the gates'.
void CheckDailyLimits(const DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                      DocumentGates &gates);

} // namespace kelvor
