/*
 * Reads the school's counts, names and day parts from a document snapshot and builds the labels
 * and keys under which other values are stored. Stored text is read leniently: a number is taken
 * from its start and what follows is ignored. SchoolCountProblem reports a count outside its
 * limits as a message, while the Stored… functions clamp the same kind of value silently. The
 * functions keep no state between calls, so each reads the snapshot afresh.
 */
#include "document/SchoolStructure.h"

#include "document/DocumentStore.h"
#include "document/TimetableSections.h"

#include <algorithm>

namespace kelvor {
namespace {

using namespace school;

// The leading number of a text: blanks, an optional sign, digits and (for decimals) one
// point with more digits. Returns the characters taken.
QString leadingNumber(const QString &text, bool decimal)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        // Only ASCII digits are taken; isDigit alone would also accept digits of other scripts,
        // such as full-width ones.
        if (ch.isDigit() && ch.unicode() < 128) {
            ++i;
        } else if (decimal && !point && ch == QLatin1Char('.')) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    return text.mid(start, i - start);
}

// The problem text of a stored count outside first..last, or the empty text. An empty
// value is a missing one.
QString countProblem(const QString &name, const QString &stored, int first, int last)
{
    if (stored.isEmpty())
        return {};
    const QString number = leadingNumber(stored, false);
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    // Text without a leading number is a problem here, although TextToInt would read it as 0.
    if (ok && value >= first && value <= last)
        return {};
    return QStringLiteral("%1是%2,只能是%3到%4。").arg(name, stored.left(20)).arg(first).arg(last);
}

} // namespace

