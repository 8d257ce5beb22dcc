/*
 * Runs the modal conditions window and the commands that open it. LoadConditionGrids copies the
 * stored conditions into the grids of three pages, the user edits them there, and StoreConditions
 * collects the rows again and writes them to the document. Page signals lead to markModified,
 * whose flag decides whether closing asks about saving; a load or a successful store clears it.
 * Saving passes the lock test first, then the write, and only then marks the condition cache as
 * out of date.
 */
#include "conditions/ConditionsWindow.h"

#include "conditions/ClassConditionsPage.h"
#include "conditions/ConditionCommands.h"
#include "conditions/ConditionExplanations.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionGridMenu.h"
#include "conditions/ConditionRecords.h"
#include "conditions/SubjectConditionsPage.h"
#include "conditions/SummaryBalloon.h"
#include "conditions/TeacherConditionHelp.h"
#include "conditions/TeacherConditionsPage.h"
#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvor {

// The context is a set of references, so copying it copies no state: the objects behind it must
// outlive the window, and flags set here are seen by everyone who shares them.
ConditionsWindow::ConditionsWindow(ConditionsContext context, QWidget *parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("ConditionsWindow"));
    setWindowTitle(conditiontext::Caption);
    setModal(true);
    resize(820, 560);

    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    const QString &documentPath = context_.document.gDocumentPath;
    subjectPage_ = new SubjectConditionsPage(context_.prompts, tabs_);
    teacherPage_ = new TeacherConditionsPage(documentPath, context_.structure, context_.constraints,
                                             context_.prompts, tabs_);
    classPage_ = new ClassConditionsPage(documentPath, context_.structure, context_.grid,
                                         context_.prompts, tabs_);
    tabs_->addTab(subjectPage_, QStringLiteral("课程条件"));
    tabs_->addTab(teacherPage_, QStringLiteral("教师条件"));
    tabs_->addTab(classPage_, QStringLiteral("班级条件"));
    connect(teacherPage_, &TeacherConditionsPage::keptEntriesDropped, this,
            &ConditionsWindow::markModified);
    balloon_ = new SummaryBalloon(this);
    // The menu has to exist before useGridMenu hands it to the class page below.
    createGridMenu();
    connect(subjectPage_, &SubjectConditionsPage::changed, this, &ConditionsWindow::markModified);
    connect(subjectPage_, &SubjectConditionsPage::summaryRequested, this,
            [this] { ShowConditionSummaryTip(subjectPage_->grid(), explanation::SubjectWord); });
    connect(subjectPage_, &SubjectConditionsPage::menuRequested, this, &ConditionsWindow::ShowSubjectGridMenu);
    connect(teacherPage_, &TeacherConditionsPage::conditionsChanged, this, &ConditionsWindow::markModified);
    connect(teacherPage_, &TeacherConditionsPage::summaryRequested, this,
            [this] { ShowConditionSummaryTip(teacherPage_->grid(), explanation::TeacherWord); });
    connect(teacherPage_, &TeacherConditionsPage::menuRequested, this, &ConditionsWindow::ShowTeacherGridMenu);
    connect(classPage_, &ClassConditionsPage::modified, this, &ConditionsWindow::markModified);
    // The class page composes its own summary text, while the other two pages have theirs made
    // from the grid rows by ShowConditionSummaryTip.
    connect(classPage_, &ClassConditionsPage::summaryRequested, this,
            [this] { showBalloon(classPage_->grid(), classPage_->summaryText()); });
    classPage_->useGridMenu(gridMenu_);
    layout->addWidget(tabs_, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("视频："), this));
    tutorialButton_ = ui::TutorialButton(this);
    connect(tutorialButton_, &QToolButton::clicked, this, &ConditionsWindow::OnConditionTutorialButton);
    buttons->addWidget(tutorialButton_);
    buttons->addStretch();
    saveButton_ = ui::NamedButton(this, "按钮2", "保存");
    nextButton_ = ui::NamedButton(this, "按钮11", "下一步");
    cancelButton_ = ui::NamedButton(this, "按钮1", "取消");
    connect(saveButton_, &QPushButton::clicked, this, &ConditionsWindow::OnSaveConditions);
    connect(nextButton_, &QPushButton::clicked, this, &ConditionsWindow::OnConditionsNextStep);
    connect(cancelButton_, &QPushButton::clicked, this, &ConditionsWindow::OnCancelConditions);
    for (QPushButton *button : {saveButton_, nextButton_, cancelButton_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // Comes last because it fills the pages and grids created above, with their signals already
    // connected.
    OnConditionsWindowCreated();
}

// Fills a freshly built window: the grids through LoadConditionGrids, then the classes, subjects
// and teachers that the pages offer. The name lists come from one snapshot taken at the start,
// while LoadConditionGrids takes its own.
void ConditionsWindow::OnConditionsWindowCreated()
{
    const DocumentSnapshot document(context_.document.gDocumentPath, ProgramDocumentPassword());
    const QStringList gradeNames = SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    const QStringList teachers = SplitNameList(document.read(sections::Teachers, sections::TeacherListKey));

    tabs_->setCurrentWidget(subjectPage_);
    context_.openers.placeFixedLessonWindow();
    LoadConditionGrids();
    // The recommended daily limits have no lower bound.
    context_.constraints.gRecommendedLimitFloor = 0;

    const QStringList subjects = ReadScheduledSubjects(document);
    classPage_->setClasses(ClassLabels(gradeNames, context_.structure.gGradeTable));
    subjectPage_->setSubjects(subjects);
    classPage_->setSubjects(subjects);
    teacherPage_->setTeachers(teachers);

    // Cleared once more at the very end, so that a change signal raised while the pages were being
    // filled does not count as an edit by the user.
    context_.constraints.gConditionsModified = false;
}

ConditionTables ConditionsWindow::conditionTables() const
{
    ConditionTables tables;
    tables.subjectRows = subjectPage_->grid()->conditionRows();
    tables.teacherRows = teacherPage_->grid()->conditionRows();
    tables.classRows = classPage_->grid()->conditionRows();
    // The kept entries travel with the rows because a store rewrites the whole teacher list; left
    // out here, they would vanish from the document.
    tables.keptTeacherEntries = teacherPage_->keptEntries();
    return tables;
}

void ConditionsWindow::LoadConditionGrids()
{
    // Reads a new snapshot on every call, so a reload shows what the document holds now and
    // replaces unsaved edits in the grids.
    const ConditionTables tables =
        LoadConditionTables(DocumentSnapshot(context_.document.gDocumentPath, ProgramDocumentPassword()));
    subjectPage_->grid()->setConditionRows(tables.subjectRows);
    teacherPage_->grid()->setConditionRows(tables.teacherRows);
    classPage_->grid()->setConditionRows(tables.classRows);
    teacherPage_->setKeptEntries(tables.keptTeacherEntries);
    context_.constraints.gConditionsModified = false;
}

bool ConditionsWindow::StoreConditions()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    return kelvor::StoreConditions(context_.document.gDocumentPath, context_.constraints, conditionTables());
}

