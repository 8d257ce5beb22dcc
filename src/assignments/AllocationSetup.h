#pragma once

#include <QString>

namespace kelvor {

struct AppState;
class AllocationOpeners;
class DocumentHost;
class Prompts;

namespace setuptext {
inline const QString NoTeachers = QStringLiteral("请先设置好老师信息");
inline const QString NoSubjects = QStringLiteral("请先设置好科目信息");
inline const QString NoWeeklyPeriods = QStringLiteral("请先设置好科目的周课时量！");
} // namespace setuptext

// The set-up that the allocation windows build on: grade names, the teacher list, a first
// subject and, when `needWeeklyPeriods`, a non-zero 课时总数. The first thing missing is
// named in a plain message and its window opened; false then.
bool CheckAllocationSetup(AppState &state, Prompts &prompts, DocumentHost &host,
                          AllocationOpeners &openers, bool needWeeklyPeriods);

} // namespace kelvor
