#pragma once

#include "platform/Colour.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class MasterGrid;
struct MasterGridState;
struct SchoolStructureState;
class DocumentSnapshot;

// Texts of the class conditions page and of the weekday window.
namespace classconditiontext {
inline const QString NoClassMessage = QStringLiteral("请选择设置条件的班级!");
inline const QString NoSubjectMessage = QStringLiteral("请选择设置条件的科目!");
inline const QString NoKindMessage = QStringLiteral("请选择的条件!");
inline const QString NoWeekdayMessage = QStringLiteral("请设置星期!");
inline const QString NoAdoptMessage = QStringLiteral("请设置调课时是否受此条件限制!");
inline const QString NotANumberMessage = QStringLiteral("请选择数字项");
inline const QString AddedMessage = QStringLiteral("添加成功");
inline const QString NoRowToModifyMessage = QStringLiteral("请选择要修改的条件！");
inline const QString NoMarkedSlotMessage = QStringLiteral("请先在表格内点击要设置条件的节次!");
inline const QString WholeDay = QStringLiteral("整天");
inline const QString Morning = QStringLiteral("上午");
inline const QString Afternoon = QStringLiteral("下午");
inline const QString Evening = QStringLiteral("晚上");
inline const QString DesignatedMark = QStringLiteral("指定");
inline const QString NoLessonMark = QStringLiteral("不排");
} // namespace classconditiontext

// 指定排在 and 不排在: the kinds that name a weekday and a period or part of the day.
bool IsSlotKind(const QString &kind);
// 排在前 and 排在后: the kinds whose reference is a bare period number.
bool IsPeriodOrderKind(const QString &kind);

// The items of the period box: "1" to "20" for the period-order kinds; otherwise the parts
// of the day 整天, 上午, 下午, 晚上, then "1" to "20".
QStringList PeriodChoices(const QString &kind);
// The items of the period box before a kind is chosen: the parts of the day, "1" to "15".
QStringList InitialPeriodChoices();
// 星期一 .. 星期六, 星期日: the weekday box, whatever the days of the week.
QStringList WeekdayChoices();

// True when the text is a period number (decimal digits only).
bool IsPeriodNumber(const QString &text);

// The reference of a class condition from the weekday W (empty while the weekday box is
// disabled) and the period P: W alone without P; W and P run together for 排在前 and 排在后
// and for a part of the day; W, "第", P, "节" for a numbered period of 指定排在 or 不排在.
QString ClassConditionReference(const QString &kind, const QString &weekday, const QString &period);

// A reference split back into the weekday box and the period box.
struct ClassReferenceParts {
    QString weekday;
    QString period;
    bool operator==(const ClassReferenceParts &) const = default;
};
// Without "星期": the period alone. With "星期" and "第": the text before "第", and the
// text after it without "节". With "星期" and no "第": the first three characters, and
// the rest.
ClassReferenceParts SplitClassConditionReference(const QString &reference);

// 1 for 星期一 .. 6 for 星期六, 7 for any other text.
int WeekdayIndex(const QString &weekday);

// The master grid read in DayColumnsLayout coordinates whichever layout it shows: period p
// of day d for class c at row p + 1, column (d - 1) x C + c, the class names in row 1.
// While the grid shows ClassRowsLayout the cells are taken from where that layout keeps
// them. Cells outside the grid read empty.
class DayColumnsCells {
public:
    DayColumnsCells(const SchoolStructureState &structure, const MasterGridState &grid);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    // C: the classes of one day block.
    int classCount() const { return classes_; }
    QString text(int row, int column) const;
    // The day block that holds a body column: (column - 1) div C + 1; 0 without classes.
    int dayOfColumn(int column) const;

private:
    const MasterGrid &grid_;
    bool flipped_ = false;
    int classes_ = 0;
    int periods_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

// The refusal test of an add: true when, in the block of the weekday, the column of the
// class reads "不排" at the numbered period. A part of the day (integer value 0) and a slot
// outside the grid are never closed.
bool IsClosedForClass(const DayColumnsCells &cells, const QString &classLabel,
                      const QString &weekday, const QString &period);
// class, weekday, "第", period, "节已经设置为不排课,所以", class, "不能添加此条件!"
QString ClosedSlotMessage(const QString &classLabel, const QString &weekday, const QString &period);

// What the ticked classes make of the weekday table: one background per period (outer, from
// 1) and weekday (inner, from 1), for `periods` x `days` cells. Starting from white, every
// master grid column of a ticked class is visited in column order; where it reads "不排"
// its slot turns NoLessonColour, and a slot already NoLessonColour turns yellow where a
// later ticked class is free. Columns and periods beyond the table are passed over.
QList<QList<ColorRef>> WeekdayShading(const DayColumnsCells &cells, const QStringList &tickedClasses,
                                      int periods, int days);

// 全部勾上: for each class label, whether its grade has more than 0 weekly periods of the
// subject ([各科周课时设置] GradeKey(grade) + subject + "节数"; the grade is the label's text
// before "("). "所有科目" has no such key: no class.
QList<bool> ClassesTaughtSubject(const DocumentSnapshot &document, const QStringList &classLabels,
                                 const QString &subject);

// Duplicates of an add, reported after it: a line per condition that was already there.
QString DuplicateConditionsMessage(const QStringList &conditions);

} // namespace kelvor
