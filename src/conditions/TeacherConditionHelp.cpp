/*
 * Works out, from plain strings and without touching a widget, what the reference list offers for
 * a kind and whether a new condition may join the grid rows; an empty optional means nothing to
 * offer from the first and no objection from the second.
 */
#include "conditions/TeacherConditionHelp.h"

#include "conditions/ConditionRecords.h"
#include "conditions/SubjectConditionRules.h"

namespace kelvor {
std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers)
{
    const ConditionKindInfo *info = FindConditionKind(ConditionTarget::Teacher, kind);
    if (!info || !info->offered)
        return std::nullopt;
    switch (info->reference) {
    case ConditionReference::Number:
        return TeacherReferenceChoice{NumberItems(info->largest), subjecttext::Unit, QStringLiteral("1")};
    case ConditionReference::OtherTeacher:
        // value(0) gives an empty string when there are no teachers, where first() needs a list
        // with an item.
        return TeacherReferenceChoice{teachers, QStringLiteral("的课"), teachers.value(0)};
    case ConditionReference::DayHalfDayOrPeriods:
        return TeacherReferenceChoice{WeekdayReferenceItems() + QStringList{teachertext::Designate}, QString(),
                                      WeekdayReferenceItems().first()};
    case ConditionReference::BlockScope: {
        const QStringList scopes = {conditions::WithinDay, conditions::WithinHalfDay, conditions::HalfDayOnly};
        return TeacherReferenceChoice{scopes, QString(), scopes.first()};
    }
    default:
        return std::nullopt; // no teacher kind has another reference
    }
}

std::optional<TeacherAddRefusal> CheckTeacherAdd(const QList<QStringList> &rows, const QString &teacher,
                                                 const QString &kind, const QString &reference)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (row.value(0) != teacher)
            continue;
        if (row.value(1) == kind && row.value(2) == reference)
            return TeacherAddRefusal{i, teachertext::Duplicate};
        // The reference plays no part here: an opposite kind for the same teacher is refused
        // whatever its value. Rows are judged in order, so a contradiction in row 0 is reported
        // before a duplicate in row 3.
        if (KindsContradict(ConditionTarget::Teacher, row.value(1), kind))
            return TeacherAddRefusal{i, teachertext::Contradiction};
    }
    return std::nullopt;
}

} // namespace kelvor
