#pragma once

#include "document/ScheduleRecord.h"

#include <QList>
#include <QString>

namespace kelvor {

// Adds one lesson of a class and a subject to a teacher's entry in the unplaced-lesson
// buffer: an item of that class and subject already in the entry counts one more; otherwise
// the item (class, subject, "1", "节") is appended with its ","; a teacher without a record
// gets a new record at the end. The teacher is a teacher text: one name, or the two names of
// a shared lesson joined by "、".
void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &teacher,
                       const QString &classLabel, const QString &subject);

} // namespace kelvor
