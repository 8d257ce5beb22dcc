#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace kelvor {

class AllocationEditing;
enum class TickChange;

// The window 编辑任课: one teacher's assignments built by ticking classes and subjects. It
// keeps nothing of its own: every item it adds, moves or removes is written at once into the
// teacher's row of the allocation grid (TeacherAllocationView), whose totals and pair list
// follow. The allocation window owns it and closes it when it closes.
class AssignmentEditorWindow : public QDialog {
    Q_OBJECT

public:
    AssignmentEditorWindow(AllocationEditing &editing, QWidget *parent);

    // Kept in step by the allocation grid: a cursor move selects the row's teacher in
    // 老师列表框 and shows the row's name and total; a click lists the selected teacher's items.
    void followGridRow(const QString &name, const QString &total);
    void showSelectedTeacherItems();
    // Replaces the teacher list (group pop-up, 显示全部老师); the selected teacher stays
    // selected when still listed.
    void fillTeacherList(const QStringList &names);

    QMenu *deleteMenu() const { return deleteMenu_; }
    QMenu *tickMenu() const { return tickMenu_; }
    QMenu *teacherMenu() const { return teacherMenu_; }
    // The check list the menu 选择 acts on (the one last right-clicked).
    void setPopupList(QListWidget *list) { popupList_ = list; }

public slots:
    void selectEditorTeacher();
    void onClassTicksChanged();
    void listSubjectsOfHighlightedClass();
    void onSubjectTicksChanged();
    void onSubjectItemHighlighted();
    // Sums of the ticked pairs, the highlighted subject's weekly periods and its caption.
    void showTickedPeriods();
    void addTickedAssignments();
    void selectAssignmentItem();
    void deleteEditorAssignmentItem();
    void deleteEditorTeacherAssignments();
    void deleteAllAssignmentsFromEditor();
    void moveAssignmentUp();
    void moveAssignmentDown();
    void showAllTeachers();
    void filterByGroup();
    void tickAllItems();
    void invertItemTicks();
    void untickAllItems();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void onAssignmentEditorCreated();
    void refillSubjectList();
    void refreshAssignmentSummary();
    void onClassItemChanged(QListWidgetItem *item);
    void onSubjectItemChanged(QListWidgetItem *item);
    // Ticks of a check list changed by a menu, then the list's handlers.
    void changeTicks(TickChange change);
    void moveAssignment(int step);
    // The grid row of the teacher shown in 标签7; -1 when there is none.
    int shownTeacherRow() const;
    int teacherCountOfDocument() const;
    void setCountLabel(QLabel *label, QListWidget *list);

    AllocationEditing &editing_;
    QListWidget *teachers_ = nullptr; // 老师列表框
    QListWidget *classes_ = nullptr;  // 班级列表框
    QListWidget *subjects_ = nullptr; // 科目列表框
    QListWidget *items_ = nullptr;    // 列表框4
    QPushButton *add_ = nullptr;      // 按钮1
    QPushButton *moveUp_ = nullptr;   // 按钮2
    QPushButton *moveDown_ = nullptr; // 按钮3
    QLineEdit *selectedPeriods_ = nullptr; // 编辑框1
    QLineEdit *weeklyPeriods_ = nullptr;   // 编辑框2
    QLabel *teacher_ = nullptr;      // 标签7
    QLabel *total_ = nullptr;        // 标签8
    QLabel *summary_ = nullptr;      // 标签10
    QLabel *classCount_ = nullptr;   // 标签11
    QLabel *subjectCount_ = nullptr; // 标签12
    QLabel *teacherAt_ = nullptr;    // 标签13
    QLabel *highlighted_ = nullptr;  // 标签16
    QMenu *deleteMenu_ = nullptr;
    QMenu *tickMenu_ = nullptr;
    QMenu *teacherMenu_ = nullptr;
    QAction *autoFilter_ = nullptr; // 自动过滤分组
    QListWidget *popupList_ = nullptr; // gPopupListControl
    bool classSingleChoice_ = false;
    bool subjectSingleChoice_ = false;
};

} // namespace kelvor
