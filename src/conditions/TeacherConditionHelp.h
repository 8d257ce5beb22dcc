#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Messages of the teacher conditions page.
namespace teachertext {
inline const QString NoTeacher = QStringLiteral("请选择设置条件的老师!");
inline const QString NoKind = QStringLiteral("请选择设置的条件!");
inline const QString NoReference = QStringLiteral("请选择条件的参照值!");
inline const QString NoAdopt = QStringLiteral("请选择条调整时是否采用!");
inline const QString SameTeacher = QStringLiteral("错开的老师不能是同一个人!");
inline const QString Duplicate = QStringLiteral("已经有此条件！");
inline const QString Contradiction = QStringLiteral("条件矛盾,不能添加！");
inline const QString NoRowToModify = QStringLiteral("请选择要修改的条件！");
// The caption of the designation window's table: the teacher, then this.
inline const QString DesignationCaptionTail = QStringLiteral("的课不排位置:");
// The reference item of "不排在" that opens the designation window instead of being a value.
inline const QString Designate = QStringLiteral("指定...");
} // namespace teachertext

// What choosing a kind puts into the reference list and the unit label, and the reference
// then shown. `teachers` are the teachers of the teacher list (for "尽量错开"); "不排在"
// offers the weekday items of the subject page, then "指定...". A kind outside the seven
// has nothing.
struct TeacherReferenceChoice {
    QStringList items;
    QString unit;
    QString shown;
};
std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers);

// The check of one target of an add against the rows already in the teacher grid (teacher,
// kind, reference, flag): the first row that is the same condition ("已经有此条件！") or its
// opposite ("排在前" against "排在后", "条件矛盾,不能添加！") stops the target.
struct TeacherAddRefusal {
    int row = -1; // index into the rows
    QString message;
};
std::optional<TeacherAddRefusal> CheckTeacherAdd(const QList<QStringList> &rows, const QString &teacher,
                                                 const QString &kind, const QString &reference);

} // namespace kelvor
