/*
 * Reads the stored subject sections into a SubjectGrid, writes them back, and keeps the master
 * grid and the unplaced lessons in step with the subject list. A save tests lock and capacity,
 * replays the queued renames, rewrites the sections in one DocumentBatch and takes lessons off the
 * timetable only after the commit. A rename changes the lessons in memory at once and leaves an
 * entry in gSubjectRenameQueue, which the next successful save applies to the stored document. In
 * the grid, row 0 is the header and the last row the totals, so subjects are rows 1 to rowCount()
 * - 2; columns 0 to 2 hold name, alias and part-time periods, and grades begin at column 3.
 */
#include "setup/SubjectStore.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/LockState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "document/LessonRules.h"
#include "platform/Prompts.h"
#include "setup/SubjectGrid.h"

#include <QSet>

namespace kelvor {
namespace {

QString password()
{
    return ProgramDocumentPassword();
}

// Numbering starts at 1, so key i belongs to grid row i on loading as well as on saving.
QString subjectKey(int i)
{
    return sections::SubjectKeyPrefix + QString::number(i);
}

// The class of a body cell: row 1 of its column in the day-columns layout, column 0 of its
// row in the class-rows layout.
QString classOfCell(const MasterGridState &gridState, int row, int column)
{
    return gridState.gHeaderFlipped ? gridState.gMasterGrid.text(row, 0) : gridState.gMasterGrid.text(1, column);
}

void LoadSubjectGrid(SubjectGrid &grid, const DocumentSnapshot &document)
{
    const int n = StoredSubjectCount(document);
    // The header plus n subjects: three stored subjects give rows 0 to 3, with the totals row not
    // counted here. A negative count leaves the header alone, and the loop below does not run.
    grid.setRowCount(std::max(0, n) + 1);
    const QStringList grades = grid.gradeNames();
    // Without grades the rows are sized but stay unfilled.
    if (grades.isEmpty())
        return;
    const QString partTimeList =
        document.read(sections::PartTimeSubjects, sections::PartTimeListKey);
    for (int i = 1; i <= n; ++i) {
        const QString name = document.read(sections::Subjects, subjectKey(i));
        grid.setText(i, 0, name);
        grid.setText(i, 1, document.read(sections::SubjectAliases, name));
        grid.setText(i, 2, document.read(sections::WeeklyPeriods, PartTimePeriodsKey(name)));
        grid.setBackground(i, 2, colours::Green);
        // Tests for stored text, not for a value above zero, so a stored "0" counts too.
        bool anyGradeValue = false;
        for (int j = 0; j < grades.size(); ++j) {
            const QString periods =
                document.read(sections::WeeklyPeriods, WeeklyPeriodsKey(grades.at(j), name));
            grid.setText(i, j + 3, periods);
            anyGradeValue = anyGradeValue || !periods.isEmpty();
        }
        // The part-time list colours a row only when some grade has periods stored. A listed
        // subject with nothing but a value in column 2 keeps its grade cells uncoloured. The
        // colour carries meaning: the save rebuilds the list from green cells, and the totals
        // count them as part-time.
        if (anyGradeValue && IsPartTimeSubject(partTimeList, name))
            for (int c = 3; c <= grid.lastGradeColumn(); ++c)
                grid.setBackground(i, c, colours::Green);
    }
}

} // namespace

QString WeeklyPeriodsKey(const QString &gradeName, const QString &subject)
{
    return GradeKey(gradeName) + subject + sections::PeriodsSuffix;
}

QString PartTimePeriodsKey(const QString &subject)
{
    return sections::PartTimePrefix + subject + sections::PeriodsSuffix;
}

void BuildSubjectGrid(const SchoolStructureState &structure, SubjectGrid &grid, const DocumentSnapshot &document)
{
    const QStringList grades =
        SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    QList<int> classCounts;
    // Names come from the document and class counts from gGradeTable, paired by position. The
    // shorter list ends the loop, and a grade left without a count is taken as 0 classes in
    // WriteSubjectTotals.
    for (qsizetype i = 0; i < grades.size() && i < structure.gGradeTable.size(); ++i)
        classCounts << structure.gGradeTable.at(i).ClassCount;
    grid = SubjectGrid(grades, classCounts);
    grid.setTeacherCount(int(SplitNameList(document.read(sections::Teachers, sections::TeacherListKey)).size()));
    // The weekly limit of one class: 8 periods a day on 5 days give 40.
    grid.setCapacity(structure.gMaxDailyPeriods.PeriodsPerDay * EffectiveDaysPerWeek(structure));

    const QString count = document.read(sections::Subjects, sections::SubjectCountKey);
    if (TextToInt(count) == 0)
        grid.setText(1, 0, subjecttext::FirstSubject); // a new document starts with 语文
    if (!structure.gGradeTable.isEmpty() && !count.isEmpty())
        LoadSubjectGrid(grid, document);
    grid.RecomputeSubjectTotals();
    grid.colourPartTimeColumn();
    grid.CheckSubjectCapacity(0);
    // Cleared last, since filling the grid from the document is not an edit, whatever the calls
    // above did to the flag.
    grid.gSubjectSettingsModified = false;
}

void WriteSubjectTotals(DocumentBatch &batch, const SubjectGrid &grid)
{
    const QStringList grades = grid.gradeNames();
    long long partTime = 0;
    // Skips the header and the totals row, whose sums would otherwise be counted a second time.
    // Without grades the part-time total stays 0.
    for (int j = 1; j <= grid.rowCount() - 2 && !grades.isEmpty(); ++j) {
        partTime += grid.value(j, 2);
        // Column 2 counts once for the school, a green grade cell once per class. A row with 4 in
        // column 2 and a green 2 in a grade of 3 classes adds 4 + 2 * 3 = 10; with a school total
        // of 100, 90 periods remain as scheduled.
        for (int t = 1; t <= grades.size(); ++t)
            if (grid.background(j, t + 2) == colours::Green)
                partTime += static_cast<long long>(grid.value(j, t + 2)) * grid.classCounts().value(t - 1, 0);
    }
    batch.write(sections::Subjects, sections::SubjectTotalKey, grid.schoolTotalText());
    batch.write(sections::Subjects, sections::PartTimeTotalKey, QString::number(partTime));
    batch.write(sections::Subjects, sections::ScheduledTotalKey,
                QString::number(TextToInt(grid.schoolTotalText()) - partTime));
}

void RecountSubjectTotals(DocumentBatch &batch, const SchoolStructureState &structure)
{
    if (StoredSubjectCount(batch) <= 0)
        return;
    SubjectGrid grid;
    // The grid is built from the batch itself, so the totals go with the subjects as the batch
    // holds them. The new totals are put into the same batch, and committing it is left to the
    // caller.
    BuildSubjectGrid(structure, grid, batch);
    WriteSubjectTotals(batch, grid);
}

bool SubjectSaveAllowed(const DocumentState &document, Prompts &prompts, SubjectGrid &grid)
{
    // The lock comes first: a locked timetable gets only the lock message, even when a grade is
    // over capacity as well.
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::SaveLockedMessage, MessageIcon::Information);
        return false;
    }
    // The marks are brought up to date first, so that no edit since the last cursor move
    // slips past the test.
    grid.CheckSubjectCapacity(0);
    if (grid.CheckSubjectCapacity(1)) {
        prompts.message(subjectdoc::OverCapacityMessage, MessageIcon::Information);
        return false;
    }
    return true;
}

