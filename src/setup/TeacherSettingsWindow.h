#pragma once

#include "setup/SetupWindows.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kelvor {

// The teacher list window "老师设置": the school's teachers in their scheduling order. Every
// change of the list (add, paste, move) is written to the document at once. 上一步 leads back
// to the school settings, 下一步 on to the subjects: after exec(), nextStep() says where.
class TeacherSettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit TeacherSettingsWindow(SetupContext &context);

    SetupStep nextStep() const { return nextStep_; }
    // The texts of the list 选择列表框1, and which items are ticked.
    QStringList teachers() const;
    QList<bool> ticks() const;
    QMenu *listMenu() const { return listMenu_; }

public slots:
    // 按钮7 "添加老师" and Enter in 编辑框1.
    void onAddTeacher();
    void onTeacherSelected(int row);
    // 分组编辑: 粘贴名单.
    void onPasteTeacherNames();
    void moveTeacherUp();
    void moveTeacherDown();
    void checkAllTeachers();
    void invertTeacherChecks();
    void uncheckAllTeachers();
    // Right button on the list: 粘贴名单 is offered only with text on the clipboard.
    void showTeacherListMenu(const QPoint &position);
    void prepareTeacherListMenu();
    // 按钮5 "上一步", 按钮6 "下一步".
    void onPrevious();
    void onNext();
    // 按钮8 "班主任...".
    void onOpenHeadTeachers();

private:
    void buildControls();
    void addItem(const QString &name);
    // Writes the list (and the count) of the window; when the write fails, says so and shows
    // the list as the document holds it.
    bool storeList(bool withCount);
    void reloadList();
    void setCounter(const QString &text);

    SetupContext &context_;
    SetupStep nextStep_ = SetupStep::None;
    QLineEdit *name_ = nullptr;
    QLabel *counter_ = nullptr;
    QListWidget *list_ = nullptr;
    QComboBox *groups_ = nullptr;
    QListWidget *members_ = nullptr;
    QMenu *listMenu_ = nullptr;
    QAction *pasteAction_ = nullptr;
};

} // namespace kelvor
