#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QPushButton;

namespace kelvor {

class ConditionGridMenu;

class ClassCheckList;
class ConditionGrid;
class DayColumnsCells;
struct MasterGridState;
class Prompts;
struct SchoolStructureState;

// What one AddClassConditions did.
struct ClassAddResult {
    // The editors passed the validation (otherwise its message was shown and nothing added).
    bool validated = false;
    // Rows appended to the grid.
    int added = 0;
    // The conditions that were already in the grid (target, kind and reference).
    QStringList duplicates;
};

// The page "班级条件" of the conditions window: the class check list 选择列表框1 with its
// button 按钮16, the subject box 组合框13, the kind box 组合框10, the weekday box 组合框12,
// the period box 组合框11, the adoption box 组合框9, the buttons 添加条件 (按钮15), 删除条件
// (按钮14), 修改条件 (按钮13) and 删除所有 (按钮12), and the class conditions grid 高级表格3.
// Choosing 指定排在 or 不排在 opens the weekday window 按星期设置条件 over the page.
class ClassConditionsPage final : public QWidget {
    Q_OBJECT
public:
    // The master grid is read for its "不排" slots, the document for the weekly periods of
    // 全部勾上.
    ClassConditionsPage(const QString &documentPath, const SchoolStructureState &structure,
                        const MasterGridState &masterGrid, Prompts &prompts, QWidget *parent = nullptr);

    const QString &documentPath() const { return documentPath_; }
    const SchoolStructureState &structure() const { return structure_; }
    // The master grid as DayColumnsLayout cells.
    DayColumnsCells masterCells() const;
    Prompts &prompts() const { return prompts_; }

    ConditionGrid *grid() const { return grid_; }
    ClassCheckList *classCheckList() const { return classes_; }
    QListWidget *classList() const;
    QComboBox *subjectBox() const { return subjectBox_; }
    QComboBox *kindBox() const { return kindBox_; }
    QComboBox *weekdayBox() const { return weekdayBox_; }
    QComboBox *periodBox() const { return periodBox_; }
    QComboBox *adoptBox() const { return adoptBox_; }
    QHBoxLayout *editorRow() const { return editorRow_; }
    // The pop-up menu of the class list: 全部勾上, 全部取消, 反选.
    QMenu *classListMenu() const { return classMenu_; }
    // Makes the window's one menu 表格 the class list's menu, showing these three items.
    void useGridMenu(ConditionGridMenu *menu);

    // 选择列表框1: one unticked item per class.
    void setClasses(const QStringList &classLabels);
    // 组合框13: "所有科目", then the subjects; nothing chosen.
    void setSubjects(const QStringList &subjects);

    // The weekday as the reference takes it: empty while the weekday box is disabled.
    QString weekdayText() const;
    // The reference that the editors give now.
    QString editorReference() const;

    // AddClassConditions: validates the editors, then appends one row per ticked class that
    // the grid does not hold yet, stopping at a class whose slot the master grid closes
    // (after its message). The rows added are selected. It shows no message of success.
    ClassAddResult AddClassConditions();
    // After one or more adds: names the duplicates, and when rows were added marks the
    // conditions changed and shows "添加成功".
    void reportAdded(const ClassAddResult &result);

    // The summary last shown for a selected row.
    const QString &summaryText() const { return summary_; }

    // Opens the weekday window modally; returns when it has closed.
    void openWeekdayWindow();

public slots:
    void OnAddClassConditions();
    void OnModifyClassCondition();
    void OnDeleteClassCondition();
    void OnDeleteAllClassConditions();
    // A kind chosen in 组合框10: the weekday and period boxes follow it, and 指定排在 and
    // 不排在 open the weekday window.
    void OnClassKindChosen();
    // A period chosen in 组合框11: 排在前 and 排在后 take numbers only.
    void OnClassPeriodChosen();
    // The cursor moved to a row: the editors take the row, and the summary is shown.
    void loadRow(int row);

    // The items of the pop-up menu 表格 for the class list.
    // 全部勾上: ticks the classes whose grade has weekly periods of the chosen subject.
    void TickClassesTaught();
    // 全部取消
    void UntickAllClasses();
    // 反选
    void InvertClassTicks();

signals:
    // The conditions changed (an add, a modify, a delete).
    void modified();
    // A row was selected: the window shows summaryText() in its balloon tip box.
    void summaryRequested();

private:
    // The kind box shows the kind, and the weekday and period boxes follow it.
    void applyKind(const QString &kind);
    // The validation of add (withTargets) or modify; false after the first failing test's
    // message, with the focus on its control.
    bool validateEditors(bool withTargets);
    bool refuse(const QString &message, QWidget *focus);
    void showSummary(int row);

    const QString &documentPath_;
    const SchoolStructureState &structure_;
    const MasterGridState &masterGrid_;
    Prompts &prompts_;
    ConditionGrid *grid_ = nullptr;
    ClassCheckList *classes_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QComboBox *kindBox_ = nullptr;
    QComboBox *weekdayBox_ = nullptr;
    QComboBox *periodBox_ = nullptr;
    QComboBox *adoptBox_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
    QMenu *classMenu_ = nullptr;
    QString summary_;
};

} // namespace kelvor