void ConditionsWindow::markModified()
{
    context_.constraints.gConditionsModified = true;
}

void ConditionsWindow::createGridMenu()
{
    // The actions are connected once here, whichever page opens the menu, so each command finds
    // out for itself which grid or row it applies to.
    gridMenu_ = new ConditionGridMenu(this);
    connect(gridMenu_->item(menutext::FillDown), &QAction::triggered, this,
            &ConditionsWindow::FillConditionColumnDown);
    connect(gridMenu_->item(menutext::FillUp), &QAction::triggered, this,
            &ConditionsWindow::FillConditionColumnUp);
    connect(gridMenu_->item(menutext::SetRecommended), &QAction::triggered, this,
            &ConditionsWindow::SetRecommendedDailyLimit);
    connect(gridMenu_->item(menutext::SetAllRecommended), &QAction::triggered, this,
            &ConditionsWindow::SetAllRecommendedDailyLimits);
}

void ConditionsWindow::ShowSubjectGridMenu(const QPoint &globalPos)
{
    gridMenu_->popupWith({menutext::FillDown, menutext::FillUp, menutext::SetRecommended,
                          menutext::SetAllRecommended},
                         globalPos);
}

void ConditionsWindow::ShowTeacherGridMenu(const QPoint &globalPos)
{
    gridMenu_->popupWith(teacherPage_->gridMenuItems(), globalPos);
}

