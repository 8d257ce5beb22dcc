#include "conditions/TeacherConditionHelp.h"

#include "conditions/ConditionRecords.h"
#include "conditions/SubjectConditionRules.h"

namespace kelvor {
namespace {


// The numeric references run to 20.
constexpr int LargestReference = 20;

} // namespace

std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers)
{
    if (kind == conditionkind::Before || kind == conditionkind::After || kind == conditionkind::DailyLimit || kind == conditionkind::NoDailyPeriod)
        return TeacherReferenceChoice{NumberItems(LargestReference), subjecttext::Unit, QStringLiteral("1")};
    if (kind == conditionkind::StaggerTeacher)
        return TeacherReferenceChoice{teachers, QStringLiteral("的课"), teachers.value(0)};
    if (kind == conditionkind::NotAt)
        return TeacherReferenceChoice{WeekdayReferenceItems() + QStringList{teachertext::Designate}, QString(),
                                      WeekdayReferenceItems().first()};
    if (kind == conditionkind::Consecutive) {
        const QStringList scopes = {conditions::WithinDay, conditions::WithinHalfDay, conditions::HalfDayOnly};
        return TeacherReferenceChoice{scopes, QString(), scopes.first()};
    }
    return std::nullopt;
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
        if ((row.value(1) == conditionkind::Before && kind == conditionkind::After) || (row.value(1) == conditionkind::After && kind == conditionkind::Before))
            return TeacherAddRefusal{i, teachertext::Contradiction};
    }
    return std::nullopt;
}

} // namespace kelvor
