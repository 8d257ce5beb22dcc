#pragma once

#include <QWidget>

class QComboBox;
class QHBoxLayout;

namespace kelvor {

class ConditionGrid;

// The page "课程条件" of the conditions window: the subject conditions grid 高级表格1 and
// the editors above it, starting with the subject box 组合框1.
class SubjectConditionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit SubjectConditionsPage(QWidget *parent = nullptr);

    ConditionGrid *grid() const { return grid_; }
    QComboBox *subjectBox() const { return subjectBox_; }
    // The row of editors above the grid.
    QHBoxLayout *editorRow() const { return editorRow_; }

    // 组合框1: "所有科目", then the subjects; nothing chosen.
    void setSubjects(const QStringList &subjects);

private:
    ConditionGrid *grid_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
};

} // namespace kelvor
