/*
 * Keeps the count of unplaced lessons as text, one record per teacher, whose Subject field holds
 * comma-separated items of class, subject and number; the buffer function finds the teacher's
 * record and leaves the counting to the entry function.
 */
#include "document/UnplacedLessons.h"

#include "document/SchoolStructure.h"

#include <QStringList>

namespace kelvor {

QString AddLessonToUnplacedEntry(const QString &entry, const QString &classLabel,
                                 const QString &subject)
{
    QStringList items = entry.split(QLatin1Char(','));
    // The empty item after a trailing comma has one field and never matches, but joining puts the
    // comma back: "1班 语文 1 节," becomes "1班 语文 2 节,".
    for (QString &item : items) {
        QStringList fields = item.split(QLatin1Char(' '));
        if (fields.size() == 4 && fields.at(0) == classLabel && fields.at(1) == subject) {
            fields[2] = QString::number(TextToInt(fields.at(2)) + 1);
            item = fields.join(QLatin1Char(' '));
            return items.join(QLatin1Char(','));
        }
    }
    return JoinUnplacedEntries(entry, classLabel + QLatin1Char(' ') + subject + QStringLiteral(" 1 节,"));
}

void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &teacher,
                       const QString &classLabel, const QString &subject)
{
    for (ScheduleRecord &record : buffer) {
        if (record.Teacher == teacher) {
            record.Subject = AddLessonToUnplacedEntry(record.Subject, classLabel, subject);
            return;
        }
    }
    // A teacher's first item is stored without the trailing comma that an appended item carries.
    buffer.append(BufferRecord(teacher, classLabel + QLatin1Char(' ') + subject + QStringLiteral(" 1 节")));
}

} // namespace kelvor
