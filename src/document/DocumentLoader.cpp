/*
 * Takes a document from a path to a filled timetable grid, or puts back what was open before.
 * Loader::run settles the path, reads the file into a DocumentSnapshot and passes it through size,
 * origin, version, count and password checks; a failed check restores the state saved when the
 * Loader was built. After the checks, load fills the shared AppState in a fixed order: structure,
 * grid, placed lessons, unplaced lessons, fixed lessons, row height. Several of the public
 * functions also have an overload that opens the document itself, for callers holding no snapshot.
 */
#include "document/DocumentLoader.h"

#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/LessonRules.h"
#include "document/FixedRemainder.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/PasswordHash.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kelvor {
namespace {

using namespace documenttext;

// The teachers of a name list as the membership test sees them: every piece followed by a
// ",", so that the piece after the last "," never counts.
QSet<QString> listedTeachers(const QString &list)
{
    QStringList pieces = list.split(QLatin1Char(','));
    // split returns at least one piece even for an empty list, so there is a last one to remove.
    // "甲,乙," gives 甲, 乙 and an empty piece and lists both names; "甲,乙" lists only 甲.
    pieces.removeLast();
    return QSet<QString>(pieces.cbegin(), pieces.cend());
}

QString documentNameForPrompt(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // Only an ending that matches Extension exactly, case included, is cut off; a name with
    // another ending is shown whole.
    if (name.endsWith(Extension))
        name.chop(Extension.size());
    return name;
}

// One load: the state on entry (or the caller's copy) is what a refusal goes back to.
class Loader {
public:
    // The fallback is copied here, before run() changes anything in s_. A caller that has already
    // altered the state, for instance its path, must pass a copy taken earlier, or a refusal goes
    // back to the altered state.
    Loader(AppState &state, Prompts &prompts, DocumentHost &host, bool atStartup,
           const AppState *restoreOnRefusal)
        : s_(state), prompts_(prompts), host_(host), atStartup_(atStartup),
          fallback_(restoreOnRefusal ? *restoreOnRefusal : state)
    {
    }

    void run();

private:
    void choosePath();
    void noDocument();
    // Offers a new document; when the user declines, no document is open.
    void offerNewDocument();
    void refuse(const QString &message);
    void restorePrevious();
    bool askOperationPassword(const DocumentSnapshot &document);
    void load(const DocumentSnapshot &document);

