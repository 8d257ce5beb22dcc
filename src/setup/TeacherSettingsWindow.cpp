/*
 * Runs the dialog in which teachers are listed, renamed, removed and put into groups. Additions,
 * pastes, moves and deletions are written to the document at once, while a rename changes the grid
 * and the rename queue and reaches the stored list with the next store or the save on closing. The
 * visible list is the working copy: teachers() reads the names back from it, and storeTeachers
 * writes them after applying the renames that were pending when the window opened. Deleting and
 * clearing write the document first and touch grid and list only on success. Group members are
 * shown from the document again after changes.
 */
#include "setup/TeacherSettingsWindow.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/GridLayouts.h"
#include "platform/Prompts.h"
#include "setup/GroupWindows.h"
#include "setup/HeadTeacherWindow.h"
#include "setup/HeadTeachers.h"
#include "setup/ListNames.h"
#include "setup/SetupControls.h"
#include "setup/TeacherGroups.h"
#include "setup/TeacherList.h"
#include "setup/TeacherRenames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace kelvor {
namespace {

using setupui::named;

QPushButton *button(const QString &name, const QString &text, QWidget *parent, QRect place,
                    const QString &tip = {})
{
    QPushButton *b = setupui::button(name, text, parent, place);
    b->setToolTip(tip);
    return b;
}

// An unticked item of the teacher list.
QListWidgetItem *teacherItem(const QString &name)
{
    auto *item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The view draws a tick box only for an item whose check state has been set, so the unticked
    // state has to be given too.
    item->setCheckState(Qt::Unchecked);
    return item;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent, QRect place)
{
    // setupui::label gets only the corner; the full rectangle is set here, so that the counter,
    // which starts without text, has room for what it shows later.
    QLabel *l = setupui::label(name, text, parent, place.topLeft());
    l->setGeometry(place);
    return l;
}

} // namespace

TeacherSettingsWindow::TeacherSettingsWindow(SetupContext &context)
    : QDialog(context.parent), context_(context)
{
    setObjectName(QStringLiteral("TeacherSettingsWindow"));
    setWindowTitle(teachertext::WindowCaption);
    setModal(true);
    setFixedSize(452, 409);
    // The controls have to exist before the height is fitted to them and before the lists below
    // are filled.
    buildControls();
    setupui::FitHeightToControls(*this);

    // Opening: the stored list, unticked, and the group names.
    unheldRenames_ = context_.document.gTeacherRenameQueue.mid(context_.teachers.gTeacherRenamesInStoredList);
    // The names are shown as stored, without the renames just kept in unheldRenames_. With 3
    // queued renames of which the stored list holds 1, that member has the last two, and they are
    // applied whenever the list is stored.
    for (const QString &name : ReadTeacherList(context_.document.gDocumentPath))
        addItem(name);
    groups_->addItems(ReadGroupNames(context_.document.gDocumentPath));
    // Filling an empty combo box selects its first item, which would show a group name above an
    // empty member list.
    groups_->setCurrentIndex(-1); // no group chosen yet
}

