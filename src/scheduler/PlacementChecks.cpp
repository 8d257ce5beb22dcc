/*
 * Finds the cells where a lesson of one teacher, class and subject may stand. LookUpRules
 * condenses the condition records into AssignmentRules, BuildCandidateSlots lists the class's
 * cells that the position bound and the closed periods allow, and FirstRejectingTest runs the
 * placement tests on one candidate. The tests read the school's lessons from LessonIndex and the
 * teacher's own from TeacherWeek, and change neither. The two are updated separately, so a
 * placement or removal has to be recorded in both for the tests to agree.
 */
#include "scheduler/PlacementChecks.h"

#include "scheduler/ScheduleConditions.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

// An empty result means there is no such record, which the tests keep apart from a stored 0.
std::optional<int> numberOf(const QList<ScheduleRecord> &records, const QString &kind)
{
    if (const ScheduleRecord *r = FirstOfKind(records, kind))
        return r->Number;
    return std::nullopt;
}

bool isBoundKind(const QString &kind)
{
    return kind == conditionkind::Before || kind == conditionkind::After;
}

// Any kind other than Before becomes NotBefore, so callers filter with isBoundKind first.
PositionBound boundOf(const ScheduleRecord &record)
{
    return {record.Kind == conditionkind::Before ? PositionBound::NotAfter : PositionBound::NotBefore,
            record.Number};
}

// The counts have no slot for day 0, so the candidate's column must lie in a day block;
// BuildCandidateSlots leaves the other columns out.
int dayOf(const DrawContext &context, const Candidate &candidate)
{
    return context.index.dayOfColumn(candidate.column);
}

// True when a cell of the candidate's column (the class on that day) has the subject, or the
// teacher part, given.
bool columnHas(const DrawContext &context, const Candidate &candidate, int IndexedCell::*field, int id)
{
    // Cells without a lesson hold -1 in both fields, so a caller whose id may be -1 for "no rule"
    // has to test that first.
    for (int q = 1; q <= context.index.periods(); ++q)
        if (context.index.cell(q, candidate.column).*field == id)
            return true;
    return false;
}

} // namespace

bool ConcernsClassSubject(const ScheduleRecord &record, const QString &className, const QString &subject)
{
    return record.ClassName == className
           && (record.Subject == subject || record.Subject == conditions::AllSubjects);
}

AssignmentRules LookUpRules(const QList<ScheduleRecord> &subjectRules,
                            const QList<ScheduleRecord> &teacherRules,
                            const QList<ScheduleRecord> &classRecords, const QString &className,
                            const QString &subject, NameIds &names)
{
    AssignmentRules rules;
    rules.perPeriodLimit = numberOf(subjectRules, conditionkind::PeriodLimit);
    // Both subject limits stay in force as tests of their own, even where a class or teacher bound
    // replaces the subject's bound below.
    rules.notAfter = numberOf(subjectRules, conditionkind::Before);
    rules.notBefore = numberOf(subjectRules, conditionkind::After);
    // The partner's name may be new to names; it then gets an id for which the index counts 0.
    if (const ScheduleRecord *r = FirstOfKind(subjectRules, conditionkind::StaggerPeriod))
        rules.staggerPeriodsWith = names.id(r->Reference);
    rules.perDayLimit = numberOf(subjectRules, conditionkind::DailyLimit);
    rules.neverConsecutive = FirstOfKind(subjectRules, conditionkind::NotConsecutive) != nullptr;
    rules.keepTogether = numberOf(subjectRules, conditionkind::Consecutive);
    if (const ScheduleRecord *r = FirstOfKind(subjectRules, conditionkind::StaggerDay))
        rules.staggerDaysWith = names.id(r->Reference);

    rules.neverPeriod = numberOf(teacherRules, conditionkind::NoDailyPeriod);
    rules.teacherDayLimit = numberOf(teacherRules, conditionkind::DailyLimit);
    if (const ScheduleRecord *r = FirstOfKind(teacherRules, conditionkind::Consecutive))
        rules.teacherBlock = r->Subject;
    if (const ScheduleRecord *r = FirstOfKind(teacherRules, conditionkind::StaggerTeacher))
        rules.avoidTeacher = names.id(r->Subject);

    // One bound: a class bound replaces the subject's, a teacher bound replaces both.
    for (const ScheduleRecord &r : subjectRules)
        if (isBoundKind(r.Kind)) {
            rules.bound = boundOf(r);
            break;
        }
    for (const ScheduleRecord &r : classRecords)
        if (isBoundKind(r.Kind) && ConcernsClassSubject(r, className, subject)) {
            rules.bound = boundOf(r);
            break;
        }
    for (const ScheduleRecord &r : teacherRules)
        if (isBoundKind(r.Kind)) {
            rules.bound = boundOf(r);
            break;
        }

    for (const ScheduleRecord &r : subjectRules)
        if (r.Kind == conditionkind::NotAt)
            rules.noLessonTexts.append({NoLessonOwner::Subject, r.Reference});
    // Teacher records carry the text in Subject, where subject and class records carry it in
    // Reference.
    for (const ScheduleRecord &r : teacherRules)
        if (r.Kind == conditionkind::NotAt)
            rules.noLessonTexts.append({NoLessonOwner::Teacher, r.Subject});
    for (const ScheduleRecord &r : classRecords)
        if (r.Kind == conditionkind::NotAt && ConcernsClassSubject(r, className, subject))
            rules.noLessonTexts.append({NoLessonOwner::Class, r.Reference});

    for (const ScheduleRecord &r : classRecords)
        if (r.Kind == conditionkind::Designated && ConcernsClassSubject(r, className, subject)) {
            // The first designated record that concerns the class and subject decides; later ones
            // are not read.
            rules.designated = ParseDesignatedDay(r.Reference);
            break;
        }
    return rules;
}

