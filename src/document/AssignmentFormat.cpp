/*
 * Converts assignment texts to fields and back. The parsers go by the number of blanks, so a blank
 * inside a class or subject name makes them refuse the text. Part-time marking is applied on the
 * way to display and can be stripped from a text again.
 */
#include "document/AssignmentFormat.h"

#include "document/SchoolStructure.h"

namespace kelvor {

std::optional<AssignmentItem> AssignmentItem::parse(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.size() != 4)
        return std::nullopt;
    return AssignmentItem{fields[0], fields[1], TextToInt(fields[2]), fields[3]};
}

std::optional<AssignmentItem> AssignmentItem::parseWithoutPeriods(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(' '));
    // The split keeps empty fields, so the doubled blank in "A B  节" gives "A", "B", "" and "节":
    // four fields with the third empty.
    if (fields.size() != 4 || !fields[2].isEmpty())
        return std::nullopt;
    return AssignmentItem{fields[0], fields[1], 0, fields[3]};
}

QString AssignmentItem::text() const
{
    return className + QLatin1Char(' ') + subject + QLatin1Char(' ') + QString::number(periods)
           + QLatin1Char(' ') + unit;
}

QString AssignmentItem::displayText(bool partTime) const
{
    if (!partTime)
        return text();
    // The marker goes onto a copy, so the item itself keeps the plain subject.
    AssignmentItem shown = *this;
    shown.subject += assign::PartTimeMarker;
    return shown.text();
}

QString WithoutPartTimeMarker(const QString &text)
{
    QString plain = text;
    plain.remove(assign::PartTimeMarker);
    return plain;
}

TeacherRecordParts SplitTeacherRecord(const QString &record)
{
    TeacherRecordParts parts;
    const QStringList halves = record.split(QLatin1Char('|'));
    // No "|" gives one part and two give three; both return with hasItems false and an empty
    // total.
    if (halves.size() != 2)
        return parts;
    parts.hasItems = true;
    parts.total = halves[0];
    for (const QString &member : halves[1].split(QLatin1Char(',')))
        if (!member.isEmpty())
            parts.members << member;
    return parts;
}

QString GradeKeyOfClass(const QString &classLabel)
{
    if (classLabel == assign::PartTimeClass)
        return assign::PartTimeClass;
    // "高一(3)" passes "高一" to GradeKey; a label without "(" is passed whole.
    return GradeKey(classLabel.section(QLatin1Char('('), 0, 0));
}

} // namespace kelvor
