/*
 * Connects the allocation window's controls to exporting a workbook, exporting a template,
 * importing a filled template and opening the notices. The import is the long path: it settles
 * unsaved changes, reads the workbook against the class grid, shows and saves the result, then
 * builds the teacher view from the saved document, completes its periods and saves again. The
 * window's grid is the shared state between these steps, so each save writes what the grid holds
 * at that moment. A small guard object hides the window during the work and restores it before a
 * message or question appears.
 */
#include "assignments/AllocationWorkbookCommands.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationViews.h"
#include "document/AssignmentFormat.h"
#include "assignments/AssignmentWorkbook.h"
#include "assignments/CourseAllocationWindow.h"
#include "assignments/SubjectSettingsReader.h"
#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/LockState.h"
#include "document/TimetableSections.h"
#include "platform/BusyWindow.h"
#include "platform/Prompts.h"
#include "platform/WorkbookWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace kelvor {
namespace {

// The most lines of unread workbook content a question lists.
constexpr int ListedLines = 20;

QString joinLines(const QStringList &lines)
{
    QStringList shown = lines.mid(0, ListedLines);
    // The number given is that of all lines, not of the hidden ones: 23 lines show the first 20
    // and then a line that says 23.
    if (lines.size() > ListedLines)
        shown << QStringLiteral("……(共%1处)").arg(lines.size());
    return shown.join(QStringLiteral("\r\n"));
}

// While the import runs, the allocation window is hidden and the busy window says what is
// being done; both come back as they were when the import ends or asks something.
class ImportBusy {
public:
    ImportBusy(QWidget &window, DocumentHost &host, AllocationWorkbookCommands &commands)
        : window_(window), host_(host), commands_(commands)
    {
        begin();
    }
    // Covers every return from the import, so the window cannot stay hidden; after an explicit
    // end() it does nothing.
    ~ImportBusy() { end(); }

    void begin()
    {
        // The busy window itself marks the state, so a repeated begin() neither makes a second
        // window nor sets the host busy twice.
        if (busy_)
            return;
        host_.setBusy(true);
        window_.hide();
        busy_ = std::make_unique<BusyWindow>();
        busy_->show();
        emit commands_.busyWindowShown(busy_.get());
        // The import runs on the interface thread, so pending events are handled here to let the
        // busy window appear before the work blocks them. The host is already marked busy by then.
        QCoreApplication::processEvents();
    }
    void step(const QString &text)
    {
        if (!busy_)
            return;
        busy_->setText(text);
        // Without this the new text would not be painted until the running step returns to the
        // event loop.
        QCoreApplication::processEvents();
    }
    void end()
    {
        if (!busy_)
            return;
        // Destroys the busy window, so a pointer received through busyWindowShown is no longer
        // valid from here on, even if begin() later makes a new window.
        busy_.reset();
        window_.show();
        host_.setBusy(false);
    }

private:
    QWidget &window_;
    DocumentHost &host_;
    AllocationWorkbookCommands &commands_;
    std::unique_ptr<BusyWindow> busy_;
};

} // namespace

AllocationWorkbookCommands::AllocationWorkbookCommands(CourseAllocationWindow &window,
                                                       const AllocationContext &context)
    : QObject(&window)
    , window_(window)
    , context_(context)
{
    setObjectName(QStringLiteral("AllocationWorkbookCommands"));
    using Button = CourseAllocationWindow::Button;
    connect(window.button(Button::ExportTable), &QPushButton::clicked, this,
            &AllocationWorkbookCommands::exportAllocationWorkbook);
    connect(window.button(Button::Notices), &QPushButton::clicked, this,
            &AllocationWorkbookCommands::openTeachingNotices);
    using Item = CourseAllocationWindow::MenuItem;
    connect(window.menuItem(Item::ExportTemplate), &QAction::triggered, this,
            &AllocationWorkbookCommands::exportAssignmentTemplate);
    connect(window.menuItem(Item::Import), &QAction::triggered, this,
            &AllocationWorkbookCommands::importAssignmentWorkbook);
}

// Callers go on to reveal or open the file only when this gives true.
bool AllocationWorkbookCommands::reportExport(const WorkbookSaveResult &saved)
{
    if (!saved.ok()) {
        context_.prompts.message(assignbook::ExportFailed + saved.error, MessageIcon::Information);
        return false;
    }
    context_.prompts.message(assignbook::ExportDone, MessageIcon::Information);
    return true;
}

void AllocationWorkbookCommands::exportAllocationWorkbook()
{
    const QString chosen = context_.prompts.saveFile(QString(), QString(), QString::fromUtf16(kWorkbookFilter));
    if (chosen.isEmpty()) {
        context_.prompts.message(assignbook::NoFileName, MessageIcon::Question);
        return;
    }
    const QString path = withWorkbookExtension(chosen);
    context_.host.setBusy(true);
    // Writes the grid as it stands, whichever view is shown and including changes not yet saved.
    const WorkbookSaveResult saved = WriteAllocationWorkbook(path, window_.grid()->table());
    // The busy state ends before the result is reported, so the message does not appear while the
    // host is still marked busy.
    context_.host.setBusy(false);
    if (!reportExport(saved))
        return;
    // The shell may be absent; the export is then complete without revealing the file.
    if (DesktopShell *desktop = context_.openers.desktop())
        desktop->revealFile(path);
}

