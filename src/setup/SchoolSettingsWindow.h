#pragma once

#include "setup/SchoolSettings.h"
#include "setup/SetupWindows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kelvor {

// The school settings window "学校设置": school type, grades with their classes and daily
// periods, teaching days, school name and term. Saving writes the school sections of the
// document, rebuilds the structure and the master grid and loads the document again.
// 下一步 leads to the teacher window: after exec(), nextStep() says where the sequence goes.
class SchoolSettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SchoolSettingsWindow(SetupContext &context);

    // gSchoolSettingsModified: the window holds changes not yet saved.
    bool modified() const { return modified_; }
    SetupStep nextStep() const { return nextStep_; }
    // What the controls hold.
    SchoolForm form() const;
    QMenu *gridMenu() const { return gridMenu_; }

    // The checks before a save: 0 when all pass, 1 after the first failure showed its
    // message and took the focus to its control.
    int validateSchoolSettings();

public slots:
    void onSchoolTypeChosen();
    void onGradeCountChosen(int index);
    void onGradeCountTyped(const QString &text);
    void onStartYearChosen();
    void markModified();
    void showGridMenu(const QPoint &position);
    void pasteGradeCellDown();
    void pasteGradeCellUp();
    void deleteGradeRow();
    // 按钮4 "保存": true when the settings are in the document.
    bool onSave();
    // 班级_下一步 "下一步".
    void onNext();
    void onTutorialButton();
    // Closing (the close box, Escape): offers to save when something changed.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fill(const SchoolForm &form);
    void setGradeRows(int rows);
    void setCell(int row, int column, const QString &text);
    QString cellText(int row, int column) const;
    void focusFailure(const SchoolCheckFailure &failure);
    // 向上粘贴 / 向下粘贴: the current cell's text into the same column above or below it.
    void copyCurrentCell(bool upwards);
    // Commits a cell being edited, so that the commands see its text.
    void commitEdit();

    SetupContext &context_;
    bool modified_ = false;
    SetupStep nextStep_ = SetupStep::None;
    QComboBox *type_ = nullptr;
    QComboBox *gradeCount_ = nullptr;
    QComboBox *days_ = nullptr;
    QLineEdit *schoolName_ = nullptr;
    QComboBox *startYear_ = nullptr;
    QComboBox *endYear_ = nullptr;
    QComboBox *semester_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QToolButton *tutorial_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *next_ = nullptr;
    QMenu *gridMenu_ = nullptr;
};

} // namespace kelvor
