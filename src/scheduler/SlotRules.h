#pragma once

#include <QString>
#include <vector>

namespace kelvor {

// The shape of a teaching day as the scheduler sees it: the period rows of the master grid
// and the school-wide morning, afternoon and evening periods.
struct DayShape {
    int periods = 0;   // P: the grid's period rows
    int morning = 0;   // M
    int afternoon = 0; // A
    int evening = 0;   // E

    // 0 morning (1..M), 1 afternoon (M+1..M+A), 2 evening (after M+A).
    int halfOf(int period) const
    {
        if (period <= morning)
            return 0;
        return period <= morning + afternoon ? 1 : 2;
    }
};

// Whose "不排在" text it is: the three owners read the text differently.
enum class NoLessonOwner { Subject, Teacher, Class };

// The periods of `day` that a "不排在" text closes, as flags indexed 1..P (index 0 unused).
// A text that does not contain the day's name closes nothing. The reading:
//   shorter than 7 GBK bytes (a bare day name; for a class after every "整天" is removed):
//   the whole day; ending "上午": 1..M; "下午": M+1..P; "晚上": M+A+1..P; any other ending:
//   the whole day (subject), the periods named as day "第" p "节;" (teacher, a
//   DesignatedSlotList), the period p when the text is day "第" p "节" (class).
std::vector<char> ClosedPeriods(NoLessonOwner owner, const QString &text, int day,
                                const DayShape &shape);

// A position bound ("排在前" / "排在后") with its number.
struct PositionBound {
    enum Kind { None, NotAfter, NotBefore };
    Kind kind = None;
    int number = 0;

    // True when the period lies inside the bound: "排在前" N allows 1..N, "排在后" N allows
    // P - N + 1 .. P; no bound allows every period.
    bool allows(int period, int periods) const
    {
        switch (kind) {
        case NotAfter:
            return period <= number;
        case NotBefore:
            return period > periods - number;
        case None:
            break;
        }
        return true;
    }
};

// A class "指定排在" with a period ("星期三第2节"): the weekday (1..6 for 星期一..星期六,
// 7 for any other text before "第") and the period number (the text after "第" without
// "节"; 0 when it is not a number).
struct DesignatedPeriod {
    int day = 0;
    int period = 0;
};
DesignatedPeriod ParseDesignatedPeriod(const QString &reference);

// A class "指定排在" with a half-day or whole-day reference, as the placement test reads it.
struct DesignatedDay {
    bool applies = false; // false: the reference limits nothing
    int day = 0;          // 1..7
    int half = -1;        // 0 morning, 1 afternoon, 2 evening, -1 the whole day

    // True when the period of the day is allowed. "下午" allows every period after the
    // morning, the evening included.
    bool allows(int candidateDay, int period, const DayShape &shape) const;
};
// References ending "上午", "下午", "晚上" or "整天", and a bare day name (the whole day).
DesignatedDay ParseDesignatedDay(const QString &reference);

} // namespace kelvor
