#pragma once

#include "document/ConditionFormat.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kelvor::test {

// The kinds of condition named by the stored entries of a list (target, keyword, reference,
// flag, joined by "," and "|"); keywords outside the kind table are left out.
inline std::set<ConditionKind> KindsNamedIn(ConditionTarget target, const QString &list)
{
    std::set<ConditionKind> kinds;
    for (const QString &entry : list.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (const ConditionKindInfo *info = FindConditionKind(target, entry.section(QLatin1Char(','), 1, 1)))
            kinds.insert(info->kind);
    return kinds;
}

// Adds the kinds named by the three stored lists of a case.
inline void AddKindsNamedIn(std::set<ConditionKind> &kinds, const QString &subjects, const QString &teachers,
                            const QString &classes = {})
{
    kinds.merge(KindsNamedIn(ConditionTarget::Subject, subjects));
    kinds.merge(KindsNamedIn(ConditionTarget::Teacher, teachers));
    kinds.merge(KindsNamedIn(ConditionTarget::Class, classes));
}

// Every kind of the kind table has a case in a table of checks (`covered`: the kinds named
// by its refusing cases), or a written reason why that check never looks at it. A kind with
// both is a reason gone stale.
inline void ExpectEveryKindHasACase(const std::set<ConditionKind> &covered,
                                    const std::map<ConditionKind, const char *> &noCaseBecause)
{
    for (const ConditionKindInfo &info : ConditionKinds()) {
        const bool hasCase = covered.count(info.kind) > 0;
        const bool hasReason = noCaseBecause.count(info.kind) > 0;
        EXPECT_NE(hasCase, hasReason) << "target " << static_cast<int>(info.target) << " kind "
                                      << info.keyword.toStdString()
                                      << (hasCase ? ": a case and a reason" : ": neither a case nor a reason");
    }
}

} // namespace kelvor::test
