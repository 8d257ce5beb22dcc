/*
 * Decides whether the lesson in a selected cell can change places with another cell of the same
 * class, and colours the grid with the answer. EvaluateSwapCandidates walks the class's column on
 * each day and asks CheckSwap about each cell that is neither "不排" nor fixed. CheckSwap runs the
 * ordered tests of a PairCheck, which read lesson counts from the board's index and rules from the
 * SwapConditions, and the first failure becomes the verdict. The tests look at the grid as it
 * stands before the exchange, so a limit is compared with the lessons already there.
 */
#include "timetable/swap/SwapChecks.h"

#include "document/SchoolStructure.h"
#include "platform/Colour.h"
#include "scheduler/PlacementChecks.h"
#include "scheduler/SchedulerTexts.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/MasterGrid.h"

#include <optional>

namespace kelvor {

using namespace schedtext;

namespace {

// "一" .. "六", "日".
QString numeral(int day)
{
    // Drops the week prefix, because the messages that use it write "星期" themselves.
    return DayName(day).mid(WeekPrefix.size());
}

QString num(int n)
{
    return QString::number(n);
}

QString periodText(int day, int period)
{
    return DayName(day) + PeriodPrefix + num(period) + PeriodSuffix;
}

bool covers(const QString &reference, const QString &slotText, int day, int period)
{
    return SlotReferenceCovers(reference, slotText, day, period);
}

// byCondition separates a broken scheduling condition from a teacher clash. It travels with the
// reason into the verdict and the list of blocked cells.
struct Failure {
    QString reason;
    bool byCondition = true;
};
using Outcome = std::optional<Failure>;

Outcome clash(const QString &reason)
{
    return Failure{reason, false};
}

Outcome condition(const QString &reason)
{
    return Failure{reason, true};
}

// One exchange: the selected cell (row r, column j) and a candidate (row q, column i).
class PairCheck {
public:
    // The periods and days are computed from the row and column members, so those must stay
    // declared before them. Row 1 holds the class labels, which makes row 2 period 1: a selected
    // row of 5 gives s_ = 4.
    PairCheck(const SwapBoard &board, const SwapConditions &conditions, SwapCell selected, SwapCell candidate)
        : b_(board), c_(conditions), index_(board.index()), r_(selected.row), j_(selected.column),
          q_(candidate.row), i_(candidate.column), s_(r_ - 1), k_(q_ - 1), dS_(board.dayOf(j_)),
          dK_(board.dayOf(i_))
    {
        const MasterGrid &grid = board.grid();
        // A cell that does not read as a lesson leaves its subject and teacher empty and its flag
        // false. An empty candidate is thus a plain move, and the tests about the partner pass.
        if (const auto lesson = ReadLessonCell(grid.text(r_, j_))) {
            B_ = lesson->subject;
            T_ = lesson->teacher;
            moverLesson_ = true;
        }
        if (const auto lesson = ReadLessonCell(grid.text(q_, i_))) {
            X_ = lesson->subject;
            Y_ = lesson->teacher;
            partnerLesson_ = true;
        }
        // A teacher part can name several people; the tests go through them one by one, and a
        // single busy teacher is enough to block.
        Tn_ = TeacherPartNames(T_);
        Yn_ = TeacherPartNames(Y_);
        className_ = grid.text(1, j_);
        selectedSlot_ = board.slotText(dS_, s_);
        candidateSlot_ = board.slotText(dK_, k_);
    }