    AppState &s_;
    Prompts &prompts_;
    DocumentHost &host_;
    const bool atStartup_;
    const AppState fallback_;
};

void Loader::run()
{
    // A command that names its document (新建, 打开, the school settings' reload) loads that one:
    // the settings file only records it for the next start, and may not have taken it.
    bool pathChosen = !atStartup_ && !s_.document.gDocumentPath.isEmpty();
    // Each round tests one candidate path. Only a missing file leads to another round; the other
    // outcomes return.
    for (;;) {
        if (!pathChosen)
            choosePath();
        // Cleared so that a round begun by cancelling the file dialog goes through choosePath
        // again.
        pathChosen = false;
        // LoadSchoolStructure does not set gDaysPerWeek, so it must be set here, before load
        // builds the grid. It is also set for an empty path or a missing file, ahead of the offer
        // of a new document.
        s_.structure.gDaysPerWeek =
            StoredDaysPerWeek(DocumentSnapshot(s_.document.gDocumentPath, ProgramDocumentPassword()));
        if (s_.document.gDocumentPath.isEmpty()) {
            noDocument();
            return;
        }
        if (!QFileInfo::exists(s_.document.gDocumentPath)) {
            if (!prompts_.ask(MissingDocumentQuestion(s_.document.gDocumentPath))) {
                offerNewDocument();
                return;
            }
            const QString chosen = prompts_.openFile(OpenDialogTitle, timetableFolder(), FileFilter);
            // Cancelling does not end the load: the next round takes its path from choosePath, and
            // if that file is missing too, the question comes up again.
            if (chosen.isEmpty())
                continue;
            s_.document.gDocumentPath = chosen;
            RememberLastDocument(chosen, prompts_);
            pathChosen = true;
            continue;
        }
        // What an interrupted save left beside the document; the user's own copies stay.
        RemoveTemporariesOf(s_.document.gDocumentPath);
        const DocumentSnapshot document(s_.document.gDocumentPath, ProgramDocumentPassword());
        // A file over the limit leaves the snapshot without text, so the size is tested before the
        // checks that look at the content; the user then learns the real reason.
        if (document.isTooLarge()) {
            refuse(loadtext::DamagedDocumentMessage + loadtext::TooLargeProblem.arg(MaxDocumentBytes >> 20));
            return;
        }
        if (!IsProgramDocument(document)) {
            refuse(loadtext::ForeignDocumentMessage);
            return;
        }
        // The small allowance keeps rounding in the parsed number from turning away a document of
        // exactly MinimumVersion: 5.8 passes, while 5.7 becomes 5.7000001 and is refused.
        if (TextToNumber(document.read(CreationInfoSection, VersionKey)) + 1e-7
            < loadtext::MinimumVersion) {
            refuse(loadtext::OldVersionMessage);
            return;
        }
        // Counts size the grid and the tables: a damaged or hand-made document is refused
        // before anything is built from it.
        if (const QString problem = SchoolCountProblem(document); !problem.isEmpty()) {
            refuse(loadtext::DamagedDocumentMessage + problem);
            return;
        }
        // On false the previous state is already back and the user has been told, so nothing is
        // left to do here.
        if (!askOperationPassword(document))
            return;
        load(document);
        return;
    }
}

void Loader::choosePath()
{
    // The command line counts once, and only during start-up. If its file turns out to be missing
    // and the dialog is cancelled, the next round falls through to the path in the settings.
    if (!s_.session.gStartupFinished && !s_.session.gCommandLinePathTaken) {
        const QString fromCommandLine = CommandLineDocumentPath(s_.session);
        if (!fromCommandLine.isEmpty()) {
            s_.session.gCommandLinePathTaken = true;
            s_.document.gDocumentPath = fromCommandLine;
            RememberLastDocument(fromCommandLine, prompts_);
            return;
        }
    }
    s_.document.gDocumentPath = ReadLastDocument();
}

void Loader::noDocument()
{
    // The question is put only when the settings name a failed document. With none recorded, the
    // first half of the condition leads straight to the offer of a new one.
    if (ReadSetting(settings::FailedDocumentSection, settings::DocumentNameKey).isEmpty()
        || !prompts_.ask(loadtext::FailedDocumentQuestion)) {
        offerNewDocument();
        return;
    }
    // The path tells whether anything was opened: if it is still empty afterwards, the choice left
    // is between a new document and ending the program.
    OpenDocument(s_, prompts_, host_);
    if (!s_.document.gDocumentPath.isEmpty())
        return;
    if (prompts_.ask(loadtext::FirstUseQuestion))
        offerNewDocument();
    else
        host_.endProgram();
}

void Loader::offerNewDocument()
{
    // Kept so that a decline clears the path only if NewDocument left it as it was. A path equal
    // to the fallback's stays, since it was current before the load.
    const QString before = s_.document.gDocumentPath;
    if (NewDocument(s_, prompts_, host_))
        return;
    // Declined: a document that was not loaded is not open.
    if (s_.document.gDocumentPath == before && before != fallback_.document.gDocumentPath)
        s_.document.gDocumentPath.clear();
}

void Loader::restorePrevious()
{
    // Must be read before the restore overwrites it. If the fallback names the same path, as when
    // the path was set before the load and no restoreOnRefusal was given, the refused document
    // would come back as its own predecessor; the path is emptied instead.
    const QString refused = s_.document.gDocumentPath;
    RestoreDocumentState(s_, fallback_);
    if (s_.document.gDocumentPath == refused)
        s_.document.gDocumentPath.clear();
}

void Loader::refuse(const QString &message)
{
    // Restoring comes first, so that the settings record the previous document's path, or an empty
    // one, and not the refused path. If the user then declines a new document, the previous one is
    // announced again.
    restorePrevious();
    RememberLastDocument(s_.document.gDocumentPath, prompts_);
    prompts_.message(message, MessageIcon::Information);
    if (NewDocument(s_, prompts_, host_))
        return;
    if (!s_.document.gDocumentPath.isEmpty())
        AnnounceDocument(s_.document, s_.scheduler, host_);
}

bool Loader::askOperationPassword(const DocumentSnapshot &document)
{
    // A missing key reads as empty too, so a document without this entry opens without a prompt.
    const QString stored = document.read(OperationPasswordSection, PasswordKey);
    if (stored.isEmpty())
        return true;
    const QString typed = prompts_.input(
        EnterPasswordTitle,
        QStringLiteral("请输入“%1”课表的操作密码").arg(documentNameForPrompt(s_.document.gDocumentPath)),
        QString(), true);
    if (VerifyPassword(stored, typed))
        return true;
    // The lines below rely on this step: from here on the path in s_ is that of the previous
    // document, or empty.
    restorePrevious();
    // The settings keep naming the refused document only while nothing else is open, so
    // that the next start asks for its password again.
    if (!s_.document.gDocumentPath.isEmpty()) {
        RememberLastDocument(s_.document.gDocumentPath, prompts_);
        AnnounceDocument(s_.document, s_.scheduler, host_);
    }
    prompts_.message(loadtext::WrongPasswordMessage, MessageIcon::Information);
    return false;
}

void Loader::load(const DocumentSnapshot &document)
{
    s_.document.gTimetableLocked = document.read(lockstate::Section, lockstate::LockedKey) == settings::True;
    host_.showTimetableLocked(s_.document.gTimetableLocked);
    // gBackupMadeFor is compared with the path so that a document already backed up is not copied
    // again on a reload. A failed copy only brings a warning; the load goes on.
    if (ReadSetting(settings::AutoBackupSection, settings::AutoBackupKey) == settings::Yes
        && s_.session.gBackupMadeFor != s_.document.gDocumentPath)
        if (const QString failure = MakeBackupCopy(s_.document, s_.session); !failure.isEmpty())
            prompts_.message(failure, MessageIcon::Warning);
    host_.setBusy(true);
    host_.setStatusText(0, loadtext::Reading);
    {
        // The braces end the batch before the status text says that reading is done and the busy
        // state is lifted.
        MasterGrid::UpdateBatch batch(s_.grid.gMasterGrid);
        // The order matters: the day columns are built from the structure, and the lessons can
        // only go into rows and columns that exist by then.
        LoadSchoolStructure(s_.structure, document);
        s_.grid.gMasterGrid.clear();
        BuildDayColumnsGrid(s_.structure, s_.grid, document);
        // The grid has just been cleared and rebuilt. At start-up the body cells are kept as
        // built; otherwise they are emptied once more, apart from the NoLesson cells.
        LoadScheduledLessons(s_.document.gDocumentPath, s_.grid, s_.scheduler, host_,
                             document.read(sections::Timetable, sections::PlacedLessonsKey), atStartup_, document);
        const QStringList teachers =
            SplitNameList(document.read(sections::Teachers, sections::TeacherListKey));
        host_.setWindowCaption(ProgramName + QStringLiteral(" - ") + s_.document.gDocumentPath);
        LoadUnplacedLessons(s_.scheduler, s_.assignments, host_, teachers, document);
        // Replaces the number of accepted entries, set by LoadScheduledLessons, with a count taken
        // from the grid itself.
        s_.scheduler.gPlacedLessonCount = PlacedLessonCount(s_.grid.gMasterGrid);
        host_.setStatusText(2, LessonCountsText(s_.scheduler));
        // Has to follow the placed lessons, because only cells that already hold text are
        // coloured.
        LoadManualPlacements(s_.grid, s_.scheduler, document);
        // Comes last because the height is divided by the final number of rows.
        FitGridRowHeight(s_.session, s_.grid, host_);
    }
    host_.setStatusText(0, loadtext::ReadingDone);
    host_.setBusy(false);
}

} // namespace

