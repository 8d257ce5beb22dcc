/*
 * Checks how absences and substitutes entered through a form turn into attendance rows, using a
 * small timetable held by the fixture. A test fills a form, whose lesson list comes from the
 * timetable and the rows so far, picks a lesson and hands the form to AddAttendanceEntry, which
 * may add rows, merge into an existing one or refuse a cover. The rows belong to the fixture and
 * build up during a test, so the order of the entries matters and a form filled before another
 * entry can hold an outdated list. Results are read back as cell texts, totals and the returned
 * message, row and refresh flag.
 */
#include "attendance/AttendanceEntry.h"
#include "document/LessonCell.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

const QString A = QStringLiteral("初一(1)班");
const QString B = QStringLiteral("初一(2)班");
// The weekday of the date picks the timetable day: 2024-03-04 falls on day 1, while 2024-03-09
// falls on day 6, past the five teaching days of the fixture.
const QDate Monday(2024, 3, 4);
const QDate Saturday(2024, 3, 9);

// Five days of six periods (four in the morning), two classes. On Monday 张三 teaches A in
// periods 2, 3 and 5, 张三丰 teaches B in period 2, 甲、乙 teach B in period 3.
class AttendanceEntryTest : public testing::Test {
protected:
    AttendanceEntryTest()
    {
        week.days = 5;
        week.periods = 6;
        week.morningPeriods = 4;
        week.classes = {A, B};
        // One row per day and class, one column per period: 5 days times 2 classes gives 10 rows
        // of 6 empty cells. They must exist before put writes into them.
        week.cells = QList<QStringList>(10, QStringList(6));
        put(1, 1, 2, QStringLiteral("语文"), QStringLiteral("张三"));
        put(1, 1, 3, QStringLiteral("语文"), QStringLiteral("张三"));
        put(1, 1, 5, QStringLiteral("语文"), QStringLiteral("张三"));
        put(1, 2, 2, QStringLiteral("数学"), QStringLiteral("张三丰"));
        put(1, 2, 3, QStringLiteral("物理"), QStringLiteral("甲、乙"));
        put(1, 2, 5, QStringLiteral("英语"), QStringLiteral("李四"));
        // A Tuesday lesson of the same teacher, so a Monday list that ignored the weekday would
        // show one lesson too many.
        put(2, 1, 1, QStringLiteral("语文"), QStringLiteral("张三"));
    }
    // Day, class and period count from 1, and rows run by day first, then by class. Day 2, class
    // 1, period 1 lands in row (2 - 1) * 2 + 1 - 1 = 2, column 0. The factor 2 is the number of
    // classes, so it has to change together with the class list and the row count.
    void put(int day, int cls, int period, const QString &subject, const QString &teacher)
    {
        week.cells[(day - 1) * 2 + cls - 1][period - 1] = LessonCellText(subject, teacher);
    }

    // Fills the form for the teacher on the day, with the lessons listed afresh.
    AttendanceEntryForm form(const QString &kind, const QString &unit, bool leave = true,
                             const QString &teacher = QStringLiteral("张三"), const QDate &date = Monday)
    {
        AttendanceEntryForm f;
        f.absentTeacher = teacher;
        f.leave = leave;
        f.kind = kind;
        f.unit = unit;
        f.date = date;
        // Listed against the rows so far, so a lesson with a late arrival or a cover on record is
        // already gone from the form.
        f.lessons = ListLessonsToCover(week, teacher, date, rows);
        return f;
    }
    // Turns the lesson text into its index in the form's own list, with -1 for no choice. A text
    // that is not in the list also gives -1, as indexOf does, and the entry then goes in without a
    // chosen lesson. The form is passed by reference because an entry can shorten its lists, which
    // some tests check afterwards.
    AttendanceEntryResult add(AttendanceEntryForm &f, const QString &lesson = {})
    {
        f.chosenLesson = lesson.isEmpty() ? -1 : int(f.lessons.indexOf(lesson));
        return AddAttendanceEntry(f, rows, extras, week);
    }
    QString cell(int row, AttendanceColumn column) const { return rows.at(row).cellText(column); }

    AttendanceWeek week;
    AttendanceRows rows;
    QList<ExtraAttendanceItem> extras = {
        {QStringLiteral("病假陪护"), QStringLiteral("请假"), QStringLiteral("节")},
        {QStringLiteral("无类型"), QString(), QStringLiteral("节")},
    };
    // These must equal the listed texts character for character, since add looks them up by
    // equality.
    const QString p2 = QStringLiteral("第2节 初一(1)班 语文");
    const QString p3 = QStringLiteral("第3节 初一(1)班 语文");
    const QString p5 = QStringLiteral("第5节 初一(1)班 语文");
};

