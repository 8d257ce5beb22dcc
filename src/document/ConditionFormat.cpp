#include "document/ConditionFormat.h"

namespace kelvor {

const QStringList &SubjectConditionKinds()
{
    using namespace conditionkind;
    static const QStringList kinds = {PeriodLimit, DailyLimit, Before, After, Consecutive,
                                      NotConsecutive, NotAt, StaggerDay, StaggerPeriod};
    return kinds;
}

const QStringList &TeacherConditionKinds()
{
    using namespace conditionkind;
    static const QStringList kinds = {Before, After, DailyLimit, StaggerTeacher, NotAt, NoDailyPeriod,
                                      Consecutive};
    return kinds;
}

const QStringList &ClassConditionKinds()
{
    using namespace conditionkind;
    static const QStringList kinds = {Designated, NotAt, Before, After};
    return kinds;
}

QStringList SplitConditionList(const QString &list)
{
    return list.split(conditions::RecordSeparator, Qt::SkipEmptyParts);
}

QStringList SplitConditionFields(const QString &entry)
{
    return entry.split(conditions::FieldSeparator);
}

QString JoinConditionList(const QStringList &entries)
{
    return entries.join(conditions::RecordSeparator);
}

} // namespace kelvor
