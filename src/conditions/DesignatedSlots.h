#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

// A teacher's designated no-lesson periods: the reference of a "不排在" teacher condition
// that names single periods, each entry a day name, "第", the period number and "节",
// each followed by ";" (星期一第1节;星期三第1节;星期二第2节;).

struct DesignatedSlot {
    int day = 0;    // 1 = 星期一 .. 7 = 星期日
    int period = 0; // from 1
    bool operator==(const DesignatedSlot &) const = default;
};

// The list of the marks, in period order and within a period in weekday order; a slot
// given twice is written once.
QString BuildDesignatedSlotList(QList<DesignatedSlot> marks);

// The marks of a list, in list order; entries of any other form are passed over.
QList<DesignatedSlot> ParseDesignatedSlotList(const QString &list);

// The teacher's designated row among teacher grid rows (teacher, kind, reference, flag):
// the first row of the teacher whose kind is "不排在" and whose reference holds "第"; -1
// when there is none. Weekday and half-day references never hold "第".
int FindDesignatedRow(const QList<QStringList> &teacherRows, const QString &teacher);

} // namespace kelvor
