#pragma once

#include <QList>
#include <QString>

namespace kelvor {

// The in-memory record shared by the scheduler, the swap engine and the views: parsed
// conditions, fixed-lesson remainders and the unplaced-lesson buffer. Fields in stored order.
struct ScheduleRecord {
    QString Teacher;
    QString Subject;
    QString Reference;
    QString ClassName;
    QString Kind;
    int Number = 0;
    int RecordSpare = 0;

    bool operator==(const ScheduleRecord &) const = default;
};

// One teacher's unplaced lessons: AssignmentItems (class, subject, count, "节", separated by
// one blank), each followed by "," (a scheduler-built entry may lack the last ",").
// In the buffer it is the Subject of a record whose Teacher is the teacher.
using UnplacedLessonEntry = QString;

// A buffer record: Teacher = the teacher, Subject = the entry, the rest empty and 0.
inline ScheduleRecord BufferRecord(const QString &teacher, const UnplacedLessonEntry &entry)
{
    ScheduleRecord record;
    record.Teacher = teacher;
    record.Subject = entry;
    return record;
}

// Joins two entries of one teacher into one.
UnplacedLessonEntry JoinUnplacedEntries(const UnplacedLessonEntry &first,
                                        const UnplacedLessonEntry &second);

// Merges buffer records of the same teacher into the first of them (entries joined), so that
// the buffer holds one record per teacher. Records keep the order of their first appearance.
void MergeUnplacedRecords(QList<ScheduleRecord> &buffer);

// One stored run of the automatic scheduler.
struct ScheduleRunRecord {
    int RunOpenSlots = 0;
    int RunPlacedCount = 0;
    int RunUnplacedCount = 0;
    QString RunDump;
    QList<ScheduleRecord> RunUnplaced;

    bool operator==(const ScheduleRunRecord &) const = default;
};

} // namespace kelvor