void TeacherSettingsWindow::buildControls()
{
    name_ = named(new QLineEdit(this), QStringLiteral("编辑框1"));
    name_->setGeometry(16, 10, 76, 26);
    auto *add = button(QStringLiteral("按钮7"), QStringLiteral("添加老师"), this, {96, 9, 72, 28},
                       QStringLiteral("添加老师到下面的列表里"));
    label(QStringLiteral("标签3"), QStringLiteral("所有老师："), this, {15, 40, 73, 24});
    counter_ = label(QStringLiteral("标签4"), QString(), this, {88, 40, 72, 24});
    list_ = named(new QListWidget(this), QStringLiteral("选择列表框1"));
    list_->setGeometry(16, 64, 152, 288);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setToolTip(QStringLiteral("右键可粘贴从Excel表格复制的若干老师名单"));

    auto *remove = button(QStringLiteral("删除老师"), QStringLiteral("<<删除"), this, {188, 64, 70, 28},
                          QStringLiteral("删除左侧列表中勾选的老师"));
    auto *rename = button(QStringLiteral("按钮10"), QStringLiteral("<<修改"), this, {188, 96, 70, 28});
    auto *clear = button(QStringLiteral("按钮9"), QStringLiteral("<<清空"), this, {188, 128, 70, 28},
                         QStringLiteral("删除左侧列表中所有的老师"));
    auto *addToGroup = button(QStringLiteral("按钮1"), QStringLiteral("添加>>"), this, {188, 178, 70, 28},
                              QStringLiteral("将左侧勾选的老师添加到右边的分组里"));
    auto *removeFromGroup = button(QStringLiteral("按钮3"), QStringLiteral("删除>>"), this, {188, 211, 70, 28},
                                   QStringLiteral("将右侧列表里选择的老师从该组删除"));
    auto *clearGroup = button(QStringLiteral("按钮2"), QStringLiteral("清空>>"), this, {188, 244, 70, 28},
                              QStringLiteral("将右侧列表里的所有老师从该组清除"));
    auto *groupNames = button(QStringLiteral("按钮4"), QStringLiteral("组别..."), this, {179, 290, 88, 28},
                              QStringLiteral("设置老师组别类型"));
    auto *headTeachers = button(QStringLiteral("按钮8"), QStringLiteral("班主任..."), this,
                                {179, 323, 88, 28}, QStringLiteral("设置各班的班主任"));

    label(QStringLiteral("标签1"), QStringLiteral("组别："), this, {274, 9, 50, 24});
    groups_ = named(new QComboBox(this), QStringLiteral("组合框1"));
    groups_->setGeometry(316, 10, 114, 24);
    groups_->setEditable(true);
    // A new group name can be typed here; NoInsert keeps Enter from adding it to the choices
    // before onAddToGroup has stored it.
    groups_->setInsertPolicy(QComboBox::NoInsert);
    label(QStringLiteral("标签2"), QStringLiteral("本组老师名单："), this, {275, 40, 128, 24});
    members_ = named(new QListWidget(this), QStringLiteral("列表框1"));
    members_->setGeometry(278, 64, 152, 248);
    auto *previous = button(QStringLiteral("按钮5"), QStringLiteral("上一步"), this, {277, 323, 60, 28});
    auto *next = button(QStringLiteral("按钮6"), QStringLiteral("下一步"), this, {370, 323, 60, 28});

    listMenu_ = named(new QMenu(this), QStringLiteral("分组编辑"));
    const auto item = [this](const QString &text) {
        QAction *action = listMenu_->addAction(text);
        action->setObjectName(text);
        return action;
    };
    connect(item(QStringLiteral("全选")), &QAction::triggered, this, &TeacherSettingsWindow::checkAllTeachers);
    connect(item(QStringLiteral("反选")), &QAction::triggered, this, &TeacherSettingsWindow::invertTeacherChecks);
    connect(item(QStringLiteral("全部取消")), &QAction::triggered, this, &TeacherSettingsWindow::uncheckAllTeachers);
    // Kept in a member because prepareTeacherListMenu enables or disables it each time the menu
    // opens.
    pasteAction_ = item(QStringLiteral("粘贴名单"));
    connect(pasteAction_, &QAction::triggered, this, &TeacherSettingsWindow::onPasteTeacherNames);
    connect(item(QStringLiteral("删除")), &QAction::triggered, this, &TeacherSettingsWindow::deleteCheckedTeachers);
    connect(item(QStringLiteral("上移")), &QAction::triggered, this, &TeacherSettingsWindow::moveTeacherUp);
    connect(item(QStringLiteral("下移")), &QAction::triggered, this, &TeacherSettingsWindow::moveTeacherDown);

    // The Up and Down keys move the selected teacher while this window is active.
    connect(new QShortcut(Qt::Key_Up, this), &QShortcut::activated, this, &TeacherSettingsWindow::moveTeacherUp);
    connect(new QShortcut(Qt::Key_Down, this), &QShortcut::activated, this, &TeacherSettingsWindow::moveTeacherDown);

    connect(add, &QPushButton::clicked, this, &TeacherSettingsWindow::onAddTeacher);
    connect(name_, &QLineEdit::returnPressed, this, &TeacherSettingsWindow::onAddTeacher);
    connect(list_, &QListWidget::currentRowChanged, this, &TeacherSettingsWindow::onTeacherSelected);
    connect(list_, &QWidget::customContextMenuRequested, this, &TeacherSettingsWindow::showTeacherListMenu);
    connect(headTeachers, &QPushButton::clicked, this, &TeacherSettingsWindow::onOpenHeadTeachers);
    connect(remove, &QPushButton::clicked, this, &TeacherSettingsWindow::deleteCheckedTeachers);
    connect(rename, &QPushButton::clicked, this, &TeacherSettingsWindow::onRenameTeacher);
    connect(clear, &QPushButton::clicked, this, &TeacherSettingsWindow::onClearAllTeachers);
    connect(addToGroup, &QPushButton::clicked, this, &TeacherSettingsWindow::onAddToGroup);
    connect(removeFromGroup, &QPushButton::clicked, this, &TeacherSettingsWindow::onRemoveFromGroup);
    connect(clearGroup, &QPushButton::clicked, this, &TeacherSettingsWindow::onClearGroup);
    connect(groupNames, &QPushButton::clicked, this, &TeacherSettingsWindow::onOpenGroupSettings);
    // `activated` comes from a choice by the user and not from setCurrentIndex, so code that
    // changes the index has to bring members_ up to date itself.
    connect(groups_, &QComboBox::activated, this, &TeacherSettingsWindow::onGroupChosen);
    connect(previous, &QPushButton::clicked, this, &TeacherSettingsWindow::onPrevious);
    connect(next, &QPushButton::clicked, this, &TeacherSettingsWindow::onNext);
}

