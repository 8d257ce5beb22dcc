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
// change of the list (add, paste, move, delete, clear) is written to the document at once;
// renames change the list, the master grid and the unplaced lessons at once and reach the
// document when the window closes with the user's consent (or at the next save). The group
// panel on the right writes through. 上一步 leads back to the school settings, 下一步 on to the
// subjects, both without the closing check: after exec(), nextStep() says where.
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
    // 按钮8 "班主任...": the head-teacher window (modal) when there are teachers.
    void onOpenHeadTeachers();

    // 删除老师 "<<删除" and 分组编辑: 删除: removes the ticked teachers.
    void deleteCheckedTeachers();
    // 按钮9 "<<清空": removes every teacher.
    void onClearAllTeachers();
    // 按钮10 "<<修改": renames the selected teacher to the name in 编辑框1.
    void onRenameTeacher();

    // The group panel: 按钮1 "添加>>", 按钮3 "删除>>", 按钮2 "清空>>", a group chosen in 组合框1,
    // 按钮4 "组别..." (the window 分组设置, modal).
    void onAddToGroup();
    void onRemoveFromGroup();
    void onClearGroup();
    void onGroupChosen(int index);
    void onOpenGroupSettings();

    // Closing the window (its close button, Esc): the closing check first.
    void reject() override;
    // The closing check: offers the missing head teachers (Yes keeps the window open), then
    // asks to store the renames. True when the window may close.
    bool onTeacherSettingsClosing();

private:
    void buildControls();
    void addItem(const QString &name);
    // Writes the list (and the count) of the window; when the write fails, says so and shows
    // the list as the document holds it.
    bool storeList(bool withCount);
    // Writes the teacher list (TeacherListToStore of the names given) and its count in one
    // rewrite; true when written, and the stored list then holds every queued rename.
    bool storeTeachers(const QStringList &names, bool withCount);
    void reloadList();
    void setCounter(const QString &text);
    void showGroupMembers(const QString &group);
    bool refuseLocked(const QString &message);
    // The group in 组合框1 that 添加>> and 清空>> change: empty, after saying why, on a locked
    // timetable or without a group name.
    QString groupToChange();

    SetupContext &context_;
    SetupStep nextStep_ = SetupStep::None;
    // Teacher renames queued before this opening that the list it shows does not hold.
    QStringList unheldRenames_;
    QLineEdit *name_ = nullptr;
    QLabel *counter_ = nullptr;
    QListWidget *list_ = nullptr;
    QComboBox *groups_ = nullptr;
    QListWidget *members_ = nullptr;
    QMenu *listMenu_ = nullptr;
    QAction *pasteAction_ = nullptr;
};

} // namespace kelvor
