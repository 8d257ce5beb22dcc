/*
 * Lets the user pick a basis and tick names, then starts the extraction from a chosen file. A
 * click on an option goes through chooseBasis, which marks it and refills the check list from the
 * current document; the context menu changes the ticks in bulk. The window stores no separate
 * selection: basis() and tickedItems() read it from the controls when 确定 is pressed.
 * OpenAssignmentExtraction is the entry point and runs its checks before the window is built.
 */
#include "assignments/AssignmentExtractionWindow.h"

#include "assignments/AllocationSetup.h"
#include "assignments/CheckLists.h"
#include "assignments/CourseAllocationWindow.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "document/LockState.h"
#include "document/TimetableSections.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace kelvor {
namespace {
const QString SourceFilter = QStringLiteral("*.QKT|*.QKT");
} // namespace

AssignmentExtractionWindow::AssignmentExtractionWindow(AllocationContext context, QWidget *parent)
    : QDialog(parent)
    , context_(std::move(context))
{
    setObjectName(QStringLiteral("AssignmentExtractionWindow"));
    setWindowTitle(QStringLiteral("任课信息提取依据"));
    setFixedSize(345, 281);

    auto *caption = new QLabel(QStringLiteral("要提取任课的依据"), this);
    caption->setObjectName(QStringLiteral("标签1"));
    caption->setGeometry(16, 8, 120, 16);

    struct Option {
        const char *name;
        const char *text;
        QRect place;
        void (AssignmentExtractionWindow::*handler)();
    };
    // The order matters: each position here becomes the index in options_ that basis() and the
    // four handlers use. A new option needs a matching change in the array size in the header, the
    // loop bound and basis().
    const Option options[] = {
        {"单选框1", "全部", {32, 32, 72, 24}, &AssignmentExtractionWindow::onExtractBasisAll},
        {"单选框2", "按教师", {104, 32, 64, 24}, &AssignmentExtractionWindow::onExtractBasisTeacher},
        {"单选框3", "按科目", {176, 28, 56, 32}, &AssignmentExtractionWindow::onExtractBasisSubject},
        {"单选框4", "按班级", {248, 32, 80, 24}, &AssignmentExtractionWindow::onExtractBasisClass},
    };
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(options[i].text), this);
        option->setObjectName(QString::fromUtf8(options[i].name));
        option->setGeometry(options[i].place);
        option->setAutoExclusive(false); // no option is marked until one is clicked
        // clicked is emitted for user clicks but not for setChecked, so chooseBasis can change the
        // marks without starting the handlers again.
        connect(option, &QRadioButton::clicked, this, options[i].handler);
        options_[i] = option;
    }

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("选择列表框1"));
    list_->setGeometry(17, 72, 304, 128);
    // This policy makes the list emit customContextMenuRequested, to which the menu is connected
    // below.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("提取菜单"));
    connect(menu_->addAction(QStringLiteral("全部选择")), &QAction::triggered, this,
            &AssignmentExtractionWindow::checkAllExtractionItems);
    connect(menu_->addAction(QStringLiteral("全部不选")), &QAction::triggered, this,
            &AssignmentExtractionWindow::uncheckAllExtractionItems);
    connect(menu_->addAction(QStringLiteral("反选")), &QAction::triggered, this,
            &AssignmentExtractionWindow::invertExtractionItems);
    // A scroll area reports the position in viewport coordinates, hence the mapping through
    // viewport() and not through the list itself.
    connect(list_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });

    auto *confirm = new QPushButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("按钮1"));
    confirm->setGeometry(240, 208, 80, 32);
    // Keeps Enter in the dialog from pressing 确定 by way of auto-default.
    confirm->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &AssignmentExtractionWindow::onExtractionConfirmed);
}

void AssignmentExtractionWindow::chooseBasis(QRadioButton *option, const QStringList &names)
{
    // Stands in for the auto-exclusive behaviour switched off in the constructor. It also marks
    // the clicked option again: a second click on a marked option would otherwise unmark it.
    for (QRadioButton *other : options_)
        other->setChecked(other == option);
    // Refilling drops earlier ticks, so clicking the same basis again starts over with all names
    // ticked.
    list_->clear();
    for (const QString &name : names)
        AddCheckItem(*list_, name, true);
}

void AssignmentExtractionWindow::onExtractBasisAll()
{
    // The list stays empty because ExtractAssignments does not look at the ticked names for this
    // basis.
    chooseBasis(options_[0], {});
}

