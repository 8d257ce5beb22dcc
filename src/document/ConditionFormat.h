#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

namespace kelvor {

// The stored scheduling conditions: section "条件设置" with one list per kind of target, and
// the side sections the conditions window keeps beside it. Every reader of these sections
// (the conditions window, the scheduler, the allocation, renames) uses these names and
// these parsers.
namespace conditions {
inline const QString Section = QStringLiteral("条件设置");
inline const QString SubjectListKey = QStringLiteral("科目条件");
inline const QString TeacherListKey = QStringLiteral("教师条件");
inline const QString ClassListKey = QStringLiteral("班级条件");      // 不排在, 排在前, 排在后
inline const QString ClassFixedListKey = QStringLiteral("班级固定课"); // 指定排在
// Key: ConditionPriorityKey, value "0" to "5"; key: subject, value: the priority sum.
inline const QString PrioritySection = QStringLiteral("科目条件优先级");
// Key: teacher, value: the number of that teacher's conditions.
inline const QString TeacherCountSection = QStringLiteral("老师条件复杂度");

// Separators of a stored list: records, and the fields of a record (target, kind keyword,
// reference, adopt flag).
inline constexpr QChar RecordSeparator = u'|';
inline constexpr QChar FieldSeparator = u',';

// The adopt flag: "是" for an entry that hand adjustment obeys, "否" for one it does not.
inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");
// The reference stored for an entry that has none.
inline const QString EmptyReference = QStringLiteral("0");
// The targets that stand for every subject and every teacher.
inline const QString AllSubjects = QStringLiteral("所有科目");
inline const QString AllTeachers = QStringLiteral("所有教师");
// The references of the teacher kind "尽量连排": how the teacher's lessons keep together.
inline const QString WithinDay = QStringLiteral("一天内");
inline const QString WithinHalfDay = QStringLiteral("半天内");
inline const QString HalfDayOnly = QStringLiteral("只排半天");
} // namespace conditions

// The kinds of condition: the keyword in the second field of a stored entry.
namespace conditionkind {
inline const QString PeriodLimit = QStringLiteral("一节课不超过"); // school-wide lessons in one period
inline const QString DailyLimit = QStringLiteral("一天不超过");
inline const QString Before = QStringLiteral("排在前");         // within the first N periods of the day
inline const QString After = QStringLiteral("排在后");          // within the last N periods of the day
inline const QString Consecutive = QStringLiteral("尽量连排");
inline const QString NotConsecutive = QStringLiteral("不连排");
inline const QString NotAt = QStringLiteral("不排在");
inline const QString StaggerDay = QStringLiteral("同一班一天内错开");   // reference: another subject
inline const QString StaggerPeriod = QStringLiteral("同节课内错开");    // reference: another subject
inline const QString StaggerTeacher = QStringLiteral("尽量错开");      // reference: another teacher
inline const QString TogetherWith = QStringLiteral("尽量同时与");      // reference: another teacher
inline const QString NoDailyPeriod = QStringLiteral("不排每天第");
inline const QString Designated = QStringLiteral("指定排在");
} // namespace conditionkind

// Who a condition binds: the first field of its stored entry.
enum class ConditionTarget { Subject, Teacher, Class };

// What the third field of an entry holds.
enum class ConditionReference {
    Number,              // a whole number, 1 to the kind's largest
    Nothing,             // "无"
    DayOrHalfDay,        // a day name, alone or followed by "上午", "下午" or "晚上"
    DayHalfDayOrPeriods, // the same, or a list of single periods ("星期一第2节;")
    ClassSlot,           // a day, alone or followed by "整天", a half-day word or "第" n "节"
    OtherSubject,        // another subject's name
    OtherTeacher,        // another teacher's name
    BlockScope,          // "一天内", "半天内" or "只排半天"
};

// Every kind of condition, one per target and keyword.
enum class ConditionKind {
    SubjectPeriodLimit, SubjectDailyLimit, SubjectBefore, SubjectAfter, SubjectConsecutive,
    SubjectNotConsecutive, SubjectNotAt, SubjectStaggerDay, SubjectStaggerPeriod,
    TeacherBefore, TeacherAfter, TeacherDailyLimit, TeacherStagger, TeacherNotAt,
    TeacherNoDailyPeriod, TeacherConsecutive, TeacherTogetherWith,
    ClassDesignated, ClassNotAt, ClassBefore, ClassAfter,
};

// What the program knows of a kind of condition.
struct ConditionKindInfo {
    ConditionKind kind;
    ConditionTarget target;
    QString keyword;
    ConditionReference reference;
    int largest = 0;                          // the largest number a Number reference offers
    std::optional<ConditionKind> contradicts; // the kind the same target cannot hold beside it
    bool offered = true;                      // listed by its conditions page
    bool mirrored = false;                    // binds both names: the reference is the partner
};

// Every kind, target by target, each in the order its conditions page lists them.
const QList<ConditionKindInfo> &ConditionKinds();
const ConditionKindInfo &KindInfo(ConditionKind kind);
// The kind of a keyword stored under a target; nothing for a keyword outside the table.
const ConditionKindInfo *FindConditionKind(ConditionTarget target, const QString &keyword);

// The keywords each target offers, in the order the conditions pages list them.
const QStringList &SubjectConditionKinds();
const QStringList &TeacherConditionKinds();
const QStringList &ClassConditionKinds();

// The target of a class condition: the class, one blank, the subject (or "所有科目").
struct ClassConditionTarget {
    QString className;
    QString subject;

    // Splits at the first blank; nothing when the text holds none.
    static std::optional<ClassConditionTarget> parse(const QString &target);
    QString text() const;
};

// The entries of a stored list: the text split at "|", empty entries dropped (an empty
// entry holds no condition).
QStringList SplitConditionList(const QString &list);
// The fields of one stored entry (fewer than four when the entry is short).
QStringList SplitConditionFields(const QString &entry);
// Entries joined by "|".
QString JoinConditionList(const QStringList &entries);

} // namespace kelvor
