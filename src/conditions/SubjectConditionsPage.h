#pragma once

#include "conditions/SubjectConditionRules.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kelvor {

class ConditionGrid;
class Prompts;

// The page "课程条件" of the conditions window: the subject conditions grid 高级表格1 and
// the editors above it: subject 组合框1, kind 组合框2, reference 组合框3 with its unit label
// 标签4, adopt flag 组合框4, priority 组合框14, the buttons 添加条件, 删除条件, 修改条件 and
// 删除所有, and the explanation line 标签11. Every edit of the grid emits changed().
class SubjectConditionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit SubjectConditionsPage(Prompts &prompts, QWidget *parent = nullptr);

    ConditionGrid *grid() const { return grid_; }
    QComboBox *subjectBox() const { return subjectBox_; }
    QComboBox *kindBox() const { return kindBox_; }
    QComboBox *referenceBox() const { return referenceBox_; }
    QComboBox *adoptBox() const { return adoptBox_; }
    QComboBox *priorityBox() const { return priorityBox_; }
    QLabel *explanationLabel() const { return explanation_; }
    // The row of editors above the grid.
    QHBoxLayout *editorRow() const { return editorRow_; }

    // 组合框1: "所有科目", then the subjects; nothing chosen.
    void setSubjects(const QStringList &subjects);
    // The subjects of 组合框1 without "所有科目".
    QStringList listedSubjects() const;
    // The texts of the editors.
    SubjectConditionDraft draft() const;

    // The buttons.
    void AddSubjectCondition();
    void ModifySubjectCondition();
    void DeleteSubjectCondition();
    void DeleteAllSubjectConditions();

    // A pick in 组合框2, 组合框1 and 组合框3.
    void OnSubjectKindChosen();
    void OnSubjectChosen();
    void OnSubjectReferenceChosen();
    // The grid's cursor moved to a cell of `row`.
    void OnSubjectRowSelected(int row);
    // The reference list of the kind in 组合框2, with the unit label.
    void FillSubjectReferenceList();

signals:
    // The grid was edited.
    void changed();
    // A row was selected: the window shows the summary of the grid.
    void summaryRequested();
    // The right mouse button on the grid, at a screen position.
    void menuRequested(const QPoint &globalPos);

private:
    void showExplanation(const std::optional<QString> &text);
    // The full explanation of the editors' condition.
    void explainCondition();
    // The message of a refused edit, with the focus on the editor it names.
    void refuse(const SubjectDraftProblem &problem);

    Prompts &prompts_;
    ConditionGrid *grid_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QComboBox *kindBox_ = nullptr;
    QComboBox *referenceBox_ = nullptr;
    QLabel *unitLabel_ = nullptr;
    QComboBox *adoptBox_ = nullptr;
    QComboBox *priorityBox_ = nullptr;
    QLabel *explanation_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
};

} // namespace kelvor
