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
        if (fields.size() >= 4 && fields[3] == conditions::Yes)
            adopted << entry;
    }
    return adopted;
}

namespace {

// A list whose records name their target in `target`. The pair kinds give a record and its
// mirror, the text kinds keep their reference in `text`, every other kind its number.
QList<ScheduleRecord> parseConditions(const QString &list, QString ScheduleRecord::*target,
                                      QString ScheduleRecord::*text, const QStringList &pairKinds,
                                      const QStringList &textKinds)
{
    QList<ScheduleRecord> records;
    for (const QString &entry : SplitConditionList(list)) {
        QString name, kind, reference;
        if (!splitEntry(entry, name, kind, reference))
            continue;
        ScheduleRecord record;
        record.*target = name;
        record.Kind = kind;
        if (pairKinds.contains(kind) || textKinds.contains(kind))
            record.*text = reference;
        else
            record.Number = TextToInt(reference);
        records << record;
        if (pairKinds.contains(kind)) {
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
    return parseConditions(list, &ScheduleRecord::Subject, &ScheduleRecord::Reference,
                           {conditionkind::StaggerDay, conditionkind::StaggerPeriod}, {conditionkind::NotAt});
}

QList<ScheduleRecord> ParseTeacherConditions(const QString &list)
{
    return parseConditions(list, &ScheduleRecord::Teacher, &ScheduleRecord::Subject,
                           {conditionkind::StaggerTeacher, conditionkind::TogetherWith},
                           {conditionkind::Consecutive, conditionkind::NotAt});
}

bool ParseClassCondition(const QString &entry, ScheduleRecord &record)
{
    QString target, kind, reference;
    if (!splitEntry(entry, target, kind, reference))
        return false;
    const qsizetype blank = target.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    record = ScheduleRecord();
    record.ClassName = target.left(blank);
    record.Subject = target.mid(blank + 1);
    record.Kind = kind;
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

const ScheduleRecord *FirstOfKind(const QList<ScheduleRecord> &records, const QString &kind)
{
    for (const ScheduleRecord &r : records)
        if (r.Kind == kind)
            return &r;
    return nullptr;
}

} // namespace kelvor