    Outcome run()
    {
        using Test = Outcome (PairCheck::*)();
        // The order sets which reason the user sees, not whether the pair is blocked, since one
        // failure is enough. A new test therefore takes its priority from its place in this table.
        static constexpr Test tests[] = {
            &PairCheck::test1,  &PairCheck::test2,  &PairCheck::test3,  &PairCheck::test4,
            &PairCheck::test5,  &PairCheck::test6,  &PairCheck::test7,  &PairCheck::test8,
            &PairCheck::test9,  &PairCheck::test10, &PairCheck::test11, &PairCheck::test12,
            &PairCheck::test13, &PairCheck::test14, &PairCheck::test15, &PairCheck::test16,
            &PairCheck::test17, &PairCheck::test18, &PairCheck::test19, &PairCheck::test20,
            &PairCheck::test21, &PairCheck::test22, &PairCheck::test23, &PairCheck::test24,
            &PairCheck::test25, &PairCheck::test26,
        };
        for (Test test : tests)
            if (Outcome failure = (this->*test)())
                return failure;
        return std::nullopt;
    }

private:
    // ---- Reading the grid ----
    int subjectAt(int period, int column) const { return index_.cell(period, column).subject; }
    int idOf(const QString &name) const { return b_.names().find(name); }
    // True when the cell's teacher part names the teacher (whole names).
    bool namesAt(int period, int column, const QString &teacher) const
    {
        // A negative part means the cell has no teacher, so no name is looked up for it.
        const int part = index_.cell(period, column).teacherPart;
        return part >= 0 && NamesTeacher(b_.names().name(part), teacher);
    }
    // Lesson cells of the slot naming the teacher, the selected class's own cell left out.
    int othersAt(int day, int period, const QString &teacher) const
    {
        // The class's own cell in this slot is one of the two being exchanged, so its teacher is
        // no clash. A teacher counted in 3 cells, one of them this class's, gives 2.
        const int count = index_.teacherCount(day, period, idOf(teacher));
        return count - (namesAt(period, b_.classColumn(j_, day), teacher) ? 1 : 0);
    }
    // Cells of the class's column with the subject, and the row of the last of them.
    int subjectInColumn(int column, const QString &subject, int *lastRow = nullptr) const
    {
        // A subject without an id gives 0 and leaves lastRow untouched. With lessons in periods 2
        // and 4 the result is 2 and lastRow is 5, a grid row and not a period.
        const int id = idOf(subject);
        int n = 0;
        for (int p = 1; p <= b_.periods(); ++p)
            if (id >= 0 && subjectAt(p, column) == id) {
                ++n;
                if (lastRow)
                    *lastRow = p + 1;
            }
        return n;
    }

    // ---- Finding conditions ----
    // Every subject cache record of the kind for the subject (and, with allSubjects, for
    // "所有科目"), in cache order; the first failing one decides.
    template <typename Test>
    Outcome subjectRecords(const QString &kind, const QString &subject, bool allSubjects, Test test) const
    {
        // An empty subject has no rules, not even those for "所有科目". Tests for the mover rely on
        // this where they do not look at moverLesson_.
        if (subject.isEmpty())
            return std::nullopt;
        for (const ScheduleRecord &record : c_.subjectCache)
            if (record.Kind == kind && (record.Subject == subject || (allSubjects && record.Subject == conditions::AllSubjects)))
                if (Outcome failure = test(record))
                    return failure;
        return std::nullopt;
    }
    // Every adopted entry of a stored list with the kind and one of the targets, in stored order.
    template <typename Test>
    static Outcome entries(const QList<AdoptedCondition> &list, const QString &kind, const QStringList &targets,
                           Test test)
    {
        // Stored order decides between a specific target and an "所有科目" one; neither is preferred
        // for being narrower.
        for (const AdoptedCondition &entry : list)
            if (entry.kind == kind && targets.contains(entry.target))
                if (Outcome failure = test(entry))
                    return failure;
        return std::nullopt;
    }
    // A "排在前" / "排在后" entry tested at a period.
    Outcome bound(const QList<AdoptedCondition> &list, const QString &kind, const QStringList &targets,
                  int period) const
    {
        return entries(list, kind, targets, [&](const AdoptedCondition &e) -> Outcome {
            // The kind chooses the direction of the limit, and the number comes from the entry's
            // text. The total of periods is passed along because a "排在后" limit counts from the end
            // of the day.
            const PositionBound limit{kind == conditionkind::Before ? PositionBound::NotAfter : PositionBound::NotBefore,
                                      TextToInt(e.reference)};
            if (limit.allows(period, b_.periods()))
                return std::nullopt;
            return condition(e.target + u' ' + kind + u' ' + e.reference + QStringLiteral(" 节"));
        });
    }
    QStringList subjectTargets(const QString &subject) const { return {subject, conditions::AllSubjects}; }
    QStringList classTargets(const QString &subject) const
    {
        return {ClassConditionTarget{className_, subject}.text(),
                ClassConditionTarget{className_, conditions::AllSubjects}.text()};
    }