// Chooses the grid by the page in front. On the class page the result is null, and
// fillConditionColumn then does nothing.
ConditionGrid *ConditionsWindow::fillableGrid() const
{
    if (tabs_->currentWidget() == subjectPage_)
        return subjectPage_->grid();
    if (tabs_->currentWidget() == teacherPage_)
        return teacherPage_->grid();
    return nullptr;
}

void ConditionsWindow::fillConditionColumn(bool down)
{
    ConditionGrid *grid = fillableGrid();
    if (!grid)
        return;
    // The current cell is the source of the fill. The conditions count as modified only when the
    // grid returns true.
    if (grid->fillColumnFrom(grid->currentRow(), grid->currentColumn(),
                             down ? ConditionGrid::Fill::Down : ConditionGrid::Fill::Up))
        markModified();
}

void ConditionsWindow::FillConditionColumnDown()
{
    fillConditionColumn(true);
}

void ConditionsWindow::FillConditionColumnUp()
{
    fillConditionColumn(false);
}

void ConditionsWindow::SetRecommendedDailyLimit()
{
    if (tabs_->currentWidget() != teacherPage_)
        return;
    ConditionGrid *grid = teacherPage_->grid();
    // A negative row means that no condition row is current, and the command ends without a
    // change.
    const int row = grid->currentConditionRow();
    if (row < 0)
        return;
    const DocumentSnapshot document(context_.document.gDocumentPath, ProgramDocumentPassword());
    // No limit may come back for this teacher; the row then keeps its reference.
    const auto limit = RecommendedDailyLimit(document, grid->cellText(row, 0));
    if (!limit)
        return;
    // Only a daily limit row takes the number, raised to the floor if it lies below it: a limit of
    // 4 stays 4 with a floor of 0 and would become 5 with a floor of 5.
    if (grid->cellText(row, 1) == conditionkind::DailyLimit)
        grid->setCellText(row, ConditionGrid::ReferenceColumn,
                          QString::number(std::max(*limit, context_.constraints.gRecommendedLimitFloor)));
    markModified();
}

void ConditionsWindow::SetAllRecommendedDailyLimits()
{
    ConditionGrid *grid = teacherPage_->grid();
    const DocumentSnapshot document(context_.document.gDocumentPath, ProgramDocumentPassword());
    // The number of teaching days is read once and passed to every call, as it is the same for all
    // teachers.
    const int days = TeachingDays(document);
    // Row 0 is the header, so the conditions start at row 1.
    for (int row = 1; row < grid->rowCount(); ++row) {
        if (grid->cellText(row, 1) != conditionkind::DailyLimit)
            continue;
        if (const auto limit = RecommendedDailyLimit(document, grid->cellText(row, 0), days))
            grid->setCellText(row, ConditionGrid::ReferenceColumn, QString::number(*limit));
    }
    markModified();
}

void ConditionsWindow::ShowConditionSummaryTip(ConditionGrid *grid, const QString &word)
{
    const int row = grid->currentConditionRow();
    if (row < 0)
        return;
    // Grid rows count the header but conditionRows() leaves it out, hence the minus one: grid row
    // 3 is item 2 of the list.
    showBalloon(grid, ConditionSummaryText(grid->conditionRows(), row - 1, word));
}