void TeacherSettingsWindow::addItem(const QString &name)
{
    list_->addItem(teacherItem(name));
}

QStringList TeacherSettingsWindow::teachers() const
{
    QStringList names;
    for (int i = 0; i < list_->count(); ++i)
        names << list_->item(i)->text();
    return names;
}

// The ticks run in row order, as teachers() does, so the two results can be matched by position.
QList<bool> TeacherSettingsWindow::ticks() const
{
    QList<bool> ticked;
    for (int i = 0; i < list_->count(); ++i)
        ticked << (list_->item(i)->checkState() == Qt::Checked);
    return ticked;
}

void TeacherSettingsWindow::setCounter(const QString &text)
{
    counter_->setText(text);
}

// Stores the given names, which need not be those on screen: callers pass the list as it will be
// and change the widget only after success. Shows no message, so each caller reports a failure
// itself.
bool TeacherSettingsWindow::storeTeachers(const QStringList &names, bool withCount)
{
    if (!StoreTeacherList(context_.document.gDocumentPath, TeacherListToStore(names, unheldRenames_), withCount))
        return false;
    // The stored list now holds every queued rename: those made in this window are in the names,
    // and the earlier ones were applied by TeacherListToStore. With 4 entries in the queue the
    // number becomes 4; on failure it stays as it was.
    context_.teachers.gTeacherRenamesInStoredList = int(context_.document.gTeacherRenameQueue.size());
    return true;
}

// For changes already made in the widget. When they cannot be stored, the list is read back from
// the document, so the window does not go on showing an order or names that were not saved.
bool TeacherSettingsWindow::storeList(bool withCount)
{
    if (storeTeachers(teachers(), withCount))
        return true;
    context_.prompts.message(teachertext::WriteFailedMessage, MessageIcon::Information);
    reloadList();
    return false;
}

void TeacherSettingsWindow::reloadList()
{
    list_->clear();
    for (const QString &name : ReadTeacherList(context_.document.gDocumentPath))
        addItem(name);
}

