#pragma once

#include "document/ScheduleRecord.h"

#include <QList>
#include <QString>

namespace kelvor {

// An UnplacedLessonEntry with one more lesson of a class and subject: the count of an
// existing item "class subject n 节" goes up by one, otherwise "class subject 1 节," is
// appended (after a "," when the entry does not end in one).
QString AddLessonToUnplacedEntry(const QString &entry, const QString &classLabel,
                                 const QString &subject);

// Adds one lesson of a class and a subject to a teacher's entry in the unplaced-lesson
// buffer: an item of that class and subject already in the teacher's entry counts one more;
// otherwise the item (class, subject, "1", "节") is appended, after a "," when the entry
// does not end in one; a teacher without a record gets a new record at the end.
void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &teacher,
                       const QString &classLabel, const QString &subject);

} // namespace kelvor