QString MissingDocumentQuestion(const QString &path)
{
    return QStringLiteral("上次操作的课表文件\"") + path + QStringLiteral("\"未找到，要重新打开其它课表文件吗？");
}

void LoadDocument(AppState &state, Prompts &prompts, DocumentHost &host, bool atStartup,
                  const AppState *restoreOnRefusal)
{
    Loader(state, prompts, host, atStartup, restoreOnRefusal).run();
}

QString CommandLineDocumentPath(const SessionState &session)
{
    // Joining mends an unquoted path with single blanks in it: "my" and "plan" become "my plan".
    // No arguments give an empty string, which choosePath takes as no path.
    return session.gCommandLineArguments.join(QLatin1Char(' '));
}

void LoadSchoolStructure(const DocumentState &documentState, SchoolStructureState &structure)
{
    LoadSchoolStructure(structure, DocumentSnapshot(documentState.gDocumentPath, ProgramDocumentPassword()));
}

void LoadSchoolStructure(SchoolStructureState &structure, const DocumentSnapshot &document)
{
    using namespace school;
    // Loading refuses counts beyond the window's bounds; other callers get them clamped, so
    // that no stored count sizes memory unchecked.
    const auto bounded = [](const QString &stored, int last) {
        // With a last of 12, a stored 15 becomes 12 and a stored -2 becomes 0.
        return std::clamp(TextToInt(stored), 0, last);
    };
    using schoollimits::MaxPeriodsPerPart;
    const int grades = bounded(document.read(GradeCountSection, CountKey, QStringLiteral("6")),
                               schoollimits::MaxGrades);
    // A new list replaces the old table whole, so nothing of the previous document survives.
    // Grades without a name in the document keep the initial GradeInfo.
    structure.gGradeTable = QList<GradeInfo>(grades);
    const QStringList names = SplitGradeNames(document.read(ClassSection, GradeNamesKey));
    // Names beyond the grade count have no entry and play no part.
    for (qsizetype i = 0; i < names.size() && i < grades; ++i) {
        GradeInfo &grade = structure.gGradeTable[i];
        const QString key = GradeKey(names[i]);
        grade.ClassCount = bounded(document.read(ClassSection, key + ClassCountSuffix),
                                   schoollimits::MaxClassesPerGrade);
        grade.PeriodsPerDay = bounded(document.read(ClassSection, key + PeriodsPerDaySuffix),
                                      3 * MaxPeriodsPerPart);
        const DayParts parts =
            ParseDayParts(document.read(DailyPeriodsSection, key + PeriodsPerDaySuffix, DefaultDayPeriods));
        // An incomplete entry leaves the three parts at their initial values; PeriodsPerDay comes
        // from its own key and is not affected.
        if (parts.complete) {
            grade.MorningPeriods = bounded(parts.morning, MaxPeriodsPerPart);
            grade.AfternoonPeriods = bounded(parts.afternoon, MaxPeriodsPerPart);
            grade.EveningPeriods = bounded(parts.evening, MaxPeriodsPerPart);
        }
    }
    const DayParts maxima = ParseDayParts(document.read(DailyPeriodsSection, MaxDailyPeriodsKey, DefaultDayPeriods));
    GradeInfo &max = structure.gMaxDailyPeriods;
    max.MorningPeriods = bounded(maxima.morning, MaxPeriodsPerPart);
    max.AfternoonPeriods = bounded(maxima.afternoon, MaxPeriodsPerPart);
    max.EveningPeriods = bounded(maxima.evening, MaxPeriodsPerPart);
    // Summed after the bounding, so the total agrees with its parts: 4, 3 and 2 give 9. For the
    // single grades above, the total is read from the document instead.
    max.PeriodsPerDay = max.MorningPeriods + max.AfternoonPeriods + max.EveningPeriods;
}