void TeacherSettingsWindow::onAddTeacher()
{
    const QString name = name_->text();
    if (const QString problem = TeacherAddProblem(name, teachers()); !problem.isEmpty()) {
        context_.prompts.message(problem);
        // The focus goes back to the field only when nothing was entered; the other refusals leave
        // it where it is.
        if (problem == teachertext::EnterNameMessage)
            name_->setFocus();
        return;
    }
    const int count = list_->count() + 1;
    // The name joins the visible list only after the document has taken it, so a failed write
    // leaves both as they were and the typed text in the field.
    if (!storeTeachers(teachers() << name, true)) {
        context_.prompts.message(teachertext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    addItem(name);
    // Selecting the row runs onTeacherSelected, which puts the name into the field; the field is
    // therefore cleared after this and not before.
    list_->setCurrentRow(count - 1);
    name_->clear();
    name_->setFocus();
    // Both places take the same number: the fifth teacher gives "5/5".
    setCounter(QStringLiteral("%1/%1").arg(count));
}

void TeacherSettingsWindow::onTeacherSelected(int row)
{
    // The row is -1 when the list has no current item, for instance after it is cleared; there is
    // no item to read then, and the counter and the field keep their text.
    if (row < 0)
        return;
    setCounter(QStringLiteral("%1/%2").arg(row + 1).arg(list_->count()));
    name_->setText(list_->item(row)->text());
}

void TeacherSettingsWindow::onPasteTeacherNames()
{
    const PastedTeachers pasted = SortPastedTeachers(context_.clipboard.text());
    // The names go into the list unchecked for repeats; doubles among the pasted names and with
    // teachers already listed are then found together below.
    for (const QString &name : pasted.names)
        addItem(name);
    if (!pasted.refused.isEmpty())
        context_.prompts.message(PasteRefusedMessage(pasted.refused), MessageIcon::Information);

    const QStringList names = teachers();
    QList<int> repeats = FindRepeatedTeachers(names);
    if (!repeats.isEmpty()) {
        // The message is built before the sort and the deletions, while the positions still fit
        // `names` and follow the order of the list.
        context_.prompts.message(RepeatedTeachersMessage(names, repeats), MessageIcon::Information);
        // Deleting a row shifts those below it, so the highest goes first: 2, 4, 3 becomes 4, 3,
        // 2. The first occurrence of a name is not among the positions and stays.
        std::sort(repeats.begin(), repeats.end(), std::greater<int>());
        for (int position : repeats)
            delete list_->takeItem(position);
    }
    storeList(true);
    // Counted after storeList, which may have read the list back from the document and so changed
    // its length.
    setCounter(QStringLiteral("0/%1").arg(list_->count()));
    // With the clipboard emptied, the paste entry stays disabled until something new is copied.
    context_.clipboard.setText(QString());
}

// Moves the current teacher one row up, or from the top to the bottom: with A, B, C and A current
// the list becomes B, C, A and row 2 is selected. Nothing happens without a current row or with
// fewer than two teachers.
void TeacherSettingsWindow::moveTeacherUp()
{
    const int s = list_->currentRow();
    const int c = list_->count();
    if (s < 0 || c < 2)
        return;
    if (s == 0) {
        const QString text = list_->item(0)->text();
        // takeItem hands the item over to the caller, so it has to be deleted here; its text was
        // copied first.
        delete list_->takeItem(0);
        addItem(text);
        list_->setCurrentRow(c - 1);
    } else {
        QListWidgetItem *above = list_->item(s - 1);
        QListWidgetItem *here = list_->item(s);
        const QString text = above->text();
        above->setText(here->text());
        here->setText(text);
        list_->setCurrentRow(s - 1);
    }
    // The number of teachers is unchanged, so only the names are written.
    storeList(false);
}

// The counterpart of moveTeacherUp, going round the other way: with A, B, C and C current the list
// becomes C, A, B and row 0 is selected.
void TeacherSettingsWindow::moveTeacherDown()
{
    const int s = list_->currentRow();
    const int c = list_->count();
    if (s < 0 || c < 2)
        return;
    if (s == c - 1) {
        const QString text = list_->item(s)->text();
        delete list_->takeItem(s);
        // addItem only appends, so the item for the top row is made and inserted directly.
        list_->insertItem(0, teacherItem(text));
        list_->setCurrentRow(0);
    } else {
        QListWidgetItem *here = list_->item(s);
        QListWidgetItem *below = list_->item(s + 1);
        const QString text = below->text();
        below->setText(here->text());
        here->setText(text);
        list_->setCurrentRow(s + 1);
    }
    storeList(false);
}

void TeacherSettingsWindow::checkAllTeachers()
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Checked);
}

