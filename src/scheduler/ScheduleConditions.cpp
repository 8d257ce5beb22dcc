/*
 * Turns stored condition text into ScheduleRecord lists and picks records out of them. Subject and
 * teacher lists go through one shared parser, steered by two member pointers that say which record
 * fields take the target and a text reference. Class entries are parsed one at a time, because
 * their target must first be split into class and subject. RecordsWith and FirstOfKind then search
 * the parsed records from front to back. No state is kept between calls.
 */
#include "scheduler/ScheduleConditions.h"

#include "document/ConditionFormat.h"
#include "document/SchoolStructure.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

// Target, kind and reference of an entry; false with fewer than three fields.
bool splitEntry(const QString &entry, QString &target, QString &kind, QString &reference)
{
    const QStringList fields = SplitConditionFields(entry);
    // On false the three outputs keep what they held. Fields after the third are ignored here.
    if (fields.size() < 3)
        return false;
    target = fields[0];
    kind = fields[1];
    reference = fields[2];
    return true;
}

} // namespace

QStringList AdoptedConditionEntries(const QString &list)
{
    QStringList adopted;
    for (const QString &entry : SplitConditionList(list)) {
        const QStringList fields = SplitConditionFields(entry);
        // The count is tested before fields[3] is read, so an entry with three fields is left out.
        // The entry is kept whole, so a reader has to split it again.
        if (fields.size() >= 4 && fields[3] == conditions::Yes)
            adopted << entry;
    }
    return adopted;
}

namespace {

// A list whose records name their target in `target`. The mirrored kinds give a record and
// its mirror, the kinds whose reference is a text keep it in `text`, every other kind (and a
// keyword outside the table) its number.
QList<ScheduleRecord> parseConditions(const QString &list, ConditionTarget owner, QString ScheduleRecord::*target,
                                      QString ScheduleRecord::*text)
{
    QList<ScheduleRecord> records;
    for (const QString &entry : SplitConditionList(list)) {
        QString name, kind, reference;
        if (!splitEntry(entry, name, kind, reference))
            continue;
        ScheduleRecord record;
        record.*target = name;
        record.Kind = kind;
        const ConditionKindInfo *info = FindConditionKind(owner, kind);
        const bool mirrored = info && info->mirrored;
        if (info && info->reference != ConditionReference::Number && info->reference != ConditionReference::Nothing)
            record.*text = reference;
        else
            record.Number = TextToInt(reference);
        records << record;
        // The mirror lets RecordsWith find the pair from either side: an entry with target A and
        // reference B gives A with text B, then B with text A. Its Number keeps the default.
        if (mirrored) {
            ScheduleRecord mirror;
            mirror.*target = reference;
            mirror.Kind = kind;
            mirror.*text = name;
            records << mirror;
        }
    }
    return records;
}

} // namespace

QList<ScheduleRecord> ParseSubjectConditions(const QString &list)
{
    return parseConditions(list, ConditionTarget::Subject, &ScheduleRecord::Subject, &ScheduleRecord::Reference);
}

QList<ScheduleRecord> ParseTeacherConditions(const QString &list)
{
    return parseConditions(list, ConditionTarget::Teacher, &ScheduleRecord::Teacher, &ScheduleRecord::Subject);
}

bool ParseClassCondition(const QString &entry, ScheduleRecord &record)
{
    QString target, kind, reference;
    if (!splitEntry(entry, target, kind, reference))
        return false;
    const auto parsed = ClassConditionTarget::parse(target);
    if (!parsed)
        return false;
    // Starting from a fresh record keeps values of an earlier entry out of this one. The failing
    // returns above leave the caller's record as it was.
    record = ScheduleRecord();
    record.ClassName = parsed->className;
    record.Subject = parsed->subject;
    record.Kind = kind;
    // No kind table is consulted here, so the reference is kept both as text and as a number.
    record.Reference = reference;
    record.Number = TextToInt(reference);
    return true;
}

QList<ScheduleRecord> RecordsWith(const QList<ScheduleRecord> &records, QString ScheduleRecord::*field,
                                  const QString &name)
{
    QList<ScheduleRecord> result;
    for (const ScheduleRecord &r : records)
        if (r.*field == name)
            result << r;
    return result;
}

// The pointer leads into the list passed in, so that list must outlive it and stay unchanged while
// it is used. RecordsWith, by contrast, returns copies.
const ScheduleRecord *FirstOfKind(const QList<ScheduleRecord> &records, const QString &kind)
{
    for (const ScheduleRecord &r : records)
        if (r.Kind == kind)
            return &r;
    return nullptr;
}

} // namespace kelvor