void AssignmentExtractionWindow::onExtractBasisTeacher()
{
    // The document is read at each click, so the names are those it holds at that moment.
    chooseBasis(options_[1],
                ReadTeacherNames(DocumentSnapshot(context_.document.gDocumentPath, ProgramDocumentPassword())));
}

void AssignmentExtractionWindow::onExtractBasisSubject()
{
    chooseBasis(options_[2],
                ReadSubjectNames(DocumentSnapshot(context_.document.gDocumentPath, ProgramDocumentPassword())));
}

void AssignmentExtractionWindow::onExtractBasisClass()
{
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    // The labels are built from the same grade names and grade table as in ExtractAssignments, so
    // a ticked label has the same form as the labels checked there.
    chooseBasis(options_[3],
                ClassLabels(SplitGradeNames(doc.read(school::ClassSection, school::GradeNamesKey)),
                            context_.structure.gGradeTable));
}

void AssignmentExtractionWindow::checkAllExtractionItems()
{
    ChangeTicks(*list_, TickChange::Tick);
}

void AssignmentExtractionWindow::uncheckAllExtractionItems()
{
    ChangeTicks(*list_, TickChange::Untick);
}

void AssignmentExtractionWindow::invertExtractionItems()
{
    ChangeTicks(*list_, TickChange::Invert);
}

ExtractionBasis AssignmentExtractionWindow::basis() const
{
    // chooseBasis leaves one option marked at most, so the order of these tests does not affect
    // the result. With none marked the basis falls through to All.
    if (options_[3]->isChecked())
        return ExtractionBasis::ByClass;
    if (options_[2]->isChecked())
        return ExtractionBasis::BySubject;
    if (options_[1]->isChecked())
        return ExtractionBasis::ByTeacher;
    return ExtractionBasis::All;
}

QString AssignmentExtractionWindow::tickedItems() const
{
    QString ticked;
    // Ticking A and B gives "A,B,", with a comma after the last name too; nothing ticked gives an
    // empty text.
    for (const QString &text : TickedTexts(*list_))
        ticked += text + QLatin1Char(',');
    return ticked;
}

void AssignmentExtractionWindow::onExtractionConfirmed()
{
    const bool wasShown = isVisible();
    hide();
    const QString source =
        context_.prompts.openFile(documenttext::OtherDocumentTitle, timetableFolder(), SourceFilter);
    const auto showAgain = [&] {
        if (wasShown)
            show();
    };
    // An empty path means no file was chosen, and nothing has been read or written yet.
    if (source.isEmpty()) {
        showAgain();
        return;
    }
    // Returns only after its own messages and the replace question have been shown, so this method
    // adds none.
    const ExtractionStep step = RunAssignmentExtraction(context_.document.gDocumentPath, context_.structure,
                                                        context_.prompts, basis(), tickedItems(), source);
    if (step == ExtractionStep::Refused) {
        showAgain();
        return;
    }
    // Declined and Failed end the window as well; only Extracted goes on to the allocation window.
    // That window is given this one's parent, since this one is a local of
    // OpenAssignmentExtraction and is destroyed when that function returns.
    accept();
    if (step == ExtractionStep::Extracted)
        ShowCourseAllocation(context_, parentWidget());
}

void OpenAssignmentExtraction(const AllocationContext &context, QWidget *parent)
{
    // The checks run in order and the first to fail ends the command: an open document, an
    // unlocked timetable, a complete set-up, at least one teacher, then a closed allocation
    // window.
    if (!context.gates.requireDocument())
        return;
    if (IsTimetableLocked(context.document)) {
        context.prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!CheckAllocationSetup(context.document.gDocumentPath, context.prompts, context.openers,
                              context.gates, false))
        return;
    // ExtractAssignments writes this same count back. A value that does not convert to a positive
    // number ends the command without a message here.
    const QString count = ReadDocumentValue(context.document.gDocumentPath, ProgramDocumentPassword(),
                                            sections::Teachers, sections::TeacherCountKey);
    if (TextToInt(count) <= 0)
        return;
    // The open allocation window settles first; a save of it that does not happen keeps it,
    // and the extraction does not start.
    if (CourseAllocationWindow *open = FindAllocationWindow(context.openers); open && !open->close())
        return;
    // The window takes its own copy of the context, and exec() blocks until it is finished, so it
    // can live on the stack.
    AssignmentExtractionWindow window(context, parent);
    window.exec();
}

} // namespace kelvor