bool SaveSubjectSettings(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                         Prompts &prompts, WindowFrame &frame, SubjectGrid &grid, bool showMessage)
{
    if (!SubjectSaveAllowed(document, prompts, grid))
        return false;

    DocumentBatch batch(document.gDocumentPath, password());
    // Replayed before anything is read or rewritten, so that sections this save does not rebuild
    // take the new names too. After a rename of A to B the list read below gives B, which the grid
    // holds, and B is not mistaken for a removed subject.
    ApplyRenameQueue(batch, document.gSubjectRenameQueue);

    // The subjects the document lists now, renames applied: those the grid no longer holds
    // leave the timetable once the save is written.
    QStringList stored;
    const int storedCount = StoredSubjectCount(batch);
    for (int i = 1; i <= storedCount; ++i)
        stored << batch.read(sections::Subjects, subjectKey(i));

    // Whole sections go because their keys depend on row numbers and names: when three subjects
    // shrink to two, the third name and its periods would otherwise stay behind. This must follow
    // the reading of the stored names above.
    batch.removeSection(sections::WeeklyPeriods);
    batch.removeSection(sections::Subjects);
    batch.removeSection(sections::PartTimeSubjects);
    batch.removeSection(sections::SubjectAliases);

    const int rows = grid.rowCount();
    const QStringList grades = grid.gradeNames();
    QString partTimeList;
    // Rows are walked once per grade. The name is simply written again with the same value, while
    // the alias and the part-time periods are tied to the first grade so that they are written
    // once.
    for (int t = 1; t <= grades.size(); ++t) {
        const int column = t + 2;
        for (int j = 1; j <= rows - 2; ++j) {
            const QString name = grid.text(j, 0);
            // A row without a name has no alias key (an empty key would remove the section).
            if (t == 1 && !grid.text(j, 1).isEmpty() && !name.isEmpty())
                batch.write(sections::SubjectAliases, name, grid.text(j, 1));
            batch.write(sections::Subjects, subjectKey(j), name);
            const int value = grid.value(j, column);
            const bool green = grid.background(j, column) == colours::Green;
            // One entry per green cell with periods, each closed by a comma: a subject A that is
            // green in two grades gives "A,A,".
            if (green && value != 0)
                partTimeList += name + QLatin1Char(',');
            if (t == 1 && grid.value(j, 2) != 0)
                batch.write(sections::WeeklyPeriods, PartTimePeriodsKey(name), grid.text(j, 2));
            // A zero gets no key. As the section was removed above, the cell comes back empty on
            // the next load.
            if (value == 0)
                continue;
            batch.write(sections::WeeklyPeriods, WeeklyPeriodsKey(grades.at(t - 1), name),
                        grid.text(j, column));
        }
    }
    // 课时总数 stands before 科目数, the other totals after them.
    batch.write(sections::Subjects, sections::SubjectTotalKey, grid.schoolTotalText());
    // Header and totals row are left out: a grid of five rows stores a count of 3.
    batch.write(sections::Subjects, sections::SubjectCountKey, QString::number(rows - 2));
    if (!partTimeList.isEmpty())
        batch.write(sections::PartTimeSubjects, sections::PartTimeListKey, partTimeList);
    WriteSubjectTotals(batch, grid);

    // On failure the rename queue, the modified flag and the timetable stay as they are, so a
    // later save can repeat the whole work.
    if (!batch.commit()) {
        prompts.message(subjectdoc::SaveFailedMessage, MessageIcon::Information);
        return false;
    }
    // The entries are in the document now; kept any longer, they would be applied again by the
    // next save.
    document.gSubjectRenameQueue.clear();

    const QStringList kept = grid.subjectNames();
    QSet<QString> removed;
    // Nameless rows are passed over, and the set keeps a name that was stored twice from being
    // searched for twice.
    for (const QString &name : stored)
        if (!name.isEmpty() && !kept.contains(name) && !removed.contains(name)) {
            removed.insert(name);
            UnscheduleSubjectLessons(document, gridState, scheduler, frame, name);
        }

    grid.gSubjectSettingsModified = false;
    if (showMessage)
        prompts.message(subjectdoc::SavedMessage);
    return true;
}

int UnscheduleSubjectLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                             WindowFrame &frame, const QString &subject)
{
    MasterGrid &grid = gridState.gMasterGrid;
    int emptied = 0;
    MasterGrid::UpdateBatch update(grid);
    // Row 1 holds the classes in one layout and column 0 in the other, so starting at row 2 and
    // column 1 reaches only lessons in both.
    for (int r = 2; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c) {
            const auto lesson = ReadLessonCell(grid.text(r, c));
            if (!lesson || lesson->subject != subject)
                continue;
            const QString classLabel = classOfCell(gridState, r, c);
            grid.setText(r, c, QString());
            ++emptied;
            // Each emptied cell moves one lesson from one count to the other, so their sum stays
            // the same: 30 placed and 5 unplaced become 28 and 7 after two cells.
            --scheduler.gPlacedLessonCount;
            // A lesson of two teachers waits whole under their pair.
            AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson->teacher, classLabel, subject);
            ++scheduler.gUnplacedLessonCount;
        }
    // The class-rows layout is shown from a copy of the body, which flipping back restores.
    if (gridState.gHeaderFlipped)
        for (QStringList &column : gridState.gGridSnapshot)
            for (QString &cell : column)
                if (const auto lesson = ReadLessonCell(cell); lesson && lesson->subject == subject)
                    cell.clear();
    if (emptied > 0) {
        document.gDocumentModified = true;
        frame.setStatusText(2, LessonCountsText(scheduler));
    }
    return emptied;
}

