/*
 * Lets the user tick classes and subjects for a teacher and writes the resulting items into that
 * teacher's row of the allocation grid, where they can also be reordered or deleted. Ticks in the
 * class list decide which subjects are offered, and ticks in the subject list can in turn filter
 * the teachers. Two single-choice flags keep several classes from staying ticked together with
 * several subjects. The grid and the assignment state reached through editing_ hold the data,
 * while the lists and labels mirror them. List changes made by code mostly run with signals
 * blocked, and the matching handler is then called once by hand.
 */
#include "assignments/AssignmentEditorWindow.h"

#include "assignments/AllocationEditing.h"
#include "assignments/AllocationGrid.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationViews.h"
#include "assignments/AssignmentChoices.h"
#include "document/AssignmentFormat.h"
#include "assignments/CheckLists.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/Unscheduling.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "platform/GridColumnFit.h"
#include "platform/Prompts.h"
#include "setup/GroupWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace kelvor {
namespace {

constexpr int WindowWidth = 479;
constexpr int WindowHeight = 458;
// Column 1 of the grid holds the teacher's total, and the items start at column 2. A list position
// therefore maps to position + 2: the third item, at position 2, belongs to column 4.
constexpr int FirstAssignmentColumn = 2;

// Returns the widget it was given, so that creating, naming and storing it fit in one expression.
template <class T>
T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setGeometry(place);
    return label;
}

// The visible text doubles as the object name, so rewording an entry also changes the name by
// which findChild would look it up.
QAction *addMenuItem(QMenu *menu, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(text);
    return action;
}

// Selects the item of that text in a list without telling anybody; none when it is not there.
void selectQuietly(QListWidget *list, const QString &text)
{
    // Without the blocker, a changed selection in the teacher list would run selectEditorTeacher,
    // which rebuilds the items and moves the grid cursor.
    const QSignalBlocker quiet(list);
    list->clearSelection();
    // Clearing the selection leaves the current row in place. Resetting it as well makes
    // currentRow() report -1 when the text is not found, which fillTeacherList relies on for its
    // "0/n" label.
    list->setCurrentRow(-1);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            list->setCurrentRow(i);
            return;
        }
}