void TeacherSettingsWindow::invertTeacherChecks()
{
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TeacherSettingsWindow::uncheckAllTeachers()
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Unchecked);
}

void TeacherSettingsWindow::prepareTeacherListMenu()
{
    // Tested each time the menu is about to open, since the clipboard can change between two
    // openings.
    pasteAction_->setEnabled(!context_.clipboard.text().isEmpty());
}

void TeacherSettingsWindow::showTeacherListMenu(const QPoint &position)
{
    prepareTeacherListMenu();
    // The list reports the position in viewport coordinates, so it is mapped from the viewport and
    // not from the window.
    listMenu_->popup(list_->viewport()->mapToGlobal(position));
}

void TeacherSettingsWindow::onPrevious()
{
    // With the course allocation open there is no step to go back to, and the window just closes.
    nextStep_ = context_.openers.courseAllocationOpen() ? SetupStep::None : SetupStep::School;
    accept();
}

void TeacherSettingsWindow::onNext()
{
    if (list_->count() == 0) {
        context_.prompts.message(teachertext::NoTeachersMessage, MessageIcon::Information);
        return;
    }
    QString classes;
    // The question is asked only when some class lacks a head teacher. Yes opens that window and
    // then leaves this one open, so the user has to press the button again; No goes on to the
    // subjects.
    if (ListClassesWithoutHeadTeacher(context_.document.gDocumentPath, context_.structure.gGradeTable, classes) &&
        context_.prompts.ask(teachertext::HeadTeacherQuestion)) {
        onOpenHeadTeachers();
        return;
    }
    nextStep_ = SetupStep::Subject;
    accept();
}

void TeacherSettingsWindow::onOpenHeadTeachers()
{
    if (list_->count() == 0) {
        context_.prompts.message(teachertext::NoTeachersMessage, MessageIcon::Information);
        return;
    }
    HeadTeacherWindow window(context_, this);
    window.exec();
}

// Decides whether the window may close. False keeps it open, either because the head teachers were
// just being set or because the renames could not be saved.
bool TeacherSettingsWindow::onTeacherSettingsClosing()
{
    // Without teachers there is nobody to choose as head teacher, so the question is left out.
    if (list_->count() > 0) {
        QString classes;
        if (ListClassesWithoutHeadTeacher(context_.document.gDocumentPath, context_.structure.gGradeTable, classes)
            && context_.prompts.ask(classes + teachertext::HeadTeacherQuestion)) {
            onOpenHeadTeachers();
            return false;
        }
    }
    // No closes the window without a save; the renames stay in the grid and in
    // gTeacherRenameQueue. Yes closes it only if the save succeeds.
    if (context_.teachers.gTeacherNamesChanged && context_.prompts.ask(teacherrenametext::NamesChangedQuestion))
        return context_.gates.storeTeacherRenames(TeacherListToStore(teachers(), unheldRenames_));
    return true;
}

// Escape and the window's close button both end in reject() for a QDialog, so the closing
// questions are put here.
void TeacherSettingsWindow::reject()
{
    if (onTeacherSettingsClosing())
        QDialog::reject();
}

