#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class MasterGrid;

// An oracle for tests: whether a week keeps every rule of the automatic scheduler, read from
// the stored condition texts and the grid alone. It shares no code with the scheduler, so a
// fault in the scheduler's own checks shows up as a disagreement.

struct WeekLesson {
    int day = 0;    // 1..days
    int period = 0; // 1..P
    int classIndex = 0; // 0-based, the class's place in every day block
    QString subject;
    QString teacher; // the teacher part: one name, or two joined by "、"
    bool fixed = false;
};

struct WeekUnderCheck {
    int days = 5;
    int morning = 4;
    int afternoon = 3;
    int evening = 0;
    QStringList classes;
    QList<WeekLesson> lessons;

    int periods() const { return morning + afternoon + evening; }
};

// The [条件设置] values the scheduler obeys.
struct WeekConditions {
    QString subjects;   // 科目条件
    QString teachers;   // 教师条件
    QString classes;    // 班级条件
    QString designated; // 班级固定课
};

// The week held by a master grid in DayColumnsLayout; fixed lessons are the cells with the
// fixed-lesson colour.
WeekUnderCheck WeekOfGrid(const MasterGrid &grid, int days, int morning, int afternoon, int evening);

// Every lesson that is not fixed, taken out of the week and tested at its own cell, fits: its
// teacher is free, it lies where the position and no-lesson conditions let it, and every
// subject, teacher and class condition holds against the rest of the week. One text per
// lesson that does not fit, naming it and the condition. Then the conditions that are
// properties of a whole day: a subject's "尽量连排" N (one run of at most N lessons per class
// and day) and a teacher's "尽量连排" (one block per day, or per half of the day); one text
// per class-day, teacher-day or half that breaks one, with its periods. Empty when the week
// keeps them all.
QStringList CheckWeek(const WeekUnderCheck &week, const WeekConditions &conditions);

} // namespace kelvor