// An item can be current without being selected, for example when focus alone made it current.
// Such an item counts as no choice and gives the empty text.
QString selectedText(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

AssignmentEditorWindow::AssignmentEditorWindow(AllocationEditing &editing, QWidget *parent)
    : QDialog(parent)
    , editing_(editing)
{
    setObjectName(QStringLiteral("AssignmentEditorWindow"));
    setWindowTitle(editortext::Caption);
    // Closing the window destroys it, so it has to be created with new, and a pointer kept
    // elsewhere is dangling after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(WindowWidth, WindowHeight);
    // The widgets must exist before the next call, which fills the lists and sets the labels made
    // here.
    build();
    onAssignmentEditorCreated();
}

void AssignmentEditorWindow::build()
{
    caption(this, QStringLiteral("教师标题"), QStringLiteral("教师:"), {8, 6, 100, 18});
    caption(this, QStringLiteral("班级标题"), QStringLiteral("班级:"), {116, 6, 110, 18});
    caption(this, QStringLiteral("科目标题"), QStringLiteral("未安排科目:"), {234, 6, 100, 18});
    teachers_ = named(new QListWidget(this), QStringLiteral("老师列表框"));
    teachers_->setGeometry(8, 26, 100, 222);
    classes_ = named(new QListWidget(this), QStringLiteral("班级列表框"));
    classes_->setGeometry(116, 26, 110, 222);
    subjects_ = named(new QListWidget(this), QStringLiteral("科目列表框"));
    subjects_->setGeometry(234, 26, 100, 222);
    teacherAt_ = caption(this, QStringLiteral("标签13"), QString(), {8, 252, 100, 18});
    classCount_ = caption(this, QStringLiteral("标签11"), QString(), {116, 252, 110, 18});
    subjectCount_ = caption(this, QStringLiteral("标签12"), QString(), {234, 252, 100, 18});

    caption(this, QStringLiteral("当前老师标题"), QStringLiteral("当前老师:"), {344, 6, 126, 18});
    teacher_ = caption(this, QStringLiteral("标签7"), QString(), {344, 26, 126, 18});
    caption(this, QStringLiteral("总课时标题"), QStringLiteral("总课时数:"), {344, 50, 126, 18});
    total_ = caption(this, QStringLiteral("标签8"), QStringLiteral("0"), {344, 70, 126, 18});
    caption(this, QStringLiteral("每周节数标题"), QStringLiteral("每周节数:"), {344, 96, 126, 18});
    // This box and the one below it are for display; showTickedPeriods writes their values.
    weeklyPeriods_ = named(new QLineEdit(this), QStringLiteral("编辑框2"));
    weeklyPeriods_->setGeometry(344, 116, 70, 22);
    weeklyPeriods_->setReadOnly(true);
    caption(this, QStringLiteral("所选总节数标题"), QStringLiteral("所选总节数:"), {344, 144, 126, 18});
    selectedPeriods_ = named(new QLineEdit(this), QStringLiteral("编辑框1"));
    selectedPeriods_->setGeometry(344, 164, 70, 22);
    selectedPeriods_->setReadOnly(true);
    highlighted_ = caption(this, QStringLiteral("标签16"), QString(), {344, 192, 126, 18});
    add_ = named(new QPushButton(QStringLiteral("添加任课"), this), QStringLiteral("按钮1"));
    add_->setGeometry(344, 216, 126, 32);
    // In a QDialog, buttons are auto-default unless told otherwise, and Enter would then press one
    // of them. Turning this off here and on the two arrow buttons leaves Enter in the subject list
    // to eventFilter.
    add_->setAutoDefault(false);

    summary_ = caption(this, QStringLiteral("标签10"), QString(), {8, 276, 463, 18});
    items_ = named(new QListWidget(this), QStringLiteral("列表框4"));
    items_->setGeometry(8, 298, 400, 152);
    moveUp_ = named(new QPushButton(QStringLiteral("↑"), this), QStringLiteral("按钮2"));
    moveUp_->setGeometry(414, 298, 57, 32);
    moveUp_->setAutoDefault(false);
    moveDown_ = named(new QPushButton(QStringLiteral("↓"), this), QStringLiteral("按钮3"));
    moveDown_->setGeometry(414, 336, 57, 32);
    moveDown_->setAutoDefault(false);

    deleteMenu_ = named(new QMenu(this), QStringLiteral("删除"));
    connect(addMenuItem(deleteMenu_, QStringLiteral("删除此任课")), &QAction::triggered, this,
            &AssignmentEditorWindow::deleteEditorAssignmentItem);
    connect(addMenuItem(deleteMenu_, QStringLiteral("删除该教师全部任课")), &QAction::triggered, this,
            &AssignmentEditorWindow::deleteEditorTeacherAssignments);
    connect(addMenuItem(deleteMenu_, QStringLiteral("删除全部教师任课")), &QAction::triggered, this,
            &AssignmentEditorWindow::deleteAllAssignmentsFromEditor);
    tickMenu_ = named(new QMenu(this), QStringLiteral("选择"));
    connect(addMenuItem(tickMenu_, QStringLiteral("全选")), &QAction::triggered, this,
            &AssignmentEditorWindow::tickAllItems);
    connect(addMenuItem(tickMenu_, QStringLiteral("反选")), &QAction::triggered, this,
            &AssignmentEditorWindow::invertItemTicks);
    connect(addMenuItem(tickMenu_, QStringLiteral("全不选")), &QAction::triggered, this,
            &AssignmentEditorWindow::untickAllItems);
    teacherMenu_ = named(new QMenu(this), QStringLiteral("老师组菜单"));
    connect(addMenuItem(teacherMenu_, QStringLiteral("过滤分组")), &QAction::triggered, this,
            &AssignmentEditorWindow::filterByGroup);
    connect(addMenuItem(teacherMenu_, QStringLiteral("显示全部老师")), &QAction::triggered, this,
            &AssignmentEditorWindow::showAllTeachers);
    // This entry has no slot. Its check mark is read when class or subject ticks change, so
    // switching it takes effect with the next tick and not at once.
    autoFilter_ = addMenuItem(teacherMenu_, QStringLiteral("自动过滤分组"));
    autoFilter_->setCheckable(true);

    // A mouse press makes a teacher current before it selects him, and focus alone makes the
    // first one current without selecting him: the teacher is taken when the selection settles.
    connect(teachers_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedText(teachers_).isEmpty())
            selectEditorTeacher();
    });
    connect(classes_, &QListWidget::itemChanged, this, &AssignmentEditorWindow::onClassItemChanged);
    connect(subjects_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        onSubjectItemChanged(item);
        // A click on a check box highlights its item too, as a click on its text does; a
        // check box takes the click for itself, so the item is made current here.
        {
            // Making the item current would otherwise emit currentRowChanged and could run
            // onSubjectItemHighlighted on top of the refresh that follows. The refresh needs a
            // current item, so it must come after this step.
            const QSignalBlocker quiet(subjects_);
            subjects_->setCurrentItem(item);
        }
        showTickedPeriods();
    });
    // A mouse click highlights an item after its check box has changed (itemClicked); the
    // keyboard highlights through the current row.
    const auto highlightedByKeys = [](int row) {
        // A row change while a mouse button is down is left to itemClicked, which arrives after
        // the check box has changed. Row -1, reported when a list is emptied, is ignored.
        return row >= 0 && QApplication::mouseButtons() == Qt::NoButton;
    };
    connect(classes_, &QListWidget::currentRowChanged, this, [this, highlightedByKeys](int row) {
        if (highlightedByKeys(row))
            listSubjectsOfHighlightedClass();
    });
    connect(classes_, &QListWidget::itemClicked, this, &AssignmentEditorWindow::listSubjectsOfHighlightedClass);
    connect(subjects_, &QListWidget::currentRowChanged, this, [this, highlightedByKeys](int row) {
        if (highlightedByKeys(row))
            onSubjectItemHighlighted();
    });
    connect(subjects_, &QListWidget::itemClicked, this, &AssignmentEditorWindow::onSubjectItemHighlighted);
    connect(subjects_, &QListWidget::itemDoubleClicked, this, &AssignmentEditorWindow::addTickedAssignments);
    connect(add_, &QPushButton::clicked, this, &AssignmentEditorWindow::addTickedAssignments);
    // Emptying the list reports row -1, for which there is no grid cell to move to.
    connect(items_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            selectAssignmentItem();
    });
    connect(moveUp_, &QPushButton::clicked, this, &AssignmentEditorWindow::moveAssignmentUp);
    connect(moveDown_, &QPushButton::clicked, this, &AssignmentEditorWindow::moveAssignmentDown);

    for (QListWidget *list : {teachers_, classes_, subjects_, items_})
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(teachers_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        teacherMenu_->popup(teachers_->viewport()->mapToGlobal(at));
    });
    for (QListWidget *list : {classes_, subjects_})
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
            // The menu is shared by two lists and popup() returns before an entry is chosen. The
            // list is remembered here so that changeTicks knows which one to work on.
            popupList_ = list;
            tickMenu_->popup(list->viewport()->mapToGlobal(at));
        });
    connect(items_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The first entry of this menu needs an item to act on, so the menu stays closed while
        // nothing is selected.
        if (!selectedText(items_).isEmpty())
            deleteMenu_->popup(items_->viewport()->mapToGlobal(at));
    });
    subjects_->installEventFilter(this);
    items_->installEventFilter(this);
}

