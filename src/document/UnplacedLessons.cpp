#include "document/UnplacedLessons.h"

#include "document/SchoolStructure.h"

#include <QStringList>

namespace kelvor {

void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &teacher,
                       const QString &classLabel, const QString &subject)
{
    const QString blank = QStringLiteral(" ");
    const QString newItem = classLabel + blank + subject + QStringLiteral(" 1 节");
    for (ScheduleRecord &record : buffer) {
        if (record.Teacher != teacher)
            continue;
        QStringList items = record.Subject.split(QLatin1Char(','));
        for (QString &item : items) {
            QStringList fields = item.split(QLatin1Char(' '));
            if (fields.size() == 4 && fields.at(0) == classLabel && fields.at(1) == subject) {
                fields[2] = QString::number(TextToInt(fields.at(2)) + 1);
                item = fields.join(QLatin1Char(' '));
                record.Subject = items.join(QLatin1Char(','));
                return;
            }
        }
        if (!record.Subject.isEmpty() && !record.Subject.endsWith(QLatin1Char(',')))
            record.Subject += QLatin1Char(',');
        record.Subject += newItem + QLatin1Char(',');
        return;
    }
    buffer.append(BufferRecord(teacher, newItem));
}

} // namespace kelvor
