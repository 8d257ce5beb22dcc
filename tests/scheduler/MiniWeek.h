#pragma once

#include "document/MasterGrid.h"
#include "scheduler/LessonIndex.h"
#include "scheduler/PlacementChecks.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kelvor::test {

// A small master grid in DayColumnsLayout for the placement tests. Classes are labelled
// "1班", "2班" …; `rows` holds one text per period, the column texts of the body joined by
// "|" in column order (day 1's classes first). A column text is empty, "不排", "S/T" for a
// lesson that stood in the grid when the run began (a fixed lesson), or "S/T+" for a lesson
// that the run placed afterwards.
struct MiniWeek {
    MiniWeek(int classes, int days, const DayShape &dayShape, const QStringList &rows);

    // The busy data of teacher `teacher`; lessons of the run are then recorded in order.
    void startTeacher(const QString &teacher);
    // The assignment (teacher, class label, subject) with the conditions given as stored lists.
    AssignmentRules rulesFor(const QString &teacher, const QString &className, const QString &subject,
                             const QString &subjectConditions, const QString &teacherConditions,
                             const QString &classConditions);

    int classes;
    int days;
    DayShape shape;
    MasterGrid grid;
    NameIds names;
    std::unique_ptr<LessonIndex> index;
    TeacherWeek week;

private:
    QList<std::tuple<int, int, QString, QString>> runLessons_; // period, column, subject, teacher
};

// A candidate list as texts row "*" column.
QStringList CandidateTexts(const QList<Candidate> &candidates);

} // namespace kelvor::test
