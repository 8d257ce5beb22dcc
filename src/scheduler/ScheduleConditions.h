#pragma once

#include "document/ScheduleRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

// The stored conditions of section "条件设置" (document/ConditionFormat.h) as the automatic
// scheduler holds them. Every entry is target, kind, reference and adopt flag joined by ",";
// the flag is not looked at: the scheduler obeys every condition. Entries with fewer than
// three fields are passed over.

// The entries that hand adjustment obeys: four fields, the adopt flag "是"; stored order.
QStringList AdoptedConditionEntries(const QString &list);

// SubjectConditionRecords: the pair kinds ("同一班一天内错开", "同节课内错开") give a record
// and its mirror {Subject partner, Reference subject}; "不排在" keeps its slot text in
// Reference; every other kind keeps its reference as Number.
QList<ScheduleRecord> ParseSubjectConditions(const QString &list);

// TeacherConditionRecords: the text references are kept in Subject ("尽量错开" and
// "尽量同时与" with a mirror record for the partner, "尽量连排", "不排在"); every other kind
// keeps its reference as Number.
QList<ScheduleRecord> ParseTeacherConditions(const QString &list);

// One class condition entry: the target split at its first blank into class and subject.
// False for an entry with fewer than three fields or a target without a blank.
bool ParseClassCondition(const QString &entry, ScheduleRecord &record);

// The records of a list whose field (Subject or Teacher) equals the name, in list order.
QList<ScheduleRecord> RecordsWith(const QList<ScheduleRecord> &records, QString ScheduleRecord::*field,
                                  const QString &name);

// The first record of the kind, or nullptr.
const ScheduleRecord *FirstOfKind(const QList<ScheduleRecord> &records, const QString &kind);

} // namespace kelvor
