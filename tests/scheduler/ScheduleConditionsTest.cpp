/*
 * Checks the parsers that turn stored condition and assignment texts into records, using literal
 * input and no loaded document. Lists of conditions are split at bars and each condition at
 * commas; the third field ends up as a number or as a text reference, and mutual conditions yield
 * a second record with the two sides swapped. The slot parsers read weekday, half day and period
 * from a text, and the assignment parser looks up class and subject by whole names.
 */
#include "document/AssignmentRecord.h"
#include "scheduler/ScheduleConditions.h"
#include "scheduler/SlotRules.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// The braces fill ScheduleRecord in declaration order, so swapping two text fields in the struct
// would mix up the expected values without a compile error. The seventh field is 0 in each
// expected record.
ScheduleRecord Record(const QString &teacher, const QString &subject, const QString &reference,
                      const QString &className, const QString &kind, int number)
{
    return {teacher, subject, reference, className, kind, number, 0};
}

TEST(ScheduleConditionsTest, SubjectConditionsWithMirrorsInStoredOrder)
{
    // The mutual kinds 同节课内错开 and 同一班一天内错开 give two records, the mirror right after its original.
    // So 6 entries make 7 records, with 短 dropped for having two fields. A numeric third field
    // goes to Number and leaves the reference empty, even for the unknown kind 奇怪. The closing 是
    // or 否 is not kept.
    const QList<ScheduleRecord> records = ParseSubjectConditions(QStringLiteral(
        "数学,同节课内错开,英语,是|语文,排在前,3,否|物理,不排在,星期二下午,是|化学,奇怪,7,是|短,条件"
        "|历史,同一班一天内错开,地理,否"));
    const QList<ScheduleRecord> expected{
        Record({}, QStringLiteral("数学"), QStringLiteral("英语"), {}, QStringLiteral("同节课内错开"), 0),
        Record({}, QStringLiteral("英语"), QStringLiteral("数学"), {}, QStringLiteral("同节课内错开"), 0),
        Record({}, QStringLiteral("语文"), {}, {}, QStringLiteral("排在前"), 3),
        Record({}, QStringLiteral("物理"), QStringLiteral("星期二下午"), {}, QStringLiteral("不排在"), 0),
        Record({}, QStringLiteral("化学"), {}, {}, QStringLiteral("奇怪"), 7),
        Record({}, QStringLiteral("历史"), QStringLiteral("地理"), {}, QStringLiteral("同一班一天内错开"), 0),
        Record({}, QStringLiteral("地理"), QStringLiteral("历史"), {}, QStringLiteral("同一班一天内错开"), 0)};
    EXPECT_EQ(records, expected);
}

TEST(ScheduleConditionsTest, TeacherConditionsKeepTheirTextReferenceInSubject)
{
    // 尽量错开 and 尽量同时与 are mirrored and the other three kinds are not, so 5 entries make 7 records.
    // A list of periods stays one text, its last semicolon included.
    const QList<ScheduleRecord> records = ParseTeacherConditions(QStringLiteral(
        "甲,尽量错开,乙,是|丙,尽量连排,半天内,否|丁,不排在,星期一第2节;星期三第4节;,是|戊,一天不超过,4,是"
        "|己,尽量同时与,庚,否"));
    const QList<ScheduleRecord> expected{
        Record(QStringLiteral("甲"), QStringLiteral("乙"), {}, {}, QStringLiteral("尽量错开"), 0),
        Record(QStringLiteral("乙"), QStringLiteral("甲"), {}, {}, QStringLiteral("尽量错开"), 0),
        Record(QStringLiteral("丙"), QStringLiteral("半天内"), {}, {}, QStringLiteral("尽量连排"), 0),
        Record(QStringLiteral("丁"), QStringLiteral("星期一第2节;星期三第4节;"), {}, {}, QStringLiteral("不排在"), 0),
        Record(QStringLiteral("戊"), {}, {}, {}, QStringLiteral("一天不超过"), 4),
        Record(QStringLiteral("己"), QStringLiteral("庚"), {}, {}, QStringLiteral("尽量同时与"), 0),
        Record(QStringLiteral("庚"), QStringLiteral("己"), {}, {}, QStringLiteral("尽量同时与"), 0)};
    EXPECT_EQ(records, expected);
}

