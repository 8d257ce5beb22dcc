/*
 * Joins the unplaced lessons of one teacher into one entry, and uses that to fold a buffer with
 * repeated teachers into one record each.
 */
#include "document/ScheduleRecord.h"

#include <QHash>

namespace kelvor {

UnplacedLessonEntry JoinUnplacedEntries(const UnplacedLessonEntry &first,
                                        const UnplacedLessonEntry &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first.endsWith(QLatin1Char(',')) ? first + second : first + QLatin1Char(',') + second;
}

void MergeUnplacedRecords(QList<ScheduleRecord> &buffer)
{
    // Maps each teacher to the position of its record in merged, where later entries are appended.
    QHash<QString, qsizetype> firstOf;
    QList<ScheduleRecord> merged;
    merged.reserve(buffer.size());
    for (const ScheduleRecord &record : buffer) {
        const auto found = firstOf.constFind(record.Teacher);
        if (found == firstOf.constEnd()) {
            firstOf.insert(record.Teacher, merged.size());
            merged.append(record);
        } else {
            ScheduleRecord &into = merged[*found];
            into.Subject = JoinUnplacedEntries(into.Subject, record.Subject);
        }
    }
    // Equal sizes mean no teacher stood twice, so the buffer is left alone.
    if (merged.size() != buffer.size())
        buffer = std::move(merged);
}

} // namespace kelvor
