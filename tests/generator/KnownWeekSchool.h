#pragma once

#include "generator/SchoolGenerator.h"
#include "generator/WeekChecker.h"

#include <optional>

namespace kelvor {

// Schools for which a complete week is known: the generator first builds a week without
// clashes, then derives from it the teachers' assignments and conditions of every kind the
// scheduler obeys that this week keeps (the week checker proves each one), with fixed lessons,
// a two-teacher fixed lesson, designated lessons, "不排" cells, runs of two, three and four
// lessons of a subject kept together (尽量连排 N) and teachers whose lessons of a day stay in
// one block (尽量连排 一天内, 半天内, 只排半天). Whatever a scheduler leaves unplaced there is
// its own shortfall.
struct KnownWeekSpec {
    int grades = 2;
    int classesPerGrade = 3;
    int days = 5;
    int morning = 4;
    int afternoon = 3;
    int evening = 0;
    double fill = 0.9;       // lessons of the week / open periods
    bool conditions = true;  // derive conditions; without, only the assignments
    int fixedEvery = 40;     // every n-th lesson of the week is a fixed lesson (0: none)
    unsigned seed = 1;
};

// 60 classes (6 grades of 10), 6 days of 4 + 3 periods.
KnownWeekSpec LargeKnownWeekSpec(double fill, unsigned seed);

struct KnownWeekSchool {
    GeneratedSchool school;
    WeekUnderCheck week;       // the known week; fixed and designated lessons marked fixed
    WeekConditions conditions; // as written into [条件设置]
    int openSlots = 0;         // periods not closed with "不排"
};

// Writes the school's document (no lesson in its grid but the fixed ones). Nothing when it
// could not be written.
std::optional<KnownWeekSchool> WriteKnownWeekSchool(const QString &path, const KnownWeekSpec &spec);

} // namespace kelvor
