/*
 * Cuts stored condition lists into schedule records, with '|' between entries and ',' between the
 * fields of an entry. The parsers drop an entry with too few fields and let its kind decide
 * whether the third field is kept as text or read as a number. A condition that binds two subjects
 * or two teachers equally gives two neighbouring records with the names swapped, so a lookup by
 * either name finds it. The lookups scan from the front and keep the list's order.
 */
#include "scheduler/ConditionRecords.h"

#include "document/SchoolStructure.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

// Target, kind and reference of an entry; false with fewer than three fields.
bool splitEntry(const QString &entry, QString &target, QString &kind, QString &reference)
{
    // Empty fields are kept, so "甲,,3" still has three fields, with an empty kind; fields after
    // the third are ignored.
    const QStringList fields = entry.split(QLatin1Char(','));
    if (fields.size() < 3)
        return false;
    target = fields[0];
    kind = fields[1];
    reference = fields[2];
    return true;
}

} // namespace

QStringList ConditionEntries(const QString &list)
{
    return list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QList<ScheduleRecord> ParseSubjectConditions(const QString &list)
{
    QList<ScheduleRecord> records;
    for (const QString &entry : ConditionEntries(list)) {
        QString subject, kind, reference;
        if (!splitEntry(entry, subject, kind, reference))
            continue;
        ScheduleRecord record;
        record.Subject = subject;
        record.Kind = kind;
        // The mirror has to follow its record directly: readRules in the daily check steps over
        // the second of each pair.
        if (kind == schedtext::StaggerDays || kind == schedtext::StaggerPeriods) {
            record.Reference = reference;
            records << record;
            ScheduleRecord mirror;
            mirror.Subject = reference;
            mirror.Kind = kind;
            mirror.Reference = subject;
            records << mirror;
        } else if (kind == schedtext::NotAt) {
            record.Reference = reference;
            records << record;
        } else {
            // Every other kind, an unknown one included, lands here with its number; Reference
            // stays empty.
            record.Number = TextToInt(reference);
            records << record;
        }
    }
    return records;
}

QList<ScheduleRecord> ParseTeacherConditions(const QString &list)
{
    QList<ScheduleRecord> records;
    for (const QString &entry : ConditionEntries(list)) {
        QString teacher, kind, reference;
        if (!splitEntry(entry, teacher, kind, reference))
            continue;
        ScheduleRecord record;
        record.Teacher = teacher;
        record.Kind = kind;
        if (kind == schedtext::AvoidTeacher || kind == schedtext::TogetherWith) {
            // In teacher records the other teacher's name goes into Subject, not into Reference.
            record.Subject = reference;
            records << record;
            ScheduleRecord mirror;
            mirror.Teacher = reference;
            mirror.Kind = kind;
            mirror.Subject = teacher;
            records << mirror;
        } else if (kind == schedtext::KeepTogether || kind == schedtext::NotAt) {
            // No mirror here: the condition is found under its first name alone.
            record.Subject = reference;
            records << record;
        } else {
            record.Number = TextToInt(reference);
            records << record;
        }
    }
    return records;
}

bool ParseClassCondition(const QString &entry, ScheduleRecord &record)
{
    QString target, kind, reference;
    if (!splitEntry(entry, target, kind, reference))
        return false;
    // The first blank divides class from subject: "一1 语文" gives "一1" and "语文". A later blank stays
    // in the subject.
    const qsizetype blank = target.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    // Reset after both checks, so on false the caller's record is unchanged.
    record = ScheduleRecord();
    record.ClassName = target.left(blank);
    record.Subject = target.mid(blank + 1);
    record.Kind = kind;
    // The kind is not examined, so the third field is stored both as text and as number.
    record.Reference = reference;
    record.Number = TextToInt(reference);
    return true;
}

QList<ScheduleRecord> RecordsOfSubject(const QList<ScheduleRecord> &records, const QString &subject)
{
    QList<ScheduleRecord> result;
    for (const ScheduleRecord &r : records)
        if (r.Subject == subject)
            result << r;
    return result;
}

QList<ScheduleRecord> RecordsOfTeacher(const QList<ScheduleRecord> &records, const QString &teacher)
{
    QList<ScheduleRecord> result;
    for (const ScheduleRecord &r : records)
        if (r.Teacher == teacher)
            result << r;
    return result;
}

// The result points into the caller's list and is valid while that list lives unchanged.
const ScheduleRecord *FirstOfKind(const QList<ScheduleRecord> &records, const QString &kind)
{
    for (const ScheduleRecord &r : records)
        if (r.Kind == kind)
            return &r;
    return nullptr;
}

} // namespace kelvor
