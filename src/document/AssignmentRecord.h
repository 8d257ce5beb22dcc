#pragma once

#include <QList>
#include <QString>

namespace kelvor {

// One AssignmentItem: class, subject (without "(兼)") and weekly periods.
struct AssignmentItem {
    QString className;
    QString subject;
    int periods = 0;

    // class " " subject " " periods " 节": the item as the unplaced buffer holds it.
    QString text(int count) const;
};

// A TeacherAssignmentRecord read for scheduling: total "|" items. A record that splits at
// "|" (a trailing empty member dropped) into fewer than two parts has no items; one of more
// than two parts is malformed, and its items are everything after the first "|". Items are
// split at ",", empty members dropped; an item that does not split at " " into exactly four
// fields is no assignment and is left out.
struct AssignmentRecord {
    bool malformed = false;
    QList<AssignmentItem> items;
};
AssignmentRecord ParseAssignmentRecord(const QString &record);

// The periods of the first item of class and subject (whole names), 0 when there is none.
int AssignedPeriods(const AssignmentRecord &record, const QString &className, const QString &subject);

} // namespace kelvor