// Discards everything held for the previous teacher. A period counts once towards its day, even if
// several fixed lesson cells of that row name the teacher.
void TeacherWeek::start(const LessonIndex &lessons, int teacher)
{
    const int days = lessons.days();
    periods_ = lessons.periods();
    const size_t cells = static_cast<size_t>(days) * periods_;
    slots_.assign(cells, 0);
    fixed_.assign(cells, 0);
    // One entry more than there are days, so that a day number indexes directly; entry 0 stays
    // unused.
    dayCounts_.assign(static_cast<size_t>(days) + 1, 0);
    halves_.assign(static_cast<size_t>(days) + 1, {0, 0, 0});
    for (int d = 1; d <= days; ++d)
        for (int p = 1; p <= periods_; ++p)
            if (lessons.teacherFixed(d, p, teacher)) {
                fixed_[index(d, p)] = 1;
                slots_[index(d, p)] = 1;
                ++dayCounts_[static_cast<size_t>(d)];
            }
}

void TeacherWeek::place(int day, int period, const DayShape &shape)
{
    slots_[index(day, period)] = 1;
    ++dayCounts_[static_cast<size_t>(day)];
    // halfOf has to give 0, 1 or 2 here, as each day has three counters.
    ++halves_[static_cast<size_t>(day)][static_cast<size_t>(shape.halfOf(period))];
}

void TeacherWeek::remove(int day, int period, const DayShape &shape)
{
    // A period that also holds a fixed lesson stays busy. The shape must be the one given to
    // place, or another half would be counted down.
    slots_[index(day, period)] = fixed_[index(day, period)];
    --dayCounts_[static_cast<size_t>(day)];
    --halves_[static_cast<size_t>(day)][static_cast<size_t>(shape.halfOf(period))];
}

QList<Candidate> BuildCandidateSlots(const LessonIndex &index, const QString &className,
                                     const AssignmentRules &rules, const DayShape &shape,
                                     CandidateCells cells)
{
    QList<Candidate> candidates;
    const int P = index.periods();
    for (int c = 1; c < index.columns(); ++c) {
        if (index.classOfColumn(c) != className)
            continue;
        const int d = index.dayOfColumn(c);
        if (d == 0)
            continue;
        // Periods index this directly and entry 0 is unused. The texts are combined with OR, so a
        // period closed by one stays closed whatever the others say.
        std::vector<char> closed(static_cast<size_t>(P) + 1, 0);
        for (const auto &text : rules.noLessonTexts) {
            const std::vector<char> more = ClosedPeriods(text.owner, text.text, d, shape);
            for (int p = 1; p <= P; ++p)
                closed[static_cast<size_t>(p)] |= more[static_cast<size_t>(p)];
        }
        // CandidateCells::Empty asks for a cell with no text at all, so a cell that holds text but
        // no lesson is passed over as well.
        for (int p = 1; p <= P; ++p)
            if (rules.bound.allows(p, P) && !closed[static_cast<size_t>(p)]
                && (cells == CandidateCells::Any || index.cell(p, c).empty))
                candidates.append({p + 1, c});
    }
    return candidates;
}

bool RejectsTeacherClash(const DrawContext &context, const Candidate &candidate)
{
    const int d = dayOf(context, candidate);
    const int p = candidate.period();
    if (context.index.teacherBusy(d, p, context.teacher))
        return true;
    if (!context.rules.perPeriodLimit)
        return false;
    const int limit = *context.rules.perPeriodLimit;
    // The count is tested after every lesson of another teacher: with a limit of 0 or less
    // any such lesson in the period rejects.
    if (limit <= 0)
        return context.index.lessonCount(d, p) > 0;
    // With a limit of 2, a period in which two lesson cells already have the subject rejects a
    // third.
    return context.index.subjectCount(d, p, context.subject) >= limit;
}

