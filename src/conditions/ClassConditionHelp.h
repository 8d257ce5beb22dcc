#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

// The summary of the class conditions shown when a row of the class grid is selected.

// The condition text of a class grid row (班级科目, 条件, 参照值, …): the subject (the target
// after its first blank), the kind, the reference, and "节" when the reference holds none;
// for example 数学排在前3节 or 语文不排在星期一第3节.
QString ClassConditionText(const QStringList &row);

// One line "班级条件" n ": " text per different condition text, in the order of first
// appearance, each ended by CR LF. The line of the current row's condition (rows counted
// from 0) reads instead: "班级条件" n ": " text "的班级有:", CR LF, two blanks, the class of
// every row with that condition each followed by a blank (CR LF and two blanks after every
// tenth), then CR LF CR LF. Without a current row every line is plain.
QString ClassConditionSummary(const QList<QStringList> &rows, int currentRow);

} // namespace kelvor
