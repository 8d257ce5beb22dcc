#pragma once

#include "platform/Colour.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Texts of the subject settings window.
namespace subjecttext {
inline const QString Caption = QStringLiteral("科目设置");
inline const QString NameHeader = QStringLiteral("科目\\节数");
inline const QString AliasHeader = QStringLiteral("科目别名");
inline const QString PartTimeHeader = QStringLiteral("兼职");
inline const QString TotalHeader = QStringLiteral("科目总课时");
inline const QString TotalsLabel = QStringLiteral("总节数");
inline const QString FirstSubject = QStringLiteral("语文");
inline const QString DigitsOnlyMessage = QStringLiteral("此格内只能填入整数阿拉伯数字或不填内容!");
inline const QString NameKind = QStringLiteral("科目名称");
inline const QString NotStorableMessage = QStringLiteral("科目名称含有不能保存的字符!");
inline const QString NameRepeatedMessage = QStringLiteral("科目名称有重复,不能使用!");
inline const QString NameReservedMessage = QStringLiteral("“总节数”是合计行的名称,不能作为科目名称!");
} // namespace subjecttext

// One cell of the subject grid.
struct SubjectCell {
    QString text;
    ColorRef background = colours::White;
    ColorRef textColour = colours::Black;
    bool operator==(const SubjectCell &) const = default;
};

// What an edit of a cell asks of the window.
struct SubjectEditResult {
    QString message;                    // shown with the information icon when not empty
    std::optional<QPair<QString, QString>> rename; // old and new name of a subject rename
    bool fitColumns = false;            // AutoFitGridColumns after the edit
};

// The subject grid of the subject settings window as a plain model: row 0 the header, then
// one row per subject, the last row the totals row "总节数". Columns: 0 the name, 1 the
// alias, 2 the school-wide part-time periods "兼职", 3 .. G + 2 one per grade (periods per
// class), G + 3 the row total. Colours are COLORREF numbers; a row is a part-time row when
// one of its cells from column 3 on is green. Every operation keeps the names of the window
// routines it carries out.
class SubjectGrid {
public:
    // An empty grid with the header row and one subject row, columns for the grades.
    SubjectGrid(const QStringList &gradeNames = {}, const QList<int> &classCounts = {});

    int gradeCount() const { return int(gradeNames_.size()); }
    int columnCount() const { return gradeCount() + 4; }
    int rowCount() const { return int(rows_.size()); }
    int lastGradeColumn() const { return gradeCount() + 2; }
    int totalColumn() const { return gradeCount() + 3; }
    int totalsRow() const { return rowCount() - 1; }
    // Rows 1 .. rows − 2.
    int subjectRowCount() const { return std::max(0, rowCount() - 2); }
    const QStringList &gradeNames() const { return gradeNames_; }
    const QList<int> &classCounts() const { return classCounts_; }

    const SubjectCell &cell(int row, int column) const;
    const QString &text(int row, int column) const { return cell(row, column).text; }
    int value(int row, int column) const; // the integer of the text, 0 when empty
    ColorRef background(int row, int column) const { return cell(row, column).background; }
    ColorRef textColour(int row, int column) const { return cell(row, column).textColour; }
    void setText(int row, int column, const QString &text);
    void setBackground(int row, int column, ColorRef colour);
    void setTextColour(int row, int column, ColorRef colour);

    // Rows: count (new rows empty and white), insert an empty row before `row`, remove.
    void setRowCount(int rows);
    void insertRow(int row);
    void removeRow(int row);
    // The header texts: names, alias, 兼职, grade(class count), total.
    void writeHeader();
    QStringList headerTexts() const;

    bool isPartTimeRow(int row) const;
    bool isSubjectRow(int row) const { return row >= 1 && row <= rowCount() - 2; }
    // The names of the subject rows, in grid order (empty names included).
    QStringList subjectNames() const;

    // Labels of the window: 标签4 (school total) and 标签5 (average per teacher).
    const QString &schoolTotalText() const { return schoolTotalText_; }
    const QString &averageText() const { return averageText_; }
    void setTeacherCount(int teachers) { teacherCount_ = teachers; }
    // Periods one class can have in a week (daily maximum × days).
    void setCapacity(int periodsPerWeek) { capacity_ = periodsPerWeek; }
    int capacity() const { return capacity_; }

    // Cursor and window state.
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    void setCursor(int row, int column);
    // Selection colour of the grid, set by OnSubjectCursorMoved.
    ColorRef selectionColour() const { return selectionColour_; }
    // 科目_下插一行 enabled.
    bool insertAtEndEnabled() const { return insertAtEndEnabled_; }

    bool gSubjectSettingsModified = false;
    QString gSubjectNameBeforeEdit;

    // The window's routines.
    void RecomputeSubjectTotals();
    bool CheckSubjectCapacity(int mode);
    // The edit of cell (row, column) ended with this text.
    SubjectEditResult OnSubjectCellEdited(int row, int column, const QString &text);
    void OnSubjectCursorMoved(int row, int column);
    // Key Enter: true when the cursor moved or a row was added.
    void OnSubjectGridEnter();
    void InsertSubjectRowAbove();
    void InsertSubjectRowAtEnd();
    // Removes the cursor row; gives the subject's name (empty when none or nothing removed).
    std::optional<QString> DeleteSubjectRow();
    void FillSubjectCellRight();
    void FillSubjectCellDown();
    void MarkRowPartTime();
    void UnmarkRowPartTime();
    void ClearSubjectPeriods();
    // Background 65280 on column 2 of every subject row.
    void colourPartTimeColumn();
    // Removes the rows whose total reads 0 or nothing; gives their names (the header and the
    // totals row stay).
    QStringList DropSubjectRowsWithoutPeriods();

private:
    SubjectCell *at(int row, int column);

    QStringList gradeNames_;
    QList<int> classCounts_;
    QList<QList<SubjectCell>> rows_;
    QString schoolTotalText_ = QStringLiteral("0");
    QString averageText_;
    int teacherCount_ = 0;
    int capacity_ = 0;
    int cursorRow_ = 1;
    int cursorColumn_ = 0;
    ColorRef selectionColour_ = colours::Red;
    bool insertAtEndEnabled_ = true;
};

// Whether a text is made of the digits 0 to 9 only (and is not empty).
bool IsDigitsOnly(const QString &text);

// The name as the grid keeps it: every blank removed.
QString WithoutBlanks(const QString &name);

// The refusal of a subject name by the rule every stored name follows (no mark that
// separates list entries, fields or keys, nothing GBK cannot hold), or the empty text.
QString SubjectNameRuleProblem(const QString &name);

// The refusal message for a subject name in a row, or the empty text when the name may
// stand: SubjectNameRuleProblem, not "总节数", and no other subject row of that name. An
// empty name is allowed (it is no subject yet).
QString CheckSubjectName(const SubjectGrid &grid, int row, const QString &name);

} // namespace kelvor
