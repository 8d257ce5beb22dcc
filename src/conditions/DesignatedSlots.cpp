/*
 * Converts between a teacher's marked periods and the text stored in a condition row, and finds
 * the row that holds such a text. Writer and parser share the separator and DayName(), so a change
 * to the entry format has to be made in both.
 */
#include "conditions/DesignatedSlots.h"

#include "document/ConditionFormat.h"
#include "document/GridLayouts.h"

#include <algorithm>

namespace kelvor {
namespace {

constexpr int WeekDays = 7;
const QString Separator = QStringLiteral(";");

} // namespace

QString BuildDesignatedSlotList(QList<DesignatedSlot> marks)
{
    // std::unique drops adjacent equals only, so the sort must come first.
    std::sort(marks.begin(), marks.end(), [](const DesignatedSlot &a, const DesignatedSlot &b) {
        return a.period != b.period ? a.period < b.period : a.day < b.day;
    });
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    QString list;
    for (const DesignatedSlot &slot : marks)
        list += DayName(slot.day) + PeriodLabel(slot.period) + Separator;
    return list;
}

QList<DesignatedSlot> ParseDesignatedSlotList(const QString &list)
{
    QList<DesignatedSlot> marks;
    for (const QString &entry : list.split(Separator, Qt::SkipEmptyParts)) {
        for (int day = 1; day <= WeekDays; ++day) {
            const QString prefix = DayName(day) + QStringLiteral("第");
            if (!entry.startsWith(prefix) || !entry.endsWith(QStringLiteral("节")))
                continue;
            // For "星期一第12节" the prefix has 4 characters and the entry 7, so mid(4, 2) yields "12".
            const QString digits = entry.mid(prefix.size(), entry.size() - prefix.size() - 1);
            bool ok = false;
            const int period = digits.toInt(&ok);
            // Comparing with the number written back refuses forms such as "01" or "+1".
            if (ok && period >= 1 && digits == QString::number(period))
                marks.append({day, period});
            break;
        }
    }
    return marks;
}

// Returns an index into the given rows, not a grid row. value() yields an empty string for a
// missing cell, so short rows simply fail to match.
int FindDesignatedRow(const QList<QStringList> &teacherRows, const QString &teacher)
{
    for (int i = 0; i < teacherRows.size(); ++i) {
        const QStringList &row = teacherRows[i];
        if (row.value(0) == teacher && row.value(1) == conditionkind::NotAt
            && row.value(2).contains(QStringLiteral("第")))
            return i;
    }
    return -1;
}

} // namespace kelvor