bool RejectsNotAfter(const DrawContext &context, const Candidate &candidate)
{
    return context.rules.notAfter && candidate.period() > *context.rules.notAfter;
}

bool RejectsNeverPeriod(const DrawContext &context, const Candidate &candidate)
{
    return context.rules.neverPeriod && candidate.period() == *context.rules.neverPeriod;
}

bool RejectsNotBefore(const DrawContext &context, const Candidate &candidate)
{
    // The value counts from the end of the day: with 8 periods and a value of 3, periods 1 to 5
    // are rejected and 6 to 8 remain.
    return context.rules.notBefore
           && candidate.period() <= context.index.periods() - *context.rules.notBefore;
}

bool RejectsStaggerPeriods(const DrawContext &context, const Candidate &candidate)
{
    return context.rules.staggerPeriodsWith >= 0
           && context.index.subjectCount(dayOf(context, candidate), candidate.period(),
                                         context.rules.staggerPeriodsWith) > 0;
}

bool RejectsPerDayLimit(const DrawContext &context, const Candidate &candidate)
{
    if (!context.rules.perDayLimit)
        return false;
    int count = 0;
    for (int q = 1; q <= context.index.periods(); ++q) {
        if (context.index.cell(q, candidate.column).subject == context.subject)
            ++count;
        // Tested after every cell, so a limit of 0 rejects at period 1 even when the subject is
        // absent.
        if (count >= *context.rules.perDayLimit)
            return true;
    }
    return false;
}

bool RejectsNeverConsecutive(const DrawContext &context, const Candidate &candidate)
{
    // One lesson of the subject anywhere in the day is enough to reject, not just one next to the
    // candidate.
    return context.rules.neverConsecutive
           && columnHas(context, candidate, &IndexedCell::subject, context.subject);
}

bool RejectsKeepTogether(const DrawContext &context, const Candidate &candidate)
{
    if (!context.rules.keepTogether)
        return false;
    const int limit = *context.rules.keepTogether;
    const int P = context.index.periods();
    int count = 0;
    int last = 0;
    // Stops once the limit is reached. Below the limit the whole day has been read, and last is
    // the latest period with the subject.
    for (int q = 1; q <= P && count < limit; ++q)
        if (context.index.cell(q, candidate.column).subject == context.subject) {
            last = q;
            ++count;
        }
    // A limit of 0 or less also ends here, without the loop having run.
    if (count >= limit)
        return true;
    // The first lesson of the subject on the day has nothing to join and may go anywhere.
    if (count == 0)
        return false;
    const int p = candidate.period();
    bool joins = false;
    if (last == 1)
        joins = p == 2;
    else if (last == P)
        joins = p == P - 1;
    else
        joins = p == last - 1 || p == last + 1;
    // With lessons in periods 2 and 3 and a limit of 3, last is 3, so periods 2 and 4 join; period
    // 2 is still refused because it is taken. The test for an empty cell matters for lists built
    // with CandidateCells::Any.
    return !joins || !context.index.cell(p, candidate.column).empty;
}

bool RejectsStaggerDays(const DrawContext &context, const Candidate &candidate)
{
    return context.rules.staggerDaysWith >= 0
           && columnHas(context, candidate, &IndexedCell::subject, context.rules.staggerDaysWith);
}

bool RejectsTeacherDayLimit(const DrawContext &context, const Candidate &candidate)
{
    // Fixed lessons count towards the limit too, since TeacherWeek::start enters them in the day
    // counts.
    return context.rules.teacherDayLimit
           && context.week.dayCount(dayOf(context, candidate)) >= *context.rules.teacherDayLimit;
}

// Four grounds for accepting are tried in turn, and the candidate is rejected when none holds.
bool RejectsTeacherBlock(const DrawContext &context, const Candidate &candidate)
{
    if (!context.rules.teacherBlock)
        return false;
    const QString &reference = *context.rules.teacherBlock;
    const DayShape &shape = context.shape;
    const int d = dayOf(context, candidate);
    const int p = candidate.period();
    const int P = context.index.periods();

    // 1. The teacher's first lesson of the day.
    if (!context.index.teacherOnDay(d, context.teacher))
        return false;
    const auto fixedIn = [&](int first, int last) {
        // A half without periods has its last period below its first, so the loop finds nothing.
        for (int q = std::max(first, 1); q <= last && q <= P; ++q)
            if (context.week.fixedAt(d, q))
                return true;
        return false;
    };
    // 2. "半天内": a block may open in a half that holds none of the teacher's lessons.
    if (reference == conditions::WithinHalfDay) {
        const int half = shape.halfOf(p);
        // With 4 morning and 3 afternoon periods out of 9, the halves are periods 1 to 4, 5 to 7
        // and 8 to 9.
        const int first = half == 0 ? 1 : half == 1 ? shape.morning + 1 : shape.morning + shape.afternoon + 1;
        const int last = half == 0 ? shape.morning : half == 1 ? shape.morning + shape.afternoon : P;
        // halfCount covers only lessons added through TeacherWeek::place, so fixed ones have to be
        // looked for separately.
        if (!fixedIn(first, last) && context.week.halfCount(d, half) == 0)
            return false;
    }
    // 3. "只排半天": the morning is still open.
    if (reference == conditions::HalfDayOnly && p <= shape.morning && !fixedIn(1, P)
        && context.week.halfCount(d, 0) == 0)
        return false;
    // 4. Joining a lesson next to the period.
    for (int q : Neighbours(p, shape, reference))
        if (q >= 1 && q <= P && context.week.busy(d, q))
            return false;
    return true;
}