void ConditionsWindow::showBalloon(ConditionGrid *grid, const QString &text)
{
    // visualRect gives viewport coordinates, which is why the viewport is passed along as the
    // widget. With the cell's bottom right corner at (80, 40) the balloon is placed at (88, 44).
    const QRect cell = grid->visualRect(grid->model()->index(grid->currentRow(), 0));
    balloon_->showText(text, grid->viewport(), cell.bottomRight() + QPoint(8, 4));
}

bool ConditionsWindow::testUnlocked()
{
    if (!IsTimetableLocked(context_.document))
        return true;
    context_.prompts.message(lockstate::SaveLockedMessage, MessageIcon::Information);
    return false;
}

// The shared storing step of the save and next-step buttons. It reports a failure itself, so
// callers just stop on false without a message of their own.
bool ConditionsWindow::storeAndInvalidateCaches()
{
    if (!StoreConditions()) {
        context_.prompts.message(conditiontext::SaveFailedMessage, MessageIcon::Warning);
        return false;
    }
    // Reached only after a successful write: a failed one leaves the document's conditions as they
    // were, and the cache flag with them.
    context_.constraints.gConditionCacheValid = false;
    return true;
}

bool ConditionsWindow::OnSaveConditions()
{
    // The order matters: a locked timetable ends the test before anything is written. Whichever
    // step fails has already shown its message, so the user sees one message per click.
    if (!testUnlocked() || !storeAndInvalidateCaches())
        return false;
    context_.prompts.message(conditiontext::SavedMessage, MessageIcon::Information);
    return true;
}

void ConditionsWindow::OnConditionsNextStep()
{
    if (!testUnlocked() || !storeAndInvalidateCaches())
        return;
    context_.prompts.message(conditiontext::NextStepMessage, MessageIcon::Information);
    // accept() runs through done() and its closing test. The store has just cleared the modified
    // flag, so no question is asked.
    accept();
}

void ConditionsWindow::OnCancelConditions()
{
    // Edits are not dropped at once: reject() also ends in done(), which offers to save them
    // first.
    reject();
}

void ConditionsWindow::OnConditionTutorialButton()
{
    context_.openers.openConditionTutorial(this);
    // Nothing in this window enables the button again, so the tutorial can be opened from it once
    // per window.
    tutorialButton_->setEnabled(false);
}

// Without edits the window closes silently. Declining to save also gives true, and the edits are
// lost with the window; on agreeing, the result of the save decides.
bool ConditionsWindow::OnConditionsWindowClosing()
{
    if (!context_.constraints.gConditionsModified)
        return true;
    if (!context_.prompts.ask(conditiontext::CloseQuestion, MessageIcon::Information))
        return true;
    // A save that did not happen (locked timetable, unwritable file) keeps the window and
    // its edits open.
    return OnSaveConditions();
}

// Overridden because accept(), reject(), Escape and the title bar's close button all arrive here
// in QDialog. Returning without calling the base class keeps the window open and its exec()
// running.
void ConditionsWindow::done(int result)
{
    if (!OnConditionsWindowClosing())
        return;
    QDialog::done(result);
}

void OpenConditionsWindow(const ConditionsContext &context, QWidget *parent)
{
    // Tested from left to right: the set-up check uses the document path, so it runs only once
    // requireDocument() has succeeded.
    if (context.gates.requireDocument()
        && CheckConditionSetup(context.document.gDocumentPath, context.prompts, context.openers, context.gates))
        ShowConditionsWindow(context, parent);
}

void ShowConditionsWindow(const ConditionsContext &context, QWidget *parent)
{
    // The window lives on the stack for the length of exec(). Its grids are gone on return, so
    // only what was stored in the document remains.
    ConditionsWindow window(context, parent);
    window.exec();
}

void ImportConditionsFromDocument(const ConditionsContext &context, QWidget *parent)
{
    // The window opens only when the import returns true. It reads the document while being built,
    // so the import has to be finished before that.
    if (ImportConditionsIntoDocument(context.document, context.prompts, context.openers, context.gates))
        ShowConditionsWindow(context, parent);
}

} // namespace kelvor
