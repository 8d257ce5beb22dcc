/*
 * Checks how attendance rows are sorted, saved, edited and deleted against a real database file,
 * and how their totals are counted. The fixture creates the database and its table; a test then
 * appends rows, saves them and either loads them into a second list or queries the table directly,
 * so what was written is judged apart from what is in memory. A row's state tells whether it is
 * new or changed since the last save, and the next save goes by it. The totals test at the end
 * needs no database.
 */
#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceRows.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

class AttendanceRowsTest : public kelvor::test::HomeTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its table.
        ASSERT_TRUE(db.create(home.file(QStringLiteral("考勤.db")), QStringLiteral("pw"),
                              {attendancetext::CreateTableStatement}));
    }

    // The weekday is worked out from the date so that the two agree, but the half-day is 上午
    // whatever period the details name. The state keeps its default, which save treats as new.
    static AttendanceRow row(const QString &name, const QDate &date, const QString &kind, const QString &details,
                             int periods = 1)
    {
        AttendanceRow r;
        r.name = name;
        r.date = date;
        r.weekday = WeekdayText(date);
        r.kind = kind;
        r.details = details;
        r.halfDay = QStringLiteral("上午");
        r.periods = periods;
        return r;
    }

    // Reads the table without going through AttendanceRows, in rowid order, so records appear as
    // they were inserted and not as a loaded list sorts them.
    QStringList stored()
    {
        QStringList names;
        // The brackets in 单位（节） are full-width and part of the column name; ASCII ones would read
        // as a function call.
        DatabaseStatement query =
            db.prepare(QStringLiteral("SELECT 姓名, 日期, 详细情况, 单位（节） FROM 考勤记录 ORDER BY rowid"));
        while (query.step())
            names << QStringList{query.text(0), query.text(1), query.text(2), query.text(3)}.join(QLatin1Char('|'));
        return names;
    }

    // Empty details leave the space at the end, as in "李四 ".
    QStringList names(const AttendanceRows &rows) const
    {
        QStringList result;
        for (const AttendanceRow &r : rows.rows())
            result << r.name + QLatin1Char(' ') + r.details;
        return result;
    }

    Database db;
    const QDate day{2024, 3, 4};
};

TEST_F(AttendanceRowsTest, RowsAreOrderedByDateNameKindAndDetailsInChineseOrder)
{
    AttendanceRows rows;
    // Period 10 goes in ahead of period 2 on purpose: compared as plain text, 第10节 would also sort
    // first, but the numbers must decide.
    rows.append(row(QStringLiteral("王五"), day, QStringLiteral("事假"), QStringLiteral("第10节 初一(1)班 语文")));
    rows.append(row(QStringLiteral("王五"), day, QStringLiteral("事假"), QStringLiteral("第2节 初一(1)班 语文")));
    // The date outranks the name: 李四 (li) would come before 王五 (wang) but is a day later, so he is
    // last.
    rows.append(row(QStringLiteral("李四"), day.addDays(1), QStringLiteral("病假"), QString()));
    rows.append(row(QStringLiteral("张三"), day, QStringLiteral("代课"), QStringLiteral("第3节 初一(1)班 语文")));
    rows.append(row(QStringLiteral("李四"), day.addDays(2), QStringLiteral("病假"), QString()));
    ASSERT_TRUE(rows.save(db));
    AttendanceRows loaded;
    ASSERT_TRUE(loaded.load(db, day, day.addDays(1)));
    EXPECT_EQ(names(loaded), (QStringList{QStringLiteral("王五 第2节 初一(1)班 语文"),
                                          QStringLiteral("王五 第10节 初一(1)班 语文"),
                                          QStringLiteral("张三 第3节 初一(1)班 语文"), QStringLiteral("李四 ")}))
        << "王 (wang) before 张 (zhang); the range includes both ends and stops there";
    EXPECT_EQ(loaded.at(0).cellText(AttendanceColumn::Date), QStringLiteral("2024年3月4日"));
    // The table keeps the order of appending, so sorting belongs to loading. It also holds the
    // date as 2024-03-04, while the cell shows 2024年3月4日.
    EXPECT_EQ(stored().value(0), QStringLiteral("王五|2024-03-04|第10节 初一(1)班 语文|1"));
}

TEST_F(AttendanceRowsTest, DeletingARowRemovesExactlyItsRecord)
{
    AttendanceRows rows;
    rows.append(row(QStringLiteral("张三"), day, QStringLiteral("事假"), QStringLiteral("a")));
    rows.append(row(QStringLiteral("李四"), day, QStringLiteral("事假"), QStringLiteral("b")));
    ASSERT_TRUE(rows.save(db));
    // On screen 李四 comes first, the query gives 张三 first: the second row shown is 张三.
    AttendanceRows shown;
    ASSERT_TRUE(shown.load(db, day, day));
    ASSERT_EQ(names(shown), (QStringList{QStringLiteral("李四 b"), QStringLiteral("张三 a")}));
    // Row 1 on screen is 张三, whose record was inserted first. Deleting the second record of the
    // table would hit 李四, so a shown row has to stay tied to its own record.
    ASSERT_TRUE(shown.remove(db, 1));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("李四|2024-03-04|b|1")});

    // An unsaved row goes without touching any record; the next save adds only new rows.
    shown.append(row(QStringLiteral("王五"), day, QStringLiteral("事假"), QStringLiteral("c")));
    shown.append(row(QStringLiteral("赵六"), day, QStringLiteral("事假"), QStringLiteral("d")));
    // The list now holds 李四, 王五 and 赵六, so index 1 is the unsaved 王五.
    ASSERT_TRUE(shown.remove(db, 1));
    EXPECT_EQ(stored().size(), 1);
    ASSERT_TRUE(shown.save(db));
    // The second save must find nothing left to write; if 赵六 still counted as new, he would be
    // stored twice.
    ASSERT_TRUE(shown.save(db));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("李四|2024-03-04|b|1"), QStringLiteral("赵六|2024-03-04|d|1")}));
    EXPECT_FALSE(shown.hasUnsaved());
}

