#include "conditions/TeacherConditionHelp.h"

#include "conditions/ConditionRecords.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "timetable/GridLayouts.h"

#include <algorithm>

namespace kelvor {
namespace {

using namespace teacherkind;

const QString ExplanationStart = QStringLiteral("说明:");
const QString Explains = QStringLiteral("说明:此条件表示");
const QString NoTeacherNamed = QStringLiteral("设置此条件的老师");
const QString Unit = QStringLiteral("节");
const QString Crlf = QStringLiteral("\r\n");
constexpr int DefaultTeachingDays = 5;
constexpr int NamesPerLine = 10;

QStringList numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// The parts of a TeacherAssignmentRecord split at "|", a trailing empty part dropped: a
// teacher with assignments has at least two.
QStringList assignmentParts(const QString &record)
{
    QStringList parts = record.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

int teachingDays(const DocumentSnapshot &document)
{
    const int days = TextToInt(document.read(school::WorkDaysSection, school::CountKey,
                                             QString::number(DefaultTeachingDays)));
    return days > 0 ? days : DefaultTeachingDays;
}

int ceilingOf(int lessons, int days)
{
    return lessons / days + (lessons % days > 0 ? 1 : 0);
}

// The key of a grid row in the summary: kind, reference and "节" when the reference is a
// number of 1 or more that does not say 节 itself.
QString summaryKey(const QStringList &row)
{
    const QString reference = row.value(2);
    const bool counted = TextToInt(reference) >= 1 && !reference.contains(Unit);
    return row.value(1) + reference + (counted ? Unit : QString());
}

// A teacher's two-character name lines up with three-character names.
QString summaryName(const QString &name, const QString &word)
{
    if (word == QStringLiteral("老师") && name.size() == 2)
        return name.at(0) + QStringLiteral("  ") + name.at(1);
    return name;
}

} // namespace

const QStringList &WeekdayReferenceItems()
{
    static const QStringList items = [] {
        QStringList list;
        for (int day = 1; day <= 7; ++day) {
            const QString name = DayName(day);
            list << name << name + QStringLiteral("上午") << name + QStringLiteral("下午")
                 << name + QStringLiteral("晚上");
        }
        return list;
    }();
    return items;
}

std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers)
{
    if (kind == Before || kind == After || kind == DailyLimit || kind == NoDailyPeriod)
        return TeacherReferenceChoice{numbers(20), Unit, QStringLiteral("1")};
    if (kind == Stagger)
        return TeacherReferenceChoice{teachers, QStringLiteral("的课"), teachers.value(0)};
    if (kind == NoLessonAt)
        return TeacherReferenceChoice{WeekdayReferenceItems() + QStringList{Designate}, QString(),
                                      WeekdayReferenceItems().first()};
    if (kind == Together) {
        const QStringList scopes = {QStringLiteral("一天内"), QStringLiteral("半天内"), QStringLiteral("只排半天")};
        return TeacherReferenceChoice{scopes, QString(), scopes.first()};
    }
    return std::nullopt;
}

std::optional<QString> GeneralTeacherExplanation(const QString &teacher, const QString &kind)
{
    QString tail;
    if (kind == Before)
        tail = QStringLiteral("的课每天都排在指定节数(参照值)之前（包括指定的这个节数）");
    else if (kind == After)
        tail = QStringLiteral("的课每天都排在指定节数(参照值)之后（包括指定的这个节数）");
    else if (kind == DailyLimit)
        tail = QStringLiteral("的课每天都不超过指定的节数(参照值)");
    else if (kind == Stagger)
        tail = QStringLiteral("与指定的老师(参照值)在同一节课不能同时有课");
    else if (kind == NoLessonAt)
        tail = QStringLiteral("的课不排在指定的时间(参照值)");
    else if (kind == NoDailyPeriod)
        tail = QStringLiteral("在每天指定节次(参照值)不排课");
    else if (kind == Together)
        tail = QStringLiteral("的课尽量连续排课,参照值指定在一天内、半天内连排或只排半天");
    else
        return std::nullopt;
    return ExplanationStart + (teacher.isEmpty() ? NoTeacherNamed : teacher) + tail;
}

std::optional<QString> ExplainTeacherCondition(const QString &teacher, const QString &kind,
                                               const QString &reference)
{
    const QString &t = teacher;
    const QString &r = reference;
    if (kind == Before)
        return Explains + t + QStringLiteral("的课每天都排在第") + r + QStringLiteral("节之前（包括第") + r
               + QStringLiteral("节）");
    if (kind == After)
        return Explains + t + QStringLiteral("的课每天都排在第") + r + QStringLiteral("节之后（包括第") + r
               + QStringLiteral("节）");
    if (kind == DailyLimit)
        return Explains + t + QStringLiteral("的课每天都不超过") + r + Unit;
    if (kind == Stagger)
        return Explains + t + QStringLiteral("与") + r + QStringLiteral("在同一节课不能同时有课");
    if (kind == NoLessonAt)
        return Explains + t + QStringLiteral("的课不排在") + r;
    if (kind == NoDailyPeriod)
        return Explains + t + QStringLiteral("在每天第") + r + QStringLiteral("节不排课");
    if (kind == Together) {
        if (r == QStringLiteral("一天内"))
            return Explains + t + QStringLiteral("的课在一天内尽量连续排课,中间不夹空");
        if (r == QStringLiteral("半天内"))
            return Explains + t + QStringLiteral("的课在上午、下午或晚上的半天内尽量连续排课");
        if (r == QStringLiteral("只排半天"))
            return Explains + t + QStringLiteral("的课每天尽量只排在半天内,并连续排课");
        return GeneralTeacherExplanation(teacher, kind);
    }
    return std::nullopt;
}

std::optional<TeacherAddRefusal> CheckTeacherAdd(const QList<QStringList> &rows, const QString &teacher,
                                                 const QString &kind, const QString &reference)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (row.value(0) != teacher)
            continue;
        if (row.value(1) == kind && row.value(2) == reference)
            return TeacherAddRefusal{i, teachertext::Duplicate};
        if ((row.value(1) == Before && kind == After) || (row.value(1) == After && kind == Before))
            return TeacherAddRefusal{i, teachertext::Contradiction};
    }
    return std::nullopt;
}

