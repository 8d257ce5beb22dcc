/*
 * Makes a school document whose timetable problem is known to have a solution: it builds a week
 * without clashes first, then writes down what that week teaches, as teacher items, blocked cells,
 * some fixed lessons and conditions the week fulfils. Builder holds the shared state and is used
 * once. Its write() runs buildWeek, markFixed and deriveConditions in this order, because sharing
 * a lesson needs the finished busy table and conditions are judged on the final week. Movable
 * lessons are not written as placed; the full week goes back to the caller.
 */
#include "generator/KnownWeekSchool.h"

#include "generator/SlotMatching.h"

#include "document/SchoolStructure.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <random>

namespace kelvor {
namespace {

const QStringList GradeNames = {QStringLiteral("初一"), QStringLiteral("初二"), QStringLiteral("初三"),
                                QStringLiteral("高一"), QStringLiteral("高二"), QStringLiteral("高三")};

// The subjects, their share of a class's week (of 42) and how many classes of a grade one
// teacher takes; 美术 goes to the teacher of 音乐.
struct SubjectShape {
    QString name;
    int weight;
    int group;
};
const QList<SubjectShape> Subjects = {
    {QStringLiteral("语文"), 7, 2}, {QStringLiteral("数学"), 7, 2}, {QStringLiteral("英语"), 6, 2},
    {QStringLiteral("物理"), 4, 5}, {QStringLiteral("化学"), 3, 5}, {QStringLiteral("生物"), 3, 5},
    {QStringLiteral("历史"), 3, 10}, {QStringLiteral("地理"), 2, 10}, {QStringLiteral("政治"), 2, 10},
    {QStringLiteral("体育"), 3, 10}, {QStringLiteral("音乐"), 1, 10}, {QStringLiteral("美术"), 1, 10}};
// The values are indexes into Subjects, so both must keep the same order. Music also has to stay
// before Art, because buildWeek copies its teacher.
enum SubjectIndex { Chinese, Maths, English, Physics, Chemistry, Biology, History, Geography, Politics, Sports, Music, Art };

// Days count from 1. A number outside 1 to 6 gives 星期 without a numeral.
QString dayName(int day)
{
    static const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                         QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
    return QStringLiteral("星期") + numerals.value(day - 1);
}

// A lesson that has no slot yet; subject and teacher are indexes. A lesson of a run is not tied to
// one period: with runFrom 2 and runLength 3 it may take period 2, 3 or 4, and the matching
// decides which.
struct PlannedLesson {
    int subject = 0;
    int teacher = 0;
    int day = 0;     // 0: any day
    int runFrom = 0; // > 0: one of the periods runFrom .. runFrom + runLength - 1
    int runLength = 0;
};

// The 尽量连排 references, and the subjects whose lessons of a class-day stand in one run.
const QStringList BlockScopes = {QStringLiteral("一天内"), QStringLiteral("半天内"),
                                 QStringLiteral("只排半天")};
const QList<QPair<int, int>> SubjectRuns = {{Physics, 2}, {Chemistry, 3}, {Maths, 4}};

class Builder {
public:
    Builder(const KnownWeekSpec &spec) : spec_(spec), random_(spec.seed) {}

    std::optional<KnownWeekSchool> write(const QString &path);

private:
    // Periods of one day, the base of the slot numbers: slot = (day - 1) * periods + period - 1.
    // With 7 periods, day 2, period 3 is slot 9, and back again 9 / 7 + 1 = 2 and 9 % 7 + 1 = 3.
    int periods() const { return spec_.morning + spec_.afternoon + spec_.evening; }
    bool subjectAllows(int subject, int day, int period) const;
    bool blockAllows(int teacher, int day, int period) const;
    // True for a lesson of a subject with runs or of a teacher who keeps blocks.
    bool inBlock(const WeekLesson &lesson, int index) const
    {
        // index must be the lesson's place in out_.week.lessons, which lessonTeacher_ follows
        // entry for entry. It gives the first teacher, even after markFixed has added a second
        // name to the lesson.
        for (const auto &[s, length] : SubjectRuns)
            if (lesson.subject == Subjects[s].name)
                return true;
        return blockTeachers_.contains(lessonTeacher_.value(index, -1));
    }
    int freeRun(int teacher, int classIndex, int subject, int length, std::vector<int> &days);
    void buildWeek();
    void markFixed();
    void deriveConditions();
    bool tryCondition(QString WeekConditions::*list, const QString &entry);