void RenameSubjectInTimetable(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                              const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || newName.isEmpty() || oldName == newName)
        return;
    MasterGrid &grid = gridState.gMasterGrid;
    bool changed = false;
    {
        MasterGrid::UpdateBatch update(grid);
        // Every cell is tried, labels included; only a cell whose text comes back different is
        // written and counts as a change.
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c) {
                const QString &cell = grid.text(r, c);
                const QString renamed = RenameSubjectInLessonCell(cell, oldName, newName);
                if (renamed != cell) {
                    grid.setText(r, c, renamed);
                    changed = true;
                }
            }
    }
    // The copy of the body kept while the grid shows the other layout.
    for (QStringList &column : gridState.gGridSnapshot)
        for (QString &cell : column)
            cell = RenameSubjectInLessonCell(cell, oldName, newName);
    for (ScheduleRecord &record : scheduler.gUnplacedLessonBuffer) {
        int count = 0;
        record.Subject = RenameWholeName(record.Subject, oldName, newName, &count);
        changed = changed || count > 0;
    }
    // Queued even when no lesson carried the old name, because the stored sections still do until
    // a save. Entries keep the order in which the renames were made, which matters for A to B
    // followed by B to C.
    document.gSubjectRenameQueue << RenameQueueEntry(oldName, newName);
    // Set for changed lessons only; a rename that touches just the settings leaves this flag
    // alone.
    if (changed)
        document.gDocumentModified = true;
}

SubjectCopy CopySubjectSettings(const QString &documentPath, const QString &sourcePath)
{
    const DocumentSnapshot source(sourcePath, password());
    const int count = StoredSubjectCount(source);
    // A positive count is not enough: an empty first name also makes the source one without
    // subjects.
    if (!source.isDocument() || count <= 0
        || source.read(sections::Subjects, subjectKey(1)).isEmpty())
        return SubjectCopy::SourceWithoutSubjects;

    DocumentBatch batch(documentPath, password());
    const QStringList grades =
        SplitGradeNames(batch.read(school::ClassSection, school::GradeNamesKey));
    batch.write(sections::Subjects, sections::SubjectCountKey,
                source.read(sections::Subjects, sections::SubjectCountKey));
    batch.write(sections::PartTimeSubjects, sections::PartTimeListKey,
                source.read(sections::PartTimeSubjects, sections::PartTimeListKey));
    batch.write(sections::Subjects, sections::SubjectCountKey, QString::number(count));
    for (int i = 1; i <= count; ++i) {
        const QString name = source.read(sections::Subjects, subjectKey(i));
        batch.write(sections::Subjects, subjectKey(i), name);
        const QString partTime = source.read(sections::WeeklyPeriods, PartTimePeriodsKey(name));
        if (TextToInt(partTime) != 0)
            batch.write(sections::WeeklyPeriods, PartTimePeriodsKey(name), partTime);
        // The grades are those of the receiving document. One that the source does not know under
        // the same name reads as empty there and gets no periods.
        for (const QString &grade : grades) {
            const QString periods =
                source.read(sections::WeeklyPeriods, WeeklyPeriodsKey(grade, name));
            if (TextToInt(periods) != 0)
                batch.write(sections::WeeklyPeriods, WeeklyPeriodsKey(grade, name), periods);
        }
    }
    return batch.commit() ? SubjectCopy::Copied : SubjectCopy::WriteFailed;
}

bool RemoveSubjectSettings(const QString &documentPath)
{
    // Works on the stored sections alone: unlike a save that drops a subject, it takes no lessons
    // out of the master grid and leaves the rename queue as it is.
    DocumentBatch batch(documentPath, password());
    batch.removeSection(sections::WeeklyPeriods);
    batch.removeSection(sections::Subjects);
    batch.removeSection(sections::PartTimeSubjects);
    return batch.commit();
}

void DeleteSubjectSettings(const DocumentState &document, Prompts &prompts, DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    ConfirmSubjectSettingsRemoval(document, prompts);
}

void ConfirmSubjectSettingsRemoval(const DocumentState &document, Prompts &prompts)
{
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    // A refusal ends without a message, and so does a successful removal; only a failed write is
    // reported.
    if (!prompts.ask(subjectdoc::DeleteQuestion, MessageIcon::Information))
        return;
    if (!RemoveSubjectSettings(document.gDocumentPath))
        prompts.message(subjectdoc::DeleteFailedMessage, MessageIcon::Information);
}

} // namespace kelvor