TEST_F(AttendanceEntryTest, LessonsToCoverAreTheTeachersLessonsOfThatWeekday)
{
    // 张三丰 begins with 张三 and teaches class B in period 2; matching on part of a name would add
    // that lesson here.
    EXPECT_EQ(ListLessonsToCover(week, QStringLiteral("张三"), Monday, rows), (QStringList{p2, p3, p5}));
    EXPECT_EQ(ListLessonsToCover(week, QStringLiteral("乙"), Monday, rows),
              QStringList{QStringLiteral("第3节 初一(2)班 物理")})
        << "each teacher of 甲、乙 has the lesson to cover";
    EXPECT_TRUE(ListLessonsToCover(week, QStringLiteral("张"), Monday, rows).isEmpty()) << "whole names only";
    EXPECT_TRUE(ListLessonsToCover(week, QStringLiteral("张三"), Saturday, rows).isEmpty())
        << "a day past the teaching days has no lessons";
    // An empty name must not match the cells that have no teacher.
    EXPECT_TRUE(ListLessonsToCover(week, QString(), Monday, rows).isEmpty());
    // Two digits show that the whole number is read, not just the 1.
    EXPECT_EQ(LessonPeriod(QStringLiteral("第10节 初一(1)班 语文")), 10);
}

TEST_F(AttendanceEntryTest, LeaveEntriesOfOneDayMergeIntoOneRow)
{
    auto f = form(QStringLiteral("事假"), QStringLiteral("节"));
    EXPECT_TRUE(add(f, p2).refreshed);
    f = form(QStringLiteral("事假"), QStringLiteral("节"));
    add(f, p5);
    ASSERT_EQ(rows.count(), 1);
    // Period 2 is one of the four morning periods and period 5 comes after them, so the merged row
    // names both halves of the day.
    EXPECT_EQ(cell(0, AttendanceColumn::HalfDay), QStringLiteral("上午、下午"));
    EXPECT_EQ(cell(0, AttendanceColumn::Details), QStringLiteral("共2节"));
    EXPECT_EQ(cell(0, AttendanceColumn::Periods), QStringLiteral("2"));

    f = form(QStringLiteral("事假"), QStringLiteral("节"));
    // Another morning lesson raises the count from 2 to 3, but 上午 is not named a second time.
    add(f, p3);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(cell(0, AttendanceColumn::HalfDay), QStringLiteral("上午、下午"));
    EXPECT_EQ(cell(0, AttendanceColumn::Details), QStringLiteral("共3节"));
    EXPECT_EQ(cell(0, AttendanceColumn::Periods), QStringLiteral("3"));
    EXPECT_EQ(cell(0, AttendanceColumn::Date), QStringLiteral("2024年3月4日"));
    EXPECT_EQ(cell(0, AttendanceColumn::Weekday), QStringLiteral("星期一"));
    EXPECT_EQ(rows.lessonsToCover(), 3);
}

TEST_F(AttendanceEntryTest, AWholeDayLeaveCountsTheDaysLessons)
{
    // The same whole-day leave is entered twice and must still read 3 lessons and 1 day, not 6 and
    // 2. No lesson is chosen, so the 3 comes from the timetable: periods 2, 3 and 5.
    for (int i = 0; i < 2; ++i) {
        auto f = form(QStringLiteral("病假"), QStringLiteral("天"));
        add(f);
    }
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(cell(0, AttendanceColumn::Details), QStringLiteral("共3节"));
    EXPECT_EQ(cell(0, AttendanceColumn::HalfDay), QStringLiteral("整天"));
    EXPECT_EQ(cell(0, AttendanceColumn::Days), QStringLiteral("1"));
    EXPECT_EQ(cell(0, AttendanceColumn::Periods), QString());
    // The periods cell is empty for a whole day, so this total has to come from the 3 in 共3节.
    EXPECT_EQ(rows.lessonsToCover(), 3);
}