TEST_F(AttendanceRowsTest, AMergeIntoASavedRowIsWrittenBack)
{
    AttendanceRows rows;
    rows.append(row(QStringLiteral("张三"), day, QStringLiteral("事假"), QStringLiteral("第2节 初一(1)班 语文")));
    ASSERT_TRUE(rows.save(db));
    // Writing through edit leaves the row marked as changed; without that mark the next save would
    // pass it over.
    AttendanceRow &merged = rows.edit(0);
    merged.details = QStringLiteral("共2节");
    merged.periods = 2;
    EXPECT_TRUE(rows.hasUnsaved());
    ASSERT_TRUE(rows.save(db));
    AttendanceRows reloaded;
    ASSERT_TRUE(reloaded.load(db, day, day));
    // One record means the merge updated the old one and did not insert a second beside it.
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.at(0).details, QStringLiteral("共2节"));
    EXPECT_EQ(reloaded.at(0).periods, 2);
}

TEST_F(AttendanceRowsTest, AFailedSaveWritesNothingAndKeepsTheRowsUnsaved)
{
    AttendanceRows rows;
    rows.append(row(QStringLiteral("张三"), day, QStringLiteral("事假"), QStringLiteral("a")));
    ASSERT_TRUE(rows.save(db));
    rows.edit(0).periods = 5;
    rows.append(row(QStringLiteral("李四"), day, QStringLiteral("事假"), QStringLiteral("b")));
    // Another program took the record away: the write-back finds nothing to change.
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 考勤记录")));
    // Row 0 is changed and row 1 is new. Since the update of row 0 fails, the insert of row 1 must
    // not remain either: a save writes everything or nothing.
    EXPECT_FALSE(rows.save(db));
    EXPECT_TRUE(stored().isEmpty()) << "the new row was not written either";
    // The states stay as they were before the save, so a later attempt still knows what it has to
    // write.
    EXPECT_EQ(rows.at(0).state, AttendanceRow::State::Changed);
    EXPECT_EQ(rows.at(1).state, AttendanceRow::State::New);
}

TEST_F(AttendanceRowsTest, ValuesAreStoredWhole)
{
    AttendanceRows rows;
    // Pasted into the SQL text, the quote would end the string and the rest would run as a
    // statement. It has to come back unchanged as a plain value.
    const QString hostile = QStringLiteral("x'); DROP TABLE 考勤记录;--");
    AttendanceRow r = row(hostile, day, QStringLiteral("很长很长很长很长很长很长很长很长的项目名"), hostile);
    r.days = 0.5;
    r.periods = 0;
    rows.append(r);
    ASSERT_TRUE(rows.save(db));
    AttendanceRows loaded;
    ASSERT_TRUE(loaded.load(db, day, day));
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).name, hostile);
    EXPECT_EQ(loaded.at(0).kind, r.kind);
    // Half a day keeps its fraction, while 0 periods shows as an empty cell, not as 0.
    EXPECT_EQ(loaded.at(0).cellText(AttendanceColumn::Days), QStringLiteral("0.5"));
    EXPECT_EQ(loaded.at(0).cellText(AttendanceColumn::Periods), QString());
}

TEST(AttendanceTotals, CountLessonsToCoverAndCovered)
{
    struct Case {
        const char *kind;
        const char *details;
        const char *halfDay;
        int periods;
        int toCover;
        int covered;
    };
    // A cover counts only as covered. For 共2节 and 共6节 the number of lessons counts, the latter
    // even with 0 periods, but the 3 in 第3节 is a period number, so that truancy counts 1. Late
    // arrivals and early departures add nothing, not even with 共2次.
    const Case cases[] = {
        {"代课", "第2节 初一(1)班 语文", "上午", 1, 0, 1},
        {"事假", "共2节", "上午", 2, 2, 0},
        {"病假", "共6节", "整天", 0, 6, 0},
        {"迟到", "第1节 初一(1)班 语文", "上午", 0, 0, 0},
        {"早退", "共2次", "下午", 0, 0, 0},
        {"旷课", "第3节 初一(1)班 语文", "上午", 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh list per case keeps the totals to a single row.
        AttendanceRows rows;
        AttendanceRow r;
        r.kind = QString::fromUtf8(c.kind);
        r.details = QString::fromUtf8(c.details);
        r.halfDay = QString::fromUtf8(c.halfDay);
        r.periods = c.periods;
        rows.append(r);
        EXPECT_EQ(rows.lessonsToCover(), c.toCover);
        EXPECT_EQ(rows.lessonsCovered(), c.covered);
    }
}

} // namespace
