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

void RefreshConditionCaches(AppState &state, const SwapConditionLists &lists)
{
    if (!state.constraints.gConditionCacheValid || lists.subject != state.grid.conditionCacheSubjectList
        || lists.klass != state.grid.conditionCacheClassList) {
        state.grid.gSubjectConditionCache = BuildSubjectConditionCache(lists.subject);
        state.grid.gClassConditionCache = BuildClassConditionCache(lists.klass);
        state.grid.conditionCacheSubjectList = lists.subject;
        state.grid.conditionCacheClassList = lists.klass;
    }
    state.constraints.gConditionCacheValid = true;
}

SwapConditions SwapConditionsOf(const AppState &state, const SwapConditionLists &lists)
{
    return {state.grid.gSubjectConditionCache, state.grid.gClassConditionCache, adoptedConditions(lists.subject),
            adoptedConditions(lists.teacher), adoptedConditions(lists.klass)};
}

} // namespace kelvor
