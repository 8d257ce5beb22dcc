#pragma once

#include <QString>
#include <functional>

namespace kelvor {

class AllocationOpeners;
class DocumentGates;
class Prompts;

namespace setuptext {
inline const QString NoWeeklyPeriods = QStringLiteral("请先设置好科目的周课时量！");
} // namespace setuptext

// The set-up that the allocation windows build on: grade names, the teacher list, a first
// subject and, when `needWeeklyPeriods`, a non-zero 课时总数. The first thing missing is
// named in a plain message and its window opened (the school settings through the gates);
// false then.
bool CheckAllocationSetup(const QString &documentPath, Prompts &prompts, AllocationOpeners &openers,
                          DocumentGates &gates, bool needWeeklyPeriods);

// The first thing of that set-up that the document lacks.
enum class AllocationSetupGap { None, School, Teachers, Subjects, WeeklyPeriods };
AllocationSetupGap FindAllocationSetupGap(const QString &documentPath, bool needWeeklyPeriods);

// Names the gap in a plain message, runs `beforeOpening` (when given) and opens the window
// that supplies what is missing: the teacher or subject settings through `openers`, the
// school settings through `gates`. Nothing opens when `beforeOpening` answers false (the
// window that asked stays with changes it could not save).
void ReportAllocationSetupGap(AllocationSetupGap gap, Prompts &prompts, AllocationOpeners &openers,
                              DocumentGates &gates, const std::function<bool()> &beforeOpening = {});

} // namespace kelvor