TEST_F(AttendanceEntryTest, LateArrivalsAreOneRowPerLessonAndLeaveTheList)
{
    auto f = form(QStringLiteral("迟到"), QStringLiteral("次"), false);
    add(f, p2);
    // The entry takes its lesson out of the form's list, which moves p5 from index 2 to 1. The
    // index is therefore looked up again before the form is reused; the old one would lie past the
    // end.
    EXPECT_EQ(f.lessons, (QStringList{p3, p5}));
    f.chosenLesson = int(f.lessons.indexOf(p5));
    AddAttendanceEntry(f, rows, extras, week);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(cell(1, AttendanceColumn::Times), QStringLiteral("1"));
    EXPECT_EQ(ListLessonsToCover(week, QStringLiteral("张三"), Monday, rows), QStringList{p3});
    EXPECT_EQ(rows.lessonsToCover(), 0) << "late arrivals add no lessons to cover";
    // 李四 has no lesson in period 3 and is offered for it in the substitutes test, where false is
    // passed; with true nobody is offered.
    EXPECT_TRUE(ListFreeSubstitutes(week, {QStringLiteral("李四")}, p3, Monday, true, rows).isEmpty());
}

TEST_F(AttendanceEntryTest, TruancyMergesForTheSameLessonOrIntoAWholeDay)
{
    auto f = form(QStringLiteral("旷课"), QStringLiteral("节"), false);
    add(f, p2);
    f = form(QStringLiteral("旷课"), QStringLiteral("节"), false);
    add(f, p3);
    // Unlike leave, truancy in two different lessons of a day stays in two rows.
    EXPECT_EQ(rows.count(), 2);

    AttendanceRows wholeDay;
    // Swapping in an empty list drops the two rows above. This comes before the next form is
    // filled, since its lessons are listed against the rows.
    std::swap(rows, wholeDay);
    f = form(QStringLiteral("旷课"), QStringLiteral("天"), false);
    add(f);
    f = form(QStringLiteral("旷课"), QStringLiteral("节"), false);
    // The 3 lessons of the whole day already include period 5, so the count must not become 4.
    add(f, p5);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(cell(0, AttendanceColumn::HalfDay), QStringLiteral("整天、下午"));
    EXPECT_EQ(cell(0, AttendanceColumn::Details), QStringLiteral("共3节")) << "only the half-day changes";
    EXPECT_EQ(cell(0, AttendanceColumn::Days), QStringLiteral("1"));
}

// Extra items merge by lesson, where 事假 merges by day: p2 and p3 give two rows, and the second p3
// raises row 1 to 2 lessons.
TEST_F(AttendanceEntryTest, AnExtraItemMergesOnlyForTheSameLesson)
{
    auto f = form(QStringLiteral("病假陪护"), QStringLiteral("节"));
    add(f, p2);
    f = form(QStringLiteral("病假陪护"), QStringLiteral("节"));
    add(f, p3);
    EXPECT_EQ(rows.count(), 2);
    f = form(QStringLiteral("病假陪护"), QStringLiteral("节"));
    add(f, p3);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(cell(1, AttendanceColumn::Details), QStringLiteral("共2节"));
}

TEST_F(AttendanceEntryTest, AnAbsenceWithoutLessonsChangesNothing)
{
    // Saturday has no lessons to list, so nothing can be chosen or counted and no row is made.
    auto f = form(QStringLiteral("旷课"), QStringLiteral("节"), false, QStringLiteral("张三"), Saturday);
    const AttendanceEntryResult result = add(f);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_FALSE(result.refreshed);

    AttendanceEntryForm nobody;
    EXPECT_EQ(AddAttendanceEntry(nobody, rows, extras, week).message, QStringLiteral("请选择请假或缺旷人!"));
}

TEST_F(AttendanceEntryTest, FreeSubstitutesAreThoseWithoutLessonAbsenceOrCoverThatPeriod)
{
    const QStringList teachers = {QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("甲"),
                                  QStringLiteral("乙"), QStringLiteral("李四"), QStringLiteral("王五")};
    // Period 2: 张三 and 张三丰 teach; 张三's prefix does not make 张三丰 free or busy.
    EXPECT_EQ(ListFreeSubstitutes(week, teachers, p2, Monday, false, rows),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("李四"), QStringLiteral("王五")}));
    // Period 3: both of 甲、乙 are busy.
    EXPECT_EQ(ListFreeSubstitutes(week, teachers, p3, Monday, false, rows),
              (QStringList{QStringLiteral("张三丰"), QStringLiteral("李四"), QStringLiteral("王五")}));

    // 王五 on leave that day is offered for no period; 李四 covering period 3 is busy then only.
    auto f = form(QStringLiteral("事假"), QStringLiteral("节"), true, QStringLiteral("王五"));
    // 王五 has no lessons that day, so none is chosen, yet the leave still takes him out of the
    // offers below.
    add(f);
    f = form(QStringLiteral("事假"), QStringLiteral("节"));
    f.substitute = QStringLiteral("李四");
    add(f, p3);
    EXPECT_EQ(ListFreeSubstitutes(week, teachers, p2, Monday, false, rows),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("李四")}));
    // The lesson is in class B while 李四 covers class A, but the period alone decides. 张三, 甲 and 乙
    // teach then and 王五 is on leave, which leaves 张三丰.
    EXPECT_EQ(ListFreeSubstitutes(week, teachers, QStringLiteral("第3节 初一(2)班 物理"), Monday, false, rows),
              QStringList{QStringLiteral("张三丰")});
}

