#include "conditions/TeacherConditionHelp.h"

#include "conditions/ConditionRecords.h"
#include "conditions/SubjectConditionRules.h"

namespace kelvor {
namespace {

using namespace teacherkind;

// The numeric references run to 20.
constexpr int LargestReference = 20;

} // namespace

std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers)
{
    if (kind == Before || kind == After || kind == DailyLimit || kind == NoDailyPeriod)
        return TeacherReferenceChoice{NumberItems(LargestReference), subjecttext::Unit, QStringLiteral("1")};
    if (kind == Stagger)
        return TeacherReferenceChoice{teachers, QStringLiteral("的课"), teachers.value(0)};
    if (kind == NoLessonAt)
        return TeacherReferenceChoice{WeekdayReferenceItems() + QStringList{Designate}, QString(),
                                      WeekdayReferenceItems().first()};
    if (kind == Together) {
        const QStringList scopes = {QStringLiteral("一天内"), QStringLiteral("半天内"), QStringLiteral("只排半天")};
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
        if ((row.value(1) == Before && kind == After) || (row.value(1) == After && kind == Before))
            return TeacherAddRefusal{i, teachertext::Contradiction};
    }
    return std::nullopt;
}

} // namespace kelvor