// Checks the counts one after another and returns the text of the first problem, or an empty text
// when all are within limits. The grade count comes before the grades because it bounds the loop
// over them.
QString SchoolCountProblem(const DocumentSnapshot &document)
{
    using namespace schoollimits;
    const QString gradeCount = document.read(GradeCountSection, CountKey);
    QString problem = countProblem(QStringLiteral("年级数"), gradeCount, 1, MaxGrades);
    if (problem.isEmpty())
        problem = countProblem(QStringLiteral("每周上班天数"), document.read(WorkDaysSection, CountKey), 1,
                               MaxDaysPerWeek);
    if (!problem.isEmpty())
        return problem;

    static const QStringList PartNames = {QStringLiteral("上午节数"), QStringLiteral("下午节数"),
                                          QStringLiteral("晚上节数")};
    // Checks the three parts of a stored day text, each from 0 to MaxPeriodsPerPart. An empty
    // part, as in "4++2", passes as a missing value.
    auto partsProblem = [&](const QString &owner, const QString &stored) {
        const DayParts parts = ParseDayParts(stored);
        if (!parts.complete)
            return QString(); // not read as parts of the day
        for (int i = 0; i < 3; ++i)
            if (QString p = countProblem(owner + PartNames[i], parts.part(i), 0, MaxPeriodsPerPart); !p.isEmpty())
                return p;
        return QString();
    };
    problem = partsProblem(QStringLiteral("每天最高"), document.read(DailyPeriodsSection, MaxDailyPeriodsKey));
    if (problem.isEmpty())
        problem = countProblem(QStringLiteral("科目数"), document.read(sections::Subjects, sections::SubjectCountKey),
                               0, MaxSubjects);
    if (!problem.isEmpty())
        return problem;

    // A missing grade count stands for 6 grades. Any other value has passed the check above, so it
    // lies within 1 to MaxGrades.
    const int grades = gradeCount.isEmpty() ? 6 : TextToInt(gradeCount);
    const QStringList names = SplitGradeNames(document.read(ClassSection, GradeNamesKey));
    // Names beyond the grade count are not checked, and a list shorter than the count ends the
    // loop early.
    for (qsizetype i = 0; i < names.size() && i < grades; ++i) {
        const QString key = GradeKey(names[i]);
        problem = countProblem(key + QStringLiteral("的班数"), document.read(ClassSection, key + ClassCountSuffix),
                               0, MaxClassesPerGrade);
        if (problem.isEmpty())
            problem = countProblem(key + QStringLiteral("的每天节数"),
                                   document.read(ClassSection, key + PeriodsPerDaySuffix), 0,
                                   3 * MaxPeriodsPerPart);
        // The grade's own day parts are looked up in DailyPeriodsSection, under the same key as
        // its daily total in ClassSection.
        if (problem.isEmpty())
            problem = partsProblem(key + QStringLiteral("的"),
                                   document.read(DailyPeriodsSection, key + PeriodsPerDaySuffix));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// "12节" gives 12 and "3.5" gives 3; text without a number, or a number too large for int, gives 0.
int TextToInt(const QString &text)
{
    bool ok = false;
    const int value = leadingNumber(text, false).toInt(&ok);
    return ok ? value : 0;
}

// The number ends before a second point: "1.2.3" gives 1.2.
double TextToNumber(const QString &text)
{
    bool ok = false;
    const double value = leadingNumber(text, true).toDouble(&ok);
    return ok ? value : 0.0;
}

// "一" and "一年级" both give "一年级", so applying it to a finished key changes nothing.
QString GradeKey(const QString &gradeName)
{
    static const QString Grade = QStringLiteral("年级");
    return gradeName.endsWith(Grade) ? gradeName : gradeName + Grade;
}

// The grade name is used as given, without the ending GradeKey adds: "一年级" and 2 give "一年级(2)班".
QString ClassLabel(const QString &gradeName, int classNumber)
{
    return gradeName + QLatin1Char('(') + QString::number(classNumber) + QStringLiteral(")班");
}

QStringList SplitGradeNames(const QString &gradeNameList)
{
    QStringList names = gradeNameList.split(QLatin1Char(';'));
    // The separator after the last name yields one empty part, which is dropped. Empty names
    // elsewhere stay, so that later names keep their positions.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

QString DayPeriodsText(int morning, int afternoon, int evening)
{
    return QStringLiteral("%1+%2+%3").arg(morning).arg(afternoon).arg(evening);
}

// Missing parts come back empty: "4+3" gives "4", "3" and "" with complete false. A text of four
// parts is not complete either, and its fourth part is dropped.
DayParts ParseDayParts(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('+'));
    return {parts.value(0), parts.value(1), parts.value(2), parts.size() == 3};
}

QStringList ClassLabels(const QStringList &gradeNames, const QList<GradeInfo> &gradeTable,
                        int gradeLimit)
{
    QStringList labels;
    qsizetype grades = gradeTable.size();
    // A negative gradeLimit means no limit; a limit above the table's size has no effect.
    if (gradeLimit >= 0)
        grades = std::min<qsizetype>(grades, gradeLimit);
    for (qsizetype i = 0; i < grades; ++i)
        for (int k = 1; k <= gradeTable[i].ClassCount; ++k)
            labels << ClassLabel(gradeNames.value(i), k);
    // Labels run grade by grade, with classes numbered from 1. A grade without a name still gets
    // its labels, with an empty name part.
    return labels;
}

bool NameListContains(const QString &list, const QString &name)
{
    // The comma put in front lets the first entry match like the others, and the commas around the
    // name keep 语文 from matching inside 大语文. An entry is found only when a comma follows it, so
    // the list must end with one.
    return (QLatin1Char(',') + list).contains(QLatin1Char(',') + name + QLatin1Char(','));
}

QStringList SplitNameList(const QString &list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString HeadTeacherKey(const QString &classLabel)
{
    return classLabel + QStringLiteral("班主任教师");
}

// For example "一年级(1)班" and "语文" give "一年级(1)班语文教师".
QString SubjectTeacherKey(const QString &classLabel, const QString &subject)
{
    return classLabel + subject + QStringLiteral("教师");
}

bool IsPartTimeSubject(const QString &partTimeList, const QString &subject)
{
    return NameListContains(partTimeList, subject);
}

int StoredSubjectCount(const DocumentSnapshot &document)
{
    // The clamp bounds the loop in ReadSubjectNames whatever number is stored.
    return std::clamp(TextToInt(document.read(sections::Subjects, sections::SubjectCountKey)), 0,
                      schoollimits::MaxSubjects);
}

int StoredDaysPerWeek(const DocumentSnapshot &document)
{
    // A stored text that holds no number gives 0 days, not 5.
    return std::clamp(TextToInt(document.read(WorkDaysSection, CountKey, QStringLiteral("5"))), 0,
                      schoollimits::MaxDaysPerWeek);
}

QStringList ReadSubjectNames(const DocumentSnapshot &document)
{
    QStringList names;
    const int count = StoredSubjectCount(document);
    // Keys are numbered from 1, so the subject of key i stands at index i - 1. Empty names are
    // kept for that reason.
    for (int i = 1; i <= count; ++i)
        names << document.read(sections::Subjects, sections::SubjectKeyPrefix + QString::number(i));
    return names;
}

QStringList ReadScheduledSubjects(const DocumentSnapshot &document)
{
    const QString partTime = document.read(sections::PartTimeSubjects, sections::PartTimeListKey);
    QStringList subjects;
    // Empty names and part-time subjects are left out, so positions in this list do not correspond
    // to the stored subject numbers.
    for (const QString &subject : ReadSubjectNames(document))
        if (!subject.isEmpty() && !IsPartTimeSubject(partTime, subject))
            subjects << subject;
    return subjects;
}

} // namespace kelvor
