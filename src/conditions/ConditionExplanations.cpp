/*
 * Puts conditions into sentences and works out daily lesson limits from teacher records. One path
 * picks a sentence by kind: the general form joins a target or its placeholder to a tail from a
 * table, the full form sets target and reference into wording of its own. Another reduces grid
 * rows to text keys, then groups and numbers equal keys for the balloon. The third splits a
 * teacher's record, takes the lessons from its items or its total, and divides them by the
 * teaching days.
 */
#include "conditions/ConditionExplanations.h"

#include "document/AssignmentFormat.h"
#include "conditions/ConditionRecords.h"
#include "conditions/SubjectConditionRules.h"
#include "conditions/TeacherConditionHelp.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

namespace kelvor {
namespace {


const QString CrLf = QStringLiteral("\r\n");
// Also the gap inside a two-character teacher name, so a change here moves both the name lines and
// the names.
const QString Indent = QStringLiteral("  ");
constexpr int NamesPerLine = 10;
// TeachingDays and DailyLimitFor both fall back on this, so the division gets no divisor of 0 or
// less.
constexpr int DefaultTeachingDays = 5;

// The tail of a subject kind's general explanation; empty for a kind without one.
QString subjectTail(const QString &kind)
{
    // A new subject kind needs a pair here and a branch in SubjectConditionExplanation. Its tail
    // must not be empty, since callers read empty text as no explanation.
    static const QList<std::pair<QString, QString>> tails = {
        {conditionkind::PeriodLimit, QStringLiteral("在每天的每节课里全校的总节数不超过设置的参照值")},
        {conditionkind::DailyLimit, QStringLiteral("在同一个班每天的节数不超过设置的参照值")},
        {conditionkind::Before, QStringLiteral("排在指定节数(参照值)之前（包括指定的这个节数）")},
        // The last N periods of the day, the mirror of 排在前.
        {conditionkind::After, QStringLiteral("排在每天最后的几节(参照值)之内")},
        {conditionkind::Consecutive, QStringLiteral("课在一天内同一班尽量连续排课,如果有2节及以上不能中间夹空")},
        {conditionkind::NotConsecutive, QStringLiteral("在同一个班同一天内不连续排课")},
        {conditionkind::NotAt, QStringLiteral("课不能排在后面参照值设置的时间")},
        {conditionkind::StaggerDay, QStringLiteral("与另一科目(参照值)在不排在同一个班的同一天")},
        {conditionkind::StaggerPeriod, QStringLiteral("与另一科目(参照值)不能同时排在的同一天的同一节课")},
    };
    for (const auto &[name, tail] : tails)
        if (name == kind)
            return tail;
    return {};
}

// The tail of a teacher kind's general explanation; empty for a kind without one.
QString teacherTail(const QString &kind)
{
    // The same seven kinds have a branch in ExplainTeacherCondition, whose Consecutive branch
    // falls back on its entry here.
    static const QList<std::pair<QString, QString>> tails = {
        {conditionkind::Before, QStringLiteral("的课每天都排在指定节数(参照值)之前（包括指定的这个节数）")},
        // The last N periods of the day, as for subjects.
        {conditionkind::After, QStringLiteral("的课每天都排在最后的几节(参照值)之内")},
        {conditionkind::DailyLimit, QStringLiteral("的课每天都不超过指定的节数(参照值)")},
        {conditionkind::StaggerTeacher, QStringLiteral("与指定的老师(参照值)在同一节课不能同时有课")},
        {conditionkind::NotAt, QStringLiteral("的课不排在指定的时间(参照值)")},
        {conditionkind::NoDailyPeriod, QStringLiteral("在每天指定节次(参照值)不排课")},
        {conditionkind::Consecutive, QStringLiteral("的课尽量连续排课,参照值指定在一天内、半天内连排或只排半天")},
    };
    for (const auto &[name, tail] : tails)
        if (name == kind)
            return tail;
    return {};
}

// A name in the balloon's list: for teachers a two-character name takes three places.
QString listedName(const QString &name, const QString &word)
{
    if (word == explanation::TeacherWord && name.toUcs4().size() == 2) {
        // A first character outside the basic plane takes two QChars, and cutting after one would
        // split its surrogate pair. The length test above counts code points for the same reason.
        const qsizetype split = name.at(0).isHighSurrogate() ? 2 : 1;
        return name.left(split) + Indent + name.mid(split);
    }
    return name;
}

} // namespace

QString GeneralExplanation(const QString &target, const QString &placeholder, const QString &tail)
{
    return explanation::Lead + (target.isEmpty() ? placeholder : target) + tail;
}

std::optional<QString> SubjectGeneralExplanation(const QString &subject, const QString &kind)
{
    const QString tail = subjectTail(kind);
    if (tail.isEmpty())
        return std::nullopt;
    return GeneralExplanation(subject, explanation::SubjectPlaceholder, tail);
}

// An empty subject or reference is put in as it stands, without a placeholder. Consecutive alone
// returns the general text, which leaves out the reference and does show the placeholder.
std::optional<QString> SubjectConditionExplanation(const QString &subject, const QString &kind,
                                                   const QString &reference)
{
    const QString &S = subject;
    const QString &R = reference;
    const QString said = explanation::Stated;
    if (kind == conditionkind::PeriodLimit)
        return said + QStringLiteral("每天的每节课里全校的") + S + QStringLiteral("总节数不超过") + R
               + subjecttext::Unit;
    if (kind == conditionkind::DailyLimit)
        return said + QStringLiteral("各班") + S + QStringLiteral("每天的节数不超过") + R + subjecttext::Unit;
    if (kind == conditionkind::Before)
        return said + S + QStringLiteral("排在第") + R + QStringLiteral("节之前（包括第") + R
               + QStringLiteral("节）");
    if (kind == conditionkind::After)
        return said + S + QStringLiteral("排在每天最后的") + R + QStringLiteral("节之内（包括倒数第") + R
               + QStringLiteral("节）");
    if (kind == conditionkind::Consecutive)
        return SubjectGeneralExplanation(S, kind);
    if (kind == conditionkind::NotConsecutive)
        return said + S + QStringLiteral("在同一个班同一天内不连续排课");
    if (kind == conditionkind::NotAt)
        return said + S + QStringLiteral("课不排在") + R;
    if (kind == conditionkind::StaggerDay)
        return said + S + QStringLiteral("与") + R + QStringLiteral("在不排在同一个班的同一天");
    if (kind == conditionkind::StaggerPeriod)
        return said + S + QStringLiteral("与") + R + QStringLiteral("不同时排在的同一天的同一节课");
    return std::nullopt;
}

std::optional<QString> GeneralTeacherExplanation(const QString &teacher, const QString &kind)
{
    const QString tail = teacherTail(kind);
    if (tail.isEmpty())
        return std::nullopt;
    return GeneralExplanation(teacher, explanation::TeacherPlaceholder, tail);
}

std::optional<QString> ExplainTeacherCondition(const QString &teacher, const QString &kind,
                                               const QString &reference)
{
    const QString &T = teacher;
    const QString &R = reference;
    const QString said = explanation::Stated;
    if (kind == conditionkind::Before)
        return said + T + QStringLiteral("的课每天都排在第") + R + QStringLiteral("节之前（包括第") + R
               + QStringLiteral("节）");
    if (kind == conditionkind::After)
        return said + T + QStringLiteral("的课每天都排在最后的") + R + QStringLiteral("节之内（包括倒数第") + R
               + QStringLiteral("节）");
    if (kind == conditionkind::DailyLimit)
        return said + T + QStringLiteral("的课每天都不超过") + R + subjecttext::Unit;
    if (kind == conditionkind::StaggerTeacher)
        return said + T + QStringLiteral("与") + R + QStringLiteral("在同一节课不能同时有课");
    if (kind == conditionkind::NotAt)
        return said + T + QStringLiteral("的课不排在") + R;
    if (kind == conditionkind::NoDailyPeriod)
        return said + T + QStringLiteral("在每天第") + R + QStringLiteral("节不排课");
    if (kind == conditionkind::Consecutive) {
        // One sentence per scope; any other reference gets the general text.
        if (R == conditions::WithinDay)
            return said + T + QStringLiteral("的课在一天内尽量连续排课,中间不夹空");
        if (R == conditions::WithinHalfDay)
            return said + T + QStringLiteral("的课在上午、下午或晚上的半天内尽量连续排课");
        if (R == conditions::HalfDayOnly)
            return said + T + QStringLiteral("的课每天尽量只排在半天内,并连续排课");
        return GeneralTeacherExplanation(T, kind);
    }
    return std::nullopt;
}

QString ConditionSummaryKey(const QString &kind, const QString &reference)
{
    // Brings both spellings of a number to one key: "3" gets the unit and "3节" keeps its own, so
    // rows with either are grouped together. A reference of "0" stays bare.
    const bool unit = TextToInt(reference) >= 1 && !reference.contains(subjecttext::Unit);
    return kind + reference + (unit ? subjecttext::Unit : QString());
}

QString ConditionSummaryText(const QList<QStringList> &rows, int current, const QString &word)
{
    // An index outside the rows, such as -1, gives empty text; the access to keys[current] below
    // relies on this.
    if (current < 0 || current >= rows.size())
        return {};
    QStringList keys;
    for (const QStringList &row : rows)
        keys << ConditionSummaryKey(row.value(1), row.value(2));
    const QString currentKey = keys[current];

    QString names;
    int listed = 0;
    for (int r = 0; r < rows.size(); ++r) {
        if (keys[r] != currentKey)
            continue;
        names += listedName(rows[r].value(0), word) + QLatin1Char(' ');
        // The break follows the tenth name at once, so a list of exactly ten ends with one extra
        // indented line.
        if (++listed % NamesPerLine == 0)
            names += CrLf + Indent;
    }

    QString text;
    QStringList numbered;
    for (const QString &key : keys) {
        if (numbered.contains(key))
            continue;
        // The list is both the record of keys already written and the counter: its size after this
        // append is the line's number.
        numbered << key;
        text += word + QStringLiteral("条件") + QString::number(numbered.size()) + QLatin1Char(':') + key;
        if (key == currentKey)
            text += QStringLiteral(" 的") + word + QLatin1Char(':') + CrLf + Indent + names + CrLf + CrLf;
        else
            text += CrLf;
    }
    return text;
}

int TeachingDays(const DocumentSnapshot &document)
{
    const int days = TextToInt(document.read(school::WorkDaysSection, school::CountKey));
    return days > 0 ? days : DefaultTeachingDays;
}

int DailyLimitFor(int lessons, int days)
{
    if (days <= 0)
        days = DefaultTeachingDays;
    // 21 lessons over 5 days give 4 and a remainder of 1, so 5; 20 give exactly 4, and 0 give 0.
    return lessons / days + (lessons % days > 0 ? 1 : 0);
}

namespace {

// The teacher's record split at "|"; nothing when it is no total and items. A total with an
// empty items part ("9|") is a record all the same.
std::optional<TeacherRecordParts> assignmentsOf(const DocumentSnapshot &document, const QString &teacher)
{
    if (teacher.isEmpty())
        return std::nullopt;
    TeacherRecordParts parts = SplitTeacherRecord(document.read(sections::Teachers, teacher));
    if (!parts.hasItems)
        return std::nullopt;
    return parts;
}

} // namespace

// Adds up the items instead of taking the record's total, which includes part-time lessons. Items
// of 10 and 6 periods beside a part-time one of 6 give 16 over 5 days, so 4, where
// PresetDailyLimit starts from the total 22 and gets 5.
std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher,
                                         int days)
{
    const auto parts = assignmentsOf(document, teacher);
    if (!parts)
        return std::nullopt;
    const QString partTime =
        document.read(sections::PartTimeSubjects, sections::PartTimeListKey);
    int lessons = 0;
    for (const QString &member : parts->members) {
        const auto item = AssignmentItem::parse(member);
        // Items that do not parse count for nothing. The marker comes off first so that the bare
        // subject name is looked up.
        if (item && !NameListContains(partTime, WithoutPartTimeMarker(item->subject)))
            lessons += item->periods;
    }
    return DailyLimitFor(lessons, days);
}

std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher)
{
    return RecommendedDailyLimit(document, teacher, TeachingDays(document));
}

std::optional<int> PresetDailyLimit(const DocumentSnapshot &document, const QString &teacher,
                                    int floor)
{
    const auto parts = assignmentsOf(document, teacher);
    if (!parts)
        return std::nullopt;
    // The floor is applied after the division: a total of 9 over 5 days is 2, and a floor of 3
    // makes it 3.
    return std::max(DailyLimitFor(TextToInt(parts->total), TeachingDays(document)), floor);
}

} // namespace kelvor
