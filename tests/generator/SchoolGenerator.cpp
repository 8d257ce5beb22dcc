/*
 * Builds a school from a SchoolSpec and writes it as a document. WriteGeneratedSchool numbers the
 * classes, creates teachers with their assignments, places the week class by class, and turns the
 * result into text dumps and item lists. WriteSchoolContent then stores these section by section;
 * it takes any content of that form and does no placing itself. Both rely on shared numbering: a
 * class index runs through all grades in order, and teacher and subject indices are positions in
 * the lists of GeneratedSchool. The two spec functions supply ready-made inputs.
 */
#include "generator/SchoolGenerator.h"

#include "generator/SlotMatching.h"

#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <random>
#include <vector>

namespace kelvor {
namespace {

using namespace school;

// These lists are built during static initialization, so GeneratedTeacherName must not be called
// from a static initializer in another source file, where they may still be empty.
const QStringList Surnames = {
    QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("张"), QStringLiteral("刘"), QStringLiteral("陈"),
    QStringLiteral("杨"), QStringLiteral("黄"), QStringLiteral("赵"), QStringLiteral("吴"), QStringLiteral("周"),
    QStringLiteral("徐"), QStringLiteral("孙"), QStringLiteral("马"), QStringLiteral("朱"), QStringLiteral("胡"),
    QStringLiteral("郭"), QStringLiteral("何"), QStringLiteral("高"), QStringLiteral("林"), QStringLiteral("罗"),
    QStringLiteral("郑"), QStringLiteral("梁"), QStringLiteral("谢"), QStringLiteral("宋"), QStringLiteral("唐"),
    QStringLiteral("许"), QStringLiteral("韩"), QStringLiteral("冯"), QStringLiteral("邓"), QStringLiteral("曹")};
const QStringList GivenNames = {
    QStringLiteral("伟"), QStringLiteral("芳"), QStringLiteral("娜"), QStringLiteral("敏"), QStringLiteral("静"),
    QStringLiteral("强"), QStringLiteral("磊"), QStringLiteral("洋"), QStringLiteral("艳"), QStringLiteral("军")};

} // namespace

// Names must differ because the document uses them as keys. The surname changes fastest, then the
// given name, and after all 30 * 10 = 300 pairs a number is added: index 31 gives 李芳, index 300
// gives 王伟2. A negative index is not allowed.
QString GeneratedTeacherName(int index)
{
    const int surname = index % Surnames.size();
    const int given = (index / Surnames.size()) % GivenNames.size();
    const int round = index / (Surnames.size() * GivenNames.size());
    QString name = Surnames[surname] + GivenNames[given];
    if (round > 0)
        name += QString::number(round + 1);
    return name;
}

namespace {

// One period to be taught, held as indices into the teacher and subject lists. A subject with five
// weekly periods gives five equal entries, each placed on its own.
struct Lesson {
    int teacher;
    int subject;
};

// Working record of one class during placement. Its position in the vector is column - 1, which is
// also the class index used in the content items.
struct ClassInfo {
    QString label;
    int grade = 0;
    int column = 0; // class number in the grid, 1..C
    std::vector<Lesson> lessons; // one per weekly period
};

} // namespace

// The caller must keep out and content consistent: the dumps and the placed and unplaced counts
// are written as given, not recomputed from the items. Returns false when the file cannot be
// emptied or the commit fails.
bool WriteSchoolContent(const QString &path, const SchoolSpec &spec, const GeneratedSchool &out,
                         const SchoolContent &content)
{
    const int days = spec.daysPerWeek;
    // Each part of the day is maximized separately, so grades of 4+3+0 and 3+3+2 periods give a
    // common day of 4+3+2, longer than either.
    int maxMorning = 0, maxAfternoon = 0, maxEvening = 0;
    for (const GeneratedGrade &g : spec.grades) {
        maxMorning = std::max(maxMorning, g.morning);
        maxAfternoon = std::max(maxAfternoon, g.afternoon);
        maxEvening = std::max(maxEvening, g.evening);
    }
    // The weekly periods of every grade and subject: the most any class of the grade has.
    QMap<QPair<int, int>, int> weekly;
    int weekTotal = 0;
    for (const QList<ContentItem> &items : content.teacherItems)
        for (const ContentItem &item : items) {
            weekTotal += item.periods;
            int grade = 0;
            // Finds the grade whose range of class indices holds the item. The step must add the
            // classes of g before g moves on. With grades of 3 and 1 classes, index 3 fails 0..2
            // and matches the range starting at 3, so grade is 1.
            for (int g = 0, first = 0; g < spec.grades.size(); first += spec.grades[g].classes, ++g)
                if (item.classIndex >= first && item.classIndex < first + spec.grades[g].classes)
                    grade = g;
            // A new map entry starts at 0. Items of 4 and 5 periods for the same grade and subject
            // leave 5: the largest single item counts, not the sum.
            int &most = weekly[{grade, item.subjectIndex}];
            most = std::max(most, item.periods);
        }
    // The sum above counted every teacher's items in full; the second number of each pair is taken
    // off again before the total is written.
    for (const QPair<int, int> &pair : content.sharedLessons)
        weekTotal -= pair.second;

    // Empties the file first, so that entries of an earlier document at this path do not survive
    // next to the new ones.
    if (!ReplaceFileBytes(path, QByteArray()))
        return false;
    DocumentBatch doc(path, ProgramDocumentPassword());
    using namespace documenttext;
    doc.write(CreationInfoSection, ProgramNameKey, ProgramName);
    doc.write(CreationInfoSection, AuthorKey, AuthorText);
    doc.write(CreationInfoSection, VersionKey, DocumentVersion);
    doc.write(SchoolTypeSection, SchoolTypeKey, spec.schoolType);
    doc.write(GradeCountSection, CountKey, QString::number(spec.grades.size()));
    doc.write(WorkDaysSection, CountKey, QString::number(days));
    doc.write(SchoolNameSection, SchoolNameKey, spec.schoolName);
    doc.write(TermSection, TermKey, spec.term);
    // The list ends with a separator too, so two grades give two semicolons. The teacher list
    // below does the same with commas.
    doc.write(ClassSection, GradeNamesKey, out.gradeNames.join(QLatin1Char(';')) + QLatin1Char(';'));
    for (const GeneratedGrade &g : spec.grades) {
        doc.write(ClassSection, GradeKey(g.name) + ClassCountSuffix, QString::number(g.classes));
        doc.write(ClassSection, GradeKey(g.name) + PeriodsPerDaySuffix,
                  QString::number(g.morning + g.afternoon + g.evening));
    }
    for (const GeneratedGrade &g : spec.grades)
        doc.write(DailyPeriodsSection, GradeKey(g.name) + PeriodsPerDaySuffix,
                  DayPeriodsText(g.morning, g.afternoon, g.evening));
    doc.write(DailyPeriodsSection, MaxDailyPeriodsKey, DayPeriodsText(maxMorning, maxAfternoon, maxEvening));

    const QString subjectSection = QStringLiteral("科目设置");
    doc.write(subjectSection, QStringLiteral("科目数"), QString::number(out.subjects.size()));
    for (int s = 0; s < out.subjects.size(); ++s)
        doc.write(subjectSection, QStringLiteral("科目%1").arg(s + 1), out.subjects[s]);
    doc.write(subjectSection, QStringLiteral("课时总数"), QString::number(weekTotal));
    doc.write(subjectSection, QStringLiteral("兼职节数"), QStringLiteral("0"));
    doc.write(subjectSection, QStringLiteral("上课节数"), QString::number(weekTotal));
    for (auto it = weekly.cbegin(); it != weekly.cend(); ++it)
        if (it.value() > 0)
            doc.write(QStringLiteral("各科周课时设置"),
                      GradeKey(spec.grades[it.key().first].name) + out.subjects[it.key().second] + QStringLiteral("节数"),
                      QString::number(it.value()));

    // Renders items as "class subject N 节," with a comma after the last one as well. The periods
    // are added to total only when a pointer is passed; an empty list gives an empty string and
    // leaves total alone.
    const auto itemsText = [&](const QList<ContentItem> &items, int *total) {
        QString text;
        for (const ContentItem &item : items) {
            if (total)
                *total += item.periods;
            text += QStringLiteral("%1 %2 %3 节,").arg(out.classLabels[item.classIndex], out.subjects[item.subjectIndex])
                        .arg(item.periods);
        }
        return text;
    };
    doc.write(sections::Teachers, sections::TeacherListKey, out.teachers.join(QLatin1Char(',')) + QLatin1Char(','));
    doc.write(sections::Teachers, sections::TeacherCountKey, QString::number(out.teachers.size()));
    // Every teacher gets an entry, even without lessons: an empty item list is stored as "0|".
    // value(t) also accepts a teacherItems list shorter than the teacher list.
    for (int t = 0; t < out.teachers.size(); ++t) {
        int total = 0;
        const QString items = itemsText(content.teacherItems.value(t), &total);
        doc.write(sections::Teachers, out.teachers[t], QString::number(total) + QLatin1Char('|') + items);
    }
    doc.write(sections::Teachers, QStringLiteral("已安排节数"), QString::number(weekTotal));
    doc.write(sections::Teachers, QStringLiteral("已安排上课节数"), QString::number(weekTotal));
    doc.write(sections::Teachers, QStringLiteral("已安排兼职节数"), QStringLiteral("0"));
    for (int t = 0; t < out.teachers.size(); ++t)
        for (const ContentItem &item : content.teacherItems.value(t)) {
            doc.write(QStringLiteral("班级任课"),
                      out.classLabels[item.classIndex] + out.subjects[item.subjectIndex] + QStringLiteral("教师"),
                      out.teachers[t]);
            doc.write(QStringLiteral("课程分配设置"), out.classLabels[item.classIndex] + out.subjects[item.subjectIndex],
                      QStringLiteral("已分配"));
        }

    // The sections a timetable save rewrites, in the order the save leaves them.
    doc.write(sections::NoLessonSlots, sections::NoLessonSlotsKey, content.closedCells.join(QLatin1Char('|')));
    doc.write(sections::Timetable, sections::PlacedLessonsKey, out.placedDump);
    doc.write(sections::Timetable, sections::FixedLessonsKey, out.fixedDump);
    doc.write(sections::Timetable, sections::PlacedCountKey, QString::number(out.placedLessons));
    // Unlike the assignments above, teachers with nothing left over get no entry here.
    for (int t = 0; t < out.teachers.size(); ++t) {
        const QString entry = itemsText(content.unplacedItems.value(t), nullptr);
        if (!entry.isEmpty())
            doc.write(sections::Unplaced, out.teachers[t], entry);
    }
    doc.write(sections::Unplaced, sections::UnplacedTotalKey, QString::number(out.unplacedLessons));
    for (auto it = content.conditions.cbegin(); it != content.conditions.cend(); ++it)
        doc.write(QStringLiteral("条件设置"), it.key(), it.value());
    return doc.commit();
}

// Each class has 42 weekly lessons and 6 * 7 = 42 periods, so without closed cells a full
// placement leaves no gap. A grade needs 3 * 5 + 3 * 2 + 4 * 1 = 25 teachers, which makes 150 for
// the six grades.
SchoolSpec LargeSchoolSpec()
{
    SchoolSpec spec;
    for (const QString &name : {QStringLiteral("初一"), QStringLiteral("初二"), QStringLiteral("初三"),
                                QStringLiteral("高一"), QStringLiteral("高二"), QStringLiteral("高三")})
        spec.grades.append({name, 10, 4, 3, 0});
    spec.daysPerWeek = 6;
    spec.subjects = {{QStringLiteral("语文"), 7, 2}, {QStringLiteral("数学"), 7, 2},
                     {QStringLiteral("英语"), 6, 2}, {QStringLiteral("物理"), 4, 5},
                     {QStringLiteral("化学"), 4, 5}, {QStringLiteral("生物"), 3, 5},
                     {QStringLiteral("历史"), 3, 10}, {QStringLiteral("地理"), 3, 10},
                     {QStringLiteral("政治"), 2, 10}, {QStringLiteral("体育"), 3, 10}};
    return spec;
}

// Each class has 14 lessons for 5 * 3 = 15 periods, so one stays open. The first grade's three
// classes do not divide evenly by two, which gives it a teacher with a single class.
SchoolSpec SmallSchoolSpec()
{
    SchoolSpec spec;
    spec.schoolType = QStringLiteral("小学(无学前班)");
    spec.grades = {{QStringLiteral("一年级"), 3, 1, 1, 1}, {QStringLiteral("二年级"), 1, 1, 1, 1}};
    spec.daysPerWeek = 5;
    spec.subjects = {{QStringLiteral("语文"), 5, 2}, {QStringLiteral("数学"), 5, 1},
                     {QStringLiteral("英语"), 4, 2}};
    return spec;
}

// The same spec, seed included, gives the same week with the same standard library. Lessons that
// find no period are recorded as unplaced and are not an error; nullopt means only that writing
// failed.
std::optional<GeneratedSchool> WriteGeneratedSchool(const QString &path, const SchoolSpec &spec)
{
    GeneratedSchool out;
    const int days = spec.daysPerWeek;
    int maxMorning = 0, maxAfternoon = 0, maxEvening = 0;
    for (const GeneratedGrade &g : spec.grades) {
        out.gradeNames << g.name;
        maxMorning = std::max(maxMorning, g.morning);
        maxAfternoon = std::max(maxAfternoon, g.afternoon);
        maxEvening = std::max(maxEvening, g.evening);
    }
    // Length of a day in the slot numbering and the number of period rows in the grid. It is
    // common to all grades, so that one slot number means the same day and row for every class.
    const int periods = maxMorning + maxAfternoon + maxEvening;
    for (const GeneratedSubject &s : spec.subjects)
        out.subjects << s.name;

    // Classes, teachers and assignments, grade by grade and subject by subject.
    std::vector<ClassInfo> classes;
    QList<QList<QPair<int, int>>> teacherItems; // per teacher: (class index, subject index)
    for (int g = 0; g < spec.grades.size(); ++g) {
        const int first = static_cast<int>(classes.size());
        // k starts at 1, so first + k is the grid column and one more than the class index. In the
        // small school the only class of the second grade has first = 3: index 3, column 4.
        for (int k = 1; k <= spec.grades[g].classes; ++k)
            classes.push_back({ClassLabel(spec.grades[g].name, k), g, first + k, {}});
        for (int s = 0; s < spec.subjects.size(); ++s) {
            // At least 1, because the group size is the divisor in the modulo below.
            const int group = std::max(spec.subjects[s].classesPerTeacher, 1);
            for (int k = 0; k < spec.grades[g].classes; ++k) {
                // Starts a new teacher at every group boundary. With 3 classes and groups of 2
                // that happens at k = 0 and k = 2, so the second teacher has one class. k restarts
                // per grade and subject, so no teacher spans two of either. The names and
                // teacherItems must grow together, as both are indexed by teacher.
                if (k % group == 0) {
                    out.teachers << GeneratedTeacherName(static_cast<int>(out.teachers.size()));
                    teacherItems.append(QList<QPair<int, int>>());
                }
                const int teacher = static_cast<int>(out.teachers.size()) - 1;
                teacherItems[teacher].append({first + k, s});
                for (int n = 0; n < spec.subjects[s].weeklyPeriods; ++n)
                    classes[static_cast<size_t>(first + k)].lessons.push_back({teacher, s});
            }
        }
    }
    for (const ClassInfo &c : classes)
        out.classLabels << c.label;
    const int classCount = static_cast<int>(classes.size());

    // The week: cells[row][column] of DayColumnsLayout.
    std::vector<std::vector<QString>> cells(static_cast<size_t>(periods + 2),
                                            std::vector<QString>(static_cast<size_t>(classCount * days + 1)));
    // Pairs of grid row and column. Periods start at row 2 and classes at column 1, which is why
    // cells has two extra rows and one extra column.
    QSet<QPair<int, int>> closed(spec.noLessonCells.cbegin(), spec.noLessonCells.cend());
    QMap<int, QMap<QPair<int, int>, int>> unplaced; // teacher -> (class, subject) -> count
    // Occupied slots per teacher, shared by all classes; this is what keeps a teacher out of two
    // classes at the same time.
    std::vector<std::vector<bool>> busy(static_cast<size_t>(out.teachers.size()),
                                        std::vector<bool>(static_cast<size_t>(days * periods), false));
    std::mt19937 random(spec.seed);
    // Classes are placed one after another and earlier ones are never moved. A later class has to
    // fit around the teachers' slots already taken, so it may keep lessons unplaced although
    // another arrangement of the whole week would have room.
    for (ClassInfo &c : classes) {
        const GeneratedGrade &grade = spec.grades[c.grade];
        std::vector<int> freeSlots; // day * periods + period (both from 0)
        for (int d = 0; d < days; ++d)
            for (int p = 0; p < grade.morning + grade.afternoon + grade.evening; ++p)
                if (!closed.contains({p + 2, d * classCount + c.column}))
                    freeSlots.push_back(d * periods + p);
        // Changes the order in which slots are offered to the matching, so that the seed shapes
        // the week.
        std::shuffle(freeSlots.begin(), freeSlots.end(), random);
        // -1 means unplaced. When placeWeek is off the values stay that way, and the loop below
        // records every lesson as left over.
        std::vector<int> lessonSlot(c.lessons.size(), -1);
        if (spec.placeWeek)
            lessonSlot = MatchLessonsToSlots(static_cast<int>(c.lessons.size()), static_cast<int>(freeSlots.size()),
                                             [&](int l, int s) {
                                                 // Tests only against classes placed earlier: busy is
                                                 // not updated until the matching for this class is
                                                 // complete. The lambda's s is a position in
                                                 // freeSlots, not a slot number.
                                                 return !busy[static_cast<size_t>(c.lessons[static_cast<size_t>(l)].teacher)]
                                                             [static_cast<size_t>(freeSlots[static_cast<size_t>(s)])];
                                             });
        for (size_t l = 0; l < c.lessons.size(); ++l) {
            const Lesson &lesson = c.lessons[l];
            if (lessonSlot[l] < 0) {
                ++unplaced[lesson.teacher][{c.column - 1, lesson.subject}];
                ++out.unplacedLessons;
                continue;
            }
            const int slot = freeSlots[static_cast<size_t>(lessonSlot[l])];
            busy[static_cast<size_t>(lesson.teacher)][static_cast<size_t>(slot)] = true;
            // Undoes day * periods + period. With 3 periods and 4 classes, slot 7 is day 2, period
            // 1 (both from 0): row 7 % 3 + 2 = 3, and for the class in column 4, column 2 * 4 + 4
            // = 12.
            const int row = slot % periods + 2;
            const int column = (slot / periods) * classCount + c.column;
            cells[static_cast<size_t>(row)][static_cast<size_t>(column)] =
                spec.subjects[lesson.subject].name + QLatin1Char(',') + out.teachers[lesson.teacher];
        }
    }
    QStringList placed, fixed, closedList;
    // Walks row by row across all days and classes, which sets the order of the dumps. The closed
    // list is rebuilt on the way: sorted, without duplicates, and without cells outside the grid.
    for (int r = 2; r < periods + 2; ++r)
        for (int j = 1; j <= classCount * days; ++j) {
            if (closed.contains({r, j})) {
                closedList << QStringLiteral("%1,%2").arg(r).arg(j);
                continue;
            }
            const QString &lesson = cells[static_cast<size_t>(r)][static_cast<size_t>(j)];
            if (lesson.isEmpty())
                continue;
            const QString entry = QStringLiteral("%1,%2,").arg(r).arg(j) + lesson;
            placed << entry;
            // The counter is the number of lessons placed so far. With fixedEvery = 40 and 100
            // lessons, the 40th and 80th become fixed; they stay in the placed dump too.
            if (spec.fixedEvery > 0 && placed.size() % spec.fixedEvery == 0)
                fixed << entry;
        }
    out.placedLessons = static_cast<int>(placed.size());
    out.fixedLessons = static_cast<int>(fixed.size());
    out.placedDump = placed.join(QLatin1Char('|'));
    out.fixedDump = fixed.join(QLatin1Char('|'));

    SchoolContent content;
    content.closedCells = closedList;
    // Assignments carry the full weekly periods whether or not they were placed; the leftovers go
    // in a second list. Both get one entry per teacher, empty if need be, to keep the index equal
    // to the teacher's.
    for (int t = 0; t < out.teachers.size(); ++t) {
        QList<ContentItem> items;
        for (const auto &[c, s] : teacherItems[t])
            items.append({c, s, spec.subjects[s].weeklyPeriods});
        content.teacherItems.append(items);
        QList<ContentItem> left;
        // operator[] returns a reference to the stored map, so both iterators belong to the same
        // container. value(t) would return two temporary copies and leave the iterators dangling.
        for (auto it = unplaced[t].cbegin(); it != unplaced[t].cend(); ++it)
            left.append({it.key().first, it.key().second, it.value()});
        content.unplacedItems.append(left);
    }
    if (!WriteSchoolContent(path, spec, out, content))
        return std::nullopt;
    return out;
}

} // namespace kelvor