std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher)
{
    const QStringList parts = assignmentParts(document.read(sections::Teachers, teacher));
    if (parts.size() < 2)
        return std::nullopt;
    const QString partTime =
        document.read(conditionsources::PartTimeSection, conditionsources::PartTimeKey);
    int lessons = 0;
    for (const QString &item : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = item.split(QLatin1Char(' '));
        if (!NameListContains(partTime, fields.value(1)))
            lessons += TextToInt(fields.value(2));
    }
    return ceilingOf(lessons, teachingDays(document));
}

std::optional<int> PresetDailyLimit(const DocumentSnapshot &document, const QString &teacher, int floor)
{
    const QStringList parts = assignmentParts(document.read(sections::Teachers, teacher));
    if (parts.size() < 2)
        return std::nullopt;
    return std::max(ceilingOf(TextToInt(parts[0]), teachingDays(document)), floor);
}

QString ConditionSummaryText(const QList<QStringList> &rows, int current, const QString &word)
{
    if (current < 0 || current >= rows.size())
        return {};
    QStringList keys;
    for (const QStringList &row : rows) {
        const QString key = summaryKey(row);
        if (!keys.contains(key))
            keys << key;
    }
    const QString currentKey = summaryKey(rows[current]);

    QString names;
    int count = 0;
    for (const QStringList &row : rows) {
        if (summaryKey(row) != currentKey)
            continue;
        names += summaryName(row.value(0), word) + QLatin1Char(' ');
        if (++count % NamesPerLine == 0)
            names += Crlf + QStringLiteral("  ");
    }

    QString text;
    for (int i = 0; i < keys.size(); ++i) {
        text += word + QStringLiteral("条件") + QString::number(i + 1) + QLatin1Char(':') + keys[i];
        if (keys[i] == currentKey)
            text += QStringLiteral(" 的") + word + QLatin1Char(':') + Crlf + QStringLiteral("  ") + names + Crlf
                    + Crlf;
        else
            text += Crlf;
    }
    return text;
}

} // namespace kelvor
