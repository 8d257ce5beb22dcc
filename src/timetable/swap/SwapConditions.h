#pragma once

#include "document/ScheduleRecord.h"

#include <QList>
#include <QString>

namespace kelvor {

struct ConditionState;
struct MasterGridState;
class DocumentSnapshot;

// The three stored condition lists of section "条件设置", as one document read gives them.
struct SwapConditionLists {
    QString subject; // "科目条件"
    QString teacher; // "教师条件"
    QString klass;   // "班级条件"
};

SwapConditionLists ReadSwapConditionLists(const DocumentSnapshot &document);

// One adopted entry of a stored list: target, kind keyword and reference.
struct AdoptedCondition {
    QString target;
    QString kind;
    QString reference;
};

// What the swap checks obey: the two caches of the grid state and the adopted entries of the three
// stored lists, each in stored order.
struct SwapConditions {
    QList<ScheduleRecord> subjectCache;
    QList<ScheduleRecord> classCache;
    QList<AdoptedCondition> subjectEntries;
    QList<AdoptedCondition> teacherEntries;
    QList<AdoptedCondition> classEntries;
};

// gSubjectConditionCache: the adopted subject entries; the pair kinds give a record and its
// mirror, "不排在" keeps its slot text in Reference, every other kind its number.
QList<ScheduleRecord> BuildSubjectConditionCache(const QString &subjectList);
// gClassConditionCache: one record per adopted entry whose target has a blank.
QList<ScheduleRecord> BuildClassConditionCache(const QString &classList);

// Rebuilds both caches of the grid state when gConditionCacheValid is clear or the subject or
// class list differs from the texts they were built from; then sets gConditionCacheValid.
void RefreshConditionCaches(MasterGridState &grid, ConditionState &constraints, const SwapConditionLists &lists);

// The caches of the grid state and the adopted entries of the lists.
SwapConditions SwapConditionsOf(const MasterGridState &grid, const SwapConditionLists &lists);

} // namespace kelvor
