#pragma once

#include "document/LessonRules.h"
#include "document/ScheduleRecord.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

struct MasterGridState;
struct SchoolStructureState;
struct TimetableViewState;
class SwapBoard;

// Where a buffered lesson of the class view may go: every period of the class is tested
// against the teacher's other lessons and the adopted subject and teacher conditions, in a
// fixed order; the first check that refuses gives the reason.

// What the checks read: the board of the master grid, the class (its column in day 1), the
// lesson, and the adopted rules (the parsed records of "科目条件" and "教师条件").
struct BufferedLessonCase {
    const SwapBoard &board;
    int classIndex = 1;
    LessonParts lesson;
    QStringList teachers; // the names of the lesson's teacher part (one or two)
    const QList<ScheduleRecord> &subjectRules;
    const QList<ScheduleRecord> &teacherRules;
    int periodsPerDay = 0; // the school's PeriodsPerDay (bound of a teacher's "排在后")
};

// A refusal: its reason and whether it comes from a condition (explained with
// "根据设置的条件,") rather than from the teacher's other lesson.
struct ViewRefusal {
    QString reason;
    bool byCondition = true;
};

// The checks for period `period` of day `day`, in order; nothing when every check passes.
std::optional<ViewRefusal> CheckBufferedLesson(const BufferedLessonCase &check, int day, int period);

// The adopted teacher rules of the stored list "教师条件" (read at every handled click).
QList<ScheduleRecord> ReadViewTeacherRules(const QString &teacherList);

// EvaluateBufferedLesson: tests every period of the class shown for the lesson and paints
// the periods that are neither fixed nor "不排" in the master grid and the view alike,
// SwapTargetColour where it may go and BlockedColour with a BlockedReason where it may not.
// The view cells painted as targets.
QList<QPoint> EvaluateBufferedLesson(TimetableViewState &viewState, MasterGridState &gridState,
                                     const SchoolStructureState &structure, const LessonParts &lesson,
                                     const QList<ScheduleRecord> &teacherRules);

} // namespace kelvor
