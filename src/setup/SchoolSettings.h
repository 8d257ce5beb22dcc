#pragma once

#include "document/SchoolStructure.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kelvor {

struct AppState;
class DocumentBatch;
class DocumentHost;
class MasterGrid;
class Prompts;

namespace schooltext {
inline const QString WindowCaption = QStringLiteral("学校设置");
inline const QString ChooseTypeMessage = QStringLiteral("请选择学校类型!");
inline const QString ChooseGradeCountMessage = QStringLiteral("请选择年级数!");
inline const QString ChooseDaysMessage = QStringLiteral("请选择每周上课天数!");
inline const QString EnterNameMessage = QStringLiteral("请填入校名!");
inline const QString ChooseYearMessage = QStringLiteral("请选择学年度!");
inline const QString ChooseSemesterMessage = QStringLiteral("请选择学期!");
inline const QString SavedMessage = QStringLiteral("已经保存!");
inline const QString CloseQuestion =
    QStringLiteral("学校信息已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
inline const QString SaveFailedMessage =
    QStringLiteral("学校设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString FirstSemester = QStringLiteral("一");
inline const QString SecondSemester = QStringLiteral("二");
// Headers of the grade grid, row 0.
inline const QStringList GridHeaders = {QStringLiteral("年级"), QStringLiteral("班数"),
                                        QStringLiteral("上午节数"), QStringLiteral("下午节数"),
                                        QStringLiteral("晚上节数")};
// Asked before a school save when the week holds hand adjustments not yet saved.
inline const QString UnsavedTimetableQuestion = QStringLiteral("总课表有未保存的调整,要先保存吗?");
} // namespace schooltext

// The eight school types of the type box, in list order.
const QStringList &SchoolTypes();
// How many grades the grade-count list offers for a type (6 for an unknown type).
int GradeCountForType(const QString &schoolType);
// Simple Chinese numerals: 一 … 九, 一十, 一十一 … 一十九, 二十 …
QString ChineseNumeral(int number);
// The default names of n grades of a school type.
QStringList DefaultGradeNames(const QString &schoolType, int count);

// One body row of the grade grid as its cells read: name, classes, morning, afternoon and
// evening periods.
struct GradeRow {
    std::array<QString, 5> cells;
    const QString &name() const { return cells[0]; }
    bool operator==(const GradeRow &) const = default;
};
// A row of a freshly named grade: the name, "1", "3", "3", "0".
GradeRow DefaultGradeRow(const QString &name);

// What the school settings window holds, as texts of its controls.
struct SchoolForm {
    QString schoolType;
    QString gradeCount;
    QString days;
    QString schoolName;
    QString startYear;
    QString endYear;
    QString semester;
    QList<GradeRow> grades;

    bool operator==(const SchoolForm &) const = default;
};

// Start year and semester proposed when no term is stored: before July the previous year
// and the second semester, otherwise this year and the first.
struct TermChoice {
    QString startYear;
    QString semester;
};
TermChoice DefaultTerm(const QDate &today);
// start "-" end "学年度第" semester "学期".
QString TermText(const QString &startYear, const QString &endYear, const QString &semester);

// The form as the document holds it (one read of the document). The term comes from the
// stored TermText (start year and semester; the end year is always start + 1) or, without
// one, from today's date.
SchoolForm ReadSchoolForm(const QString &documentPath, const QDate &today);

// The control a failed check puts the focus on.
enum class SchoolField { SchoolType, GradeCount, Days, SchoolName, StartYear, EndYear, Semester, GradeCell };

struct SchoolCheckFailure {
    QString message;
    SchoolField field = SchoolField::SchoolType;
    int row = 0;    // for GradeCell: the grid row (1 for the first grade)
    int column = 0; // for GradeCell: 0 name, 1 classes, 2 to 4 periods

    bool operator==(const SchoolCheckFailure &) const = default;
};

// The checks before a save, in order. Empty count cells of the grade rows become "0" first
// (the names are not touched). The first failing check is returned; nothing when all pass.
std::optional<SchoolCheckFailure> ValidateSchoolForm(SchoolForm &form);

// What a save derives from a form: the grade table (classes and periods of each grade) and
// the column maxima of the morning, afternoon and evening periods.
struct SchoolStructure {
    QStringList gradeNames;
    QList<GradeInfo> gradeTable;
    GradeInfo maxima;
    int days = 0;
};
SchoolStructure StructureOfForm(const SchoolForm &form);

// Writes the school sections into the batch in their stored order: the sections 每天节数设置
// and 班级设置 are removed, then for every grade its class count, daily total and
// DayPeriodsText, then 年级名称, 每天最高节数, 学期, 校名, 类型, 年级数 and 每周上班天数.
void WriteSchoolSections(DocumentBatch &batch, const SchoolForm &form);

// The whole save of a checked form: the school sections, the stored lessons moved along
// with their classes (see RelocateStoredLessons) in one rewrite of the document; then the
// school structure, the master grid and the caption, and the document loaded again as on
// opening. The reload would drop changes of the week that are not saved: while
// gDocumentModified is set it first asks UnsavedTimetableQuestion, and Yes saves the
// timetable (a failed save stops the school save, false). Shows the failure message and
// returns false when the document could not be written; nothing is changed then. The save of
// the timetable and the reload touch every part, so it takes the whole state.
bool SaveSchoolSettings(AppState &state, Prompts &prompts, DocumentHost &host, const SchoolForm &form);

// The default row height of the master grid after a save from the "保存" button: the main
// window's height on a square screen, the grid's height otherwise, over the grid's rows.
void FitGridRowHeightAfterSchoolSave(MasterGrid &grid, const QString &screenKind, const DocumentHost &host);

} // namespace kelvor
