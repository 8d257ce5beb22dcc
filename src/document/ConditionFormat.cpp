/*
 * Holds one table of condition kinds, from which the lookups and the keyword lists for subjects,
 * teachers and classes are all derived, so a kind is described in one place. The remaining
 * functions split and join the stored condition texts: a list into entries, an entry into fields,
 * and a class target into class and subject.
 */
#include "document/ConditionFormat.h"

namespace kelvor {

const QList<ConditionKindInfo> &ConditionKinds()
{
    using namespace conditionkind;
    using K = ConditionKind;
    using T = ConditionTarget;
    using R = ConditionReference;
    constexpr int SubjectLargest = 15;
    constexpr int TeacherLargest = 20;
    // Built once, on the first call. Row order matters, because the keyword lists keep it. Where a
    // row names a second kind, the two rows name each other, as SubjectBefore and SubjectAfter do;
    // the class rows name none. ClassBefore and ClassAfter share the teachers' largest number.
    static const QList<ConditionKindInfo> kinds = {
        {K::SubjectPeriodLimit, T::Subject, PeriodLimit, R::Number, SubjectLargest},
        {K::SubjectDailyLimit, T::Subject, DailyLimit, R::Number, SubjectLargest},
        {K::SubjectBefore, T::Subject, Before, R::Number, SubjectLargest, K::SubjectAfter},
        {K::SubjectAfter, T::Subject, After, R::Number, SubjectLargest, K::SubjectBefore},
        {K::SubjectConsecutive, T::Subject, Consecutive, R::Number, SubjectLargest, K::SubjectNotConsecutive},
        {K::SubjectNotConsecutive, T::Subject, NotConsecutive, R::Nothing, 0, K::SubjectConsecutive},
        {K::SubjectNotAt, T::Subject, NotAt, R::DayOrHalfDay},
        {K::SubjectStaggerDay, T::Subject, StaggerDay, R::OtherSubject, 0, {}, true, true},
        {K::SubjectStaggerPeriod, T::Subject, StaggerPeriod, R::OtherSubject, 0, {}, true, true},
        {K::TeacherBefore, T::Teacher, Before, R::Number, TeacherLargest, K::TeacherAfter},
        {K::TeacherAfter, T::Teacher, After, R::Number, TeacherLargest, K::TeacherBefore},
        {K::TeacherDailyLimit, T::Teacher, DailyLimit, R::Number, TeacherLargest},
        {K::TeacherStagger, T::Teacher, StaggerTeacher, R::OtherTeacher, 0, {}, true, true},
        {K::TeacherNotAt, T::Teacher, NotAt, R::DayHalfDayOrPeriods},
        {K::TeacherNoDailyPeriod, T::Teacher, NoDailyPeriod, R::Number, TeacherLargest},
        {K::TeacherConsecutive, T::Teacher, Consecutive, R::BlockScope},
        // Read from stored lists, never offered by the teacher page.
        {K::TeacherTogetherWith, T::Teacher, TogetherWith, R::OtherTeacher, 0, {}, false, true},
        {K::ClassDesignated, T::Class, Designated, R::ClassSlot},
        {K::ClassNotAt, T::Class, NotAt, R::ClassSlot},
        {K::ClassBefore, T::Class, Before, R::Number, TeacherLargest},
        {K::ClassAfter, T::Class, After, R::Number, TeacherLargest},
    };
    return kinds;
}

const ConditionKindInfo &KindInfo(ConditionKind kind)
{
    for (const ConditionKindInfo &info : ConditionKinds())
        if (info.kind == kind)
            return info;
    // Each ConditionKind needs a row in the table: reaching this point is undefined behaviour, not
    // a reported error.
    Q_UNREACHABLE();
}

const ConditionKindInfo *FindConditionKind(ConditionTarget target, const QString &keyword)
{
    // The keyword alone is ambiguous, since NotAt has a row for subjects, teachers and classes, so
    // the target must match too. Kinds that are not offered are found as well, which lets stored
    // TogetherWith entries be recognised. An unknown keyword gives null.
    for (const ConditionKindInfo &info : ConditionKinds())
        if (info.target == target && info.keyword == keyword)
            return &info;
    return nullptr;
}

namespace {

QStringList offeredKeywords(ConditionTarget target)
{
    QStringList keywords;
    for (const ConditionKindInfo &info : ConditionKinds())
        if (info.target == target && info.offered)
            keywords << info.keyword;
    return keywords;
}

} // namespace

const QStringList &SubjectConditionKinds()
{
    // Filled on first use and then shared; the table never changes, so the list cannot go stale.
    static const QStringList kinds = offeredKeywords(ConditionTarget::Subject);
    return kinds;
}

const QStringList &TeacherConditionKinds()
{
    static const QStringList kinds = offeredKeywords(ConditionTarget::Teacher);
    return kinds;
}

const QStringList &ClassConditionKinds()
{
    static const QStringList kinds = offeredKeywords(ConditionTarget::Class);
    return kinds;
}

std::optional<ClassConditionTarget> ClassConditionTarget::parse(const QString &target)
{
    // Only the first blank separates: "1(2) 语文" gives class "1(2)" and subject "语文", and later
    // blanks stay in the subject. text() reverses this as long as the class name has no blank.
    const qsizetype blank = target.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    return ClassConditionTarget{target.left(blank), target.mid(blank + 1)};
}

QString ClassConditionTarget::text() const
{
    return className + QLatin1Char(' ') + subject;
}

QStringList SplitConditionList(const QString &list)
{
    // Empty parts are dropped, so an empty list text gives no entries and a trailing separator
    // adds none.
    return list.split(conditions::RecordSeparator, Qt::SkipEmptyParts);
}

QStringList SplitConditionFields(const QString &entry)
{
    // Unlike the list split, this keeps empty fields, so the fields after an empty one hold their
    // positions.
    return entry.split(conditions::FieldSeparator);
}

QString JoinConditionList(const QStringList &entries)
{
    // Puts no separator after the last entry. An entry that itself contained the separator would
    // come back from SplitConditionList as two.
    return entries.join(conditions::RecordSeparator);
}

} // namespace kelvor
