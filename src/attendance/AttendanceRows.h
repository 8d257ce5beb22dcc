#pragma once

#include "platform/Colour.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class Database;

namespace attendancetext {
inline const QString Substitute = QStringLiteral("代课");
inline const QString Truancy = QStringLiteral("旷课");
inline const QString Late = QStringLiteral("迟到");
inline const QString Early = QStringLiteral("早退");
inline const QString WholeDay = QStringLiteral("整天");
inline const QString Morning = QStringLiteral("上午");
inline const QString Afternoon = QStringLiteral("下午");
inline const QString HalfDayJoin = QStringLiteral("、");
inline const QString UnitPeriod = QStringLiteral("节");
inline const QString UnitTimes = QStringLiteral("次");
inline const QString UnitDay = QStringLiteral("天");
inline const QString SaveFailed = QStringLiteral("考勤记录保存失败,未能写入:");
inline const QString DeleteFailed = QStringLiteral("考勤记录删除失败,未能写入:");
inline const QString UnsavedQuestion = QStringLiteral("有未保存的考勤记录,要保存吗?");
} // namespace attendancetext

// The nine columns of the attendance grid: the table's columns without 序号.
enum class AttendanceColumn { Name, Date, Weekday, Kind, Details, HalfDay, Periods, Times, Days };
constexpr int AttendanceColumnCount = 9;
QStringList AttendanceColumnTitles();

inline constexpr ColorRef SubstituteRowColour = 255;    // red
inline constexpr ColorRef AbsenceRowColour = 16711680;  // blue

// year "年" month "月" day "日", without leading zeros (2024年1月5日).
QString DayText(const QDate &date);
// "星期一" … "星期日".
QString WeekdayText(const QDate &date);

// One attendance record as the window holds it.
struct AttendanceRow {
    enum class State { New, Saved, Changed };

    QString name;
    QDate date;
    QString weekday;
    QString kind;
    QString details;
    QString halfDay;
    int periods = 0;
    int times = 0;
    double days = 0;

    qint64 rowid = 0; // the record's rowid once saved
    State state = State::New;

    bool isSubstitute() const;
    ColorRef colour() const;
    // The text of a grid cell: counts of 0 empty, days in their shortest form.
    QString cellText(AttendanceColumn column) const;
};

// The rows of the attendance window, in grid order. Rows find their records by rowid: a
// deletion removes exactly its record, and a save inserts the new rows and writes back the
// saved rows that changed, in one transaction.
class AttendanceRows {
public:
    int count() const { return int(rows_.size()); }
    const AttendanceRow &at(int index) const { return rows_.at(index); }
    const QList<AttendanceRow> &rows() const { return rows_; }

    void append(const AttendanceRow &row);
    // A row to change in place; a saved row becomes changed.
    AttendanceRow &edit(int index);
    bool hasUnsaved() const;

    // Replaces the rows with the records of the days from..to (both included), ordered by
    // 日期, 姓名, 项目 and 详细情况 (Chinese order, numbers by value). False when the query
    // failed; the rows are then empty.
    bool load(Database &database, const QDate &from, const QDate &to);

    // Writes the new and changed rows. On failure nothing is written and the rows keep
    // their states.
    bool save(Database &database);

    // Removes a row; a stored one loses its record first. False (row kept) when the record
    // could not be deleted.
    bool remove(Database &database, int index);

    // The totals under the grid: lessons to cover and lessons covered.
    int lessonsToCover() const;
    int lessonsCovered() const;

private:
    QList<AttendanceRow> rows_;
};

} // namespace kelvor