TEST(ScheduleConditionsTest, ClassConditionsSplitTheTargetAtItsBlank)
{
    ScheduleRecord record;
    ASSERT_TRUE(ParseClassCondition(QStringLiteral("三年级(1)班 数学,指定排在,星期三第2节,是"), record));
    EXPECT_EQ(record, Record({}, QStringLiteral("数学"), QStringLiteral("星期三第2节"), QStringLiteral("三年级(1)班"),
                             QStringLiteral("指定排在"), 0));
    ASSERT_TRUE(ParseClassCondition(QStringLiteral("三年级(1)班 所有科目,排在前,2,否"), record));
    EXPECT_EQ(record.Number, 2);
    EXPECT_EQ(record.Subject, QStringLiteral("所有科目"));
    // Without a blank there is no subject to split off, and the next text ends before its third
    // field. Both are refused through the return value.
    EXPECT_FALSE(ParseClassCondition(QStringLiteral("三年级(1)班,排在前,2,否"), record));
    EXPECT_FALSE(ParseClassCondition(QStringLiteral("三年级(1)班 数学,排在前"), record));
}

TEST(SlotRulesTest, DesignatedPeriodsAndDays)
{
    const auto period = [](const char *text) {
        const DesignatedPeriod p = ParseDesignatedPeriod(QString::fromUtf8(text));
        return std::pair{p.day, p.period};
    };
    EXPECT_EQ(period("星期三第2节"), std::pair(3, 2));
    EXPECT_EQ(period("星期六第12节"), std::pair(6, 12));
    EXPECT_EQ(period("星期日第1节"), std::pair(7, 1));
    // 八 is no weekday; it comes out as day 7, just like 日.
    EXPECT_EQ(period("星期八第1节"), std::pair(7, 1));

    const auto day = [](const char *text) {
        const DesignatedDay d = ParseDesignatedDay(QString::fromUtf8(text));
        return std::tuple{d.applies, d.day, d.half};
    };
    // The half is 0 for morning, 1 for afternoon, 2 for evening and -1 for the whole day, which is
    // also the result when the weekday stands alone.
    EXPECT_EQ(day("星期三下午"), std::tuple(true, 3, 1));
    EXPECT_EQ(day("星期日上午"), std::tuple(true, 7, 0));
    EXPECT_EQ(day("星期六晚上"), std::tuple(true, 6, 2));
    EXPECT_EQ(day("星期五整天"), std::tuple(true, 5, -1));
    EXPECT_EQ(day("星期三"), std::tuple(true, 3, -1));
    // A text that names a single period is not a day designation, which keeps the two kinds apart.
    EXPECT_FALSE(std::get<0>(day("星期三第2节")));
    EXPECT_FALSE(std::get<0>(day("")));
}

TEST(AssignmentRecordTest, ItemsAreReadByWholeNames)
{
    // 坏的 项 is dropped, so the entry with x becomes items[3]; its unreadable count turns into 0 and
    // the item stays. The mark (兼) is cut from the subject.
    const AssignmentRecord record = ParseAssignmentRecord(QStringLiteral(
        "14|十一年级(1)班 数学 4 节,一年级(1)班 语文 6 节,兼职 书法(兼) 2 节,坏的 项,一年级(2)班 数学 x 节"));
    EXPECT_FALSE(record.malformed);
    ASSERT_EQ(record.items.size(), 4);
    EXPECT_EQ(record.items[2].subject, QStringLiteral("书法"));
    EXPECT_EQ(record.items[3].periods, 0);
    // 十一年级(1)班 contains 一年级(1)班, so a substring search would find 4 here.
    EXPECT_EQ(AssignedPeriods(record, QStringLiteral("一年级(1)班"), QStringLiteral("数学")), 0);
    EXPECT_EQ(AssignedPeriods(record, QStringLiteral("十一年级(1)班"), QStringLiteral("数学")), 4);
    EXPECT_EQ(AssignedPeriods(record, QStringLiteral("一年级(1)班"), QStringLiteral("语文")), 6);
    // The number written is the 2 passed in, not the 6 periods of the item.
    EXPECT_EQ(UnplacedItemText(record.items[1], 2), QStringLiteral("一年级(1)班 语文 2 节"));

    EXPECT_TRUE(ParseAssignmentRecord(QStringLiteral("0|")).items.isEmpty());
    EXPECT_TRUE(ParseAssignmentRecord(QStringLiteral("6")).items.isEmpty());
    // A second bar marks the record as malformed, yet the item in front of it is still read.
    const AssignmentRecord broken = ParseAssignmentRecord(QStringLiteral("6|一年级(1)班 语文 6 节,|x"));
    EXPECT_TRUE(broken.malformed);
    EXPECT_EQ(broken.items.size(), 1);
}

} // namespace
