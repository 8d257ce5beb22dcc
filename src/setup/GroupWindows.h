#pragma once

#include "setup/SetupWindows.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace kelvor {

// "分组设置": the list of group names. 添加, 删除 and 清空 change the list on screen only;
// 保存 stores it as 老师组 and brings the group chooser of the teacher window up to date.
// Closing without 保存 drops the changes. Member lists are never touched: a group taken out
// keeps its members for a group made again under its name.
class GroupSettingsWindow : public QDialog {
    Q_OBJECT

public:
    // `chooser`: the teacher window's 组合框1, updated by 保存 (may be null).
    GroupSettingsWindow(SetupContext &context, QComboBox *chooser, QWidget *parent);

    QStringList groupNames() const;

public slots:
    void onAddGroupName();
    void onDeleteGroupName();
    void onClearGroupNames();
    void onSaveGroupNames();

private:
    SetupContext &context_;
    QPointer<QComboBox> chooser_;
    QLineEdit *name_ = nullptr;
    QListWidget *names_ = nullptr;
};

// The caption-less list of groups that pops up at the mouse. The entry under the pointer is
// the selected one; a click on it fills the teacher list given with the group's members, in
// stored order, and closes the pop-up.
class GroupPopupWindow : public QDialog {
    Q_OBJECT

public:
    GroupPopupWindow(const QString &documentPath, QListWidget *teacherList, QWidget *parent);

    bool hasGroups() const;

public slots:
    void onGroupPopupPick(QListWidgetItem *item);

private:
    QString documentPath_;
    QPointer<QListWidget> teacherList_;
    QListWidget *groups_ = nullptr;
};

// Menu item 过滤分组 of the edit-assignment window: opens the group pop-up at the mouse over
// that window's teacher list 老师列表框 (modal). Without groups it shows "未设置分组" and opens
// nothing.
void ShowGroupPopup(const QString &documentPath, Prompts &prompts, QListWidget *teacherList,
                    QWidget *parent);

} // namespace kelvor
