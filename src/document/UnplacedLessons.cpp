#include "document/UnplacedLessons.h"

#include "document/SchoolStructure.h"

#include <QStringList>

namespace kelvor {

void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &teacher, const QString &classLabel,
                       const QString &subject)
{
    const QString item = classLabel + QLatin1Char(' ') + subject + QStringLiteral(" 1 节,");
    for (ScheduleRecord &record : buffer) {
        if (record.Teacher != teacher)
            continue;
        QStringList items = record.Subject.split(QLatin1Char(','));
        for (QString &existing : items) {
            QStringList fields = existing.split(QLatin1Char(' '));
            if (fields.size() == 4 && fields[0] == classLabel && fields[1] == subject) {
                fields[2] = QString::number(TextToInt(fields[2]) + 1);
                existing = fields.join(QLatin1Char(' '));
                record.Subject = items.join(QLatin1Char(','));
                return;
            }
        }
        record.Subject = JoinUnplacedEntries(record.Subject, item);
        return;
    }
    buffer.append(BufferRecord(teacher, item));
}

} // namespace kelvor
