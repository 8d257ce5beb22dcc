#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentSnapshot;

// One grade of the school, fields in their stored order. GradeSpare is never set or read.
struct GradeInfo {
    int ClassCount = 0;
    int GradeSpare = 0;
    int PeriodsPerDay = 0;
    int MorningPeriods = 0;
    int AfternoonPeriods = 0;
    int EveningPeriods = 0;

    bool operator==(const GradeInfo &) const = default;
};

// Sections and keys of the school settings in the timetable document.
namespace school {
inline const QString SchoolTypeSection = QStringLiteral("学校类型");
inline const QString SchoolTypeKey = QStringLiteral("类型");
inline const QString GradeCountSection = QStringLiteral("年级数");
inline const QString WorkDaysSection = QStringLiteral("每周上班天数");
inline const QString CountKey = QStringLiteral("数量");
inline const QString SchoolNameSection = QStringLiteral("学校名称");
inline const QString SchoolNameKey = QStringLiteral("校名");
inline const QString TermSection = QStringLiteral("学期设置");
inline const QString TermKey = QStringLiteral("学期");
inline const QString ClassSection = QStringLiteral("班级设置");
inline const QString GradeNamesKey = QStringLiteral("年级名称");
inline const QString ClassCountSuffix = QStringLiteral("班级数");
inline const QString PeriodsPerDaySuffix = QStringLiteral("每天节数");
inline const QString DailyPeriodsSection = QStringLiteral("每天节数设置");
inline const QString MaxDailyPeriodsKey = QStringLiteral("每天最高节数");
inline const QString DefaultDayPeriods = QStringLiteral("3+3+0");
} // namespace school

// Bounds on the counts of the school settings window; a document holds nothing beyond them.
namespace schoollimits {
constexpr int MaxGrades = 20;
constexpr int MaxClassesPerGrade = 99;
constexpr int MaxPeriodsPerPart = 12;
constexpr int MaxDaysPerWeek = 7;
// The subject window sets no bound; no school comes near this many subjects, and a larger
// stored count is damage, not a school.
constexpr int MaxSubjects = 999;
constexpr int FirstYear = 2000; // start years 2000 to 2090, end years 2001 to 2091
constexpr int LastStartYear = 2090;
} // namespace schoollimits

// The first count of the stored school (grades, classes of a grade, periods of a part of
// the day, days per week) that the school settings window could not have written, or a
// subject count beyond MaxSubjects, as a text for the user ("初一年级的班数是500,只能是0到
// 99。"); the empty text when every count is within bounds. A missing count stands for its
// default and passes.
QString SchoolCountProblem(const DocumentSnapshot &document);
// [科目设置] 科目数 within 0..MaxSubjects, for every reader that walks the subjects.
int StoredSubjectCount(const DocumentSnapshot &document);
// [每周上班天数] 数量 (5 when missing or empty) within 0..MaxDaysPerWeek.
int StoredDaysPerWeek(const DocumentSnapshot &document);

// Text to integer as the stored numbers are read: leading blanks skipped, then an optional
// sign and the digits that follow; anything else (or nothing) gives 0.
int TextToInt(const QString &text);
// The same for a decimal number ("5.8").
double TextToNumber(const QString &text);

// The grade name with "年级" appended unless it already ends in "年级".
QString GradeKey(const QString &gradeName);
// grade name, "(", class number, ")班".
QString ClassLabel(const QString &gradeName, int classNumber);
// The grade-name list split at ";", the empty piece after the last ";" dropped.
QStringList SplitGradeNames(const QString &gradeNameList);
// morning "+" afternoon "+" evening.
QString DayPeriodsText(int morning, int afternoon, int evening);
// The periods of the parts of a day as stored ("4+3+0", as DayPeriodsText writes them): the
// morning, afternoon and evening texts as they stand, an empty text for a part the value
// lacks. `complete` tells whether the value had exactly three parts.
struct DayParts {
    QString morning;
    QString afternoon;
    QString evening;
    bool complete = false;

    QString part(int index) const { return index == 0 ? morning : index == 1 ? afternoon : evening; }
};
DayParts ParseDayParts(const QString &stored);

// The classes of the school in grid order: grade by grade (grade i named by gradeNames[i],
// counted by gradeTable[i].ClassCount), inside a grade by class number. Only the first
// `gradeLimit` grades count when it is not negative.
QStringList ClassLabels(const QStringList &gradeNames, const QList<GradeInfo> &gradeTable,
                        int gradeLimit = -1);

// The head-teacher key of a class in 班级任课: ClassLabel + "班主任教师".
QString HeadTeacherKey(const QString &classLabel);
// The subject-teacher key: ClassLabel + subject + "教师".
QString SubjectTeacherKey(const QString &classLabel, const QString &subject);

// Name lists ("甲,乙,丙,"): a name is a member when "," + list contains "," + name + ",".
bool NameListContains(const QString &list, const QString &name);
// The subjects of [科目设置]: 科目1 up to 科目<科目数>, in order, empty names included.
QStringList ReadSubjectNames(const DocumentSnapshot &document);

// Whether the subject is a member of a PartTimeSubjectList ([兼职科目] 兼职), whole names only.
bool IsPartTimeSubject(const QString &partTimeList, const QString &subject);
// The subjects that are placed in the timetable: those of ReadSubjectNames that are set and
// not part-time, in order (the lists of the conditions, the lesson filter and the fixed
// lessons).
QStringList ReadScheduledSubjects(const DocumentSnapshot &document);
// The members of a name list, the empty piece after the last "," dropped.
QStringList SplitNameList(const QString &list);

} // namespace kelvor
