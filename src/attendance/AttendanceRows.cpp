/*
 * Keeps the attendance rows of a date range in memory, carries them to and from the table 考勤记录,
 * and totals lessons to cover and lessons covered. Each row's state links memory and file: load
 * yields Saved rows, edit turns those into Changed, and save inserts the New ones and updates the
 * Changed ones by rowid. Additions and edits wait for save, whereas remove deletes from the
 * database at once.
 */
#include "attendance/AttendanceRows.h"

#include "attendance/AttendanceDatabase.h"
#include "document/SchoolStructure.h"
#include "platform/Database.h"
#include "document/GridLayouts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kelvor {

namespace text = attendancetext;

namespace {

// Year first and zero-padded, so the text order of stored dates is their calendar order, which the
// BETWEEN in kSelect relies on.
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

// The statements name the columns of attendancetext::RecordColumns, in that order.
const QString kColumns = text::RecordColumns.join(QStringLiteral(", "));
// The rowid comes first, so the record columns start at index 1 in load.
const QString kSelect = QStringLiteral("SELECT rowid, %1 FROM 考勤记录 WHERE 日期 BETWEEN ? AND ?").arg(kColumns);
const QString kInsert = QStringLiteral("INSERT INTO 考勤记录 (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns);
// The join puts " = ?, " between the names and the template adds the last " = ?". The rowid is
// therefore the tenth value bound, after the nine of recordValues.
const QString kUpdate = QStringLiteral("UPDATE 考勤记录 SET %1 = ? WHERE rowid = ?")
                            .arg(text::RecordColumns.join(QStringLiteral(" = ?, ")));
const QString kDelete = QStringLiteral("DELETE FROM 考勤记录 WHERE rowid = ?");

// The values stand in the order of RecordColumns and serve both insert and update. A change of
// columns must be matched here, in the placeholders of kInsert and in the indices load reads.
QVariantList recordValues(const AttendanceRow &row)
{
    return {row.name,    row.date.toString(kIsoDate), row.weekday, row.kind, row.details, row.halfDay,
            row.periods, row.times,                   row.days};
}

// The number a count text stands for once every "共" and every unit is taken out.
int CountIn(QString details, const QStringList &units)
{
    details.remove(QStringLiteral("共"));
    for (const QString &unit : units)
        details.remove(unit);
    return TextToInt(details);
}

} // namespace

QStringList AttendanceColumnTitles()
{
    return {QStringLiteral("姓名"),     QStringLiteral("日期"),       QStringLiteral("星期"),
            QStringLiteral("项目"),     QStringLiteral("详细情况"),   QStringLiteral("所属午别"),
            QStringLiteral("单位（节）"), QStringLiteral("单位（次）"), QStringLiteral("单位（天）")};
}

QString DayText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString WeekdayText(const QDate &date)
{
    return date.isValid() ? DayName(date.dayOfWeek()) : QString();
}

bool AttendanceRow::isSubstitute() const
{
    return kind == text::Substitute;
}

ColorRef AttendanceRow::colour() const
{
    return isSubstitute() ? SubstituteRowColour : AbsenceRowColour;
}

QString AttendanceRow::cellText(AttendanceColumn column) const
{
    switch (column) {
    case AttendanceColumn::Name:
        return name;
    case AttendanceColumn::Date:
        return DayText(date);
    case AttendanceColumn::Weekday:
        return weekday;
    case AttendanceColumn::Kind:
        return kind;
    case AttendanceColumn::Details:
        return details;
    case AttendanceColumn::HalfDay:
        return halfDay;
    case AttendanceColumn::Periods:
        return periods == 0 ? QString() : QString::number(periods);
    case AttendanceColumn::Times:
        return times == 0 ? QString() : QString::number(times);
    case AttendanceColumn::Days:
        // Days are a double, so a tiny remainder near zero is shown blank like a true zero.
        return std::abs(days) <= 0.0000001 ? QString() : QString::number(float(days));
    }
    return {};
}

void AttendanceRows::append(const AttendanceRow &row)
{
    rows_.append(row);
}

// The row is marked when the reference is handed out, whether or not the caller then changes it. A
// New row stays New, since it has no database row to update. The index must be valid, and the
// reference must not be used after rows are added or removed.
AttendanceRow &AttendanceRows::edit(int index)
{
    AttendanceRow &row = rows_[index];
    if (row.state == AttendanceRow::State::Saved)
        row.state = AttendanceRow::State::Changed;
    return row;
}

bool AttendanceRows::hasUnsaved() const
{
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const AttendanceRow &row) { return row.state != AttendanceRow::State::Saved; });
}

