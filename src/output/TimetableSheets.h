#pragma once

#include "output/ExportSheetOptions.h"
#include "output/SubjectAliases.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentSnapshot;
class MasterGrid;
class WorkbookSheet;

// The class and teacher sheets of the timetable workbook: one printable A4 week each, the
// same frame for both (title, term line, two labels, a table of periods by days with a noon
// row, school name and date under it).
namespace weeksheet {
inline const QString Title = QStringLiteral("课    程    表");
inline const QString LabelFont = QStringLiteral("楷体_GB2312");
inline const QString FooterFont = QStringLiteral("黑体");
inline const QString ClassPrefix = QStringLiteral("班级:");
inline const QString HeadTeacherLabel = QStringLiteral("班主任:");
inline const QString TeacherLabel = QStringLiteral("教师:");
inline const QString LoadLabel = QStringLiteral("课时量:");
inline const QString LoadUnit = QStringLiteral("节");
inline const QString NoonLabel = QStringLiteral("中 午");
constexpr int ColumnWidth = 13;
constexpr int TitleHeight = 60;
constexpr int TermHeight = 18;
constexpr int LabelHeight = 35;
constexpr int NoonHeight = 20;
constexpr int SpacerHeight = 26;
} // namespace weeksheet

// What every class and teacher sheet of a run is written from, taken once.
struct WeekSheetRun {
    const MasterGrid &grid; // in DayColumnsLayout
    const DocumentSnapshot &document;
    int days = 5;    // D
    int periods = 0; // P
    int classes = 0; // C
    int morning = 0; // M: the noon row follows period M when 1 <= M <= P
    ExportSheetOptions options;
    SubjectAliases aliases;
    QString schoolName;
    QString term;
    QString date;
};

// Row heights in points: 294 / P and 204 / P, truncated, so that the periods take at most
// 498 points whatever their number.
int SubjectRowHeight(int periods);
int NameRowHeight(int periods);

// The sheet rows (from 0) of period p's subject and name cells: below the header row, two
// rows per period, one more after the noon row.
int SubjectRow(int period, int morning);
inline int NameRow(int period, int morning) { return SubjectRow(period, morning) + 1; }

// Fills the sheet with the week of the class whose lessons stand in column `classPosition`
// (from 1) of every day block of the grid.
void WriteClassSheet(WorkbookSheet &sheet, const WeekSheetRun &run, const QString &className,
                     int classPosition);

// One period of one teacher: the subjects (each once) and the classes of every lesson the
// teacher has then, in the order of the grid.
struct TeacherSlot {
    QStringList subjects;
    QStringList classes;
    bool operator==(const TeacherSlot &) const = default;
};
// The week of a teacher: (day, period) to the lessons of that period.
using TeacherWeek = QMap<QPair<int, int>, TeacherSlot>;
using TeacherLessons = QHash<QString, TeacherWeek>;

// The weeks of the teachers, read from the grid once: a two-teacher lesson counts for both
// of its teachers, names are compared whole, a cell without a teacher part counts for nobody.
TeacherLessons CollectTeacherLessons(const WeekSheetRun &run, const QStringList &teachers);

// Fills the sheet with the week of the teacher (the empty week when `lessons` has none).
void WriteTeacherSheet(WorkbookSheet &sheet, const WeekSheetRun &run, const QString &teacher,
                       const TeacherLessons &lessons);

} // namespace kelvor