// The dump need not come from the file: the document opened here supplies only the teacher list.
void LoadScheduledLessons(const QString &documentPath, MasterGridState &gridState, SchedulerState &scheduler,
                          DocumentHost &host, const QString &dump, bool keepCells)
{
    LoadScheduledLessons(documentPath, gridState, scheduler, host, dump, keepCells,
                         DocumentSnapshot(documentPath, ProgramDocumentPassword()));
}

void LoadScheduledLessons(const QString &documentPath, MasterGridState &gridState, SchedulerState &scheduler,
                          DocumentHost &host, const QString &dump, bool keepCells, const DocumentSnapshot &document)
{
    ForgetSwapSelection(gridState);
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    const QSet<QString> listed =
        listedTeachers(document.read(sections::Teachers, sections::TeacherListKey));
    if (!keepCells)
        ForEachBodyCell(grid, [&](int r, int c) {
            if (grid.text(r, c) != lessoncell::NoLesson)
                grid.setText(r, c, QString());
        });
    int count = 0;
    if (!dump.isEmpty()) {
        for (const QString &entry : dump.split(QLatin1Char('|'))) {
            const QStringList fields = entry.split(QLatin1Char(','));
            // An entry reads row, column, lesson, teachers, as in "3,5,数学,甲". The empty piece
            // after a closing "|" has one field and drops out here as well.
            if (fields.size() != 4)
                continue;
            const int row = TextToInt(fields[0]);
            const int column = TextToInt(fields[1]);
            // The limits are those of the grid as it stands, so an entry made for a larger
            // timetable is dropped, not written outside the body.
            if (row < FirstBodyRow || row >= grid.rowCount() || column < FirstBodyColumn
                || column >= grid.columnCount())
                continue;
            if (!TeacherPartListed(fields[3], listed))
                continue;
            grid.setText(row, column, LessonCellText(fields[2], fields[3]));
            // Counts entries, not cells: two entries for the same cell count twice, though the
            // second text replaces the first.
            ++count;
        }
    }
    scheduler.gPlacedLessonCount = count;
    host.setStatusText(2, LessonCountsText(scheduler));
    // When the log belongs to another document, both lists stay as they are; they are not emptied
    // here.
    if (ReadSetting(settings::SwapLogSection, settings::DocumentNameKey) == documentPath) {
        gridState.gChangedClassList = ReadSetting(settings::SwapLogSection, settings::ChangedClassesKey);
        gridState.gChangedTeacherList = ReadSetting(settings::SwapLogSection, settings::ChangedTeachersKey);
    }
}

