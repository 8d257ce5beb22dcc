#include "document/AssignmentRecord.h"

#include "document/SchoolStructure.h"

#include <QStringList>

namespace kelvor {
namespace {
const QString PartTimeMarker = QStringLiteral("(兼)");
const QString ItemUnit = QStringLiteral("节");
} // namespace

QString AssignmentItem::text(int count) const
{
    return className + QLatin1Char(' ') + subject + QLatin1Char(' ') + QString::number(count)
           + QLatin1Char(' ') + ItemUnit;
}

AssignmentRecord ParseAssignmentRecord(const QString &record)
{
    AssignmentRecord result;
    QStringList parts = record.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() < 2)
        return result;
    result.malformed = parts.size() > 2;
    const QString items = record.mid(record.indexOf(QLatin1Char('|')) + 1);
    for (const QString &item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = item.split(QLatin1Char(' '));
        if (fields.size() != 4)
            continue;
        AssignmentItem parsed;
        parsed.className = fields[0];
        parsed.subject = fields[1];
        parsed.subject.remove(PartTimeMarker);
        parsed.periods = TextToInt(fields[2]);
        result.items << parsed;
    }
    return result;
}

int AssignedPeriods(const AssignmentRecord &record, const QString &className, const QString &subject)
{
    for (const AssignmentItem &item : record.items)
        if (item.className == className && item.subject == subject)
            return item.periods;
    return 0;
}

} // namespace kelvor