    const KnownWeekSpec &spec_;
    // One generator serves all draws, so adding or reordering a draw changes what follows for the
    // same seed. Shuffles and distribution depend on the standard library, so another library may
    // give another week.
    std::mt19937 random_;
    KnownWeekSchool out_;
    QList<QList<ContentItem>> items_; // per teacher
    QList<QPair<int, int>> shared_;
    QSet<QPair<int, int>> closed_; // (class index, slot)
    // Covers teachers alone. Classes need no such table, since the slots of a class are given out
    // in a single matching.
    std::vector<std::vector<char>> busy_; // [teacher][slot]
    QList<int> lessonTeacher_;            // teacher index of every lesson of the week
    QMap<int, QString> blockTeachers_;    // teachers who keep their lessons in blocks: scope
};

// The rules for building the week, which deriveConditions later states as conditions; a change
// here has to be matched there. 化学 in the morning and 政治 after it keeps the two out of one period.
// With 4 morning periods, 语文 may use periods 1 to 5 and 体育 those from 5 on.
bool Builder::subjectAllows(int subject, int day, int period) const
{
    const int M = spec_.morning;
    switch (subject) {
    case Chinese:
        return period <= M + 1;
    case Sports:
    case Politics:
        return period > M;
    case Chemistry:
        return period <= M;
    case Music:
        return day != 1;
    case Art:
        return !(day == 5 && period > M);
    default:
        return true;
    }
}

// A teacher who keeps lessons in blocks takes a period next to the block the teacher already
// has that day ("一天内"), or that half ("半天内"), or in the half of the day already used
// ("只排半天"); the first lesson of a day (or of a half, "半天内") goes anywhere.
bool Builder::blockAllows(int teacher, int day, int period) const
{
    // busy_ holds the lessons of the classes finished so far. That is enough, because buildWeek
    // gives a teacher with blocks at most one lesson a day in one class, so two lessons of the
    // same matching cannot break a block.
    const auto scope = blockTeachers_.constFind(teacher);
    if (scope == blockTeachers_.cend())
        return true;
    const int P = periods(), M = spec_.morning, A = spec_.afternoon;
    const auto half = [&](int p) { return p <= M ? 0 : p <= M + A ? 1 : 2; };
    const bool byHalf = *scope != BlockScopes[0];
    // The first and last period taken in the day or half that counts. With 3 and 4 taken, 2 and 5
    // pass; with nothing taken, first stays 0 and the choice is free.
    int first = 0, last = 0;
    for (int p = 1; p <= P; ++p) {
        if (!busy_[static_cast<size_t>(teacher)][static_cast<size_t>((day - 1) * P + p - 1)])
            continue;
        if (*scope == BlockScopes[2] && half(p) != half(period))
            return false;
        if (byHalf && half(p) != half(period))
            continue;
        first = first ? first : p;
        last = p;
    }
    return first == 0 || period == first - 1 || period == last + 1;
}

// A day and the first of `length` periods on which the class and the teacher are free and
// the subject may stand; 0 when there is none. The day is taken out of `days`.
int Builder::freeRun(int teacher, int classIndex, int subject, int length, std::vector<int> &days)
{
    // The result is day * 100 + first period: 304 means day 3 from period 4. The order of days
    // sets the preference, so the caller passes them shuffled. Nothing is reserved here, as busy_
    // changes after the matching. A run longer than the day gives 0.
    const int P = periods();
    for (size_t i = 0; i < days.size(); ++i)
        for (int from = 1; from + length - 1 <= P; ++from) {
            bool free = true;
            for (int p = from; p < from + length && free; ++p) {
                const int slot = (days[i] - 1) * P + p - 1;
                free = !busy_[static_cast<size_t>(teacher)][static_cast<size_t>(slot)]
                       && !closed_.contains({classIndex, slot}) && subjectAllows(subject, days[i], p);
            }
            if (free) {
                const int day = days[i];
                // With the day gone from the list, the single lessons of the subject avoid the day
                // of its run.
                days.erase(days.begin() + static_cast<std::ptrdiff_t>(i));
                return day * 100 + from;
            }
        }
    return 0;
}

// Fills the week class by class: it works out the lessons per subject, looks for runs and lets a
// matching seat the lessons where their teachers are still free. A lesson without a seat is left
// out, and the teacher items are counted from the seats, so items and week agree.
void Builder::buildWeek()
{
    const int D = spec_.days, P = periods();
    const int C = spec_.grades * spec_.classesPerGrade;
    GeneratedSchool &school = out_.school;
    for (const SubjectShape &s : Subjects)
        school.subjects << s.name;
    // Teachers: per grade and subject, one for every `group` classes.
    QMap<std::tuple<int, int, int>, int> teacherOf; // (grade, subject, group number)
    for (int g = 0; g < spec_.grades; ++g) {
        school.gradeNames << GradeNames.value(g, QStringLiteral("年级%1").arg(g + 1));
        for (int k = 1; k <= spec_.classesPerGrade; ++k)
            school.classLabels << ClassLabel(school.gradeNames.last(), k);
        for (int s = 0; s < Subjects.size(); ++s)
            for (int k = 0; k < spec_.classesPerGrade; ++k) {
                // With ten classes in a grade, 物理 (group size 5) puts k 0 to 4 in group 0 and 5 to
                // 9 in group 1, which makes two teachers.
                const int group = k / std::min(Subjects[s].group, spec_.classesPerGrade);
                if (s == Art) {
                    // Relies on Music having been handled earlier in this loop and on equal group
                    // sizes. Otherwise operator[] would add the missing entry as 0 and 美术 would go
                    // to the first teacher.
                    teacherOf[{g, s, group}] = teacherOf[{g, Music, group}];
                    continue;
                }
                if (!teacherOf.contains({g, s, group})) {
                    teacherOf[{g, s, group}] = static_cast<int>(school.teachers.size());
                    school.teachers << GeneratedTeacherName(static_cast<int>(school.teachers.size()));
                }
            }
    }
    busy_.assign(static_cast<size_t>(school.teachers.size()), std::vector<char>(static_cast<size_t>(D * P), 0));
    // Teachers who keep their lessons in blocks: those of 生物 (one lesson a day in each class)
    // of the first two grades, and the teacher of 历史 of the first grade.
    blockTeachers_.insert(teacherOf.value({0, Biology, 0}), BlockScopes[0]);
    // Without a second grade value() would return 0 for the missing key and put the first teacher
    // under the rule.
    if (spec_.grades > 1)
        blockTeachers_.insert(teacherOf.value({1, Biology, 0}), BlockScopes[1]);
    blockTeachers_.insert(teacherOf.value({0, History, 0}), BlockScopes[2]);
    items_ = QList<QList<ContentItem>>(school.teachers.size());

    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int c = 0; c < C; ++c) {
        const int g = c / spec_.classesPerGrade;
        const int k = c % spec_.classesPerGrade;
        // A "不排" cell in about one class of three.
        if (chance(random_) < 0.35)
            closed_.insert({c, static_cast<int>(random_() % static_cast<unsigned>(D * P))});
        std::vector<int> freeSlots;
        for (int s = 0; s < D * P; ++s)
            if (!closed_.contains({c, s}))
                freeSlots.push_back(s);
        out_.openSlots += static_cast<int>(freeSlots.size());
        std::shuffle(freeSlots.begin(), freeSlots.end(), random_);

        // The lessons of the class: the week's share of every subject.
        const int total = static_cast<int>(std::lround(spec_.fill * static_cast<double>(freeSlots.size())));
        QList<int> counts;
        QList<QPair<double, int>> remainders;
        int given = 0;
        for (int s = 0; s < Subjects.size(); ++s) {
            // Whole parts first, then one more lesson for the largest fractions. For 40 lessons 语文
            // is due 7 * 40 / 42 = 6.67 and gets 6, 音乐 is due 0.95 and gets 0. The whole parts add
            // up to 30; the ten left go to all subjects but 语文 and 数学, whose fractions are the
            // smallest.
            const double exact = static_cast<double>(Subjects[s].weight) * total / 42.0;
            counts << static_cast<int>(exact);
            given += counts.last();
            remainders.append({exact - counts.last(), s});
        }
        std::sort(remainders.begin(), remainders.end(), std::greater<>());
        for (int i = 0; given < total; i = (i + 1) % remainders.size(), ++given)
            ++counts[remainders[i].second];
        // Days apart: 生物 one a day, 历史 and 地理 never on one day; runs: 物理 a double lesson
        // on one day and single lessons on others, 化学 all on one day, 数学 four on one day
        // and single lessons on others.
        std::vector<int> days(static_cast<size_t>(D));
        for (int d = 0; d < D; ++d)
            days[static_cast<size_t>(d)] = d + 1;
        const auto shuffled = [&] {
            std::shuffle(days.begin(), days.end(), random_);
            return days;
        };
        // These caps keep the day lists below in range; lessons cut here are not given to other
        // subjects. With 6 days 历史 uses apart[0] to apart[2] at most and 地理 counts down from
        // apart[5], so they do not meet. 物理 may have 2 lessons in its run and 5 on other days.
        counts[Biology] = std::min(counts[Biology], D);
        counts[History] = std::min(counts[History], D / 2);
        counts[Geography] = std::min(counts[Geography], D - counts[History]);
        counts[Physics] = std::min(counts[Physics], D + 1);
        counts[Chemistry] = std::min(counts[Chemistry], 3);
        counts[Maths] = std::min(counts[Maths], 4 + D - 1);
        QList<PlannedLesson> lessons;
        const std::vector<int> biology = shuffled(), apart = shuffled();
        const auto teacherOfSubject = [&](int s) {
            return teacherOf.value({g, s, k / std::min(Subjects[s].group, spec_.classesPerGrade)});
        };
        // Each run on a day and periods where its teacher and the class are free; the single
        // lessons of the subject on the other days.
        struct Run {
            int at = 0; // day * 100 + first period; 0: no free run
            int length = 0;
            std::vector<int> otherDays;
        };
        QMap<int, Run> runs;
        for (const auto &[s, length] : SubjectRuns) {
            Run run{0, std::min(length, counts[s]), shuffled()};
            if (run.length > 0)
                run.at = freeRun(teacherOfSubject(s), c, s, run.length, run.otherDays);
            runs.insert(s, run);
        }
        for (int s = 0; s < Subjects.size(); ++s) {
            const int teacher = teacherOfSubject(s);
            const auto run = runs.constFind(s);
            for (int n = 0; n < counts[s]; ++n) {
                PlannedLesson l{s, teacher, 0, 0, 0};
                if (s == Biology)
                    l.day = biology[static_cast<size_t>(n)];
                if (s == History)
                    l.day = apart[static_cast<size_t>(n)];
                if (s == Geography)
                    l.day = apart[static_cast<size_t>(D - 1 - n)];
                // Without a free run the lessons keep day 0 and go wherever the matching finds
                // room.
                if (run != runs.cend() && run->at > 0) {
                    if (n < run->length) {
                        l.day = run->at / 100;
                        l.runFrom = run->at % 100;
                        l.runLength = run->length;
                    } else {
                        // With 6 lessons of 数学 and a run of 4, the last two take otherDays[0] and
                        // otherDays[1]. In a week of one day otherDays is empty, but the caps then
                        // leave no lesson beyond the run, so there is no modulo by zero.
                        l.day = run->otherDays[static_cast<size_t>(n - run->length) % run->otherDays.size()];
                    }
                }
                lessons << l;
            }
        }
        // The most restricted lessons look for their freeSlots first.
        std::stable_sort(lessons.begin(), lessons.end(), [](const PlannedLesson &a, const PlannedLesson &b) {
            return (a.runFrom > 0) + (a.day > 0) > (b.runFrom > 0) + (b.day > 0);
        });
        const auto fits = [&](int l, int s) {
            const PlannedLesson &lesson = lessons[l];
            const int slot = freeSlots[static_cast<size_t>(s)];
            const int d = slot / P + 1, p = slot % P + 1;
            if (busy_[static_cast<size_t>(lesson.teacher)][static_cast<size_t>(slot)])
                return false;
            if (lesson.day > 0 && d != lesson.day)
                return false;
            if (lesson.runFrom > 0 && (p < lesson.runFrom || p >= lesson.runFrom + lesson.runLength))
                return false;
            return subjectAllows(lesson.subject, d, p) && blockAllows(lesson.teacher, d, p);
        };
        // For each lesson seat holds an index into freeSlots, not a slot number, or a negative
        // value for none; hence the double lookup below.
        const std::vector<int> seat = MatchLessonsToSlots(static_cast<int>(lessons.size()),
                                                          static_cast<int>(freeSlots.size()), fits);
        QMap<QPair<int, int>, int> perItem; // (teacher, subject) -> lessons
        for (int l = 0; l < lessons.size(); ++l) {
            if (seat[static_cast<size_t>(l)] < 0)
                continue; // not seated: not part of the week
            const int slot = freeSlots[static_cast<size_t>(seat[static_cast<size_t>(l)])];
            const PlannedLesson &lesson = lessons[l];
            busy_[static_cast<size_t>(lesson.teacher)][static_cast<size_t>(slot)] = 1;
            out_.week.lessons.append({slot / P + 1, slot % P + 1, c, Subjects[lesson.subject].name,
                                      school.teachers[lesson.teacher], false});
            // Must be appended together with the lesson, since both lists are read by the same
            // index.
            lessonTeacher_ << lesson.teacher;
            ++perItem[{lesson.teacher, lesson.subject}];
        }
        for (auto it = perItem.cbegin(); it != perItem.cend(); ++it)
            items_[it.key().first].append({c, it.key().second, it.value()});
    }
}

// Fixes the lesson at index fixedEvery - 1 and goes on in steps of fixedEvery: 59, 119, 179 for
// 60. A lesson that belongs to a block is skipped without a replacement. Zero or less switches the
// method off, sharing included.
void Builder::markFixed()
{
    QList<WeekLesson> &lessons = out_.week.lessons;
    if (spec_.fixedEvery <= 0 || lessons.isEmpty())
        return;
    const int P = periods();
    // The lessons of runs and of teachers who keep blocks stay movable: two fixed lessons
    // with a gap between them would leave the gap to chance.
    for (int i = spec_.fixedEvery - 1; i < lessons.size(); i += spec_.fixedEvery)
        if (!inBlock(lessons[i], i))
            lessons[i].fixed = true;
    // One fixed lesson is shared with a teacher free in that period, who gets one lesson of
    // the class and subject for it.
    for (int i = spec_.fixedEvery - 1; i < lessons.size(); i += spec_.fixedEvery) {
        if (!lessons[i].fixed)
            continue;
        const int slot = (lessons[i].day - 1) * P + lessons[i].period - 1;
        // Takes the free teacher with the highest index. Teachers with blocks are passed over,
        // because an added lesson could stand apart from the block. If nobody fits, the next fixed
        // lesson is tried.
        for (int t = static_cast<int>(busy_.size()) - 1; t >= 0; --t) {
            if (t == lessonTeacher_[i] || busy_[static_cast<size_t>(t)][static_cast<size_t>(slot)]
                || blockTeachers_.contains(t))
                continue;
            busy_[static_cast<size_t>(t)][static_cast<size_t>(slot)] = 1;
            lessons[i].teacher += QStringLiteral("、") + out_.school.teachers[t];
            items_[t].append({lessons[i].classIndex, static_cast<int>(out_.school.subjects.indexOf(lessons[i].subject)), 1});
            shared_.append({lessons[i].classIndex, 1});
            return;
        }
    }
}

// Adds the entry to the chosen list and keeps it if the week still passes CheckWeek under all
// conditions collected so far; otherwise it restores the old text and returns false. Callers can
// therefore offer entries that may not hold.
bool Builder::tryCondition(QString WeekConditions::*list, const QString &entry)
{
    QString &text = out_.conditions.*list;
    const QString before = text;
    text += (text.isEmpty() ? QString() : QStringLiteral("|")) + entry + QStringLiteral(",是");
    if (CheckWeek(out_.week, out_.conditions).isEmpty())
        return true;
    text = before;
    return false;
}

// Reads conditions off the finished week. The week stays as it is, apart from the fixed flags of
// up to two designated lessons.
void Builder::deriveConditions()
{
    QList<WeekLesson> &lessons = out_.week.lessons;
    const int D = spec_.days, M = spec_.morning, A = spec_.afternoon, P = periods();
    const QStringList &subjects = out_.school.subjects;
    const QStringList &classes = out_.school.classLabels;
    const QStringList &teachers = out_.school.teachers;

    // Designated periods: two lessons the scheduler puts in place before it starts.
    int designated = 0;
    // The first lesson that may be one from the fourth lesson on, and the next from 97 after it.
    for (int i = 3; i < lessons.size() && designated < 2; ++i) {
        WeekLesson &l = lessons[i];
        if (l.fixed || inBlock(l, i) || l.teacher.contains(QStringLiteral("、")))
            continue;
        // The designating entry names class and subject but no teacher, so a subject that the
        // class also has in a shared lesson is passed over.
        bool shared = false;
        for (const WeekLesson &o : lessons)
            shared = shared || (o.teacher.contains(QStringLiteral("、")) && o.classIndex == l.classIndex
                                && o.subject == l.subject);
        if (shared)
            continue;
        // The flag marks the lesson in the week. write() finds its entry in designated and leaves
        // it out of the fixed cells, so the document states it as a condition alone.
        l.fixed = true;
        out_.conditions.designated += (designated ? QStringLiteral("|") : QString()) + classes[l.classIndex]
                                      + QLatin1Char(' ') + l.subject + QStringLiteral(",指定排在,")
                                      + dayName(l.day) + QStringLiteral("第%1节,是").arg(l.period);
        ++designated;
        i += 96;
    }

    // Subject conditions the building of the week kept.
    const QList<QString> kept = {
        subjects[Chinese] + QStringLiteral(",排在前,%1").arg(M + 1),
        subjects[Sports] + QStringLiteral(",排在后,%1").arg(P - M),
        subjects[Biology] + QStringLiteral(",不连排,无"),
        subjects[History] + QStringLiteral(",同一班一天内错开,") + subjects[Geography],
        subjects[Chemistry] + QStringLiteral(",同节课内错开,") + subjects[Politics],
        subjects[Music] + QStringLiteral(",不排在,星期一"),
        subjects[Art] + QStringLiteral(",不排在,星期五下午"),
    };
    // The numbers mirror subjectAllows: with 4 morning periods out of 7, 语文 gets 排在前,5 and 体育 gets
    // 排在后,3, which means periods 5 to 7.
    for (const QString &entry : kept)
        tryCondition(&WeekConditions::subjects, entry);
    for (const auto &[s, length] : SubjectRuns)
        tryCondition(&WeekConditions::subjects, subjects[s] + QStringLiteral(",尽量连排,%1").arg(length));
    // Limits the week reaches.
    QMap<QString, int> perDay, perPeriod;
    for (const WeekLesson &l : lessons) {
        // One map holds two things: counts under day/class/subject and, under the bare subject,
        // the largest count so far. perDay counts within one class, perPeriod across the classes,
        // so each limit is one that the week reaches.
        const QString key = QStringLiteral("%1/%2/").arg(l.day).arg(l.classIndex) + l.subject;
        perDay[l.subject] = std::max(perDay.value(l.subject), ++perDay[key]);
        const QString slot = QStringLiteral("%1/%2/").arg(l.day).arg(l.period) + l.subject;
        perPeriod[l.subject] = std::max(perPeriod.value(l.subject), ++perPeriod[slot]);
    }
    tryCondition(&WeekConditions::subjects, subjects[Maths] + QStringLiteral(",一天不超过,%1").arg(perDay.value(subjects[Maths])));
    tryCondition(&WeekConditions::subjects, subjects[Sports] + QStringLiteral(",一节课不超过,%1").arg(perPeriod.value(subjects[Sports])));

    // Teacher conditions, each tried on a few teachers until the week keeps one.
    QMap<int, QList<WeekLesson>> byTeacher;
    for (const WeekLesson &l : lessons)
        for (const QString &name : l.teacher.split(QStringLiteral("、")))
            byTeacher[static_cast<int>(teachers.indexOf(name))] << l;
    const auto forTeachers = [&](int start, const std::function<QString(int)> &entry) {
        // Steps of 7 spread the choice: with 30 teachers and start 1 the order is 1, 8, 15, 22,
        // 29, 6. An empty text means that the teacher does not suit the condition; the first entry
        // that holds ends the search.
        for (int n = 0; n < teachers.size(); ++n) {
            const int t = (start + n * 7) % static_cast<int>(teachers.size());
            const QString text = entry(t);
            if (!text.isEmpty() && tryCondition(&WeekConditions::teachers, text))
                return;
        }
    };
    forTeachers(1, [&](int t) {
        QMap<int, int> days;
        int most = 0;
        for (const WeekLesson &l : byTeacher.value(t))
            most = std::max(most, ++days[l.day]);
        return teachers[t] + QStringLiteral(",一天不超过,%1").arg(most);
    });
    forTeachers(2, [&](int t) {
        QSet<int> used;
        for (const WeekLesson &l : byTeacher.value(t))
            used.insert(l.period);
        for (int p = 1; p <= P; ++p)
            if (!used.contains(p))
                return teachers[t] + QStringLiteral(",不排每天第,%1").arg(p);
        return QString();
    });
    // A last lesson in period P would make the limit exclude nothing, so such a teacher is passed
    // over. The next condition does the same for a first lesson in period 1.
    forTeachers(3, [&](int t) {
        int last = 0;
        for (const WeekLesson &l : byTeacher.value(t))
            last = std::max(last, l.period);
        return last < P ? teachers[t] + QStringLiteral(",排在前,%1").arg(last) : QString();
    });
    forTeachers(4, [&](int t) {
        int first = P;
        for (const WeekLesson &l : byTeacher.value(t))
            first = std::min(first, l.period);
        return first > 1 ? teachers[t] + QStringLiteral(",排在后,%1").arg(P - first + 1) : QString();
    });
    forTeachers(5, [&](int t) {
        for (int d = 1; d <= D; ++d) {
            bool morning = false;
            for (const WeekLesson &l : byTeacher.value(t))
                morning = morning || (l.day == d && l.period <= M);
            if (!morning)
                return teachers[t] + QStringLiteral(",不排在,") + dayName(d) + QStringLiteral("上午");
        }
        return QString();
    });
    forTeachers(6, [&](int t) {
        QSet<int> used;
        for (const WeekLesson &l : byTeacher.value(t))
            used.insert((l.day - 1) * P + l.period - 1);
        QString list;
        // Looks at every fifth slot and names up to three free ones. With 7 periods, slots 0, 5
        // and 10 are day 1 period 1, day 1 period 6 and day 2 period 4.
        for (int s = 0, named = 0; s < D * P && named < 3; s += 5)
            if (!used.contains(s)) {
                list += dayName(s / P + 1) + QStringLiteral("第%1节;").arg(s % P + 1);
                ++named;
            }
        return list.isEmpty() ? QString() : teachers[t] + QStringLiteral(",不排在,") + list;
    });
    for (auto it = blockTeachers_.cbegin(); it != blockTeachers_.cend(); ++it)
        tryCondition(&WeekConditions::teachers, teachers[it.key()] + QStringLiteral(",尽量连排,") + it.value());
    forTeachers(11, [&](int t) {
        // A partner who teaches one of the teacher's classes.
        for (const WeekLesson &l : byTeacher.value(t))
            for (const WeekLesson &o : lessons)
                if (o.classIndex == l.classIndex && !o.teacher.contains(teachers[t]) && !o.teacher.contains(QStringLiteral("、")))
                    return teachers[t] + QStringLiteral(",尽量错开,") + o.teacher;
        return QString();
    });
    tryCondition(&WeekConditions::teachers, teachers.value(0) + QStringLiteral(",尽量同时与,") + teachers.value(1));

    // Class conditions.
    QMap<QPair<int, QString>, QList<WeekLesson>> byClassSubject;
    for (const WeekLesson &l : lessons)
        byClassSubject[{l.classIndex, l.subject}] << l;
    int classConditions = 0;
    // classConditions picks the kind to try next. A kind waits until a class and subject suits it,
    // while the iterator moves on either way, so one pair gives at most one condition.
    for (auto it = byClassSubject.cbegin(); it != byClassSubject.cend() && classConditions < 6; ++it) {
        const QString target = classes[it.key().first] + QLatin1Char(' ') + it.key().second;
        int first = P, last = 0;
        QSet<int> days;
        for (const WeekLesson &l : it.value()) {
            first = std::min(first, l.period);
            last = std::max(last, l.period);
            days.insert(l.day);
        }
        QString entry;
        switch (classConditions) {
        case 0:
            entry = target + QStringLiteral(",排在前,%1").arg(last);
            break;
        case 1:
            entry = target + QStringLiteral(",排在后,%1").arg(P - first + 1);
            break;
        case 2:
            for (int d = D; d >= 1 && entry.isEmpty(); --d)
                if (!days.contains(d))
                    entry = target + QStringLiteral(",不排在,") + dayName(d) + QStringLiteral("整天");
            break;
        case 3:
            if (it.value().size() == 1 && it.value().first().period <= M)
                entry = target + QStringLiteral(",指定排在,") + dayName(it.value().first().day) + QStringLiteral("上午");
            else if (it.value().size() == 1 && it.value().first().period > M)
                entry = target + QStringLiteral(",指定排在,") + dayName(it.value().first().day) + QStringLiteral("下午");
            break;
        case 4: {
            // A period of the class without a lesson closed for every subject.
            QSet<int> used;
            for (const WeekLesson &l : lessons)
                if (l.classIndex == it.key().first)
                    used.insert((l.day - 1) * P + l.period - 1);
            // Searches from the end of the week. Blocked cells are skipped, because a condition on
            // them would add nothing.
            for (int s = D * P - 1; s >= 0 && entry.isEmpty(); --s)
                if (!used.contains(s) && !closed_.contains({it.key().first, s}))
                    entry = classes[it.key().first] + QStringLiteral(" 所有科目,不排在,") + dayName(s / P + 1)
                            + QStringLiteral("第%1节").arg(s % P + 1);
            // Moves on to the last kind, which would otherwise not get its turn while full classes
            // follow.
            if (entry.isEmpty())
                ++classConditions; // a full class has no such period
            break;
        }
        default:
            entry = target + QStringLiteral(",不排在,") + dayName(D) + QStringLiteral("下午");
            break;
        }
        if (!entry.isEmpty() && tryCondition(&WeekConditions::classes, entry))
            ++classConditions;
    }
    Q_UNUSED(A);
}

std::optional<KnownWeekSchool> Builder::write(const QString &path)
{
    out_.week.days = spec_.days;
    out_.week.morning = spec_.morning;
    out_.week.afternoon = spec_.afternoon;
    out_.week.evening = spec_.evening;
    buildWeek();
    out_.week.classes = out_.school.classLabels;
    markFixed();
    if (spec_.conditions)
        deriveConditions();

    const int C = static_cast<int>(out_.school.classLabels.size());
    const int P = periods();
    QStringList fixed;
    for (const WeekLesson &l : out_.week.lessons) {
        const bool designated = out_.conditions.designated.contains(
            out_.school.classLabels[l.classIndex] + QLatin1Char(' ') + l.subject + QStringLiteral(",指定排在,")
            + dayName(l.day) + QStringLiteral("第%1节,").arg(l.period));
        // Row is period + 1 and the column runs day by day over the classes: with 60 classes,
        // period 3 of day 2 for class index 4 is 4,65.
        if (l.fixed && !designated)
            fixed << QStringLiteral("%1,%2,").arg(l.period + 1).arg((l.day - 1) * C + l.classIndex + 1) + l.subject
                         + QLatin1Char(',') + l.teacher;
    }
    std::sort(fixed.begin(), fixed.end());
    GeneratedSchool &school = out_.school;
    // The fixed lessons alone count as placed; the document knows the movable ones through the
    // teacher items.
    school.placedLessons = school.fixedLessons = static_cast<int>(fixed.size());
    school.placedDump = school.fixedDump = fixed.join(QLatin1Char('|'));

    SchoolSpec settings;
    settings.daysPerWeek = spec_.days;
    for (const QString &grade : school.gradeNames)
        settings.grades.append({grade, spec_.classesPerGrade, spec_.morning, spec_.afternoon, spec_.evening});
    SchoolContent content;
    content.teacherItems = items_;
    content.unplacedItems = QList<QList<ContentItem>>(school.teachers.size());
    content.sharedLessons = shared_;
    for (const auto &[c, slot] : closed_)
        content.closedCells << QStringLiteral("%1,%2").arg(slot % P + 2).arg((slot / P) * C + c + 1);
    // A QSet has no dependable order, so without sorting the same seed could list the cells
    // differently.
    std::sort(content.closedCells.begin(), content.closedCells.end());
    content.conditions = {{QStringLiteral("科目条件"), out_.conditions.subjects},
                          {QStringLiteral("教师条件"), out_.conditions.teachers},
                          {QStringLiteral("班级条件"), out_.conditions.classes},
                          {QStringLiteral("班级固定课"), out_.conditions.designated}};
    if (!WriteSchoolContent(path, settings, school, content))
        return std::nullopt;
    return out_;
}

} // namespace

// Describes 60 classes. Settings not named here, such as the periods of a day, keep the defaults
// of KnownWeekSpec.
KnownWeekSpec LargeKnownWeekSpec(double fill, unsigned seed)
{
    KnownWeekSpec spec;
    spec.grades = 6;
    spec.classesPerGrade = 10;
    spec.days = 6;
    spec.fill = fill;
    spec.seed = seed;
    spec.fixedEvery = 60;
    return spec;
}

// Builder keeps a reference to spec, which is valid because it lives for this one call. A new
// Builder each time also keeps state from passing between schools.
std::optional<KnownWeekSchool> WriteKnownWeekSchool(const QString &path, const KnownWeekSpec &spec)
{
    return Builder(spec).write(path);
}

} // namespace kelvor
