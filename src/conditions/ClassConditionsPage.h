#pragma once

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QListWidget;

namespace kelvor {

class ConditionGrid;

// The page "班级条件" of the conditions window: the class check list 选择列表框1, the editors
// (starting with the subject box 组合框13) and the class conditions grid 高级表格3.
class ClassConditionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ClassConditionsPage(QWidget *parent = nullptr);

    ConditionGrid *grid() const { return grid_; }
    QListWidget *classList() const { return classList_; }
    QComboBox *subjectBox() const { return subjectBox_; }
    QHBoxLayout *editorRow() const { return editorRow_; }

    // 选择列表框1: one unticked item per class.
    void setClasses(const QStringList &classLabels);
    // 组合框13: "所有科目", then the subjects; nothing chosen.
    void setSubjects(const QStringList &subjects);

private:
    ConditionGrid *grid_ = nullptr;
    QListWidget *classList_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
};

} // namespace kelvor
