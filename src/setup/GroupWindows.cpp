/*
 * Holds the two dialogs that work with teacher groups: one edits the list of group names, the
 * other picks a group to fill a teacher list. The settings window works on its list widget alone
 * until saving, which writes the names to the document and then adjusts the chooser of the teacher
 * window. The pop-up reads the names when it is built and a group's members when it is clicked.
 * Both hold the other window's widget through a QPointer, which turns null if that widget is
 * destroyed first.
 */
#include "setup/GroupWindows.h"

#include "document/AppState.h"
#include "platform/Prompts.h"
#include "setup/SetupControls.h"
#include "setup/TeacherGroups.h"
#include "setup/TeacherList.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace kelvor {

using setupui::named;

GroupSettingsWindow::GroupSettingsWindow(SetupContext &context, QComboBox *chooser, QWidget *parent)
    : QDialog(parent), context_(context), chooser_(chooser)
{
    setObjectName(QStringLiteral("GroupSettingsWindow"));
    setWindowTitle(grouptext::SettingsCaption);
    setModal(true);
    setFixedSize(317, 254);

    // As tall as the name box, so that the text stands level with it.
    QLabel *nameLabel = setupui::label(QStringLiteral("标签1"), QStringLiteral("组别名:"), this, {10, 16});
    nameLabel->resize(nameLabel->width(), 24);
    name_ = named(new QLineEdit(this), QStringLiteral("编辑框1"));
    name_->setGeometry(74, 16, 224, 24);
    names_ = named(new QListWidget(this), QStringLiteral("列表框1"));
    names_->setGeometry(10, 48, 216, 160);
    auto *add = setupui::button(QStringLiteral("按钮1"), QStringLiteral("添加"), this, {242, 50, 56, 28});
    auto *remove = setupui::button(QStringLiteral("按钮2"), QStringLiteral("删除"), this, {242, 88, 56, 28});
    auto *clear = setupui::button(QStringLiteral("按钮3"), QStringLiteral("清空"), this, {242, 128, 56, 28});
    auto *save = setupui::button(QStringLiteral("按钮4"), QStringLiteral("保存"), this, {242, 180, 56, 28});

    names_->addItems(ReadGroupNames(context_.document.gDocumentPath));

    // Enter in the name box and the add button lead to the same slot, so both go through the same
    // checks.
    connect(add, &QPushButton::clicked, this, &GroupSettingsWindow::onAddGroupName);
    connect(name_, &QLineEdit::returnPressed, this, &GroupSettingsWindow::onAddGroupName);
    connect(remove, &QPushButton::clicked, this, &GroupSettingsWindow::onDeleteGroupName);
    connect(clear, &QPushButton::clicked, this, &GroupSettingsWindow::onClearGroupNames);
    connect(save, &QPushButton::clicked, this, &GroupSettingsWindow::onSaveGroupNames);
}

QStringList GroupSettingsWindow::groupNames() const
{
    QStringList names;
    for (int i = 0; i < names_->count(); ++i)
        names << names_->item(i)->text();
    return names;
}

void GroupSettingsWindow::onAddGroupName()
{
    const QString name = name_->text();
    // An empty name or one already listed is passed over without a message. The comparison is
    // exact and case-sensitive, so names differing in case count as two groups.
    if (name.isEmpty() || groupNames().contains(name))
        return;
    if (const QString problem = GroupNameProblem(name); !problem.isEmpty()) {
        context_.prompts.message(problem);
        return;
    }
    names_->addItem(name);
}

void GroupSettingsWindow::onDeleteGroupName()
{
    // takeItem hands the item over to the caller and Qt no longer frees it, hence the delete. With
    // no current item nothing happens.
    if (QListWidgetItem *item = names_->currentItem())
        delete names_->takeItem(names_->row(item));
}

void GroupSettingsWindow::onClearGroupNames()
{
    names_->clear();
}

void GroupSettingsWindow::onSaveGroupNames()
{
    const QStringList names = groupNames();
    // The stored names have to be read before StoreGroupNames replaces them, since
    // ChangeGroupChooser needs both the old and the new list.
    const QStringList old = ReadGroupNames(context_.document.gDocumentPath);
    if (!StoreGroupNames(context_.document.gDocumentPath, names)) {
        context_.prompts.message(grouptext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    // The names are already stored at this point, so without a chooser the save is still complete.
    if (!chooser_)
        return;
    QStringList shown;
    for (int i = 0; i < chooser_->count(); ++i)
        shown << chooser_->itemText(i);
    // Taken before entries are removed or added, because removing the current entry of a combo box
    // changes its edit text.
    const QString typed = chooser_->currentText();
    const GroupChooserChange change = ChangeGroupChooser(shown, old, names);
    // removeItem moves the later entries up, so each position has to hold for the chooser as
    // already shortened, as it does when they come highest first. Taking 1 and then 3 out of five
    // entries would remove the one that began at 4.
    for (int position : change.removed)
        chooser_->removeItem(position);
    chooser_->addItems(change.appended);
    chooser_->setEditText(typed); // the group shown in the teacher window stays shown
}

GroupPopupWindow::GroupPopupWindow(const QString &documentPath, QListWidget *teacherList, QWidget *parent)
    : QDialog(parent, Qt::Popup), documentPath_(documentPath), teacherList_(teacherList)
{
    setObjectName(QStringLiteral("GroupPopupWindow"));
    setModal(true);
    setFixedSize(118, 200);
    // Shifted 50 pixels to the left, so that the pointer stands over the width of the pop-up and
    // not at its corner.
    move(QCursor::pos() - QPoint(50, 0));
    groups_ = named(new QListWidget(this), QStringLiteral("列表框1"));
    groups_->setGeometry(0, 0, 118, 200);
    // Without mouse tracking itemEntered is sent only while a button is held down, and the
    // selection would not follow the pointer.
    groups_->setMouseTracking(true);
    groups_->addItems(ReadGroupNames(documentPath_));

    connect(groups_, &QListWidget::itemEntered, groups_, [this](QListWidgetItem *item) { groups_->setCurrentItem(item); });
    connect(groups_, &QListWidget::itemClicked, this, &GroupPopupWindow::onGroupPopupPick);
}

bool GroupPopupWindow::hasGroups() const
{
    return groups_->count() > 0;
}

void GroupPopupWindow::onGroupPopupPick(QListWidgetItem *item)
{
    // The old entries are replaced, not added to, and a group without members leaves the list
    // empty. The pop-up closes even if the teacher list is gone.
    if (item && teacherList_) {
        teacherList_->clear();
        teacherList_->addItems(ReadGroupMembers(documentPath_, item->text()));
    }
    accept();
}

void ShowGroupPopup(const QString &documentPath, Prompts &prompts, QListWidget *teacherList, QWidget *parent)
{
    // The pop-up is built before the test because its constructor is what reads the groups. exec()
    // blocks until it closes, so it can live on the stack.
    GroupPopupWindow popup(documentPath, teacherList, parent);
    if (!popup.hasGroups()) {
        prompts.message(grouptext::NoGroupsMessage);
        return;
    }
    popup.exec();
}

} // namespace kelvor