TEST_F(AttendanceEntryTest, ASubstituteRowCoversTheLesson)
{
    auto f = form(QStringLiteral("事假"), QStringLiteral("节"));
    f.substitute = QStringLiteral("李四");
    f.substitutes = {QStringLiteral("甲"), QStringLiteral("李四")};
    // The index points at the same name as the substitute text, 李四 at position 1. After the entry
    // that name is gone from the list and the text is cleared.
    f.chosenSubstitute = 1;
    const AttendanceEntryResult result = add(f, p2);
    ASSERT_EQ(rows.count(), 2);
    // The absence goes in first as row 0 and the cover follows as row 1, which becomes the current
    // row.
    EXPECT_EQ(result.currentRow, 1);
    EXPECT_TRUE(result.refreshed);
    EXPECT_EQ(rows.at(1).name, QStringLiteral("李四"));
    EXPECT_EQ(cell(1, AttendanceColumn::Kind), QStringLiteral("代课"));
    EXPECT_EQ(cell(1, AttendanceColumn::Details), p2);
    EXPECT_EQ(cell(1, AttendanceColumn::HalfDay), QStringLiteral("上午"));
    EXPECT_EQ(rows.at(1).colour(), SubstituteRowColour);
    EXPECT_EQ(rows.at(0).colour(), AbsenceRowColour);
    EXPECT_EQ(f.lessons, (QStringList{p3, p5}));
    EXPECT_EQ(f.substitutes, QStringList{QStringLiteral("甲")});
    EXPECT_TRUE(f.substitute.isEmpty());
    // A cover does not lower the number of lessons to cover; the two totals are counted
    // separately.
    EXPECT_EQ(rows.lessonsToCover(), 1);
    EXPECT_EQ(rows.lessonsCovered(), 1);
    EXPECT_EQ(ListLessonsToCover(week, QStringLiteral("张三"), Monday, rows), (QStringList{p3, p5}));
}

TEST_F(AttendanceEntryTest, ACoverThatClashesIsRefusedButTheLeaveStays)
{
    auto f = form(QStringLiteral("事假"), QStringLiteral("节"));
    f.substitute = QStringLiteral("李四");
    // Leaves two rows: the leave of 张三 at 0 and the cover by 李四 at 1.
    add(f, p3);
    // 李四 already covers period 3: he cannot cover 张三丰's period-3 lesson... of another class.
    auto g = form(QStringLiteral("事假"), QStringLiteral("节"), true, QStringLiteral("甲"));
    g.substitute = QStringLiteral("李四");
    AttendanceEntryResult result = add(g, QStringLiteral("第3节 初一(2)班 物理"));
    EXPECT_EQ(result.message, QStringLiteral("已安排代课!"));
    // Points at the cover already in place, not at the new leave row at index 2.
    EXPECT_EQ(result.currentRow, 1);
    ASSERT_EQ(rows.count(), 3) << "甲's leave row is added, no 代课 row";
    EXPECT_EQ(rows.at(2).name, QStringLiteral("甲"));

    // The same lesson covered twice.
    AttendanceEntryForm again;
    // Filled by hand because form would no longer list p3 once it is covered, and the choice would
    // fall to -1.
    again.absentTeacher = QStringLiteral("张三");
    again.kind = QStringLiteral("事假");
    again.unit = QStringLiteral("节");
    again.date = Monday;
    again.lessons = {p3};
    again.chosenLesson = 0;
    again.substitute = QStringLiteral("王五");
    result = AddAttendanceEntry(again, rows, extras, week);
    EXPECT_EQ(result.message, QStringLiteral("已安排代课!"));
    EXPECT_EQ(result.currentRow, 1);

    // A substitute without a chosen lesson: the leave row only.
    auto h = form(QStringLiteral("婚假"), QStringLiteral("节"));
    h.substitute = QStringLiteral("王五");
    result = add(h);
    EXPECT_FALSE(result.refreshed);
    // The repeated 事假 added no row, and 婚假 does not merge into it, so the count goes from 3 to 4.
    EXPECT_EQ(rows.count(), 4);
    EXPECT_EQ(rows.at(3).kind, QStringLiteral("婚假"));
}

} // namespace