// The old rows go first, unsaved ones included, so whatever must be kept has to be saved before.
// False leaves the list empty; a range without records is a success.
bool AttendanceRows::load(Database &database, const QDate &from, const QDate &to)
{
    rows_.clear();
    DatabaseStatement query = database.prepare(kSelect);
    if (!query.isValid() || !query.bind({from.toString(kIsoDate), to.toString(kIsoDate)}))
        return false;
    while (query.step()) {
        AttendanceRow row;
        row.rowid = query.value(0).toLongLong();
        row.name = query.text(1);
        row.date = QDate::fromString(query.text(2), kIsoDate);
        row.weekday = query.text(3);
        row.kind = query.text(4);
        row.details = query.text(5);
        row.halfDay = query.text(6);
        row.periods = query.value(7).toInt();
        row.times = query.value(8).toInt();
        row.days = query.value(9).toDouble();
        row.state = AttendanceRow::State::Saved;
        rows_.append(row);
    }
    // The loop ends in the same way at the last record and on an error. A partly read list is
    // dropped so that it can't pass for the full range.
    if (query.failed()) {
        rows_.clear();
        return false;
    }
    // The query sets no order, so it is made here: by date, then name, kind and details under
    // Chinese collation. Numeric mode puts "第2节" before "第10节", and the stable sort keeps full
    // ties in the order they were read.
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setNumericMode(true);
    std::stable_sort(rows_.begin(), rows_.end(), [&collator](const AttendanceRow &a, const AttendanceRow &b) {
        if (a.date != b.date)
            return a.date < b.date;
        for (auto member : {&AttendanceRow::name, &AttendanceRow::kind, &AttendanceRow::details}) {
            const int order = collator.compare(a.*member, b.*member);
            if (order != 0)
                return order < 0;
        }
        return false;
    });
    return true;
}

bool AttendanceRows::save(Database &database)
{
    if (!hasUnsaved())
        return true;
    if (!database.isOpen() || !database.beginTransaction())
        return false;
    // The new rowids are kept aside until the commit succeeds. After a rollback the rows are still
    // New or Changed, and a later save tries them again.
    QList<qint64> newRowids(rows_.size(), 0);
    DatabaseStatement insert = database.prepare(kInsert);
    DatabaseStatement update = database.prepare(kUpdate);
    bool ok = insert.isValid() && update.isValid();
    for (qsizetype i = 0; ok && i < rows_.size(); ++i) {
        const AttendanceRow &row = rows_[i];
        if (row.state == AttendanceRow::State::New) {
            insert.reset();
            ok = insert.bind(recordValues(row)) && insert.run();
            newRowids[i] = database.lastInsertRowId();
        } else if (row.state == AttendanceRow::State::Changed) {
            update.reset();
            // An update whose rowid no longer exists runs without an error but changes nothing, so
            // the count of 1 is what proves the record was written. Anything else fails the whole
            // save.
            ok = update.bind(recordValues(row) << row.rowid) && update.run() && database.changes() == 1;
        }
    }
    // Both statements are let go before the transaction ends, so neither is still in use at commit
    // or rollback.
    insert = DatabaseStatement();
    update = DatabaseStatement();
    // A failed commit can leave the transaction open, so it is rolled back just like a failed
    // statement.
    if (!ok || !database.commit()) {
        database.rollback();
        return false;
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        AttendanceRow &row = rows_[i];
        if (row.state == AttendanceRow::State::New)
            row.rowid = newRowids[i];
        row.state = AttendanceRow::State::Saved;
    }
    return true;
}

bool AttendanceRows::remove(Database &database, int index)
{
    if (index < 0 || index >= count())
        return false;
    const AttendanceRow &row = rows_[index];
    // A New row was never written, so it only leaves the list. For the others the database goes
    // first, and if the delete fails the row stays in memory too.
    if (row.state != AttendanceRow::State::New) {
        if (!database.execute(kDelete, {row.rowid}))
            return false;
    }
    rows_.removeAt(index);
    return true;
}

int AttendanceRows::lessonsToCover() const
{
    int total = 0;
    for (const AttendanceRow &row : rows_) {
        if (row.isSubstitute() || row.kind == text::Late || row.kind == text::Early)
            continue;
        // The periods count is used unless it is zero or the row covers a whole day. A whole-day
        // row has its number of lessons in the details instead: "共4节" adds 4.
        if (row.periods != 0 && row.halfDay != text::WholeDay)
            total += row.periods;
        else
            total += CountIn(row.details, {text::UnitPeriod});
    }
    return total;
}

// Substitute rows made by AddAttendanceEntry hold one period each, so this normally equals the
// number of lessons given away.
int AttendanceRows::lessonsCovered() const
{
    int total = 0;
    for (const AttendanceRow &row : rows_) {
        if (row.isSubstitute())
            total += row.periods;
    }
    return total;
}

} // namespace kelvor
