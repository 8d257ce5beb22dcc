/*
 * Ties the choice of class and subject to the placing functions and shows what is left to fix. A
 * change in either box leads through choose(), which replaces choice_, to showChoice(), which
 * fills the labels. The grid hooks change the grid first and then call showChoice() too, because
 * their bookkeeping may alter the choice's record in the shared gFixedRemainderList. The
 * constructor begins the placement; confirmClose() or closeWithoutAsking() ends it and sets
 * closing_, which lets closeEvent() pass without a question.
 */
#include "scheduler/FixedLessonWindow.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {
namespace {

constexpr int TopOffset = 40;
constexpr int RightInset = 4;
constexpr int MinimumWidth = 347;
constexpr int MinimumHeight = 185;

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = ui::NamedLabel(parent, name);
    label->setMinimumWidth(40);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = ui::NamedButton(parent, name, caption);
    b->setMinimumHeight(38);
    return b;
}

} // namespace

// For a main window at left 100 with width 1000 and an own width of 350, x is 100 + 1000 - 350 - 4
// = 746, so this window ends at 1096, 4 short of 1100.
QPoint FixedLessonWindowPosition(const QRect &mainWindowFrame, int ownWidth)
{
    return {mainWindowFrame.left() + mainWindowFrame.width() - ownWidth - RightInset,
            mainWindowFrame.top() + TopOffset};
}

// context_ holds references, so the states, prompts, host and gates must outlive the window.
FixedLessonWindow::FixedLessonWindow(Context context, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool), context_(std::move(context))
{
    setObjectName(QStringLiteral("FixedLessonWindow"));
    setWindowTitle(QStringLiteral("人工排固定的课"));
    // An accepted close deletes the object, so a pointer kept elsewhere dangles unless it is
    // guarded.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(QStringLiteral("请选择要排的课程后在总课表里点击鼠标:"), this);
    layout->addWidget(hint);

    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(QStringLiteral("班级"), this));
    classBox_ = new QComboBox(this);
    classBox_->setObjectName(QStringLiteral("班级组合框"));
    classBox_->setEditable(true);
    // Typed text can be used as the class without being added to the list on Enter.
    classBox_->setInsertPolicy(QComboBox::NoInsert);
    classBox_->setMinimumContentsLength(8);
    choiceRow->addWidget(classBox_, 1);
    choiceRow->addSpacing(12);
    choiceRow->addWidget(new QLabel(QStringLiteral("科目"), this));
    subjectBox_ = new QComboBox(this);
    subjectBox_->setObjectName(QStringLiteral("科目组合框"));
    subjectBox_->setMinimumContentsLength(6);
    choiceRow->addWidget(subjectBox_, 1);
    layout->addLayout(choiceRow);

    auto *figures = new QHBoxLayout;
    figures->addWidget(new QLabel(QStringLiteral("总节数"), this));
    weeklyLabel_ = valueLabel(QStringLiteral("总节数框"), this);
    figures->addWidget(weeklyLabel_);
    figures->addWidget(new QLabel(QStringLiteral("剩下节数"), this));
    remainingLabel_ = valueLabel(QStringLiteral("剩下节数框"), this);
    figures->addWidget(remainingLabel_);
    figures->addWidget(new QLabel(QStringLiteral("任课老师"), this));
    teacherLabel_ = valueLabel(QStringLiteral("任课老师框"), this);
    teacherLabel_->setMinimumWidth(72);
    figures->addWidget(teacherLabel_, 1);
    layout->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    cancelAllButton_ = button(QStringLiteral("按钮3"), QStringLiteral("取消所有固定课"), this);
    deleteAllButton_ = button(QStringLiteral("按钮2"), QStringLiteral("删除所有固定课"), this);
    toggleButton_ = button(QStringLiteral("按钮5"), QStringLiteral("固定课<=>普通课"), this);
    closeButton_ = button(QStringLiteral("按钮1"), QStringLiteral("关闭"), this);
    for (QPushButton *b : {cancelAllButton_, deleteAllButton_, toggleButton_, closeButton_})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    setMinimumSize(MinimumWidth, MinimumHeight);

    // InitFixedLessonWindow: the lists, the colours, the pointer.
    const FixedLessonLists lists = ReadFixedLessonLists(
        context_.structure, DocumentSnapshot(context_.document.gDocumentPath, ProgramDocumentPassword()));
    // Filling an empty combo box selects its first item, hence the index of -1 afterwards. All
    // this happens before the signals are connected, so it starts no choice.
    classBox_->addItems(lists.classes);
    subjectBox_->addItems(lists.subjects);
    classBox_->setCurrentIndex(-1);
    classBox_->setEditText(QString());
    subjectBox_->setCurrentIndex(-1);
    BeginFixedLessonPlacement(context_.grid.gMasterGrid, context_.scheduler, context_.host);

    // The signal comes with each keystroke as well as with a picked item, so half-typed class
    // names also reach choose() once a subject is set.
    connect(classBox_, &QComboBox::editTextChanged, this, [this] {
        context_.gates.runCommand([this] { onClassChanged(); });
    });
    // activated is sent for the user's picks alone, even for the entry already shown, and not for
    // changes made by code.
    connect(subjectBox_, &QComboBox::activated, this, [this] {
        context_.gates.runCommand([this] { onSubjectChosen(); });
    });
    connect(toggleButton_, &QPushButton::clicked, this, [this] {
        // A second click does not switch the mode off; confirmClose() and the end of the placement
        // do.
        context_.gates.runCommand([this] { context_.scheduler.gFixedToggleMode = true; });
    });
    connect(cancelAllButton_, &QPushButton::clicked, this, [this] {
        context_.gates.runCommand([this] {
            CancelAllFixedLessons(context_.document, context_.grid, context_.scheduler, context_.prompts, context_.host,
                                  context_.gates);
            // Cancelling clears the remainder list and with it the choice's record. Choosing again
            // makes a new record counted from the grid; after a refusal the list still holds the
            // record and nothing is redone.
            if (choice_.chosen && context_.scheduler.gFixedRemainderList.isEmpty())
                choose();
        });
    });
    connect(deleteAllButton_, &QPushButton::clicked, this, [this] {
        context_.gates.runCommand([this] {
            DeleteAllFixedLessons(context_.document, context_.grid, context_.scheduler, context_.assignments,
                                  context_.prompts, context_.host, context_.gates);
            if (choice_.chosen && context_.scheduler.gFixedRemainderList.isEmpty())
                choose();
        });
    });
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        context_.gates.runCommand([this] {
            // confirmClose() sets closing_ first, so the close event does not ask a second time.
            if (confirmClose())
                close();
        });
    });

    // The size must be settled before the window is placed, because its position is computed from
    // its frame width.
    adjustSize();
    placeBesideMainWindow();
}

