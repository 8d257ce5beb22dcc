/*
 * Tests a placed week against the stored condition texts and returns one readable text per fault,
 * or an empty list. WeekOfGrid turns the cells of a master grid into lessons, and CheckWeek hands
 * such a week to a Checker. The Checker first parses the condition lists and indexes the lessons
 * by slot, by class-day and by teacher-day. It then tests each lesson that is not fixed against
 * the other lessons, with skip_ naming the one taken out. Last come the conditions that only a
 * whole day can show, read from the full lesson list without skip_.
 */
#include "generator/WeekChecker.h"

#include "document/MasterGrid.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <functional>
#include <optional>

namespace kelvor {
namespace {

// Join stands between the two names of a shared lesson; Blank parts class from subject in the
// class conditions and the fields of the fault keys below.
const QString Join = QStringLiteral("、");
const QString Blank = QStringLiteral(" ");

// One stored condition, split into its fields. The number is the reference read as a number, and 0
// where the reference is a day, a name or other text.
struct Condition {
    QString target; // subject, teacher, or class for the class conditions
    QString subject; // class conditions only
    QString kind;
    QString reference;
    int number = 0;
};

// Text that is no whole number gives 0, so a limit that cannot be read acts as a limit of 0.
int numberOf(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Entries are parted by "|" and their fields by ",". Those with fewer than three fields are
// dropped, which lets the callers read f[0] to f[2] without a check of their own.
QList<QStringList> entriesOf(const QString &list)
{
    QList<QStringList> entries;
    for (const QString &entry : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(QLatin1Char(','));
        if (fields.size() >= 3)
            entries << fields;
    }
    return entries;
}

// Subject or teacher conditions; the pair kinds hold for both names, the partner's record
// right after the first.
QList<Condition> pairedConditions(const QString &list, const QStringList &pairKinds)
{
    QList<Condition> all;
    for (const QStringList &f : entriesOf(list)) {
        // With a pair kind, "A,尽量错开,B" gives two records, A with reference B and B with reference
        // A, so the rule is found from whichever lesson is under test.
        all.append({f[0], {}, f[1], f[2], numberOf(f[2])});
        if (pairKinds.contains(f[1]))
            all.append({f[2], {}, f[1], f[0], 0});
    }
    return all;
}

// The earliest record in list order wins; later ones of the same target and kind have no effect,
// so the parsed lists must keep their stored order.
std::optional<Condition> firstOf(const QList<Condition> &all, const QString &target, const QString &kind)
{
    for (const Condition &c : all)
        if (c.target == target && c.kind == kind)
            return c;
    return std::nullopt;
}

// Days run from 1 (星期一) to 7 (星期日). Any other number gives the bare "星期", which is part of every
// day name.
QString dayName(int day)
{
    static const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                         QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                         QStringLiteral("日")};
    return QStringLiteral("星期") + numerals.value(day - 1);
}

// The length of a text in the GBK bytes the stored document uses: two per Chinese character.
int gbkLength(const QString &text)
{
    // "星期一" counts 6 bytes and "星期一上午" 10; closes() tells a bare day from a longer text by this
    // length.
    int bytes = 0;
    for (const QChar ch : text)
        bytes += ch.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

// Keeps only a reference to the week, and its indexes hold positions in week.lessons, so the week
// must outlive the checker and stay unchanged while it runs.
class Checker {
public:
    Checker(const WeekUnderCheck &week, const WeekConditions &conditions) : w_(week)
    {
        subjects_ = pairedConditions(conditions.subjects, {QStringLiteral("同一班一天内错开"), QStringLiteral("同节课内错开")});
        teachers_ = pairedConditions(conditions.teachers, {QStringLiteral("尽量错开"), QStringLiteral("尽量同时与")});
        for (const QString &list : {conditions.classes, conditions.designated})
            for (const QStringList &f : entriesOf(list)) {
                // The first field is the class and the subject, split at the first blank: "一班 数学"
                // gives 一班 and 数学. A class label must therefore hold no blank itself. Entries
                // without a blank are passed over.
                const int blank = f[0].indexOf(Blank);
                if (blank < 0)
                    continue;
                // A designated period is a fixed lesson, not a condition on the others.
                if (f[1] == QStringLiteral("指定排在") && f[2].contains(QStringLiteral("第")))
                    continue;
                classes_.append({f[0].left(blank), f[0].mid(blank + 1), f[1], f[2], numberOf(f[2])});
            }
        // Fixed lessons are indexed too, since the others must fit around them. A lesson shared by
        // two teachers goes into the day list of both.
        for (int i = 0; i < w_.lessons.size(); ++i) {
            const WeekLesson &l = w_.lessons[i];
            rows_[key(l.day, l.period)] << i;
            columns_[key(l.classIndex, l.day)] << i;
            for (const QString &name : namesOf(l.teacher))
                teacherDays_[name + QLatin1Char('@') + QString::number(l.day)] << i;
        }
    }

    QStringList run()
    {
        QStringList faults = lessonFaults();
        faults << blockFaults();
        return faults;
    }

private:
    // Each lesson is tested as if it were being placed into the rest of the week. A fixed lesson
    // is not tested, but still counts as one of the others. At most one fault is reported per
    // lesson, the first that check() finds.
    QStringList lessonFaults()
    {
        QStringList faults;
        for (int i = 0; i < w_.lessons.size(); ++i) {
            if (w_.lessons[i].fixed)
                continue;
            // Must be set before check(), because each() leaves out this index; otherwise a lesson
            // would clash with itself and count towards its own limits.
            skip_ = i;
            const QString fault = check(w_.lessons[i]);
            if (!fault.isEmpty()) {
                const WeekLesson &l = w_.lessons[i];
                faults << QStringLiteral("%1 %2 %3 day %4 period %5: %6")
                              .arg(w_.classes.value(l.classIndex), l.subject, l.teacher)
                              .arg(l.day)
                              .arg(l.period)
                              .arg(fault);
            }
        }
        return faults;
    }

    // The periods as the block texts show them: runs joined by ",", runs apart by " | ".
    static QString runsText(const QList<int> &sorted)
    {
        // Periods 1, 2, 4 become "1,2 | 4".
        QString text;
        for (int i = 0; i < sorted.size(); ++i) {
            if (i > 0)
                text += sorted[i] == sorted[i - 1] + 1 ? QStringLiteral(",") : QStringLiteral(" | ");
            text += QString::number(sorted[i]);
        }
        return text;
    }
    // True when the periods (sorted) stand next to each other without a gap.
    static bool oneRun(const QList<int> &sorted)
    {
        // Periods 2, 3, 4 pass, as 4 - 2 + 1 = 3. A repeated period fails: 3, 3 spans 1 but has
        // size 2, so a teacher with two lessons in one slot breaks the block as well.
        return sorted.isEmpty() || sorted.last() - sorted.first() + 1 == sorted.size();
    }

    // The readings of whole days: a subject with "尽量连排" N has, in every class and on every
    // day, its lessons next to each other without a gap and at most N of them; a teacher with
    // "尽量连排" keeps the lessons of each day in one block ("一天内"), or those of each half of
    // the day ("半天内", and "只排半天", whose runs may open the morning beside an afternoon
    // block). Fixed lessons are part of their day.
    QStringList blockFaults() const
    {
        QStringList faults;
        // The keys double as the start of the fault text and are taken apart again at their blanks
        // below, so class labels, subjects and teacher names must not contain one.
        QMap<QString, QList<int>> subjectDays; // class, subject, day -> periods
        QMap<QString, QList<int>> teacherParts; // teacher, day, half -> periods
        // With 4 + 3 periods, 1 to 4 give 0, 5 to 7 give 1, and later ones give 2.
        const auto half = [&](int p) { return p <= w_.morning ? 0 : p <= w_.morning + w_.afternoon ? 1 : 2; };
        static const QStringList halfNames = {QStringLiteral("上午"), QStringLiteral("下午"), QStringLiteral("晚上")};
        for (const WeekLesson &l : w_.lessons) {
            if (firstOf(subjects_, l.subject, QStringLiteral("尽量连排")))
                subjectDays[w_.classes.value(l.classIndex) + Blank + l.subject + QStringLiteral(" day %1").arg(l.day)]
                    << l.period;
            for (const QString &name : namesOf(l.teacher)) {
                const auto c = firstOf(teachers_, name, QStringLiteral("尽量连排"));
                if (!c)
                    continue;
                // "一天内" collects the whole day under one key. The half-day scopes add the half to
                // the key, so a morning block and an afternoon block are judged apart and need not
                // touch.
                QString part = name + QStringLiteral(" day %1").arg(l.day);
                if (c->reference == QStringLiteral("半天内") || c->reference == QStringLiteral("只排半天"))
                    part += Blank + halfNames[half(l.period)];
                teacherParts[part] << l.period;
            }
        }
        for (auto it = subjectDays.begin(); it != subjectDays.end(); ++it) {
            QList<int> &periods = it.value();
            std::sort(periods.begin(), periods.end());
            // Field 1 of "一班 数学 day 1" is the subject. The condition is sure to be found, since a
            // key is only made for a subject that has one.
            const int n = firstOf(subjects_, it.key().section(Blank, 1, 1), QStringLiteral("尽量连排"))->number;
            if (!oneRun(periods) || periods.size() > n)
                faults << QStringLiteral("%1: 尽量连排 %2: periods %3").arg(it.key()).arg(n).arg(runsText(periods));
        }
        for (auto it = teacherParts.begin(); it != teacherParts.end(); ++it) {
            QList<int> &periods = it.value();
            std::sort(periods.begin(), periods.end());
            if (!oneRun(periods))
                faults << QStringLiteral("%1: 尽量连排 %2: periods %3")
                              .arg(it.key(), firstOf(teachers_, it.key().section(Blank, 0, 0), QStringLiteral("尽量连排"))->reference,
                                   runsText(periods));
        }
        return faults;
    }

    // Packs two numbers into one hash key, the first in the upper 32 bits. The unsigned cast keeps
    // the sign of the second from spilling into them.
    static qint64 key(int a, int b) { return (static_cast<qint64>(a) << 32) | static_cast<quint32>(b); }

    // Only a text of exactly two parts is split; anything else is kept whole as one name.
    static QStringList namesOf(const QString &part)
    {
        const QStringList names = part.split(Join);
        return names.size() == 2 ? names : QStringList{part};
    }

    // The other lessons (the one under test left out) of a list.
    void each(const QList<int> &list, const std::function<void(const WeekLesson &)> &visit) const
    {
        for (int i : list)
            if (i != skip_)
                visit(w_.lessons[i]);
    }
    QList<int> row(int day, int period) const { return rows_.value(key(day, period)); }
    QList<int> column(int classIndex, int day) const { return columns_.value(key(classIndex, day)); }
    QList<int> teacherDay(const QString &teacher, int day) const
    {
        // The key must be built just as in the constructor, from a single name, "@" and the day. A
        // day without lessons gives an empty list.
        return teacherDays_.value(teacher + QLatin1Char('@') + QString::number(day));
    }

    bool classCondition(const Condition &c, const WeekLesson &l) const
    {
        return c.target == w_.classes.value(l.classIndex)
               && (c.subject == l.subject || c.subject == QStringLiteral("所有科目"));
    }

    // The periods of the day a no-lesson text closes.
    bool closes(int owner, const QString &text, int day, int p) const
    {
        // The owner tells whose text it is: 0 a subject, 1 a teacher, 2 a class. The same wording
        // is read differently for each.
        const QString name = dayName(day);
        if (!text.contains(name))
            return false;
        const int M = w_.morning, A = w_.afternoon;
        QString reading = text;
        if (owner == 2)
            reading.remove(QStringLiteral("整天"));
        // A day name alone is 6 bytes, so anything under 7 closes the whole day. For a class
        // "星期一整天" is cut to "星期一" first and ends here too.
        if (gbkLength(reading) < 7)
            return true;
        if (text.endsWith(QStringLiteral("上午")))
            return p <= M;
        // The afternoon text closes the evening as well: with 4 + 3 + 2 periods, 5 to 9 are
        // closed.
        if (text.endsWith(QStringLiteral("下午")))
            return p > M;
        if (text.endsWith(QStringLiteral("晚上")))
            return p > M + A;
        const QString slot = name + QStringLiteral("第") + QString::number(p) + QStringLiteral("节");
        if (owner == 0)
            return true;
        // A teacher's text may list several slots, each ended by ";": "星期一第1节;星期一第3节;" closes
        // periods 1 and 3. A class text must name exactly the one slot.
        if (owner == 1)
            return text.contains(slot + QStringLiteral(";"));
        return text == slot;
    }

    // Gives the first reason why the cell itself is closed to the lesson, or an empty text. It
    // looks only at conditions, day and period, not at other lessons.
    QString position(const WeekLesson &l) const
    {
        const QString &T = l.teacher;
        const int P = w_.periods();
        for (const Condition &c : subjects_)
            if (c.target == l.subject && c.kind == QStringLiteral("不排在") && c.reference.contains(dayName(l.day))) {
                if (closes(0, c.reference, l.day, l.period))
                    return QStringLiteral("科目不排在 ") + c.reference;
            }
        for (const Condition &c : teachers_)
            if (c.target == T && c.kind == QStringLiteral("不排在") && c.reference.contains(dayName(l.day))) {
                if (closes(1, c.reference, l.day, l.period))
                    return QStringLiteral("教师不排在 ") + c.reference;
            }
        for (const Condition &c : classes_)
            if (classCondition(c, l) && c.kind == QStringLiteral("不排在") && c.reference.contains(dayName(l.day))) {
                if (closes(2, c.reference, l.day, l.period))
                    return QStringLiteral("班级不排在 ") + c.reference;
            }
        // One bound, on every day: the teacher's before the class's before the subject's.
        std::optional<Condition> bound;
        const auto isBound = [](const Condition &c) {
            return c.kind == QStringLiteral("排在前") || c.kind == QStringLiteral("排在后");
        };
        for (const Condition &c : subjects_)
            if (c.target == l.subject && isBound(c)) {
                bound = c;
                break;
            }
        // Each of these loops overwrites what the one before it found, so their order is the
        // ranking; within one loop the first record counts.
        for (const Condition &c : classes_)
            if (classCondition(c, l) && isBound(c)) {
                bound = c;
                break;
            }
        for (const Condition &c : teachers_)
            if (c.target == T && isBound(c)) {
                bound = c;
                break;
            }
        if (bound && bound->kind == QStringLiteral("排在前") && l.period > bound->number)
            return QStringLiteral("排在前 %1").arg(bound->number);
        // With 7 periods, "排在后" 2 leaves 6 and 7, as 5 <= 7 - 2 is still a fault. In the same way
        // "排在前" 2 leaves 1 and 2.
        if (bound && bound->kind == QStringLiteral("排在后") && l.period <= P - bound->number)
            return QStringLiteral("排在后 %1").arg(bound->number);
        return {};
    }

    QString subjectRules(const WeekLesson &l) const
    {
        const QString &S = l.subject;
        const int P = w_.periods();
        const QList<int> row = this->row(l.day, l.period);
        const QList<int> column = this->column(l.classIndex, l.day);
        bool clash = false;
        // The teacher is also busy when named as one of the two in a shared lesson of the same day
        // and period.
        each(row, [&](const WeekLesson &o) { clash = clash || namesOf(o.teacher).contains(l.teacher); });
        if (clash)
            return QStringLiteral("teacher busy");
        if (const auto c = firstOf(subjects_, S, QStringLiteral("一节课不超过"))) {
            int same = 0, any = 0;
            each(row, [&](const WeekLesson &o) {
                ++any;
                same += o.subject == S;
            });
            // The count leaves out the lesson under test, so a limit of 2 allows one other lesson
            // of the subject in the slot and fails at two. A limit of 0 or less allows no other
            // lesson of any subject beside it.
            if (c->number <= 0 ? any > 0 : same >= c->number)
                return QStringLiteral("一节课不超过 %1").arg(c->number);
        }
        // The subject's own bounds are tested here again, so they hold even where position() let a
        // teacher's or class's bound take their place.
        if (const auto c = firstOf(subjects_, S, QStringLiteral("排在前")); c && l.period > c->number)
            return QStringLiteral("科目排在前");
        if (const auto c = firstOf(teachers_, l.teacher, QStringLiteral("不排每天第")); c && l.period == c->number)
            return QStringLiteral("不排每天第");
        if (const auto c = firstOf(subjects_, S, QStringLiteral("排在后")); c && l.period <= P - c->number)
            return QStringLiteral("科目排在后");
        const auto anyOf = [&](const QList<int> &list, const QString &subject) {
            bool found = false;
            each(list, [&](const WeekLesson &o) { found = found || o.subject == subject; });
            return found;
        };
        if (const auto c = firstOf(subjects_, S, QStringLiteral("同节课内错开")); c && anyOf(row, c->reference))
            return QStringLiteral("同节课内错开 ") + c->reference;
        int sameDay = 0;
        each(column, [&](const WeekLesson &o) { sameDay += o.subject == S; });
        if (const auto c = firstOf(subjects_, S, QStringLiteral("一天不超过")); c && sameDay >= c->number)
            return QStringLiteral("一天不超过 %1").arg(c->number);
        // Read as at most one lesson of the subject per class and day, whether or not the lessons
        // would be neighbours.
        if (firstOf(subjects_, S, QStringLiteral("不连排")) && sameDay > 0)
            return QStringLiteral("不连排");
        // 尽量连排 N of the subject is a property of the whole class-day (blockFaults).
        if (const auto c = firstOf(subjects_, S, QStringLiteral("同一班一天内错开")); c && anyOf(column, c->reference))
            return QStringLiteral("同一班一天内错开 ") + c->reference;
        return {};
    }

    // Tests the lesson against the teacher's other lessons of the day, then against the partner's
    // lessons in the same class.
    QString teacherRules(const WeekLesson &l) const
    {
        const QString &T = l.teacher;
        const int M = w_.morning, A = w_.afternoon, P = w_.periods();
        const QList<int> day = teacherDay(T, l.day);
        int onDay = 0;
        each(day, [&](const WeekLesson &) { ++onDay; });
        if (const auto c = firstOf(teachers_, T, QStringLiteral("一天不超过")); c && onDay >= c->number)
            return QStringLiteral("教师一天不超过 %1").arg(c->number);
        // A lesson that is the teacher's only one that day has nothing to join and passes.
        // Otherwise it must open a half its scope allows, or stand next to another lesson of the
        // day.
        if (const auto c = firstOf(teachers_, T, QStringLiteral("尽量连排")); c && onDay > 0) {
            const QString &scope = c->reference;
            const auto half = [&](int p) { return p <= M ? 0 : p <= M + A ? 1 : 2; };
            bool sameHalf = false, fixedAny = false, morning = false;
            QSet<int> busy;
            each(day, [&](const WeekLesson &o) {
                busy.insert(o.period);
                // A fixed lesson closes the half it stands in; the others only when they are
                // the teacher's own.
                sameHalf = sameHalf || half(o.period) == half(l.period);
                fixedAny = fixedAny || o.fixed;
                morning = morning || (o.period <= M && (o.fixed || o.teacher == T));
            });
            if (scope == QStringLiteral("半天内") && !sameHalf)
                return {};
            // A morning lesson may open its half beside an afternoon block, but not when the day
            // holds a fixed lesson or the teacher alone already has a morning lesson.
            if (scope == QStringLiteral("只排半天") && l.period <= M && !fixedAny && !morning)
                return {};
            // The first lesson of a day may open the afternoon or the evening; the morning
            // can be opened after it.
            if (scope == QStringLiteral("只排半天") && l.period > M && !fixedAny && !sameHalf)
                return {};
            const int p = l.period;
            QList<int> near;
            // The ends of the day have one neighbour whatever the scope, so they are settled
            // before the table of halves.
            if (p == 1) {
                near = {2};
            } else if (p == P) {
                near = {P - 1};
            } else if (scope == QStringLiteral("一天内")) {
                near = {p - 1, p + 1};
            } else if (scope == QStringLiteral("半天内") || scope == QStringLiteral("只排半天")) {
                // The halves' edges look inwards: "半天内" takes the first row that holds the
                // period, "只排半天" the last.
                const QList<QPair<bool, QList<int>>> rows = {
                    {p >= 2 && p <= M - 1, {p - 1, p + 1}}, {p == M, {p - 1}},
                    {p == M + 1, {p + 1}},                   {p >= M + 2 && p <= M + A - 1, {p - 1, p + 1}},
                    {p == M + A, {p - 1}},                   {p == M + A + 1, {p + 1}},
                    {p >= M + A + 2 && p <= P - 1, {p - 1, p + 1}}};
                // With 4 + 3 + 2 periods, 4 looks only to 3 and 5 only to 6, so no block joins
                // across the noon break. More than one row can hold: with 4 + 1 + 2, period 5 is
                // both first and last of the afternoon, and "半天内" takes 6 while "只排半天" takes 4.
                for (const auto &[holds, periods] : rows)
                    if (holds) {
                        near = periods;
                        if (scope == QStringLiteral("半天内"))
                            break;
                    }
            }
            bool joined = false;
            for (int q : near)
                joined = joined || busy.contains(q);
            if (!joined)
                return QStringLiteral("教师尽量连排 ") + scope;
        }
        if (const auto c = firstOf(teachers_, T, QStringLiteral("尽量错开"))) {
            bool met = false;
            // Any lesson of the partner in this class on this day breaks the rule, not just a
            // neighbouring one. The mirrored record makes it hold from the partner's side too.
            each(column(l.classIndex, l.day), [&](const WeekLesson &o) { met = met || o.teacher == c->reference; });
            if (met)
                return QStringLiteral("尽量错开 ") + c->reference;
        }
        return {};
    }

    // Confines the lessons of a subject in a class to a day or a part of it. The first designation
    // that matches class and subject decides alone; later ones are not looked at.
    QString designated(const WeekLesson &l) const
    {
        for (const Condition &c : classes_) {
            if (c.kind != QStringLiteral("指定排在") || !classCondition(c, l))
                continue;
            const QString &R = c.reference;
            const QStringList endings = {QStringLiteral("上午"), QStringLiteral("下午"), QStringLiteral("晚上"),
                                         QStringLiteral("整天")};
            int ending = -1;
            for (int i = 0; i < endings.size(); ++i)
                if (R.endsWith(endings[i]))
                    ending = i;
            bool bare = false;
            for (int d = 1; d <= 7; ++d)
                bare = bare || R == dayName(d);
            if (ending < 0 && !bare)
                return {};
            // Saturday is the default and so is missing from the loop: a text that opens with none
            // of the other six day names is read as day 6.
            int day = 6;
            for (int d : {1, 2, 3, 4, 5, 7})
                if (R.startsWith(dayName(d)))
                    day = d;
            const int M = w_.morning, A = w_.afternoon;
            // "星期三下午" with 4 morning periods allows day 3 from period 5 on, the evening included.
            // A bare day or "整天" allows every period of that day.
            const bool allowed = day == l.day
                                 && !(ending == 0 && l.period > M) && !(ending == 1 && l.period <= M)
                                 && !(ending == 2 && l.period <= M + A);
            return allowed ? QString() : QStringLiteral("指定排在 ") + R;
        }
        return {};
    }

    // The order of the list decides which fault is named when several apply. All four tests run
    // before the loop starts, so none may rely on an earlier one having passed.
    QString check(const WeekLesson &l) const
    {
        for (const QString &fault : {position(l), subjectRules(l), teacherRules(l), designated(l)})
            if (!fault.isEmpty())
                return fault;
        return {};
    }

    const WeekUnderCheck &w_;
    QList<Condition> subjects_, teachers_, classes_;
    // Both hold positions in w_.lessons: rows_ by day and period, columns_ by class and day. They
    // are separate because the same pair of numbers means different things in each.
    QHash<qint64, QList<int>> rows_, columns_;
    QHash<QString, QList<int>> teacherDays_;
    // Matches no lesson, so until a lesson is under test nothing is left out.
    int skip_ = -1;
};

} // namespace

// Column 0 is no lesson column; after it come the days, each a block of one column per class. Row
// 1 holds the class names and lessons start at row 2. The number of days must not be 0, as it
// divides the columns.
WeekUnderCheck WeekOfGrid(const MasterGrid &grid, int days, int morning, int afternoon, int evening)
{
    WeekUnderCheck week;
    week.days = days;
    week.morning = morning;
    week.afternoon = afternoon;
    week.evening = evening;
    const int width = (grid.columnCount() - 1) / days;
    for (int k = 1; k <= width; ++k)
        week.classes << grid.text(1, k);
    const QString separator = QStringLiteral("\r\n\r\n");
    for (int c = 1; c <= width * days; ++c)
        for (int r = 2; r < grid.rowCount(); ++r) {
            const QString &text = grid.text(r, c);
            const qsizetype at = text.indexOf(separator);
            // A lesson cell is a subject, an empty line and a teacher. Cells lacking the separator
            // or the text on either side of it, such as empty ones, are no lessons.
            if (at <= 0 || at + separator.size() >= text.size())
                continue;
            // With 2 classes, the cell at row 2, column 3 is day 2, period 1, class index 0: (3 -
            // 1) / 2 + 1 = 2 and (3 - 1) % 2 = 0.
            week.lessons.append({(c - 1) / width + 1, r - 1, (c - 1) % width, text.left(at),
                                 text.mid(at + separator.size()), grid.background(r, c) == 32896});
        }
    return week;
}

// The checker lives only for this call, so its reference to the week cannot outlast the caller's
// object.
QStringList CheckWeek(const WeekUnderCheck &week, const WeekConditions &conditions)
{
    return Checker(week, conditions).run();
}

} // namespace kelvor
