#pragma once

#include "assignments/AllocationContext.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QPoint;

namespace kelvor {

class AllocationGrid;
class AssignmentEditorWindow;
class CourseAllocationWindow;
class NameCellDelegate;

namespace editingtext {
inline const QString RowAt = QStringLiteral("当前为第 %1 位老师");
inline const QString RowCount = QStringLiteral("共有 %1 位老师");
inline const QString DeleteEveryQuestion = QStringLiteral(
    "确认要删除所有教师的任课吗?已经排入课表的课将移入未排课程。");
// Delete in the grid: the row goes with everything in it.
inline const QString DeleteNamedRowQuestion = QStringLiteral("确认要删除“%1”这一行吗?");
inline const QString DeleteRowQuestion = QStringLiteral("确认要删除第 %1 行吗?");
inline const QString DuplicateName = QStringLiteral("姓名有重复,不能改名!");
} // namespace editingtext

// The editing commands of the allocation grid 高级表格1: the cursor with its colours and
// position labels, renaming a teacher in place, deleting one assignment, a teacher's or
// everybody's, clearing the grid, Delete and Enter, moving rows, the pop-up menu 科目 and
// the ways into the edit-assignment window. Deletions take the lessons of the deleted
// assignments out of the master grid into the unplaced buffer.
//
// The allocation window makes one; it wires itself to the window's grid, buttons and menu.
class AllocationEditing : public QObject {
    Q_OBJECT

public:
    AllocationEditing(CourseAllocationWindow &window, const AllocationContext &context);
    // Closes the edit-assignment window, which works on this grid.
    ~AllocationEditing() override;

    AllocationGrid *grid() const;
    CourseAllocationWindow &window() const { return window_; }
    const AllocationContext &context() const { return context_; }
    Prompts &prompts() const { return context_.prompts; }
    DocumentHost &host() const { return context_.host; }
    AllocationOpeners &openers() const { return context_.openers; }
    bool teacherViewShown() const;

    // The edit-assignment window while it is open.
    AssignmentEditorWindow *editorWindow() const;
    // Opens the edit-assignment window (or brings the open one forward). A modal one runs
    // until it closes and nullptr is returned.
    AssignmentEditorWindow *openEditorWindow(bool modal);

    // The names of column 0, rows 1 to the last (empty ones left out).
    QStringList teacherNames() const;
    // The first row whose column 0 is the name; -1 when none.
    int rowOfTeacher(const QString &name) const;
    // The first empty assignment cell (column 2 on) of a row; -1 when the row is full.
    int firstEmptyAssignmentColumn(int row) const;
    // Appends an assignment column headed "任教科目" + (its index - 1); gives its index.
    int appendAssignmentColumn();
    // Closes gaps between a row's assignments, so that its k-th item is in column k + 2.
    void compactAssignments(int row);
    void setCursor(int row, int column);
    void updateTotals();
    // Brings the master grid into DayColumnsLayout before lessons are taken out of it.
    bool masterGridReady();

    // Handlers of the grid.
    void onAllocationCursorMoved(int row, int column);
    // An in-place edit of row's name cell was written; `before` is the name the cursor found.
    void onAllocationCellEdited(int row, const QString &before);
    void onAllocationCellClicked();
    void showAllocationMenu(const QPoint &viewportPosition);
    void onAllocationDoubleClick(int row, int column);
    void onAllocationEnter();

    // Commands of the menu 科目 and the buttons.
    void onAddAssignmentMenu();
    void deleteCursorAssignment();
    void deleteTeacherAssignments();
    // Asks first; false when the answer was No.
    bool deleteEveryAssignment();
    void clearAllAssignments();
    void deleteAllocationRow();
    void onEditAssignmentsButton();
    void moveAllocationRowDown();
    void moveAllocationRowUp();
    void onAllocationTutorialButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    void colourCursorRow(int row, int column);
    void setFreeCell(int row);
    void swapRows(int first, int second);
    void removeRowPairs(int row);
    void trimEmptyColumns();
    // Empties the assignments of the view shown (and the pair list).
    void clearAssignmentCells();
    QString renameProblem(int row, const QString &name) const;

    CourseAllocationWindow &window_;
    AllocationContext context_;
    QPointer<AssignmentEditorWindow> editor_;
    NameCellDelegate *names_ = nullptr; // the delegate of the name column
};

} // namespace kelvor
