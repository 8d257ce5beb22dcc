#pragma once

#include "attendance/AttendanceRows.h"
#include "document/SettingsFile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;

namespace attendancetext {
inline const QString ChooseTeacher = QStringLiteral("请选择请假或缺旷人!");
inline const QString AlreadyCovered = QStringLiteral("已安排代课!");
} // namespace attendancetext

// The week of the open timetable as the attendance entry reads it: the lessons of the
// master grid in DayColumnsLayout (also while the grid shows the other layout).
struct AttendanceWeek {
    int days = 0;
    int periods = 0;
    int morningPeriods = 0;
    QStringList classes; // class labels in grid order
    // cells[(day - 1) * classes + class - 1][period - 1]
    QList<QStringList> cells;

    // The week of the master grid; classes from the grade table and the document's grade
    // names.
    static AttendanceWeek read(const DocumentState &document, const SchoolStructureState &structure,
                               const MasterGridState &grid);
    QString cell(int period, int day, int classIndex) const;
    // "上午" for periods up to the morning periods (and for no period), "下午" after.
    QString halfDayOf(int period) const;
};

// "第" period "节 " class " " subject.
QString LessonToCoverText(int period, const QString &className, const QString &subject);
// The period of a lesson-to-cover text: its first blank-separated word without "第" and
// "节"; 0 when there is none.
int LessonPeriod(const QString &lesson);

// The teacher's lessons of the day's weekday in period order, less those that a 代课, 迟到
// or 早退 row of that day already names. Empty for a day past the teaching days.
QStringList ListLessonsToCover(const AttendanceWeek &week, const QString &teacher, const QDate &date,
                               const AttendanceRows &rows);

// The teachers free to cover the lesson: not absent that day, not covering that period
// that day, and without a lesson of their own in that period (whole names: 张三 is free
// beside 张三丰's lesson; both of 甲、乙 are busy). Nothing for a late arrival or an
// early departure.
QStringList ListFreeSubstitutes(const AttendanceWeek &week, const QStringList &teachers,
                                const QString &lesson, const QDate &date, bool lateOrEarly,
                                const AttendanceRows &rows);

// What the entry area holds when 添加 is pressed.
struct AttendanceEntryForm {
    QString absentTeacher;
    bool leave = true; // 请假类型 selected; otherwise 缺旷类型
    QString kind;      // of the selected chooser
    QString unit;      // 节, 次 or 天
    QDate date;
    QStringList lessons; // 要代的课列表框
    int chosenLesson = -1;
    QString substitute;      // 编辑框1
    QStringList substitutes; // 代课人列表框
    int chosenSubstitute = -1;
};

struct AttendanceEntryResult {
    QString message;      // to show; empty for none
    int currentRow = -1;  // the row the grid's cursor goes to; -1 for no move
    bool refreshed = false; // the entry was completed (编辑框1 emptied)
};

// 添加: adds the absent teacher's row or merges into that day's matching row, then the
// substitute's 代课 row. The form's lists lose the items used.
AttendanceEntryResult AddAttendanceEntry(AttendanceEntryForm &form, AttendanceRows &rows,
                                         const QList<ExtraAttendanceItem> &extras, const AttendanceWeek &week);

} // namespace kelvor
