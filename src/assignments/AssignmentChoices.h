#pragma once

#include "document/SchoolStructure.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentSnapshot;

// What the edit-assignment window offers and shows, worked out from the document and the
// allocation grid's texts.

namespace editortext {
inline const QString Caption = QStringLiteral("编辑任课");
inline const QString NoTeacher = QStringLiteral("请选择任课老师!");
inline const QString NoClass = QStringLiteral("请勾选班级!");
inline const QString NoSubject = QStringLiteral("请勾选任教的科目!");
// A teacher of a group who has no row of the allocation grid.
inline const QString NoTeacherRow = QStringLiteral("任课表中没有这位老师,请先在老师设置中添加!");
inline const QString SummaryStart = QStringLiteral("老师的任课如下(共 ");
inline const QString SummaryPartTime = QStringLiteral(",其中兼职 ");
inline const QString SummaryHint = QStringLiteral("老师的任课如下(要删除点击右键):");
} // namespace editortext

// The weekly periods of one class for one subject, as stored: [各科周课时设置] with the key
// "兼职" + subject + "节数" for the class "兼职", else the class's GradeKey + subject + "节数".
// The empty text when none is stored (it counts 0).
QString LookUpWeeklyPeriods(const DocumentSnapshot &doc, const QString &classLabel,
                            const QString &subject);

// The items of the class list: "兼职" (only when PartTimeSubjectList is not empty), then
// every ClassLabel grade by grade.
QStringList EditorClassItems(const DocumentSnapshot &doc, const QList<GradeInfo> &gradeTable);

// The subjects, in subject order, that every given class has weekly periods for and that no
// teacher holds for any of the classes yet. Nothing without classes.
QStringList OfferedSubjects(const DocumentSnapshot &doc, const QStringList &subjects,
                            const QStringList &classes, const QString &assignedPairs);

// The teachers (in the given order) that belong to a group whose name contains one of the
// subjects: [分组设置] 老师组 gives the groups, [老师分组] group its members (whole names).
QStringList TeachersOfSubjectGroups(const DocumentSnapshot &doc, const QStringList &subjects,
                                    const QStringList &teachers);

// The caption above a teacher's items: name + "老师的任课如下(共 " + total + " 节" and, when
// partTime is not 0, ",其中兼职 " + partTime + " 节", then "):".
QString AssignmentSummaryCaption(const QString &teacher, const QString &total, int partTime);

// The periods of the part-time items among the shown item texts (those carrying "(兼)").
int PartTimePeriods(const QStringList &itemTexts);

} // namespace kelvor
