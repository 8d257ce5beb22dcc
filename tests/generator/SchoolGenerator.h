#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Writes complete timetable documents for made-up schools of any size, for tests,
// benchmarks and demonstrations: school settings, subjects with weekly periods, teachers
// with their assignments, and a placed week without clashes.

struct GeneratedGrade {
    QString name;
    int classes = 1;
    int morning = 4;
    int afternoon = 3;
    int evening = 0;
};

struct GeneratedSubject {
    QString name;
    int weeklyPeriods = 1;     // in every class of every grade
    int classesPerTeacher = 1; // one teacher takes this many classes of a grade
};

struct SchoolSpec {
    QString schoolName = QStringLiteral("Kelvor实验中学");
    QString schoolType = QStringLiteral("完全中学");
    QString term = QStringLiteral("2024-2025学年度第一学期");
    QList<GeneratedGrade> grades;
    int daysPerWeek = 5;
    QList<GeneratedSubject> subjects;
    bool placeWeek = true; // place every lesson that fits; the rest goes to the unplaced buffer
    int fixedEvery = 0;    // every n-th placed lesson (in cell order) is a fixed lesson
    QList<QPair<int, int>> noLessonCells; // (row, column) of DayColumnsLayout cells closed with "不排"
    unsigned seed = 20240901;
};

// 6 grades of 10 classes (60), 150 teachers, 6 days of 4 + 3 periods, every lesson placed.
SchoolSpec LargeSchoolSpec();
// 2 grades (3 and 1 classes), 3 periods a day (1 + 1 + 1), 5 days, 14 lessons per class.
SchoolSpec SmallSchoolSpec();

struct GeneratedSchool {
    QStringList gradeNames;
    QStringList classLabels;
    QStringList subjects;
    QStringList teachers; // in list order
    int placedLessons = 0;
    int fixedLessons = 0;
    int unplacedLessons = 0;
    QString placedDump; // [课程表] 已排课表
    QString fixedDump;  // [课程表] 手工排课
};

// The name of the index-th generated teacher (a surname and a given name, then a number).
QString GeneratedTeacherName(int index);

// Writes the document (replacing any file there). Nothing when it could not be written.
std::optional<GeneratedSchool> WriteGeneratedSchool(const QString &path, const SchoolSpec &spec);

// What a generated document holds beyond the school settings of its spec.
struct ContentItem {
    int classIndex = 0;   // into GeneratedSchool::classLabels
    int subjectIndex = 0; // into GeneratedSchool::subjects
    int periods = 0;
};
struct SchoolContent {
    QList<QList<ContentItem>> teacherItems;  // per teacher, in list order: the assignments
    QList<QList<ContentItem>> unplacedItems; // per teacher: the unplaced-lesson buffer
    QStringList closedCells;                 // "row,column" of the "不排" cells
    // Lessons two teachers share ((class index, count) per shared assignment): each counts
    // in the assignments of both teachers, once in the week's total.
    QList<QPair<int, int>> sharedLessons;
    QMap<QString, QString> conditions; // [条件设置] key -> value
};

// Writes a document of the spec's school settings with the teachers, subjects, week and dumps
// of `school` and the assignments, buffer, closed cells and conditions of `content`.
bool WriteSchoolContent(const QString &path, const SchoolSpec &spec, const GeneratedSchool &school,
                         const SchoolContent &content);

} // namespace kelvor
