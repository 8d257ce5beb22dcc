#pragma once

#include "document/ScheduleRecord.h"
#include "scheduler/LessonIndex.h"
#include "scheduler/SlotRules.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kelvor {

// A candidate period of an assignment: a body cell of the master grid (row = period + 1).
struct Candidate {
    int row = 0;
    int column = 0;
    int period() const { return row - 1; }
    bool operator==(const Candidate &) const = default;
};

// The conditions that bear on one assignment (teacher T, class K, subject S), looked up once
// from its rule lists: for every test the first record of its kind decides.
struct AssignmentRules {
    // SubjectRuleList
    std::optional<int> perPeriodLimit; // 一节课不超过 (test 1)
    std::optional<int> notAfter;       // 排在前 (test 2)
    std::optional<int> notBefore;      // 排在后 (test 4)
    int staggerPeriodsWith = -1;       // 同节课内错开 partner (test 5)
    std::optional<int> perDayLimit;    // 一天不超过 (test 6)
    bool neverConsecutive = false;     // 不连排 (test 7)
    std::optional<int> keepTogether;   // 尽量连排 (test 8)
    int staggerDaysWith = -1;          // 同一班一天内错开 partner (test 9)
    // TeacherRuleList
    std::optional<int> neverPeriod;       // 不排每天第 (test 3)
    std::optional<int> teacherDayLimit;   // 一天不超过 (test 10)
    std::optional<QString> teacherBlock;  // 尽量连排 reference (test 11)
    int avoidTeacher = -1;                // 尽量错开 partner (test 12)
    // ClassConditionRecords
    DesignatedDay designated; // 指定排在 with a half-day or whole-day reference (test 13)

    // The candidate list: the one position bound in force (teacher before class before
    // subject) and every "不排在" text of the subject, the teacher and the class.
    PositionBound bound;
    struct NoLessonText {
        NoLessonOwner owner;
        QString text;
    };
    QList<NoLessonText> noLessonTexts;
};

// True for a class record of the class that concerns the subject: its subject is the subject
// or "所有科目".
bool ConcernsClassSubject(const ScheduleRecord &record, const QString &className, const QString &subject);

// Looks the rules of an assignment up. Class records count when their class is K and their
// subject is S or "所有科目". Partner names get ids from `names`.
AssignmentRules LookUpRules(const QList<ScheduleRecord> &subjectRules,
                            const QList<ScheduleRecord> &teacherRules,
                            const QList<ScheduleRecord> &classRecords, const QString &className,
                            const QString &subject, NameIds &names);

// The busy data of the teacher being worked on, cleared for every teacher: the periods in
// which the teacher is counted busy (TeacherSlotMatrix), the lessons counted per day
// (TeacherDayCount), the lessons placed by the run per half of each day
// (TeacherHalfDayCounts) and the periods of the teacher's fixed lessons.
class TeacherWeek {
public:
    // Starts a teacher: the teacher's fixed lessons, wherever they stand, count as busy
    // periods and in the day counts; the half-day counts start at 0.
    void start(const LessonIndex &index, int teacher);
    // Records a lesson placed by the run.
    void place(int day, int period, const DayShape &shape);
    // Records that a lesson placed by the run has left the period.
    void remove(int day, int period, const DayShape &shape);

    bool busy(int day, int period) const { return slots_[index(day, period)] != 0; }
    bool fixedAt(int day, int period) const { return fixed_[index(day, period)] != 0; }
    int dayCount(int day) const { return dayCounts_[static_cast<size_t>(day)]; }
    int halfCount(int day, int half) const { return halves_[static_cast<size_t>(day)][static_cast<size_t>(half)]; }

private:
    size_t index(int day, int period) const { return static_cast<size_t>(day - 1) * periods_ + (period - 1); }
    int periods_ = 0;
    std::vector<char> slots_;
    std::vector<char> fixed_;
    std::vector<int> dayCounts_;              // [day], 1-based
    std::vector<std::array<int, 3>> halves_;  // [day], 1-based
};

// What one draw is tested against.
struct DrawContext {
    const LessonIndex &index;
    const TeacherWeek &week;
    const AssignmentRules &rules;
    const DayShape &shape;
    int teacher = -1; // id of T
    int subject = -1; // id of S
};

// Which cells a candidate list offers: the empty ones (the runs), or every one, whatever it
// holds (the completion stage, which may move what is there).
enum class CandidateCells { Empty, Any };

// The CandidateSlotList of an assignment: the empty cells of the class's columns (day 1
// first, periods ascending) inside the position bound and not closed by a "不排在" text.
QList<Candidate> BuildCandidateSlots(const LessonIndex &index, const QString &className,
                                     const AssignmentRules &rules, const DayShape &shape,
                                     CandidateCells cells = CandidateCells::Empty);

// The placement tests, in their order; each is true when it rejects the candidate.
bool RejectsTeacherClash(const DrawContext &context, const Candidate &candidate);
bool RejectsNotAfter(const DrawContext &context, const Candidate &candidate);
bool RejectsNeverPeriod(const DrawContext &context, const Candidate &candidate);
bool RejectsNotBefore(const DrawContext &context, const Candidate &candidate);
bool RejectsStaggerPeriods(const DrawContext &context, const Candidate &candidate);
bool RejectsPerDayLimit(const DrawContext &context, const Candidate &candidate);
bool RejectsNeverConsecutive(const DrawContext &context, const Candidate &candidate);
bool RejectsKeepTogether(const DrawContext &context, const Candidate &candidate);
bool RejectsStaggerDays(const DrawContext &context, const Candidate &candidate);
bool RejectsTeacherDayLimit(const DrawContext &context, const Candidate &candidate);
bool RejectsTeacherBlock(const DrawContext &context, const Candidate &candidate);
bool RejectsAvoidTeacher(const DrawContext &context, const Candidate &candidate);
bool RejectsDesignatedDay(const DrawContext &context, const Candidate &candidate);

// The placement tests by name, in the order they run (the first that rejects decides).
enum class PlacementTest {
    None,            // every test passes
    TeacherClash,    // the teacher teaches elsewhere; 一节课不超过
    NotAfter,        // subject 排在前
    NeverPeriod,     // teacher 不排每天第
    NotBefore,       // subject 排在后
    StaggerPeriods,  // 同节课内错开
    PerDayLimit,     // subject 一天不超过
    NeverConsecutive, // 不连排
    KeepTogether,    // subject 尽量连排 N
    StaggerDays,     // 同一班一天内错开
    TeacherDayLimit, // teacher 一天不超过
    TeacherBlock,    // teacher 尽量连排
    AvoidTeacher,    // 尽量错开
    DesignatedDay,   // class 指定排在 a half-day or a whole day
};

// The first test that rejects the candidate; PlacementTest::None when it passes all thirteen.
// The test named `passed` is not run (it counts as passed).
PlacementTest FirstRejectingTest(const DrawContext &context, const Candidate &candidate,
                                 PlacementTest passed = PlacementTest::None);

// The neighbour periods that let a teacher under "尽量连排" with the reference join a block
// at period p (period 1 and the last period row first; then by the half of the day).
std::vector<int> Neighbours(int period, const DayShape &shape, const QString &reference);

} // namespace kelvor
