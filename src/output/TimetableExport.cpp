/*
 * Exports the master grid as a workbook of class sheets, teacher sheets and a closing master
 * sheet. Both menu handlers check for a document and end in ExportTimetablesToSpreadsheet, which
 * checks the grid, asks for a path, has BuildTimetableWorkbook fill a writer, then saves and
 * reports. The grid's layout is shared state: class and teacher sheets read it as day columns,
 * while the master sheet may flip it, so the master sheet has to be written last. RunGuard brings
 * the layout and the pointer back however the run ends.
 */
#include "output/TimetableExport.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "output/MasterSheet.h"
#include "output/TimetableSheets.h"
#include "platform/Prompts.h"
#include "platform/WorkbookWriter.h"

namespace kelvor {
namespace {

using namespace exporttext;

// Sizes of the grid on show; zero periods or classes means there is nothing to export.
struct GridFigures {
    int days = 5;
    int periods = 0;
    int classes = 0;
};

// D, P and C of the grid as it was built, read from the layout it shows.
GridFigures gridFigures(const MasterGridState &shown, const SchoolStructureState &structure)
{
    const MasterGrid &grid = shown.gMasterGrid;
    GridFigures f;
    // The day count divides the column count in the next step, so it must not be zero.
    f.days = EffectiveDaysPerWeek(structure);
    // One label column and two header rows are taken off first, and a smaller grid counts as 0.
    // With 5 days, 31 columns and 9 rows, across is 6 and down is 7: 6 classes of 7 periods, or,
    // when flipped, 7 classes of 6 periods.
    const int across = std::max(grid.columnCount() - 1, 0) / f.days;
    const int down = std::max(grid.rowCount() - 2, 0);
    f.periods = shown.gHeaderFlipped ? across : down;
    f.classes = shown.gHeaderFlipped ? down : across;
    return f;
}

// The busy pointer for the length of a run, and DayColumnsLayout when it ends, whichever way.
class RunGuard {
public:
    // Only a reference to the context is kept, so the context must outlive the guard.
    explicit RunGuard(const TimetableExportContext &context) : context_(context)
    {
        context_.host.setBusy(true);
    }
    ~RunGuard()
    {
        // The layout goes back while the pointer is still busy, so the switch counts as part of
        // the run.
        BringGridToDayColumns(context_.grid, context_.gates);
        context_.host.setBusy(false);
    }
    // A copy would restore the grid and clear the busy state a second time, possibly in mid-run.
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

private:
    const TimetableExportContext &context_;
};

} // namespace

QString ClassProgressText(int position, const QString &className, int classes)
{
    // The remainder excludes the current class: position 3 of 12 reports 9 to go.
    return QStringLiteral("正在导出第%1个班级表:%2,还有%3个班级")
        .arg(position)
        .arg(className)
        .arg(classes - position);
}

QString TeacherProgressText(int position, const QString &teacher, int teachers)
{
    return QStringLiteral("正在导出第%1位老师课表:%2,还有%3位老师")
        .arg(position)
        .arg(teacher)
        .arg(teachers - position);
}

QString ExportDateText(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

void BuildTimetableWorkbook(WorkbookWriter &writer, const TimetableExportContext &context,
                            const QString &teacherList, ExportMode mode)
{
    const MasterGridState &grid = context.grid;
    DocumentHost &host = context.host;
    // Taken before any flip; the class count is still needed for the master sheet at the end.
    const GridFigures f = gridFigures(grid, context.structure);
    // Must be declared before the run, which refers to it. Names, term and later the sheets' own
    // lookups all read this one snapshot.
    const DocumentSnapshot document(context.document.gDocumentPath, ProgramDocumentPassword());
    const WeekSheetRun run{
        .grid = grid.gMasterGrid,
        .document = document,
        .days = f.days,
        .periods = f.periods,
        .classes = f.classes,
        .morning = context.structure.gMaxDailyPeriods.MorningPeriods,
        .options = ReadExportSheetOptions(),
        .aliases = SubjectAliases(document),
        .schoolName = document.read(school::SchoolNameSection, school::SchoolNameKey),
        .term = document.read(school::TermSection, school::TermKey),
        .date = ExportDateText(context.clock.now().date()),
    };

    // The master sheet's name is reserved from the start, although that sheet is added last, so a
    // class or teacher of the same name cannot take it.
    QStringList taken{mastersheet::SheetName};
    auto addSheet = [&](const QString &name) -> WorkbookSheet & {
        taken << UsableSheetName(name, taken);
        return writer.addSheet(taken.last());
    };

    QStringList changedClasses = SplitNameList(grid.gChangedClassList);
    // Empty entries are dropped so that a column without a class name does not pass as a changed
    // class.
    changedClasses.removeAll(QString());
    for (int i = 1; i <= f.classes; ++i) {
        // In day columns the first day's block covers columns 1 to C, so row 1 there names each
        // class once, and i is also the class's place in the other blocks.
        const QString className = grid.gMasterGrid.text(1, i);
        if (mode == ExportMode::ChangedClasses && !changedClasses.contains(className))
            continue;
        // The position is the one in the grid, so with changed classes only, the numbers may jump
        // over skipped classes.
        host.setStatusText(StepPart, ClassProgressText(i, className, f.classes));
        WriteClassSheet(addSheet(className), run, className, i);
    }

    const QStringList teachers = SwapLogTeachers(teacherList);
    // All teachers are gathered in one pass over the grid, which saves a full scan per teacher
    // sheet.
    const TeacherLessons lessons = CollectTeacherLessons(run, teachers);
    for (int j = 1; j <= teachers.size(); ++j) {
        const QString &teacher = teachers[j - 1];
        host.setStatusText(StepPart, TeacherProgressText(j, teacher, int(teachers.size())));
        WriteTeacherSheet(addSheet(teacher), run, teacher, lessons);
    }

    MasterSheetRun master;
    master.options = run.options;
    master.aliases = run.aliases;
    master.rowStarted = [&host](const QString &label) {
        host.setStatusText(StepPart, MasterRow + label);
    };
    // The week sheets are finished by now, so the grid may change layout. The call relies on the
    // grid still showing day columns.
    if (run.options.masterPeriodsAcross)
        context.gates.flipHeaders();
    // Read after the possible flip. In the flipped layout a day block is as wide as the periods:
    // 31 columns over 5 days give 6.
    master.blockWidth = grid.gHeaderFlipped ? std::max(grid.gMasterGrid.columnCount() - 1, 0) / f.days
                                            : f.classes;
    host.setStatusText(StepPart, MasterStarted);
    WriteMasterSheet(writer.addSheet(mastersheet::SheetName), grid.gMasterGrid, master);
}

void ExportTimetablesToSpreadsheet(const TimetableExportContext &context,
                                   const QString &teacherList, ExportMode mode)
{
    DocumentHost &host = context.host;
    if (host.currentPage() != gridtext::MasterGridPage)
        host.showPage(gridtext::MasterGridPage);
    {
        // Checked before the file dialog, so nobody picks a name for an empty export. The grid may
        // still be in either layout here, which gridFigures allows for.
        const GridFigures shown = gridFigures(context.grid, context.structure);
        if (shown.periods < 1 || shown.classes < 1) {
            context.prompts.message(documenttext::NoSchoolMessage);
            return;
        }
    }
    const QString chosen = context.prompts.saveFile(DialogTitle, QString(),
                                                    QString::fromUtf16(kWorkbookFilter));
    if (chosen.isEmpty())
        return;
    const QString path = withWorkbookExtension(chosen);

    // Created after the early exits, so a refusal or a cancelled dialog touches neither pointer
    // nor layout. Every return below passes through its destructor.
    RunGuard guard(context);
    host.setStatusText(RunPart, Started);
    if (!BringGridToDayColumns(context.grid, context.gates))
        return;

    WorkbookWriter writer;
    BuildTimetableWorkbook(writer, context, teacherList, mode);
    const WorkbookSaveResult saved = writer.save(path);
    // The guard acts only when the function returns, which is after the message box; this call
    // puts the grid right before the user sees the result.
    BringGridToDayColumns(context.grid, context.gates);
    host.setStatusText(StepPart, QString());
    if (!saved.ok()) {
        host.setStatusText(RunPart, QString());
        context.prompts.message(saved.error, MessageIcon::Warning);
        return;
    }
    host.setStatusText(RunPart, Finished);
    context.prompts.message(Done, MessageIcon::Information);
}

void ExportAllTimetables(const TimetableExportContext &context)
{
    // Only the full export has this check; the adjusted one goes straight to the common routine.
    if (PlacedLessonCount(context.grid.gMasterGrid) == 0) {
        context.prompts.message(NothingPlaced, MessageIcon::Information);
        return;
    }
    const QString teachers = ReadDocumentValue(context.document.gDocumentPath, ProgramDocumentPassword(),
                                               sections::Teachers, sections::TeacherListKey);
    ExportTimetablesToSpreadsheet(context, teachers, ExportMode::AllClasses);
}

void OnExportAllTimetables(const TimetableExportContext &context)
{
    if (context.gates.requireDocument())
        ExportAllTimetables(context);
}

void OnExportAdjustedTimetables(const TimetableExportContext &context)
{
    // Teachers come from the grid's own change list rather than from the document, and the mode
    // limits the classes in the same way.
    if (context.gates.requireDocument())
        ExportTimetablesToSpreadsheet(context, context.grid.gChangedTeacherList, ExportMode::ChangedClasses);
}

} // namespace kelvor
