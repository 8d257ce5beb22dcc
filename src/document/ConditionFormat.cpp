#include "document/ConditionFormat.h"

namespace kelvor {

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