    // ---- The tests, in their order ----
    // 1: the partner's teacher teaches another class at the selected slot.
    Outcome test1()
    {
        if (!partnerLesson_)
            return std::nullopt;
        // The partner would move into the selected slot, so each of its teachers must be free
        // there in the other classes.
        for (const QString &y : Yn_)
            if (othersAt(dS_, s_, y) > 0)
                return clash(QStringLiteral("调整后") + periodText(dS_, s_) + y + QStringLiteral("的课会冲撞"));
        return std::nullopt;
    }
    // 2, 3: the partner's subject "排在前" / "排在后" at the selected period.
    Outcome test2()
    {
        if (!partnerLesson_)
            return std::nullopt;
        return subjectRecords(conditionkind::Before, X_, true, [&](const ScheduleRecord &rec) -> Outcome {
            // With a limit of 3, period 3 passes and period 4 fails.
            if (s_ > rec.Number)
                return condition(X_ + u' ' + conditionkind::Before + u' ' + num(rec.Number) + QStringLiteral(" 节"));
            return std::nullopt;
        });
    }
    Outcome test3()
    {
        if (!partnerLesson_)
            return std::nullopt;
        return subjectRecords(conditionkind::After, X_, true, [&](const ScheduleRecord &rec) -> Outcome {
            // The number counts the last periods of the day: with 8 periods and a number of 2,
            // period 6 fails and period 7 passes.
            if (s_ <= b_.periods() - rec.Number)
                return condition(X_ + u' ' + conditionkind::After + u' ' + num(rec.Number) + QStringLiteral(" 节"));
            return std::nullopt;
        });
    }
    // 4: the mover's teacher elsewhere at the candidate slot (4a) and the order conditions of
    // the stored lists (4b to 4i), decided after the first class's 4a.
    Outcome test4()
    {
        // The first class column of the candidate day: with 6 classes, day 3 starts at (3 - 1) * 6
        // + 1 = 13. A clash found there is reported ahead of the order conditions, while clashes
        // in other classes come after them.
        const int first = (dK_ - 1) * b_.classes() + 1;
        if (moverLesson_ && first != i_)
            for (const QString &t : Tn_)
                if (namesAt(k_, first, t))
                    return mover4a(t);
        Outcome failure;
        // The assignment inside the condition keeps the failure for the return. The mover is
        // tested at the candidate period and the partner at the selected one, since each takes the
        // other's place.
        if (moverLesson_ && (failure = bound(c_.subjectEntries, conditionkind::Before, subjectTargets(B_), k_)))
            return failure;
        if (partnerLesson_ && (failure = bound(c_.subjectEntries, conditionkind::Before, subjectTargets(X_), s_)))
            return failure;
        if (moverLesson_ && (failure = bound(c_.subjectEntries, conditionkind::After, subjectTargets(B_), k_)))
            return failure;
        if (partnerLesson_ && (failure = bound(c_.subjectEntries, conditionkind::After, subjectTargets(X_), s_)))
            return failure;
        if (moverLesson_ && (failure = bound(c_.classEntries, conditionkind::Before, classTargets(B_), k_)))
            return failure;
        if (partnerLesson_ && (failure = bound(c_.classEntries, conditionkind::Before, classTargets(X_), s_)))
            return failure;
        if (moverLesson_ && (failure = bound(c_.classEntries, conditionkind::After, classTargets(B_), k_)))
            return failure;
        if (partnerLesson_ && (failure = bound(c_.classEntries, conditionkind::After, classTargets(X_), s_)))
            return failure;
        if (moverLesson_)
            for (const QString &t : Tn_)
                if (othersAt(dK_, k_, t) > 0)
                    return mover4a(t);
        return std::nullopt;
    }
    Outcome mover4a(const QString &teacher) const
    {
        return clash(QStringLiteral("调整后") + periodText(dK_, k_) + teacher + QStringLiteral("老师的课会冲撞"));
    }
    // 5, 6: "一节课不超过" at the selected slot (partner) and the candidate slot (mover).
    Outcome test5()
    {
        // Exchanging equal subjects leaves the number of lessons per slot as it was, so the limit
        // cannot be newly exceeded.
        if (B_ == X_ || !partnerLesson_)
            return std::nullopt;
        return subjectRecords(conditionkind::PeriodLimit, X_, false, [&](const ScheduleRecord &rec) -> Outcome {
            // The count does not yet hold the arriving lesson, so reaching the limit already
            // fails: with a limit of 2, two lessons there would become three.
            if (index_.subjectCount(dS_, s_, idOf(X_)) >= rec.Number)
                return condition(X_ + u' ' + conditionkind::PeriodLimit + u' ' + num(rec.Number) + QStringLiteral(" 节"));
            return std::nullopt;
        });
    }
    Outcome test6()
    {
        if (B_ == X_)
            return std::nullopt;
        return subjectRecords(conditionkind::PeriodLimit, B_, false, [&](const ScheduleRecord &rec) -> Outcome {
            const QString n = num(rec.Number);
            if (index_.subjectCount(dK_, k_, idOf(B_)) >= rec.Number)
                return condition(B_ + u' ' + conditionkind::PeriodLimit + u' ' + n + QStringLiteral(" 节,调整后 星期")
                                 + numeral(dK_) + PeriodPrefix + num(k_) + QStringLiteral("节课的 ") + B_
                                 + QStringLiteral(" 将超过") + n + PeriodSuffix);
            return std::nullopt;
        });
    }
    // 7, 8: "尽量连排" on the selected day (partner) and the candidate day (mover).
    Outcome keepTogether(const QString &subject, int column, int row, int day)
    {
        return subjectRecords(conditionkind::Consecutive, subject, true, [&](const ScheduleRecord &rec) -> Outcome {
            int last = 0;
            const int n = subjectInColumn(column, subject, &last);
            // A day without the subject passes. With a number of 2 and one lesson in row 3, row 4
            // passes and row 6 fails as not adjacent; with two lessons there every row fails.
            // Adjacency is measured from the last lesson found and is not asked when both subjects
            // are equal.
            if (n > 0 && (n >= rec.Number || (B_ != X_ && row != last + 1 && row != last - 1)))
                return condition(subject + QStringLiteral(" 条件为") + conditionkind::Consecutive + u' ' + num(rec.Number)
                                 + QStringLiteral(" 节,调整后 星期") + numeral(day) + u' ' + subject
                                 + QStringLiteral(" 将不连排"));
            return std::nullopt;
        });
    }
    Outcome test7() { return keepTogether(X_, b_.classColumn(j_, dS_), r_, dS_); }
    Outcome test8() { return keepTogether(B_, i_, q_, dK_); }
    // 9, 10: "一天不超过" of the subject in the class on the selected and the candidate day.
    Outcome dayLimit(const QString &subject, int column, int day)
    {
        return subjectRecords(conditionkind::DailyLimit, subject, true, [&](const ScheduleRecord &rec) -> Outcome {
            const QString n = num(rec.Number);
            // An exchange within one day leaves the daily count unchanged, so only a change of day
            // is tested. With a limit of 2, a day holding one lesson takes another and a day
            // holding two does not.
            if (dK_ != dS_ && subjectInColumn(column, subject) >= rec.Number)
                return condition(subject + u' ' + conditionkind::DailyLimit + u' ' + n + QStringLiteral(" 节,调整后 星期")
                                 + numeral(day) + u' ' + subject + QStringLiteral(" 将超过") + n + PeriodSuffix);
            return std::nullopt;
        });
    }
    Outcome test9()
    {
        if (B_ == X_ || !partnerLesson_)
            return std::nullopt;
        return dayLimit(X_, b_.classColumn(j_, dS_), dS_);
    }
    Outcome test10()
    {
        if (B_ == X_)
            return std::nullopt;
        return dayLimit(B_, i_, dK_);
    }
    // 11, 12: "同节课内错开" at the selected and the candidate slot, the selected class's own
    // cell left out.
    template <typename Reason>
    Outcome staggerPeriods(const QString &subject, int day, int period, Reason reason)
    {
        return subjectRecords(conditionkind::StaggerPeriod, subject, false, [&](const ScheduleRecord &rec) -> Outcome {
            const int other = idOf(rec.Reference);
            const int own = b_.classColumn(j_, day);
            // Scans the classes of the day at this period: day 2 with 6 classes covers columns 7
            // to 12. A reference subject without an id skips the loop, as no cell can hold it.
            for (int column = (day - 1) * b_.classes() + 1; other >= 0 && column <= day * b_.classes(); ++column)
                if (column != own && subjectAt(period, column) == other)
                    return condition(reason(rec.Reference, column));
            return std::nullopt;
        });
    }
    Outcome test11()
    {
        if (B_ == X_ || !partnerLesson_)
            return std::nullopt;
        return staggerPeriods(X_, dS_, s_, [&](const QString &other, int column) {
            return X_ + u' ' + conditionkind::StaggerPeriod + u' ' + other + QStringLiteral(",调整后")
                   + b_.grid().text(1, column) + u' ' + X_ + QStringLiteral(" 星期") + numeral(dS_)
                   + PeriodPrefix + num(s_) + PeriodSuffix + X_ + u'与' + other + QStringLiteral("将处于同一节");
        });
    }
    Outcome test12()
    {
        if (B_ == X_)
            return std::nullopt;
        // The column is ignored because this message does not name the class; the parameter stays
        // since both callers share the template.
        return staggerPeriods(B_, dK_, k_, [&](const QString &other, int) {
            return B_ + u' ' + conditionkind::StaggerPeriod + u' ' + other + QStringLiteral(",如果调换, 星期") + numeral(dK_)
                   + PeriodPrefix + num(k_) + PeriodSuffix + B_ + u'与' + other + QStringLiteral("将处于同一节");
        });
    }
    // 13, 14: a teacher's "不排在" at the selected slot (partner) and the candidate slot (mover).
    Outcome teacherNotAt(const QStringList &teachers, int day, int period, const QString &slot) const
    {
        for (const QString &teacher : teachers)
            if (Outcome failure = entries(c_.teacherEntries, conditionkind::NotAt, {teacher}, [&](const AdoptedCondition &e) -> Outcome {
                    if (!covers(e.reference, slot, day, period))
                        return std::nullopt;
                    // A reference built from periods can list several slots, so the message names
                    // the one that was hit. A reference to a day or half day is quoted as stored.
                    if (e.reference.contains(PeriodPrefix))
                        return condition(teacher + u' ' + conditionkind::NotAt + QStringLiteral(" 星期") + numeral(day)
                                         + PeriodPrefix + num(period) + PeriodSuffix);
                    return condition(teacher + u' ' + conditionkind::NotAt + u' ' + e.reference);
                }))
                return failure;
        return std::nullopt;
    }
    Outcome test13() { return teacherNotAt(Yn_, dS_, s_, selectedSlot_); }
    Outcome test14() { return teacherNotAt(Tn_, dK_, k_, candidateSlot_); }
    // 15, 16: a teacher's "不排每天第".
    Outcome neverPeriod(const QStringList &teachers, int period) const
    {
        for (const QString &teacher : teachers)
            if (Outcome failure = entries(c_.teacherEntries, conditionkind::NoDailyPeriod, {teacher}, [&](const AdoptedCondition &e) -> Outcome {
                    // The day plays no part: the stored number bars that period on all days.
                    if (period == TextToInt(e.reference))
                        return condition(teacher + u' ' + conditionkind::NoDailyPeriod + u' ' + e.reference + QStringLiteral(" 节"));
                    return std::nullopt;
                }))
                return failure;
        return std::nullopt;
    }
    Outcome test15() { return neverPeriod(Yn_, s_); }
    Outcome test16() { return neverPeriod(Tn_, k_); }
    // 17, 18: a teacher's "尽量错开", which binds both teachers of the entry, at the selected
    // and the candidate slot (the selected class's own cell left out).
    Outcome avoidTeacher(const QStringList &teachers, int day, int period) const
    {
        for (const QString &teacher : teachers)
            for (const AdoptedCondition &e : c_.teacherEntries) {
                if (e.kind != conditionkind::StaggerTeacher || (e.target != teacher && e.reference != teacher))
                    continue;
                // The entry works in both directions: stored as teacher A with reference B, it
                // makes a check of A look for B and a check of B look for A. The result is
                // reported as a clash, not as a condition.
                const QString other = e.target == teacher ? e.reference : e.target;
                if (othersAt(day, period, other) > 0)
                    return clash(teacher + u' ' + conditionkind::StaggerTeacher + u' ' + other + QStringLiteral(",因 ") + other
                                 + QStringLiteral(" 在星期") + numeral(day) + PeriodPrefix + num(period)
                                 + QStringLiteral("节也有课"));
            }
        return std::nullopt;
    }
    Outcome test17() { return avoidTeacher(Yn_, dS_, s_); }
    Outcome test18() { return avoidTeacher(Tn_, dK_, k_); }
    // 19, 20: a teacher's "一天不超过" on the selected and the candidate day, for a teacher who
    // is not on both sides.
    template <typename Reason>
    Outcome teacherDayLimit(const QStringList &teachers, const QStringList &otherSide, int day, Reason reason) const
    {
        if (dK_ == dS_)
            return std::nullopt;
        for (const QString &teacher : teachers) {
            // A teacher on both sides gives up one lesson and gains one on the same day, so the
            // daily total stays the same.
            if (otherSide.contains(teacher))
                continue;
            if (Outcome failure = entries(c_.teacherEntries, conditionkind::DailyLimit, {teacher}, [&](const AdoptedCondition &e) -> Outcome {
                    const int limit = TextToInt(e.reference);
                    // The arriving lesson is not counted yet: with a limit of 4, a teacher who has
                    // 4 that day would reach 5 and is refused.
                    if (index_.teacherDayCount(day, idOf(teacher)) >= limit)
                        return condition(reason(teacher, num(limit)));
                    return std::nullopt;
                }))
                return failure;
        }
        return std::nullopt;
    }
    Outcome test19()
    {
        if (!partnerLesson_)
            return std::nullopt;
        return teacherDayLimit(Yn_, Tn_, dS_, [&](const QString &y, const QString &n) {
            return y + QStringLiteral(" 一天不超过 ") + n + QStringLiteral(" 节，若调整，") + y
                   + QStringLiteral("星期") + numeral(dS_) + QStringLiteral("将超过") + n + QStringLiteral("节课");
        });
    }
    Outcome test20()
    {
        return teacherDayLimit(Tn_, Yn_, dK_, [&](const QString &t, const QString &n) {
            return t + QStringLiteral(" 一天不超过 ") + n + QStringLiteral(" 节，若调整，") + t + DayName(dK_)
                   + QStringLiteral("将超过") + n + QStringLiteral("节课");
        });
    }
    // 21, 22: "同一班一天内错开" in the class on the selected and the candidate day; the cells
    // whose lessons the exchange moves are left out.
    Outcome staggerDays(const QString &subject, int column, int day)
    {
        return subjectRecords(conditionkind::StaggerDay, subject, false, [&](const ScheduleRecord &rec) -> Outcome {
            const int other = idOf(rec.Reference);
            for (int p = 1; other >= 0 && p <= b_.periods(); ++p) {
                // Both exchanged cells are leaving their places, so a conflicting subject in one
                // of them does not count. Within a single day both lie in this column and both are
                // skipped.
                const bool moved = (column == j_ && p == s_) || (column == i_ && p == k_);
                if (!moved && subjectAt(p, column) == other)
                    return condition(subject + u' ' + conditionkind::StaggerDay + u' ' + rec.Reference + QStringLiteral(",如果调换,")
                                     + subject + u'与' + rec.Reference + QStringLiteral("将排在星期") + numeral(day)
                                     + QStringLiteral("同一天"));
            }
            return std::nullopt;
        });
    }
    Outcome test21()
    {
        if (B_ == X_ || !partnerLesson_)
            return std::nullopt;
        return staggerDays(X_, b_.classColumn(j_, dS_), dS_);
    }
    Outcome test22()
    {
        if (B_ == X_)
            return std::nullopt;
        return staggerDays(B_, i_, dK_);
    }
    // 23, 24: the class's "不排在" for the mover at the candidate slot and for the partner at
    // the selected slot (an entry of the class for "所有科目" included).
    Outcome classNotAt(const QString &subject, int day, int period, const QString &slot) const
    {
        if (subject.isEmpty())
            return std::nullopt;
        // Here a record must match the class as well as the subject, and the first one that covers
        // the slot gives the reason.
        for (const ScheduleRecord &rec : c_.classCache)
            if (rec.Kind == conditionkind::NotAt && ConcernsClassSubject(rec, className_, subject)
                && covers(rec.Reference, slot, day, period))
                return condition(subject + u' ' + conditionkind::NotAt + u' ' + rec.Reference);
        return std::nullopt;
    }
    Outcome test23() { return classNotAt(B_, dK_, k_, candidateSlot_); }
    Outcome test24() { return partnerLesson_ ? classNotAt(X_, dS_, s_, selectedSlot_) : std::nullopt; }
    // 25, 26: the subject's "不排在" at the selected slot (partner) and the candidate slot (mover).
    Outcome subjectNotAt(const QString &subject, int day, int period, const QString &slot)
    {
        // Records for "所有科目" are not consulted for this kind, unlike in the class test before it.
        return subjectRecords(conditionkind::NotAt, subject, false, [&](const ScheduleRecord &rec) -> Outcome {
            if (covers(rec.Reference, slot, day, period))
                return condition(subject + u' ' + conditionkind::NotAt + u' ' + rec.Reference);
            return std::nullopt;
        });
    }
    Outcome test25() { return partnerLesson_ ? subjectNotAt(X_, dS_, s_, selectedSlot_) : std::nullopt; }
    Outcome test26() { return subjectNotAt(B_, dK_, k_, candidateSlot_); }

