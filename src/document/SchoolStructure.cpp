#include "document/SchoolStructure.h"

#include "document/DocumentStore.h"
#include "document/TimetableSections.h"

namespace kelvor {
namespace {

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

} // namespace

int TextToInt(const QString &text)
{
    bool ok = false;
    const int value = leadingNumber(text, false).toInt(&ok);
    return ok ? value : 0;
}

double TextToNumber(const QString &text)
{
    bool ok = false;
    const double value = leadingNumber(text, true).toDouble(&ok);
    return ok ? value : 0.0;
}

QString GradeKey(const QString &gradeName)
{
    static const QString Grade = QStringLiteral("年级");
    return gradeName.endsWith(Grade) ? gradeName : gradeName + Grade;
}

QString ClassLabel(const QString &gradeName, int classNumber)
{
    return gradeName + QLatin1Char('(') + QString::number(classNumber) + QStringLiteral(")班");
}

QStringList SplitGradeNames(const QString &gradeNameList)
{
    QStringList names = gradeNameList.split(QLatin1Char(';'));
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

QString DayPeriodsText(int morning, int afternoon, int evening)
{
    return QStringLiteral("%1+%2+%3").arg(morning).arg(afternoon).arg(evening);
}

QStringList ClassLabels(const QStringList &gradeNames, const QList<GradeInfo> &gradeTable,
                        int gradeLimit)
{
    QStringList labels;
    qsizetype grades = gradeTable.size();
    if (gradeLimit >= 0)
        grades = std::min<qsizetype>(grades, gradeLimit);
    for (qsizetype i = 0; i < grades; ++i)
        for (int k = 1; k <= gradeTable[i].ClassCount; ++k)
            labels << ClassLabel(gradeNames.value(i), k);
    return labels;
}

bool NameListContains(const QString &list, const QString &name)
{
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

QString SubjectTeacherKey(const QString &classLabel, const QString &subject)
{
    return classLabel + subject + QStringLiteral("教师");
}

bool IsPartTimeSubject(const QString &partTimeList, const QString &subject)
{
    return NameListContains(partTimeList, subject);
}

QStringList ReadSubjectNames(const DocumentSnapshot &document)
{
    QStringList names;
    const int count = TextToInt(document.read(sections::Subjects, sections::SubjectCountKey));
    for (int i = 1; i <= count; ++i)
        names << document.read(sections::Subjects, sections::SubjectKeyPrefix + QString::number(i));
    return names;
}

} // namespace kelvor