bool AssignmentEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == subjects_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Returning true after either key stops the list widget from handling the press a
            // second time.
            addTickedAssignments();
            return true;
        }
        if (watched == items_ && key == Qt::Key_Delete) {
            deleteEditorAssignmentItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AssignmentEditorWindow::onAssignmentEditorCreated()
{
    const AllocationContext &context = editing_.context();
    // The snapshot lives for this call alone. The other methods that need document data open their
    // own, so each reads the document anew instead of relying on values kept by the window.
    const DocumentSnapshot doc(context.document.gDocumentPath, ProgramDocumentPassword());
    for (const QString &label : EditorClassItems(doc, context.structure.gGradeTable))
        AddCheckItem(*classes_, label);
    fillTeacherList(editing_.teacherNames());
    setCountLabel(classCount_, classes_);
    subjectCount_->setText(QStringLiteral("0/0"));

    moveUp_->setToolTip(QStringLiteral("向前移动选择的任课"));
    moveDown_->setToolTip(QStringLiteral("向后移动选择的任课"));
    teachers_->setToolTip(QStringLiteral("右键菜单可分组显示"));
    classes_->setToolTip(QStringLiteral("右键菜单可快速多选"));
    subjects_->setToolTip(QStringLiteral("右键菜单可快速多选"));
    items_->setToolTip(QStringLiteral("右键菜单可选择删除"));
}

// Shows ticked items against listed items: 3 ticked out of 20 reads "3/20".
void AssignmentEditorWindow::setCountLabel(QLabel *label, QListWidget *list)
{
    label->setText(QString::number(CountTickedItems(*list)) + QLatin1Char('/')
                   + QString::number(list->count()));
}

void AssignmentEditorWindow::fillTeacherList(const QStringList &names)
{
    // The selection is saved by name because positions change with the new contents. If the name
    // is missing from the new list, nothing is selected and the label starts with 0; the third of
    // 20 teachers reads "3/20". The teacher label and the item list are not touched, so the
    // teacher being edited stays the same when a filter hides him.
    const QString selected = selectedText(teachers_);
    {
        const QSignalBlocker quiet(teachers_);
        teachers_->clear();
        teachers_->addItems(names);
    }
    selectQuietly(teachers_, selected);
    teacherAt_->setText((teachers_->currentRow() >= 0 ? QString::number(teachers_->currentRow() + 1)
                                                      : QStringLiteral("0"))
                        + QLatin1Char('/') + QString::number(teachers_->count()));
}

void AssignmentEditorWindow::followGridRow(const QString &name, const QString &total)
{
    teacher_->setText(name);
    total_->setText(total);
    // The selection moves without signals, so following the grid does not call
    // selectEditorTeacher, which would set the grid cursor itself.
    selectQuietly(teachers_, name);
}

// Goes by the teacher label and not by the list selection. Deleting and moving thus still reach
// the right row when a filter has dropped that teacher from the list. Callers treat a result below
// 1 as no row.
int AssignmentEditorWindow::shownTeacherRow() const
{
    return editing_.rowOfTeacher(teacher_->text());
}

// Serves as a test for a filtered list: when the number of listed teachers differs from this
// stored count, the callers put the full list back.
int AssignmentEditorWindow::teacherCountOfDocument() const
{
    const DocumentSnapshot doc(editing_.context().document.gDocumentPath, ProgramDocumentPassword());
    return TextToInt(doc.read(sections::Teachers, sections::TeacherCountKey));
}

void AssignmentEditorWindow::selectEditorTeacher()
{
    const QString name = selectedText(teachers_);
    if (name.isEmpty())
        return;
    const AllocationContext &context = editing_.context();
    teacher_->setText(name);
    items_->clear();
    const DocumentSnapshot doc(context.document.gDocumentPath, ProgramDocumentPassword());
    const QStringList subjectNames = ReadSubjectNames(doc);
    const QString partTimeList = ReadPartTimeSubjectList(doc);

    int regular = 0;
    int partTime = 0;
    const int row = editing_.rowOfTeacher(name);
    // For a teacher without a grid row the item list stays empty and the caption below counts 0
    // periods.
    if (row >= 1) {
        AllocationGrid *grid = editing_.grid();
        // This works on the row itself, so it has to come before the loop that copies the row's
        // texts into the list.
        editing_.compactAssignments(row);
        editing_.setCursor(row, FirstAssignmentColumn);
        total_->setText(grid->text(row, 1));
        const QSignalBlocker quiet(items_);
        for (int c = FirstAssignmentColumn; c < grid->columnCount(); ++c) {
            const QString text = grid->text(row, c);
            if (text.isEmpty())
                continue;
            // A parsed item is left out when its subject, without the part-time marker, is neither
            // a subject of the document nor a part-time one. A text that does not parse is still
            // listed but adds no periods.
            if (const auto item = AssignmentItem::parse(text)) {
                const QString subject = WithoutPartTimeMarker(item->subject);
                if (!subjectNames.contains(subject) && !IsPartTimeSubject(partTimeList, subject))
                    continue;
                (text.contains(assign::PartTimeMarker) ? partTime : regular) += item->periods;
            }
            items_->addItem(text);
        }
        context.assignments.gNextFreeRow = row;
    }
    // The caption uses the sums counted here, not the total cell: 10 regular and 2 part-time
    // periods give a total of 12, of which 2 are part-time.
    summary_->setText(AssignmentSummaryCaption(name, QString::number(regular + partTime), partTime));
    teacherAt_->setText(QString::number(teachers_->currentRow() + 1) + QLatin1Char('/')
                        + QString::number(teachers_->count()));
}

// A plainer view than selectEditorTeacher: it lists each non-empty text of the row without
// compacting it, checking subjects or moving the cursor, and the caption carries the delete hint
// instead of a count.
void AssignmentEditorWindow::showSelectedTeacherItems()
{
    const QString name = selectedText(teachers_);
    teacher_->setText(name);
    items_->clear();
    const int row = editing_.rowOfTeacher(name);
    if (row >= 1) {
        AllocationGrid *grid = editing_.grid();
        total_->setText(grid->text(row, 1));
        const QSignalBlocker quiet(items_);
        for (int c = FirstAssignmentColumn; c < grid->columnCount(); ++c)
            if (const QString text = grid->text(row, c); !text.isEmpty())
                items_->addItem(text);
    }
    summary_->setText(name + editortext::SummaryHint);
}

// Builds the caption from what the window shows, so total_ and items_ must be up to date before
// the call; otherwise the caption repeats the old numbers.
void AssignmentEditorWindow::refreshAssignmentSummary()
{
    summary_->setText(AssignmentSummaryCaption(teacher_->text(), total_->text(),
                                               PartTimePeriods(ListTexts(*items_))));
}

void AssignmentEditorWindow::onClassItemChanged(QListWidgetItem *item)
{
    if (classSingleChoice_ && item->checkState() == Qt::Checked) {
        // Each untick would emit itemChanged and enter this method again. Blocked, the whole
        // change ends in the single call below, which then sees one ticked class.
        const QSignalBlocker quiet(classes_);
        for (int i = 0; i < classes_->count(); ++i)
            if (classes_->item(i) != item)
                classes_->item(i)->setCheckState(Qt::Unchecked);
    }
    onClassTicksChanged();
}

void AssignmentEditorWindow::onSubjectItemChanged(QListWidgetItem *item)
{
    if (subjectSingleChoice_ && item->checkState() == Qt::Checked) {
        // Same pattern as for the classes: the other ticks go silently, then the change is handled
        // once.
        const QSignalBlocker quiet(subjects_);
        for (int i = 0; i < subjects_->count(); ++i)
            if (subjects_->item(i) != item)
                subjects_->item(i)->setCheckState(Qt::Unchecked);
    }
    onSubjectTicksChanged();
}

void AssignmentEditorWindow::onClassTicksChanged()
{
    setCountLabel(classCount_, classes_);
    // Several classes allow one subject at a time, and onSubjectTicksChanged applies the mirror
    // rule. With two classes ticked, ticking a second subject replaces the first.
    if (CountTickedItems(*classes_) > 1) {
        subjectSingleChoice_ = true;
        if (CountTickedItems(*subjects_) > 1) {
            const QSignalBlocker quiet(subjects_);
            ChangeTicks(*subjects_, TickChange::Untick);
        }
    } else {
        subjectSingleChoice_ = false;
    }
    refillSubjectList();
    // With no subject left to offer there is nothing to filter by, so a teacher list shortened by
    // the automatic filter goes back to full length.
    if (autoFilter_->isChecked() && subjects_->count() == 0
        && teachers_->count() != teacherCountOfDocument())
        fillTeacherList(editing_.teacherNames());
}

void AssignmentEditorWindow::refillSubjectList()
{
    const QSignalBlocker quiet(subjects_);
    subjects_->clear();
    // Set before the early return, so that the label also fits the list that stays empty when no
    // class is ticked.
    subjectCount_->setText(QStringLiteral("0/0"));
    // No subject is ticked any more, so the classes are free again.
    classSingleChoice_ = false;
    const QStringList classes = TickedTexts(*classes_);
    if (classes.isEmpty())
        return;
    const AllocationContext &context = editing_.context();
    const DocumentSnapshot doc(context.document.gDocumentPath, ProgramDocumentPassword());
    // The taken pairs come from the live assignment state while periods and subjects come from the
    // document, so a pair added in this window is no longer offered even before anything is
    // stored.
    for (const QString &subject :
         OfferedSubjects(doc, ReadSubjectNames(doc), classes, context.assignments.gAssignedPairs))
        AddCheckItem(*subjects_, subject);
    setCountLabel(subjectCount_, subjects_);
}

void AssignmentEditorWindow::listSubjectsOfHighlightedClass()
{
    const QListWidgetItem *highlighted = classes_->currentItem();
    // A preview for a class that is merely highlighted. Once any class is ticked, the ticks decide
    // the list and this does nothing. Subjects shown here can be ticked, but addTickedAssignments
    // still asks for a ticked class.
    if (!highlighted || CountTickedItems(*classes_) > 0)
        return;
    const AllocationContext &context = editing_.context();
    const DocumentSnapshot doc(context.document.gDocumentPath, ProgramDocumentPassword());
    const QSignalBlocker quiet(subjects_);
    subjects_->clear();
    for (const QString &subject : OfferedSubjects(doc, ReadSubjectNames(doc), {highlighted->text()},
                                                  context.assignments.gAssignedPairs))
        AddCheckItem(*subjects_, subject);
}

void AssignmentEditorWindow::onSubjectTicksChanged()
{
    const QStringList ticked = TickedTexts(*subjects_);
    if (ticked.size() < 2) {
        classSingleChoice_ = false;
    } else {
        classSingleChoice_ = true;
        if (CountTickedItems(*classes_) > 1) {
            {
                // Signals must stay off here: unticking a class would otherwise reach
                // refillSubjectList, which clears the subject list and with it the ticks just
                // made.
                const QSignalBlocker quiet(classes_);
                ChangeTicks(*classes_, TickChange::Untick);
            }
            setCountLabel(classCount_, classes_);
        }
    }
    if (autoFilter_->isChecked()) {
        // The full list is restored before matching, because the candidates are the teachers
        // currently listed. Starting from an earlier filter result would lose teachers of the
        // newly ticked subject's groups.
        if (teachers_->count() != teacherCountOfDocument())
            fillTeacherList(editing_.teacherNames());
        const DocumentSnapshot doc(editing_.context().document.gDocumentPath, ProgramDocumentPassword());
        const QStringList matching = TeachersOfSubjectGroups(doc, ticked, ListTexts(*teachers_));
        // When no group matches, or no subject is ticked, the teacher list is left as it is
        // instead of being emptied.
        if (!matching.isEmpty())
            fillTeacherList(matching);
    }
    setCountLabel(subjectCount_, subjects_);
}

void AssignmentEditorWindow::onSubjectItemHighlighted()
{
    add_->setFocus();
    // Cleared before the check for a highlighted item, so that no old sum remains when there is
    // none.
    selectedPeriods_->clear();
    QListWidgetItem *highlighted = subjects_->currentItem();
    if (!highlighted)
        return;
    // In single-choice mode highlighting is enough to choose: the highlighted subject takes over
    // the tick from the one before. Both changes run silently and are then handled by one call.
    if (subjectSingleChoice_ && highlighted->checkState() != Qt::Checked) {
        {
            const QSignalBlocker quiet(subjects_);
            ChangeTicks(*subjects_, TickChange::Untick);
            highlighted->setCheckState(Qt::Checked);
        }
        onSubjectTicksChanged();
    }
    showTickedPeriods();
}

// Needs a highlighted subject, since its text is read without a check. The callers ensure this,
// either by making an item current first or by returning when there is none.
void AssignmentEditorWindow::showTickedPeriods()
{
    const QListWidgetItem *highlighted = subjects_->currentItem();
    const DocumentSnapshot doc(editing_.context().document.gDocumentPath, ProgramDocumentPassword());
    const QStringList classes = TickedTexts(*classes_);
    int sum = 0;
    // Sums over each ticked class and subject together: one subject with 5 periods in each of two
    // classes gives 10.
    for (const QString &classLabel : classes)
        for (const QString &subject : TickedTexts(*subjects_))
            sum += TextToInt(LookUpWeeklyPeriods(doc, classLabel, subject));
    selectedPeriods_->setText(QString::number(sum));
    // The weekly figure belongs to one class and the highlighted subject, whether that subject is
    // ticked or not. With several classes there is no single value, so the box is emptied.
    weeklyPeriods_->setText(classes.size() == 1
                                ? LookUpWeeklyPeriods(doc, classes.first(), highlighted->text())
                                : QString());
    highlighted_->setText(highlighted->text());
}

void AssignmentEditorWindow::addTickedAssignments()
{
    Prompts &prompts = editing_.prompts();
    // The checks run before anything is changed, so a missing teacher, class, subject or grid row
    // leaves the grid, the lists and the assignment state untouched.
    const QString name = selectedText(teachers_);
    if (name.isEmpty()) {
        prompts.message(editortext::NoTeacher);
        return;
    }
    const QStringList classes = TickedTexts(*classes_);
    if (classes.isEmpty()) {
        prompts.message(editortext::NoClass);
        return;
    }
    if (CountTickedItems(*subjects_) == 0) {
        prompts.message(editortext::NoSubject);
        return;
    }
    // Items go into the selected teacher's own row, never into another teacher's.
    const int row = editing_.rowOfTeacher(name);
    if (row < 1) {
        prompts.message(editortext::NoTeacherRow);
        return;
    }
    const AllocationContext &context = editing_.context();
    AllocationGrid *grid = editing_.grid();
    const DocumentSnapshot doc(context.document.gDocumentPath, ProgramDocumentPassword());
    const QString partTimeList = ReadPartTimeSubjectList(doc);
    editing_.compactAssignments(row);

    bool widened = false; // a column was appended
    QList<int> listed;    // positions in 科目列表框 to remove
    for (const QString &classLabel : classes) {
        for (int i = 0; i < subjects_->count(); ++i) {
            if (subjects_->item(i)->checkState() != Qt::Checked)
                continue;
            const QString subject = subjects_->item(i)->text();
            // Positions are collected and removed after the loops, because the subject list is
            // walked again for each class and its indexes must not shift. The contains test
            // matters because a position noted twice would later delete a second, unrelated
            // subject.
            if (!listed.contains(i))
                listed << i;
            // A pair that is already taken adds no second item, yet its subject has been noted
            // above and still leaves the list.
            if (NameListContains(context.assignments.gAssignedPairs, classLabel + subject))
                continue;
            const int periods = TextToInt(LookUpWeeklyPeriods(doc, classLabel, subject));
            ReattachDeletedLessons(context.document, context.scheduler, context.assignments, name,
                                   classLabel, subject);
            const AssignmentItem item{classLabel, subject, periods, assign::Unit};
            const QString text = item.displayText(IsPartTimeSubject(partTimeList, subject));
            items_->addItem(text);

            int column = editing_.firstEmptyAssignmentColumn(row);
            // A negative result means the row has no empty cell left, so the grid grows by a
            // column. The fitting of the columns waits until after the loops and then runs once.
            if (column < 0) {
                column = editing_.appendAssignmentColumn();
                widened = true;
            }
            grid->setText(row, column, text);
            // The total is kept as text in column 1 and raised item by item: "12" plus 5 periods
            // becomes "17".
            grid->setText(row, 1, QString::number(TextToInt(grid->text(row, 1)) + periods));
            // Recorded at once, so that the check above and later subject offers see the pair as
            // taken. The comma ends each name in the list.
            context.assignments.gAssignedPairs += item.pair() + QLatin1Char(',');
            const int width = AssignmentColumnWidth(text);
            // Columns are only widened here, since cells of other teachers in the same column may
            // need the present width.
            if (grid->columnWidth(column) < width)
                grid->setColumnWidth(column, width);
            context.assignments.gNextFreeRow = row;
            context.assignments.gNextFreeColumn = column + 1;
        }
    }
    if (widened)
        AutoFitGridColumns(*grid);
    // Removal goes from the highest position down. With positions 1 and 3, taking 1 first would
    // move the item at 3 to position 2, and the wrong one would be deleted next.
    std::sort(listed.begin(), listed.end(), std::greater<int>());
    {
        const QSignalBlocker quiet(subjects_);
        // takeItem hands ownership to the caller, so the item must be deleted here or it leaks.
        for (int i : listed)
            delete subjects_->takeItem(i);
    }
    setCountLabel(subjectCount_, subjects_);

    // The caption below is built from this label and from the item list, so the label takes the
    // new total first.
    total_->setText(grid->text(row, 1));
    refreshAssignmentSummary();
    classSingleChoice_ = false;
    subjectSingleChoice_ = false;
    {
        // With signals on, each untick would refill the subject list and finally empty it. Kept
        // quiet, the subjects that were not added remain listed.
        const QSignalBlocker quiet(classes_);
        ChangeTicks(*classes_, TickChange::Untick);
    }
    setCountLabel(classCount_, classes_);
    editing_.updateTotals();
    context.assignments.gAllocationModified = true;
    raise();
}

void AssignmentEditorWindow::selectAssignmentItem()
{
    const int position = items_->currentRow();
    const int row = shownTeacherRow();
    if (position < 0 || row < 1)
        return;
    // Moves the grid cursor to the cell that matches the list position, so that grid commands
    // working on the cursor act on the highlighted item.
    editing_.setCursor(row, position + FirstAssignmentColumn);
    editing_.context().assignments.gNextFreeRow = row;
}

void AssignmentEditorWindow::deleteEditorAssignmentItem()
{
    const int position = items_->currentRow();
    const int row = shownTeacherRow();
    if (position < 0 || row < 1)
        return;
    const QString text = items_->item(position)->text();
    AllocationGrid *grid = editing_.grid();
    // The matching column is tried first. If it holds another text, the row is searched for the
    // item, because selectEditorTeacher may have left items out of the list and positions can then
    // differ from columns. The loop ends as soon as the text is found.
    int column = position + FirstAssignmentColumn;
    for (int c = FirstAssignmentColumn; grid->text(row, column) != text && c < grid->columnCount(); ++c)
        if (grid->text(row, c) == text)
            column = c;
    if (grid->text(row, column) != text)
        column = -1;
    if (column < 0)
        return; // the grid no longer holds the item
    const AllocationContext &context = editing_.context();
    const auto item = AssignmentItem::parse(text);
    // The class and subject come from the item's text, so an item that does not parse skips this
    // step and is removed from the grid alone.
    if (item && editing_.masterGridReady())
        UnscheduleTeacherAssignment(context.document, context.grid, context.scheduler, context.assignments,
                                    editing_.host(), teacher_->text(), item->className, item->subject);
    // The deletion below works on the cursor cell, so the cursor has to stand on the found column
    // first.
    editing_.setCursor(row, column);
    editing_.deleteCursorAssignment();
    {
        const QSignalBlocker quiet(items_);
        delete items_->takeItem(position);
        // The highlight stays at the same position or falls back to the new last item: after
        // deleting position 2 of three items, min(2, 1) selects position 1.
        if (items_->count() > 0)
            items_->setCurrentRow(std::min(position, items_->count() - 1));
    }
    total_->setText(grid->text(row, 1));
    refreshAssignmentSummary();
    // The row change above was silent, so the grid cursor is moved to the newly highlighted item
    // by this call.
    if (items_->count() > 0)
        selectAssignmentItem();
    editing_.updateTotals();
    context.assignments.gAllocationModified = true;
}

void AssignmentEditorWindow::deleteEditorTeacherAssignments()
{
    // The list and the total are reset before the caption is rebuilt from them. The teacher label
    // is kept, because the row below is found through it.
    items_->clear();
    total_->setText(QStringLiteral("0"));
    refreshAssignmentSummary();
    const int row = shownTeacherRow();
    if (row >= 1) {
        editing_.setCursor(row, FirstAssignmentColumn);
        editing_.deleteTeacherAssignments();
    }
    editing_.updateTotals();
}

void AssignmentEditorWindow::deleteAllAssignmentsFromEditor()
{
    // A false result leaves the window as it was, with its items and total still shown.
    if (!editing_.deleteEveryAssignment())
        return;
    items_->clear();
    total_->setText(QStringLiteral("0"));
    refreshAssignmentSummary();
    editing_.updateTotals();
}

void AssignmentEditorWindow::moveAssignment(int step)
{
    const int position = items_->currentRow();
    // The step is -1 or 1. Moving the first item up or the last one down gives a position outside
    // the list and does nothing.
    const int other = position + step;
    const int row = shownTeacherRow();
    if (position < 0 || other < 0 || other >= items_->count() || row < 1)
        return;
    AllocationGrid *grid = editing_.grid();
    const int column = position + FirstAssignmentColumn;
    const QString moving = grid->text(row, column);
    // Swaps two neighbouring cells: position 1 with step -1 exchanges columns 3 and 2. The same
    // swap is then made in the list, so both show the new order.
    grid->setText(row, column, grid->text(row, column + step));
    grid->setText(row, column + step, moving);
    {
        const QSignalBlocker quiet(items_);
        const QString text = items_->item(position)->text();
        items_->item(position)->setText(items_->item(other)->text());
        items_->item(other)->setText(text);
    }
    // Done with signals on, so that selectAssignmentItem runs and the grid cursor follows the
    // moved item. Repeated clicks on an arrow thus carry the same item further.
    items_->setCurrentRow(other);
    // The order of the items is stored with them.
    editing_.context().assignments.gAllocationModified = true;
}

void AssignmentEditorWindow::moveAssignmentUp()
{
    moveAssignment(-1);
}

void AssignmentEditorWindow::moveAssignmentDown()
{
    moveAssignment(1);
}

void AssignmentEditorWindow::showAllTeachers()
{
    fillTeacherList(editing_.teacherNames());
}

void AssignmentEditorWindow::filterByGroup()
{
    ShowGroupPopup(editing_.context().document.gDocumentPath, editing_.prompts(), teachers_, this);
    teacherAt_->setText(QStringLiteral("0/") + QString::number(teachers_->count()));
}

void AssignmentEditorWindow::changeTicks(TickChange change)
{
    if (!popupList_)
        return;
    {
        // Ticks change in bulk without signals, and the list's handler then runs once. With
        // signals on, the single-choice mode would untick the others at each tick, and 全选 would
        // leave one item ticked.
        const QSignalBlocker quiet(popupList_);
        ChangeTicks(*popupList_, change);
    }
    if (popupList_ == classes_) {
        onClassTicksChanged();
    } else if (popupList_ == subjects_) {
        onSubjectTicksChanged();
        // Subject ticks also change the period sum, which onSubjectTicksChanged does not show.
        // This call refreshes it when a subject is highlighted and otherwise leaves the sum box
        // empty.
        onSubjectItemHighlighted();
    }
}

void AssignmentEditorWindow::tickAllItems()
{
    changeTicks(TickChange::Tick);
}

void AssignmentEditorWindow::invertItemTicks()
{
    changeTicks(TickChange::Invert);
}

void AssignmentEditorWindow::untickAllItems()
{
    changeTicks(TickChange::Untick);
}

} // namespace kelvor