void AllocationWorkbookCommands::exportAssignmentTemplate()
{
    // The template is taken from the grid, so the class view must be showing before anything is
    // written; if the switch does not happen, the command stops.
    if (!window_.showClassAllocationView())
        return;
    const QString chosen = context_.prompts.saveFile(QString(), QString(), QString::fromUtf16(kWorkbookFilter));
    if (chosen.isEmpty())
        return;
    // Opened with its program afterwards and chosen in the import's dialog, the template
    // needs the workbook extension too.
    const QString path = withWorkbookExtension(chosen);
    if (!reportExport(WriteAssignmentTemplate(path, window_.grid()->table())))
        return;
    if (DesktopShell *desktop = context_.openers.desktop())
        desktop->openFile(path);
}

void AllocationWorkbookCommands::importAssignmentWorkbook()
{
    // The import replaces every assignment: a locked timetable keeps them.
    if (IsTimetableLocked(context_.document)) {
        context_.prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    // The workbook replaces the whole class view: changes not yet saved, in either view, are
    // settled first.
    if (!window_.showSettledClassAllocationView())
        return;
    const QString path = context_.prompts.openFile(QString(), QString(), QString::fromUtf16(kWorkbookFilter));
    if (path.isEmpty())
        return;

    ImportBusy busy(window_, context_.host, *this);
    // The class table in the grid is passed along as the layout that the workbook is compared
    // with.
    const AssignmentImport read = ReadAssignmentWorkbook(path, window_.grid()->table());
    if (!read.readError.isEmpty()) {
        busy.end();
        context_.prompts.message(assignbook::ImportFailed + read.readError, MessageIcon::Information);
        return;
    }
    if (!read.headerMatches) {
        // The window is brought back before the question, and stays back if the user goes on to
        // export a new template, which has its own file dialog.
        busy.end();
        if (context_.prompts.ask(assignbook::HeaderMismatch))
            exportAssignmentTemplate();
        return;
    }
    if (!read.notRead.isEmpty()) {
        busy.end();
        const QString question = assignbook::NotReadHeading + QStringLiteral("\r\n")
                                 + joinLines(read.notRead) + QStringLiteral("\r\n")
                                 + assignbook::ImportTheRest;
        if (!context_.prompts.ask(question, MessageIcon::Question))
            return;
        // The question above ended the busy state, so it is started again for the remaining steps.
        busy.begin();
    }

    busy.step(assignbook::Importing);
    if (context_.assignments.gClassAllocationViewShown)
        window_.grid()->showTable(read.classView);

    busy.step(assignbook::SavingClassView);
    // The table is read back from the grid, not from the import result, so the document receives
    // what the window shows.
    if (!SaveClassAllocationView(context_.document.gDocumentPath, context_.structure, window_.grid()->table())) {
        busy.end();
        context_.assignments.gAllocationModified = true; // the grid holds the workbook, not yet stored
        context_.prompts.message(allocationtext::SaveFailed, MessageIcon::Information);
        return;
    }
    // The class view shown is the one stored now: the teacher view is built from it.
    window_.markChangesStored();

    busy.step(assignbook::CountingPeriods);
    window_.showTeacherAllocationView();
    AllocationTable teacherView = window_.grid()->table();
    // The snapshot is opened after the class view was saved, so the periods are completed against
    // the newly stored assignments.
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    // A result of 0 means nothing was completed, and the grid is left as it is.
    if (CompleteImportedPeriods(teacherView, doc) > 0) {
        window_.grid()->showTable(teacherView);
        window_.updateAllocationTotals();
    }

    busy.step(assignbook::SavingTeacherView);
    // The class view is already committed at this point. A failure here leaves those assignments
    // in the document and marks the teacher view as modified, so that it can still be saved.
    const bool saved = SaveTeacherAllocationView(context_.document, context_.teachers, context_.structure,
                                                 context_.assignments, window_.grid()->table());
    busy.end();
    if (!saved) {
        context_.assignments.gAllocationModified = true;
        context_.prompts.message(allocationtext::SaveFailed, MessageIcon::Information);
        return;
    }
    // The final message tells a full import from one in which the user accepted that some content
    // was not read.
    context_.prompts.message(read.notRead.isEmpty() ? assignbook::ImportDone : assignbook::RestImported,
                     MessageIcon::Information);
    window_.markChangesStored();
}

void AllocationWorkbookCommands::openTeachingNotices()
{
    if (context_.assignments.gAllocationModified) {
        // Notices of assignments that are not stored would not match the timetable. The
        // changes are stored as 保存设置 stores them, with the timetable they changed and the
        // lessons waiting in 被删除的课, never the assignments alone; the save says itself why
        // it did not happen (the lock included).
        context_.host.setBusy(true);
        const bool saved = window_.saveAllocation(CourseAllocationWindow::SaveNotice::Quiet);
        context_.host.setBusy(false);
        if (!saved)
            return;
    }

    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    const int assigned = TextToInt(doc.read(sections::Teachers, assign::AssignedTotalKey));
    // Compares stored figures, not the grid: 180 assigned periods against 200 required raises the
    // question, while 200 or more goes straight on.
    if (assigned < TextToInt(ReadSubjectTotalPeriods(doc))
        && !context_.prompts.ask(assignbook::NoticesIncomplete, MessageIcon::Information))
        return;

    // The notices take their rows from the grid, so the teacher view has to be in place before its
    // table and current row are passed on.
    window_.showTeacherAllocationView();
    context_.openers.showTeachingNotices(&window_, window_.grid()->table(), window_.grid()->currentRow());
}

} // namespace kelvor
