/*
 * Turns the three stored condition lists into the form the swap checks obey. One read of the
 * document supplies the lists, a refresh rebuilds the parsed subject and class records held in the
 * grid state when they are out of date, and a last step bundles those records with the split
 * entries. The refresh must run before the bundling, which takes the caches as they stand.
 */
#include "timetable/swap/SwapConditions.h"

#include "document/ConditionFormat.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "scheduler/ScheduleConditions.h"
#include "scheduler/SchedulerTexts.h"

namespace kelvor {
namespace {

QList<AdoptedCondition> adoptedConditions(const QString &list)
{
    QList<AdoptedCondition> conditions;
    for (const QString &entry : AdoptedConditionEntries(list)) {
        const QStringList fields = entry.split(QLatin1Char(','));
        // Indexed without a length check, so every entry must split into at least three fields; of
        // "a,b,c,d" only a, b and c would be kept.
        conditions.append({fields[0], fields[1], fields[2]});
    }
    return conditions;
}

} // namespace

SwapConditionLists ReadSwapConditionLists(const DocumentSnapshot &document)
{
    return {document.read(conditions::Section, conditions::SubjectListKey),
            document.read(conditions::Section, conditions::TeacherListKey),
            document.read(conditions::Section, conditions::ClassListKey)};
}

QList<ScheduleRecord> BuildSubjectConditionCache(const QString &subjectList)
{
    // The parser takes one text, so the adopted entries are joined again with '|' between them.
    return ParseSubjectConditions(AdoptedConditionEntries(subjectList).join(QLatin1Char('|')));
}

QList<ScheduleRecord> BuildClassConditionCache(const QString &classList)
{
    QList<ScheduleRecord> records;
    for (const QString &entry : AdoptedConditionEntries(classList)) {
        ScheduleRecord record;
        if (ParseClassCondition(entry, record))
            records << record;
    }
    return records;
}

void RefreshConditionCaches(MasterGridState &grid, ConditionState &constraints, const SwapConditionLists &lists)
{
    // The teacher list is not compared because neither cache is built from it.
    if (!constraints.gConditionCacheValid || lists.subject != grid.gConditionCacheSubjectList
        || lists.klass != grid.gConditionCacheClassList) {
        grid.gSubjectConditionCache = BuildSubjectConditionCache(lists.subject);
        grid.gClassConditionCache = BuildClassConditionCache(lists.klass);
        grid.gConditionCacheSubjectList = lists.subject;
        grid.gConditionCacheClassList = lists.klass;
    }
    constraints.gConditionCacheValid = true;
}

SwapConditions SwapConditionsOf(const MasterGridState &grid, const SwapConditionLists &lists)
{
    return {grid.gSubjectConditionCache, grid.gClassConditionCache, adoptedConditions(lists.subject),
            adoptedConditions(lists.teacher), adoptedConditions(lists.klass)};
}

} // namespace kelvor
