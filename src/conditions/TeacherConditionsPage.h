#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelvor {

class ConditionGrid;
struct ConditionState;
struct SchoolStructureState;
class Prompts;

namespace conditiontext {
// The note on stored teacher conditions that the grid does not show.
QString KeptTeacherEntriesNote(int count);
QString DropKeptTeacherEntriesQuestion(int count);
} // namespace conditiontext

// The page "教师条件" of the conditions window: the teacher conditions grid 高级表格2 and the
// editors above it: teacher 组合框5, kind 组合框6, reference 组合框7 with its unit 标签3, adopt
// flag 组合框8, the buttons 添加条件, 删除条件, 修改条件 and 删除所有, and the explanation
// 标签12. Choosing the reference "指定..." of "不排在" opens the designation window.
// Below the grid a note says how many stored teacher conditions the grid does not show
// (their teacher has left the teacher list, or they name "所有教师"); those are stored again
// as they are, unless the user drops them with the note's button.
class TeacherConditionsPage final : public QWidget {
    Q_OBJECT
public:
    // The document path and the parts are read when the editors need them (presets and the
    // designation window).
    TeacherConditionsPage(const QString &documentPath, const SchoolStructureState &structure,
                          const ConditionState &constraints, Prompts &prompts,
                          QWidget *parent = nullptr);

    ConditionGrid *grid() const { return grid_; }
    QComboBox *teacherBox() const { return teacherBox_; }
    QComboBox *kindBox() const { return kindBox_; }
    QComboBox *referenceBox() const { return referenceBox_; }
    QComboBox *adoptBox() const { return adoptBox_; }
    QLabel *unitLabel() const { return unitLabel_; }
    QLabel *explanationLabel() const { return explanation_; }
    QHBoxLayout *editorRow() const { return editorRow_; }

    // 组合框5: "所有教师", then the teachers in list order; nothing chosen.
    void setTeachers(const QStringList &teachers);

    // The stored entries kept aside, shown in the note.
    void setKeptEntries(const QStringList &entries);
    const QStringList &keptEntries() const { return kept_; }

    // The items of the window's menu 表格 shown on this page for the current row: 向下填充
    // and 向上填充, with 设为推荐值 and 全部设为推荐值 on a "一天不超过" row.
    QStringList gridMenuItems() const;

signals:
    // The user dropped the kept entries: the conditions changed.
    void keptEntriesDropped();
    // The teacher grid changed (an add, modify, delete or designation).
    void conditionsChanged();
    // A row was selected: the window shows the summary of the grid.
    void summaryRequested();
    // The right mouse button on the grid, at a screen position: the window opens its menu
    // 表格 with gridMenuItems().
    void menuRequested(const QPoint &globalPos);

public slots:
    void AddTeacherCondition();
    void ModifyTeacherCondition();
    void DeleteTeacherCondition();
    void DeleteAllTeacherConditions();
    void OnTeacherKindChosen();
    void OnTeacherReferenceChosen();
    // The cursor moved to a cell of the grid (by the user).
    void OnTeacherRowSelected(int row);

public:
    // Rebuilds the reference list and the unit label for the kind shown; returns the
    // reference the kind shows first (empty for a kind outside the seven).
    QString FillTeacherReferenceList();

private:
    void buildEditors(QVBoxLayout *layout);
    // The explanation of the editors: the full one when teacher and reference are given,
    // the general one otherwise. A kind without a text leaves the label as it is.
    void explain();
    void explainFully();
    void openDesignation();
    // Moves the grid's cursor without taking the row into the editors.
    void moveCursor(int row);
    void dropKeptEntries();
    QStringList listedTeachers() const;

    const QString &documentPath_;
    const SchoolStructureState &structure_;
    const ConditionState &constraints_;
    Prompts &prompts_;
    ConditionGrid *grid_ = nullptr;
    QComboBox *teacherBox_ = nullptr;
    QComboBox *kindBox_ = nullptr;
    QComboBox *referenceBox_ = nullptr;
    QComboBox *adoptBox_ = nullptr;
    QLabel *unitLabel_ = nullptr;
    QLabel *explanation_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
    QLabel *keptNote_ = nullptr;
    QPushButton *dropKept_ = nullptr;
    QStringList kept_;
    bool movingCursor_ = false;
};

} // namespace kelvor