bool RejectsAvoidTeacher(const DrawContext &context, const Candidate &candidate)
{
    return context.rules.avoidTeacher >= 0
           && columnHas(context, candidate, &IndexedCell::teacherPart, context.rules.avoidTeacher);
}

bool RejectsDesignatedDay(const DrawContext &context, const Candidate &candidate)
{
    return !context.rules.designated.allows(dayOf(context, candidate), candidate.period(),
                                            context.shape);
}

PlacementTest FirstRejectingTest(const DrawContext &context, const Candidate &candidate, PlacementTest passed)
{
    using Test = bool (*)(const DrawContext &, const Candidate &);
    // The order decides which name is returned when several tests would reject. None is not in the
    // table, so the default for passed skips nothing.
    static constexpr std::pair<PlacementTest, Test> tests[] = {
        {PlacementTest::TeacherClash, RejectsTeacherClash},
        {PlacementTest::NotAfter, RejectsNotAfter},
        {PlacementTest::NeverPeriod, RejectsNeverPeriod},
        {PlacementTest::NotBefore, RejectsNotBefore},
        {PlacementTest::StaggerPeriods, RejectsStaggerPeriods},
        {PlacementTest::PerDayLimit, RejectsPerDayLimit},
        {PlacementTest::NeverConsecutive, RejectsNeverConsecutive},
        {PlacementTest::KeepTogether, RejectsKeepTogether},
        {PlacementTest::StaggerDays, RejectsStaggerDays},
        {PlacementTest::TeacherDayLimit, RejectsTeacherDayLimit},
        {PlacementTest::TeacherBlock, RejectsTeacherBlock},
        {PlacementTest::AvoidTeacher, RejectsAvoidTeacher},
        {PlacementTest::DesignatedDay, RejectsDesignatedDay},
    };
    for (const auto &[name, test] : tests)
        if (name != passed && test(context, candidate))
            return name;
    return PlacementTest::None;
}

std::vector<int> Neighbours(int period, const DayShape &shape, const QString &reference)
{
    const int p = period;
    const int P = shape.periods;
    const int M = shape.morning;
    const int A = shape.afternoon;
    // The two ends are settled before the reference is looked at, so they get their neighbour
    // under any reference.
    if (p == 1)
        return {2};
    if (p == P)
        return {P - 1};
    const std::vector<int> both{p - 1, p + 1};
    if (reference == conditions::WithinDay)
        return both;
    // An unknown reference leaves the inner periods without neighbours, so RejectsTeacherBlock
    // accepts them only for the teacher's first lesson of the day.
    if (reference != conditions::WithinHalfDay && reference != conditions::HalfDayOnly)
        return {};

    // The rows of the table below period 1 and period P, top to bottom. "半天内" takes the
    // first row that matches; "只排半天" applies every matching row, a later one replacing
    // an earlier one.
    const struct {
        // With M = 4, A = 3 and P = 9, period 4 joins only 3 and period 5 only 6, so a block does
        // not run from the morning into the afternoon.
        bool matches;
        std::vector<int> neighbours;
    } rows[] = {
        {p >= 2 && p <= M - 1, both},
        {p == M, {p - 1}},
        {p == M + 1, {p + 1}},
        {p >= M + 2 && p <= M + A - 1, both},
        {p == M + A, {p - 1}},
        {p == M + A + 1, {p + 1}},
        {p >= M + A + 2 && p <= P - 1, both},
    };
    const bool firstOnly = reference == conditions::WithinHalfDay;
    std::vector<int> result;
    // Rows overlap when a half has a single period. With M = 4, A = 1 and P = 9, period 5 matches
    // both M + 1 and M + A: "半天内" keeps neighbour 6, while "只排半天" ends with neighbour 4.
    for (const auto &row : rows) {
        if (!row.matches)
            continue;
        result = row.neighbours;
        if (firstOnly)
            break;
    }
    return result;
}

} // namespace kelvor