// Deletes the ticked teachers, not the selected one. The document comes first, then the lessons in
// the grid, then the two visible lists, so a failed write leaves all of them as they were.
void TeacherSettingsWindow::deleteCheckedTeachers()
{
    if (!context_.prompts.ask(teacherrenametext::DeleteQuestion))
        return;
    QList<int> rows; // last to first
    QStringList names;
    // Rows and names are filled side by side, so names[i] belongs to rows[i]. With B and D ticked
    // in A, B, C, D they hold 3, 1 and D, B; removing in that order leaves A, C without shifting a
    // row still to come.
    for (int i = list_->count() - 1; i >= 0; --i) {
        if (list_->item(i)->checkState() == Qt::Checked) {
            rows << i;
            names << list_->item(i)->text();
        }
    }
    if (rows.isEmpty()) {
        context_.prompts.message(teacherrenametext::NothingTickedMessage);
        return;
    }
    QStringList remaining = teachers();
    for (int row : std::as_const(rows))
        remaining.removeAt(row); // last to first
    if (!RemoveTeachersFromDocument(context_.document.gDocumentPath, names,
                                    TeacherListToStore(remaining, unheldRenames_))) {
        context_.prompts.message(teachertext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    // The list just written had the pending renames applied, so it counts as holding the whole
    // queue, as in storeTeachers.
    context_.teachers.gTeacherRenamesInStoredList = int(context_.document.gTeacherRenameQueue.size());
    // RemoveTeacherLessons walks the grid by day columns and takes class labels from its header
    // row, so the grid has to be back in that layout first.
    BringGridToDayColumns(context_.grid, context_.gates);
    for (int i = 0; i < rows.size(); ++i) {
        RemoveTeacherLessons(context_.document, context_.grid.gMasterGrid, context_.scheduler, context_.host, names[i]);
        delete list_->takeItem(rows[i]);
    }
    // The group shown loses them too.
    for (int i = members_->count() - 1; i >= 0; --i)
        if (names.contains(members_->item(i)->text()))
            delete members_->takeItem(i);
    setCounter(QStringLiteral("0/%1").arg(list_->count()));
}

void TeacherSettingsWindow::onClearAllTeachers()
{
    if (!context_.prompts.ask(teacherrenametext::ClearQuestion))
        return;
    // An empty list is stored first; the widget keeps its names for now, because the loop below
    // needs them to find the lessons.
    if (!storeTeachers({}, true)) {
        context_.prompts.message(teachertext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    BringGridToDayColumns(context_.grid, context_.gates);
    for (const QString &name : teachers())
        RemoveTeacherLessons(context_.document, context_.grid.gMasterGrid, context_.scheduler, context_.host, name);
    ClearMasterGridMarks(context_.grid.gMasterGrid);
    // Set here as well because with an empty list the loop above does not run.
    context_.document.gDocumentModified = true;
    list_->clear();
}

// Renames the current teacher to the text in the field. Unlike onAddTeacher it accepts a name
// already in the list, which makes the two teachers one. The list itself is not stored here;
// gTeacherNamesChanged makes the closing handler offer to save.
void TeacherSettingsWindow::onRenameTeacher()
{
    const QString newName = name_->text();
    QListWidgetItem *item = list_->currentItem();
    // Without a name, a selected teacher or a real change there is nothing to do, and no message
    // is shown.
    if (newName.isEmpty() || !item || item->text() == newName)
        return;
    switch (CheckListName(newName)) {
    case ListNameProblem::Empty:
        return;
    case ListNameProblem::ForbiddenMark:
        context_.prompts.message(TeacherNameMarksMessage());
        return;
    case ListNameProblem::NotStorable:
        context_.prompts.message(teachertext::NotStorableMessage);
        return;
    case ListNameProblem::None:
        break;
    }
    // Copied before the item takes the new text, since the grid and the queue need both names.
    const QString oldName = item->text();
    // The rename finds clashes by comparing the classes of one day in one row, which works only in
    // the day-column layout.
    BringGridToDayColumns(context_.grid, context_.gates);
    RenameTeacherInMasterGrid(context_.document, context_.structure, context_.grid.gMasterGrid, context_.scheduler,
                              context_.host, oldName, newName);
    context_.teachers.gTeacherNamesChanged = true;
    item->setText(newName);
    // Given the name of another teacher, the two are one teacher now: listed once, here.
    for (int i = list_->count() - 1; i >= 0; --i)
        if (list_->item(i) != item && list_->item(i)->text() == newName)
            delete list_->takeItem(i);
    // Deleting doubles above the item changes its row, so it is selected again through its pointer
    // and not by a row number.
    list_->setCurrentItem(item);
}

// True means locked and already reported, so the caller only has to return.
bool TeacherSettingsWindow::refuseLocked(const QString &message)
{
    if (!IsTimetableLocked(context_.document))
        return false;
    context_.prompts.message(message, MessageIcon::Information);
    return true;
}

// Reads the members from the document and not from earlier rows, so the list shows what is really
// stored, repeated entries included.
void TeacherSettingsWindow::showGroupMembers(const QString &group)
{
    members_->clear();
    members_->addItems(ReadGroupMembers(context_.document.gDocumentPath, group));
}

// An empty result stands for a locked timetable as well as for a missing group name. The message
// has been shown in both cases, so callers return without a word.
QString TeacherSettingsWindow::groupToChange()
{
    if (refuseLocked(teachertext::SettingsLockedMessage))
        return {};
    // The text of the editable field, which may be a name typed just now that is in no stored list
    // yet.
    const QString group = groups_->currentText();
    if (group.isEmpty())
        context_.prompts.message(grouptext::NoGroupMessage, MessageIcon::Information);
    return group;
}

void TeacherSettingsWindow::onAddToGroup()
{
    const QString group = groupToChange();
    if (group.isEmpty())
        return;
    // Tested because the name may have been typed freely, and it becomes both a list entry and a
    // key.
    if (const QString problem = GroupNameProblem(group); !problem.isEmpty()) {
        context_.prompts.message(problem);
        return;
    }
    QStringList ticked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            ticked << list_->item(i)->text();
    bool created = false;
    // Without ticked teachers this still creates a group that is new, which is how a group can be
    // set up empty.
    if (!AddGroupMembers(context_.document.gDocumentPath, group, ticked, &created)) {
        context_.prompts.message(grouptext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    if (created) {
        // Only a new group is added to the chooser, so one that was already stored does not appear
        // twice. Selecting it by index does not run onGroupChosen.
        groups_->addItem(group);
        groups_->setCurrentIndex(groups_->count() - 1);
        members_->clear();
    }
    if (!ticked.isEmpty())
        showGroupMembers(group);
}

void TeacherSettingsWindow::onRemoveFromGroup()
{
    // Only the member selected on the right counts here; the ticks on the left play no part.
    QListWidgetItem *member = members_->currentItem();
    const QString group = groups_->currentText();
    if (!member || group.isEmpty())
        return;
    if (!RemoveGroupMember(context_.document.gDocumentPath, group, member->text())) {
        context_.prompts.message(grouptext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    // Removal takes out every entry with that name, so several rows may go at once and the list is
    // read again. This deletes the item behind `member`, which must not be used afterwards.
    showGroupMembers(group);
}

void TeacherSettingsWindow::onClearGroup()
{
    const QString group = groupToChange();
    if (group.isEmpty())
        return;
    if (!ClearGroupMembers(context_.document.gDocumentPath, group)) {
        context_.prompts.message(grouptext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    // Emptied only after the document has been written; the group itself stays in the chooser.
    members_->clear();
}

void TeacherSettingsWindow::onGroupChosen(int index)
{
    // An index of -1 means no entry, so the member list is left alone.
    if (index >= 0)
        showGroupMembers(groups_->itemText(index));
}

void TeacherSettingsWindow::onOpenGroupSettings()
{
    if (refuseLocked(grouptext::LockedGroupNamesMessage))
        return;
    // The window is handed the chooser itself along with the context, so both work on the same
    // group entries.
    GroupSettingsWindow window(context_, groups_, this);
    window.exec();
}

} // namespace kelvor