void LoadUnplacedLessons(const DocumentState &documentState, SchedulerState &scheduler, AssignmentState &assignments,
                         DocumentHost &host, const QStringList &teachers)
{
    LoadUnplacedLessons(scheduler, assignments, host, teachers,
                        DocumentSnapshot(documentState.gDocumentPath, ProgramDocumentPassword()));
}

void LoadUnplacedLessons(SchedulerState &scheduler, AssignmentState &assignments, DocumentHost &host,
                         const QStringList &teachers, const DocumentSnapshot &document)
{
    // Emptied first, because both passes below only append.
    scheduler.gUnplacedLessonBuffer.clear();
    for (const QString &teacher : teachers) {
        if (teacher.isEmpty())
            continue;
        const QString entry = document.read(sections::Unplaced, teacher);
        if (!entry.isEmpty())
            scheduler.gUnplacedLessonBuffer.append(BufferRecord(teacher, entry));
    }
    // The lessons of two teachers, under their pair, when both are listed.
    const QSet<QString> listed(teachers.cbegin(), teachers.cend());
    for (const QString &key : document.keys(sections::Unplaced)) {
        // Keys of a single teacher were dealt with in the first pass; requiring two names keeps
        // them from being added twice.
        if (TeacherPartNames(key).size() != 2 || !TeacherPartListed(key, listed))
            continue;
        const QString entry = document.read(sections::Unplaced, key);
        if (!entry.isEmpty())
            scheduler.gUnplacedLessonBuffer.append(BufferRecord(key, entry));
    }
    // The count is what was read; a stored 未排总节数 that says otherwise is not taken.
    assignments.gDeletedLessons = document.read(sections::Teachers, assign::DeletedLessonsKey);
    // Needs the finished buffer and the deleted lessons just read, since both go into the count.
    scheduler.gUnplacedLessonCount = UnplacedLessonCount(scheduler.gUnplacedLessonBuffer, assignments.gDeletedLessons);
    host.setStatusText(2, LessonCountsText(scheduler));
}

void LoadManualPlacements(const DocumentState &documentState, MasterGridState &gridState, SchedulerState &scheduler)
{
    LoadManualPlacements(gridState, scheduler, DocumentSnapshot(documentState.gDocumentPath, ProgramDocumentPassword()));
}

void LoadManualPlacements(MasterGridState &gridState, SchedulerState &scheduler, const DocumentSnapshot &document)
{
    MasterGrid &grid = gridState.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    const QString dump = document.read(sections::Timetable, sections::FixedLessonsKey);
    if (!dump.isEmpty()) {
        for (const QString &entry : dump.split(QLatin1Char('|'))) {
            const QStringList fields = entry.split(QLatin1Char(','));
            // Only the row and column are used, so longer entries are accepted, unlike in
            // LoadScheduledLessons.
            if (fields.size() < 2)
                continue;
            const int row = TextToInt(fields[0]);
            const int column = TextToInt(fields[1]);
            if (row >= FirstBodyRow && column >= FirstBodyColumn && grid.contains(row, column)
                && !grid.text(row, column).isEmpty())
                grid.setBackground(row, column, colours::FixedLessonColour);
        }
    }
    // Stands outside the condition, so that the list is also rebuilt for a document without fixed
    // lessons.
    RebuildFixedRemainderList(gridState, scheduler, document);
}

void FitGridRowHeight(const SessionState &session, MasterGridState &gridState, const DocumentHost &host)
{
    const int height = session.gScreenKind == QStringLiteral("宽屏") ? host.mainWindowHeight()
                                                                   : host.gridHeight();
    const int rows = gridState.gMasterGrid.rowCount();
    // The check on the rows prevents a division by zero. Dividing as double lets lround round to
    // the nearest pixel: 900 over 40 rows is 22.5 and gives 23, where whole numbers would give 22.
    if (height > 0 && rows > 0)
        gridState.gMasterGrid.setDefaultRowHeight(
            static_cast<int>(std::lround(static_cast<double>(height) / rows)));
}

void AnnounceDocument(const DocumentState &document, const SchedulerState &scheduler, DocumentHost &host)
{
    // Without a path the caption stays as it is, while the lock and the counts are still passed
    // on.
    if (!document.gDocumentPath.isEmpty())
        host.setWindowCaption(ProgramName + QStringLiteral(" - ") + document.gDocumentPath);
    host.showTimetableLocked(document.gTimetableLocked);
    host.setStatusText(2, LessonCountsText(scheduler));
}

} // namespace kelvor