bool FixedLessonWindow::toggleMode() const
{
    return context_.scheduler.gFixedToggleMode;
}

void FixedLessonWindow::onClassChanged()
{
    // Without a subject there is no assignment to look up yet.
    if (!subjectBox_->currentText().isEmpty())
        choose();
}

void FixedLessonWindow::onSubjectChosen()
{
    choose();
}

void FixedLessonWindow::choose()
{
    choice_ = ChooseFixedAssignment(context_.document.gDocumentPath, context_.structure, context_.grid,
                                    context_.scheduler, classBox_->currentText(), subjectBox_->currentText());
    showChoice();
}

void FixedLessonWindow::showChoice()
{
    // The choice may have taken its class from a clicked column, so the box follows it. The
    // blocker keeps setEditText from sending editTextChanged, which would choose again.
    if (classBox_->currentText() != choice_.className) {
        const QSignalBlocker blocker(classBox_);
        classBox_->setEditText(choice_.className);
    }
    // Fixing other lessons may have appended records behind the choice's own; PlaceChosenLesson
    // works on the last record, so it is moved back first.
    KeepChoiceLast(context_.scheduler, choice_);
    choice_.remaining = RemainingOfChoice(context_.scheduler, choice_);
    weeklyLabel_->setText(QString::number(choice_.weekly));
    remainingLabel_->setText(QString::number(choice_.remaining));
    teacherLabel_->setText(choice_.teacher);
}

void FixedLessonWindow::placeChosenLesson()
{
    HighlightFreeSlots(context_.grid, context_.structure, classBox_->currentText(), teacherLabel_->text());
    PlaceChosenLesson(context_.document, context_.structure, context_.grid, context_.scheduler, context_.assignments,
                      context_.prompts, context_.host, choice_);
    // PlaceChosenLesson may have replaced choice_ with one for the clicked column's class, so box
    // and labels are refreshed from it.
    if (choice_.chosen)
        showChoice();
}

void FixedLessonWindow::fixCurrentLesson()
{
    FixCurrentLesson(context_.document, context_.structure, context_.grid, context_.scheduler, context_.host);
    // Without a choice the labels are left alone.
    if (choice_.chosen)
        showChoice();
}

void FixedLessonWindow::unfixCurrentLesson()
{
    UnfixCurrentLesson(context_.document, context_.structure, context_.grid, context_.scheduler, context_.host);
    if (choice_.chosen)
        showChoice();
}

void FixedLessonWindow::copyCellFormat(CopyDirection direction)
{
    CopyCellFormat(context_.document, context_.structure, context_.grid, context_.scheduler, context_.host,
                   direction);
    if (choice_.chosen)
        showChoice();
}

void FixedLessonWindow::placeBesideMainWindow()
{
    if (QWidget *main = parentWidget())
        move(FixedLessonWindowPosition(main->frameGeometry(), frameGeometry().width()));
}

bool FixedLessonWindow::confirmClose()
{
    // The toggle mode ends whatever the answer.
    context_.scheduler.gFixedToggleMode = false;
    // On No the window stays open and the placement goes on, with the toggle mode off.
    if (!context_.prompts.ask(fixedtext::CloseQuestion))
        return false;
    EndFixedLessonPlacement(context_.grid.gMasterGrid, context_.scheduler, context_.host);
    closing_ = true;
    return true;
}

// Ends the placement itself, since closeEvent() merely accepts once closing_ is set.
void FixedLessonWindow::closeWithoutAsking()
{
    EndFixedLessonPlacement(context_.grid.gMasterGrid, context_.scheduler, context_.host);
    closing_ = true;
    close();
}

void FixedLessonWindow::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The close box asks as 按钮1 does.
    bool yes = false;
    // yes is captured by reference and read right after, so runCommand has to finish the lambda
    // before it returns. If the lambda is not run, yes stays false and the window stays open.
    context_.gates.runCommand([this, &yes] { yes = confirmClose(); });
    if (yes)
        event->accept();
    else
        event->ignore();
}

} // namespace kelvor
