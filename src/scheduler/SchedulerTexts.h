#pragma once

#include "document/AssignmentFormat.h"
#include "document/ConditionFormat.h"
#include "document/TimetableSections.h"

#include <QString>

namespace kelvor {

// Messages and status texts of the automatic scheduler and its checks (the condition kinds
// are in ConditionFormat.h, the sections in TimetableSections.h, the grid's own texts in
// GridLayouts.h).
namespace schedtext {

// Slot texts.
inline const QString Morning = QStringLiteral("上午");
inline const QString Afternoon = QStringLiteral("下午");
inline const QString Evening = QStringLiteral("晚上");
inline const QString WholeDay = QStringLiteral("整天");
inline const QString WeekPrefix = QStringLiteral("星期");
inline const QString PeriodPrefix = QStringLiteral("第");
inline const QString PeriodSuffix = QStringLiteral("节");

// The automatic-scheduling command.
inline const QString NothingAssignedMessage = QStringLiteral("请先分配好老师任课！");
inline const QString UnassignedQuestionHead = QStringLiteral("要排入课表的课还有");
inline const QString UnassignedQuestionTail = QStringLiteral("节未分配完，要先把课程分配完吗？");
inline const QString Preparing = QStringLiteral("排课准备中...");
constexpr int FixedLessonButton = 12;

// The scheduler run.
inline const QString NoPeriodRowsMessage = QStringLiteral("请设置好每天上课节数!");
inline const QString NoClassColumnsMessage = QStringLiteral("请设置好各年级的班级数!");
inline const QString NoSubjectCountMessage = QStringLiteral("请设置好科目信息!");
inline const QString NoAssignmentsMessage = QStringLiteral("还没有设置教师任课!");
inline const QString PlacingDesignated = QStringLiteral("开始排指定位置的课...");
inline const QString PlacingLessons = QStringLiteral("开始按条件排课...");
inline const QString Finished = QStringLiteral("排课完毕!");
inline const QString ScheduleDone = QStringLiteral("自动排课完毕");
// The fill ratio a run must reach so that no further run is made.
constexpr double FillThreshold = 0.98;
constexpr int MaxRuns = 3;

// Clash check and permanent clearing.
inline const QString ClashesFound =
    QStringLiteral("已经检查完毕,总课表里红色背景的课程,表示相互冲撞,请手工调整一下。");
inline const QString NoClashes = QStringLiteral("已经检查完毕,课程没有冲撞。");
inline const QString ClearQuestion = QStringLiteral("删除后所排的课不能找回,确定要删除吗?");
inline const QString ClearedCounts = QStringLiteral("已排:0");
inline const QString ClearWriteFailed = QStringLiteral("排好的课未能删除,课表文件不能写入!");

} // namespace schedtext

} // namespace kelvor
