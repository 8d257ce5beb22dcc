/*
 * Reads a teacher's stored record into items for lookup by class and subject, and writes items
 * back with a different count. Parsing strips the part-time marker, so AssignedPeriods can compare
 * plain subject names.
 */
#include "document/AssignmentRecord.h"

#include "document/SchoolStructure.h"

#include <QStringList>

namespace kelvor {
QString UnplacedItemText(const AssignmentItem &item, int count)
{
    return AssignmentItem{item.className, item.subject, count, assign::Unit}.text();
}

AssignmentRecord ParseAssignmentRecord(const QString &record)
{
    AssignmentRecord result;
    QStringList parts = record.split(QLatin1Char('|'));
    // "12|" becomes the single part "12" and so yields no items, just like a record without "|".
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() < 2)
        return result;
    result.malformed = parts.size() > 2;
    // Taken from the record rather than from parts, so text after a second "|" is kept.
    const QString items = record.mid(record.indexOf(QLatin1Char('|')) + 1);
    for (const QString &item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto parsed = AssignmentItem::parse(item);
        if (!parsed)
            continue;
        parsed->subject.remove(assign::PartTimeMarker);
        result.items << *parsed;
    }
    return result;
}

int AssignedPeriods(const AssignmentRecord &record, const QString &className, const QString &subject)
{
    // The first match decides; duplicate items are not added up.
    for (const AssignmentItem &item : record.items)
        if (item.className == className && item.subject == subject)
            return item.periods;
    return 0;
}

QString AssignmentRecordTotal(const QString &record)
{
    const qsizetype bar = record.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : record.left(bar);
}

} // namespace kelvor