    // These are references, so a PairCheck must not outlive the board and conditions it was given;
    // CheckSwap uses it as a temporary.
    const SwapBoard &b_;
    const SwapConditions &c_;
    const LessonIndex &index_;
    int r_, j_, q_, i_; // rows and columns of the selected and the candidate cell
    int s_, k_;         // their periods
    int dS_, dK_;       // their days
    QString B_, T_, X_, Y_;
    QStringList Tn_, Yn_;
    bool moverLesson_ = false;
    bool partnerLesson_ = false;
    QString className_;
    QString selectedSlot_, candidateSlot_;
};

} // namespace

bool SlotReferenceCovers(const QString &reference, const QString &slotText, int day, int period)
{
    const QString dayName = DayName(day);
    const QString single = periodText(day, period);
    // A reference may stand for the whole day, in two spellings, for the half day given by
    // slotText, or for one period.
    if (reference == dayName || reference == dayName + WholeDay || reference == slotText || reference == single)
        return true;
    // In a list separated by ";" only single periods are recognised; a day or half day inside a
    // list does not match.
    return reference.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(single);
}

SwapBoard::SwapBoard(const MasterGrid &grid, int days, const GradeInfo &maxDaily)
    : grid_(grid), days_(days), names_(std::make_unique<NameIds>())
{
    // Two rows of the grid are headers, so 10 rows give 8 periods; a shorter grid gives 0 rather
    // than a negative number.
    shape_.periods = std::max(grid.rowCount() - 2, 0);
    shape_.morning = maxDaily.MorningPeriods;
    shape_.afternoon = maxDaily.AfternoonPeriods;
    shape_.evening = maxDaily.EveningPeriods;
    classes_ = DayBlockWidth(grid, days);
    // The index is built only for a grid with at least one class and one period. Anything that
    // reads it must check usable() first.
    usable_ = classes_ >= 1 && shape_.periods > 0;
    if (usable_)
        index_ = std::make_unique<LessonIndex>(grid, days, *names_);
}

QString SwapBoard::slotText(int day, int period) const
{
    static const QString words[] = {Morning, Afternoon, Evening};
    // halfOf() is used directly as an index, so it has to yield 0, 1 or 2 in the order of the
    // words above.
    return DayName(day) + words[shape_.halfOf(period)];
}

SwapVerdict CheckSwap(const SwapBoard &board, const SwapConditions &conditions, SwapCell selected,
                      SwapCell candidate)
{
    // This must come before the PairCheck, whose constructor already takes the index. An unusable
    // board blocks the pair with an empty reason. The candidate is expected in a column of the
    // selected class, because the tests take the class name from the selected column and do not
    // compare the two.
    if (!board.usable())
        return {true, QString(), true};
    const Outcome failure = PairCheck(board, conditions, selected, candidate).run();
    if (!failure)
        return {};
    return {true, failure->reason, failure->byCondition};
}

void EvaluateSwapCandidates(MasterGrid &grid, QList<BlockedReason> &reasons, const SwapBoard &board,
                            const SwapConditions &conditions, SwapCell selected)
{
    if (!board.usable())
        return;
    MasterGrid::UpdateBatch batch(grid);
    // Reasons are added to the list without clearing it, so results of an earlier selection have
    // to be removed by the caller.
    for (int day = 1; day <= board.days(); ++day) {
        const int column = board.classColumn(selected.column, day);
        for (int row = FirstBodyRow; row < FirstBodyRow + board.periods(); ++row) {
            // Skipped cells keep their colour and get no reason. Empty cells are not skipped,
            // since the lesson can move into a free slot.
            if (grid.text(row, column) == lessoncell::NoLesson
                || grid.background(row, column) == colours::FixedLessonColour)
                continue;
            const SwapVerdict verdict = CheckSwap(board, conditions, selected, {row, column});
            if (verdict.blocked)
                reasons.append({row, column, verdict.reason, verdict.byCondition});
            // Only backgrounds change during the walk. The lesson texts stay as they are, so the
            // board's index holds for the remaining cells.
            grid.setBackground(row, column, verdict.blocked ? colours::BlockedColour : colours::SwapTargetColour);
        }
    }
}

} // namespace kelvor
