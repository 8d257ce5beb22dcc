/*
 * Decides for a buffered lesson which periods of the viewed class can take it, and colours the
 * master grid and the view accordingly. EvaluateBufferedLesson() gathers the case once, walks the
 * class's open periods and asks CheckBufferedLesson() about each; that runs a fixed table of
 * checks and stops at the first refusal. The checks just read the board and the rules; colours,
 * reasons and targets are written by the evaluation. Days and periods count from 1, and a period
 * lies in master row period + 1, because row 1 holds the class names.
 */
#include "views/ViewChecks.h"

#include "document/AppState.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "platform/Colour.h"
#include "scheduler/ScheduleConditions.h"
#include "scheduler/SchedulerTexts.h"
#include "timetable/swap/SwapChecks.h"
#include "views/TimetableView.h"

#include <array>

namespace kelvor {

using namespace schedtext;

namespace {

QString num(int n)
{
    return QString::number(n);
}

// One period under test.
struct Slot {
    // Held by reference, so the case must outlive the slot.
    const BufferedLessonCase &c;
    int day;
    int period;

    const LessonIndex &index() const { return c.board.index(); }
    // Columns run day by day with one per class: with 20 classes, class 3 on day 2 is at (2 - 1) *
    // 20 + 3 = 23.
    int ownColumn() const { return (day - 1) * c.board.classes() + c.classIndex; }
    int id(const QString &name) const { return c.board.names().find(name); }
    const ScheduleRecord *subjectRule(const QString &kind) const
    {
        // Takes the first matching rule; a second one of the same kind for this subject has no
        // effect. teacherRule() works the same way.
        return FirstOfKind(RecordsWith(c.subjectRules, &ScheduleRecord::Subject, c.lesson.subject), kind);
    }
    const ScheduleRecord *teacherRule(const QString &teacher, const QString &kind) const
    {
        return FirstOfKind(RecordsWith(c.teacherRules, &ScheduleRecord::Teacher, teacher), kind);
    }
    bool ownCellNames(int period, const QString &teacher) const
    {
        // The parameter hides the field of the same name. A cell that can't be read as a lesson
        // names nobody.
        const auto lesson = ReadLessonCell(c.board.grid().text(period + 1, ownColumn()));
        return lesson && NamesTeacher(lesson->teacher, teacher);
    }
};

using Outcome = std::optional<ViewRefusal>;

Outcome refuse(const QString &reason)
{
    // The flag marks a refusal by a scheduling condition; teacherBusy() builds its own refusals
    // with false.
    return ViewRefusal{reason, true};
}

// 1: the class's own "不排" period, or a teacher of the lesson teaching another class.
Outcome teacherBusy(const Slot &s)
{
    const MasterGrid &grid = s.c.board.grid();
    // Refuses without a reason text. EvaluateBufferedLesson() passes over such cells beforehand,
    // so this matters for a direct call.
    if (grid.text(s.period + 1, s.ownColumn()) == lessoncell::NoLesson)
        return ViewRefusal{QString(), false};
    for (const QString &teacher : s.c.teachers) {
        // The class's own lesson is taken off, as it would leave the period. A count of 2 with one
        // here leaves 1 and refuses; a count of 1 that is this class's own leaves 0.
        const int others = s.index().teacherCount(s.day, s.period, s.id(teacher)) - (s.ownCellNames(s.period, teacher) ? 1 : 0);
        if (others <= 0)
            continue;
        const int first = (s.day - 1) * s.c.board.classes() + 1;
        // The index gives a count but no place, so the day's columns are searched for the class to
        // name in the reason: columns 21 to 40 for day 2 with 20 classes.
        for (int column = first; column < first + s.c.board.classes(); ++column) {
            const auto lesson = ReadLessonCell(grid.text(s.period + 1, column));
            if (column != s.ownColumn() && lesson && NamesTeacher(lesson->teacher, teacher))
                return ViewRefusal{QStringLiteral("因 ") + teacher + QStringLiteral(" 老师在 ") + grid.text(1, column) + u' '
                                       + DayName(s.day) + PeriodPrefix + num(s.period) + QStringLiteral("节 有课"),
                                   false};
        }
    }
    return std::nullopt;
}

// 2c: a teacher's lessons a day in the whole school; the period at which this class has that
// teacher's lesson stays open (the lesson there would leave).
Outcome teacherDayLimit(const Slot &s)
{
    for (const QString &teacher : s.c.teachers) {
        const ScheduleRecord *rule = s.teacherRule(teacher, conditionkind::DailyLimit);
        // The new lesson would come on top, so a limit of 4 already refuses at 4 lessons.
        if (rule && s.index().teacherDayCount(s.day, s.id(teacher)) >= rule->Number
            && !s.ownCellNames(s.period, teacher))
            return refuse(teacher + QStringLiteral(" 一天不超过") + num(rule->Number) + PeriodSuffix);
    }
    return std::nullopt;
}

// 2: the class's day, period m by period m; for each m the subject's daily limit (2a), the
// stagger with the partner subject (2b) and the teacher's daily limit (2c) are tested before
// the next m, so the first period of the day that refuses decides the reason.
Outcome dayOfTheClass(const Slot &s)
{
    const ScheduleRecord *limit = s.subjectRule(conditionkind::DailyLimit);
    const ScheduleRecord *stagger = s.subjectRule(conditionkind::StaggerDay);
    const int subject = s.id(s.c.lesson.subject);
    // Without a stagger rule the partner is -1, which holds() never matches.
    const int partner = stagger ? s.id(stagger->Reference) : -1;
    const int periods = s.c.board.periods();
    const auto holds = [&](int m, int id) {
        const IndexedCell &cell = s.index().cell(m, s.ownColumn());
        // A cell without a teacher part does not count as holding a subject.
        return id >= 0 && cell.teacherPart >= 0 && cell.subject == id;
    };
    // 2b: a day holding the partner refuses unless the period holds the subject, and a day
    // holding the subject refuses unless the period holds the partner.
    bool dayHoldsSubject = false;
    bool dayHoldsPartner = false;
    for (int m = 1; stagger && m <= periods; ++m) {
        dayHoldsSubject = dayHoldsSubject || holds(m, subject);
        dayHoldsPartner = dayHoldsPartner || holds(m, partner);
    }
    int same = 0;
    for (int m = 1; m <= periods; ++m) {
        if (limit && s.index().cell(m, s.ownColumn()).teacherPart >= 0) {
            if (holds(m, subject))
                ++same;
            // With a limit of 2 and the subject in periods 1 and 4, the count reaches 2 at m = 4
            // and the day refuses. The period under test gets no exception here, unlike in the
            // teacher's limit.
            if (same >= limit->Number)
                return refuse(s.c.lesson.subject + u' ' + conditionkind::DailyLimit + num(limit->Number) + PeriodSuffix);
        }
        // Both flags stay false without a stagger rule, so stagger is not null when the reason is
        // built.
        if ((dayHoldsPartner && !holds(m, subject)) || (dayHoldsSubject && !holds(m, partner)))
            return refuse(s.c.lesson.subject + conditionkind::StaggerDay + stagger->Reference);
        // The result does not depend on m, so a teacher's limit refuses at m = 1 or not at all.
        // The subject's limit gives the reason ahead of it just when it is reached in the first
        // period.
        if (Outcome refusal = teacherDayLimit(s))
            return refusal;
    }
    return std::nullopt;
}

// 3, 4: the subject's position bound.
Outcome subjectNotAfter(const Slot &s)
{
    const ScheduleRecord *rule = s.subjectRule(conditionkind::Before);
    if (rule && !PositionBound{PositionBound::NotAfter, rule->Number}.allows(s.period, s.c.board.periods()))
        return refuse(s.c.lesson.subject + QStringLiteral("课应排在前") + num(rule->Number) + PeriodSuffix);
    return std::nullopt;
}

Outcome subjectNotBefore(const Slot &s)
{
    const ScheduleRecord *rule = s.subjectRule(conditionkind::After);
    if (rule && !PositionBound{PositionBound::NotBefore, rule->Number}.allows(s.period, s.c.board.periods()))
        return refuse(s.c.lesson.subject + QStringLiteral("课应排在后") + num(rule->Number) + PeriodSuffix);
    return std::nullopt;
}

// 5, 6, 7: a teacher's position bound and never-period.
Outcome teacherNotAfter(const Slot &s)
{
    // Teachers' bounds are measured against PeriodsPerDay of the case, the subject's bounds
    // against the board's period count.
    for (const QString &teacher : s.c.teachers)
        if (const ScheduleRecord *rule = s.teacherRule(teacher, conditionkind::Before);
            rule && !PositionBound{PositionBound::NotAfter, rule->Number}.allows(s.period, s.c.periodsPerDay))
            return refuse(teacher + QStringLiteral(" 的课要求排在前") + num(rule->Number) + PeriodSuffix);
    return std::nullopt;
}

Outcome teacherNotBefore(const Slot &s)
{
    for (const QString &teacher : s.c.teachers)
        if (const ScheduleRecord *rule = s.teacherRule(teacher, conditionkind::After);
            rule && !PositionBound{PositionBound::NotBefore, rule->Number}.allows(s.period, s.c.periodsPerDay))
            return refuse(teacher + QStringLiteral(" 的课要求排在后") + num(rule->Number) + PeriodSuffix);
    return std::nullopt;
}

Outcome teacherNeverPeriod(const Slot &s)
{
    // Just the exact period is barred, on every day: Number 3 refuses period 3 and leaves 2 and 4
    // open.
    for (const QString &teacher : s.c.teachers)
        if (const ScheduleRecord *rule = s.teacherRule(teacher, conditionkind::NoDailyPeriod); rule && rule->Number == s.period)
            return refuse(teacher + QStringLiteral(" 的课要求不排每天第") + num(rule->Number) + PeriodSuffix);
    return std::nullopt;
}

// 8, 9: "不排在" of the subject and of either teacher.
Outcome subjectNotAt(const Slot &s)
{
    const QString slot = s.c.board.slotText(s.day, s.period);
    // Goes through all records, since a subject can have several barred slots, where subjectRule()
    // would give the first.
    for (const ScheduleRecord &rule : RecordsWith(s.c.subjectRules, &ScheduleRecord::Subject, s.c.lesson.subject))
        if (rule.Kind == conditionkind::NotAt && SlotReferenceCovers(rule.Reference, slot, s.day, s.period))
            return refuse(rule.Subject + QStringLiteral("课要求不排在") + rule.Reference);
    return std::nullopt;
}

Outcome teacherNotAt(const Slot &s)
{
    const QString slot = s.c.board.slotText(s.day, s.period);
    for (const ScheduleRecord &rule : s.c.teacherRules)
        if (rule.Kind == conditionkind::NotAt && NamesTeacher(s.c.lesson.teacher, rule.Teacher)
            && SlotReferenceCovers(rule.Subject, slot, s.day, s.period))
            return refuse(s.c.lesson.teacher + QStringLiteral("课要求不排在") + rule.Subject);
    return std::nullopt;
}

// The checks in their order.
constexpr std::array<Outcome (*)(const Slot &), 9> Checks = {
    teacherBusy,      dayOfTheClass,      subjectNotAfter, subjectNotBefore, teacherNotAfter,
    teacherNotBefore, teacherNeverPeriod, subjectNotAt,    teacherNotAt,
};

} // namespace

std::optional<ViewRefusal> CheckBufferedLesson(const BufferedLessonCase &check, int day, int period)
{
    const Slot slot{check, day, period};
    // The order of the table decides which reason the user gets when several checks would refuse.
    for (const auto &test : Checks)
        if (Outcome refusal = test(slot))
            return refusal;
    return std::nullopt;
}

QList<ScheduleRecord> ReadViewTeacherRules(const QString &teacherList)
{
    // The adopted entries are joined into one text again, as the parser takes a single string.
    return ParseTeacherConditions(AdoptedConditionEntries(teacherList).join(u'|'));
}

QList<QPoint> EvaluateBufferedLesson(TimetableViewState &viewState, MasterGridState &gridState,
                                     const SchoolStructureState &structure, const LessonParts &lesson,
                                     const QList<ScheduleRecord> &teacherRules)
{
    QList<QPoint> targets;
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    MasterGrid &master = gridState.gMasterGrid;
    MasterGrid &view = viewState.gViewGrid;
    const SwapBoard board(master, g.days, structure.gMaxDailyPeriods);
    // Returns before anything is coloured or listed.
    if (!g.usable() || !board.usable())
        return targets;
    QStringList teachers = TeacherPartNames(lesson.teacher);
    // With no names split off, the whole teacher text stands as one name, so the teacher checks
    // still run.
    if (teachers.isEmpty())
        teachers << lesson.teacher;
    const BufferedLessonCase check{board,        viewState.gViewEntityIndex, lesson, teachers, viewState.gViewSubjectRules,
                                   teacherRules, structure.gMaxDailyPeriods.PeriodsPerDay};
    MasterGrid::UpdateBatch masterBatch(master);
    MasterGrid::UpdateBatch viewBatch(view);
    for (int day = 1; day <= g.days; ++day) {
        const int column = g.masterColumn(viewState.gViewEntityIndex, day);
        // A column whose heading is not the viewed name is left out for that day.
        if (master.text(1, column) != viewState.gViewName)
            continue;
        for (int period = 1; period <= g.periods; ++period) {
            const ColorRef colour = master.background(period + 1, column);
            // Fixed lessons and barred periods keep their colour and become neither target nor
            // blocked entry.
            if (colour == colours::FixedLessonColour || colour == colours::NoLessonColour
                || master.text(period + 1, column) == lessoncell::NoLesson)
                continue;
            const std::optional<ViewRefusal> refusal = CheckBufferedLesson(check, day, period);
            const int row = g.viewRow(period);
            if (refusal) {
                // Stored with the master grid's row and column, not the view's. Entries are added
                // to what is there; nothing here empties the list.
                gridState.gBlockedReasonList.append({period + 1, column, refusal->reason, refusal->byCondition});
                master.setBackground(period + 1, column, colours::BlockedColour);
                view.setBackground(row, day, colours::BlockedColour);
            } else {
                master.setBackground(period + 1, column, colours::SwapTargetColour);
                view.setBackground(row, day, colours::SwapTargetColour);
                // In the view's coordinates: x is the day's column and y the row.
                targets.append(QPoint(day, row));
            }
        }
    }
    return targets;
}

} // namespace kelvor
