#pragma once

#include "document/AssignmentFormat.h"

#include <QList>
#include <QString>

namespace kelvor {

// An item as the unplaced buffer holds it: class " " subject " " count " 节".
QString UnplacedItemText(const AssignmentItem &item, int count);

// A TeacherAssignmentRecord read for scheduling: total "|" items. A record that splits at
// "|" (a trailing empty member dropped) into fewer than two parts has no items; one of more
// than two parts is malformed, and its items are everything after the first "|". Items are
// split at ",", empty members dropped; an item that does not split at " " into exactly four
// fields is no assignment and is left out. Subjects come without "(兼)".
struct AssignmentRecord {
    bool malformed = false;
    QList<AssignmentItem> items;
};
AssignmentRecord ParseAssignmentRecord(const QString &record);

// The teacher's weekly total of a TeacherAssignmentRecord: the text before its first "|";
// empty for a record without one.
QString AssignmentRecordTotal(const QString &record);

// The periods of the first item of class and subject (whole names), 0 when there is none.
int AssignedPeriods(const AssignmentRecord &record, const QString &className, const QString &subject);

} // namespace kelvor
