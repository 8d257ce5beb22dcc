/*
 * Takes teachers out of the timetable or renames them, keeping the master grid, the buffer of
 * unplaced lessons and the stored document in step. A lesson that leaves the grid is added to the
 * buffer, and the placed and unplaced counts move by the same number, so their sum stays. A rename
 * changes grid and buffer at once and joins gTeacherRenameQueue; the stored list follows later
 * through TeacherListToStore. gTeacherRenamesInStoredList tells how many queue entries that list
 * already holds, and it must be updated with each store.
 */
#include "setup/TeacherRenames.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "document/LessonRules.h"
#include "setup/TeacherList.h"

#include <QSet>

namespace kelvor {
namespace {

constexpr int ClassLabelRow = 1;

void showCounts(const SchedulerState &scheduler, WindowFrame &frame)
{
    frame.setStatusText(2, LessonCountsText(scheduler));
}

} // namespace

void BufferLessons(SchedulerState &scheduler, WindowFrame &frame, const QString &teacher, const QString &classLabel,
                   const QString &subject, int count)
{
    // AddUnplacedLesson is called once for each lesson; the two counts then move by the whole
    // number in one step.
    for (int i = 0; i < count; ++i)
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, teacher, classLabel, subject);
    scheduler.gPlacedLessonCount -= count;
    scheduler.gUnplacedLessonCount += count;
    showCounts(scheduler, frame);
}

int RemoveTeacherLessons(DocumentState &document, MasterGrid &grid, SchedulerState &scheduler, WindowFrame &frame,
                         const QString &teacher)
{
    int moved = 0;
    {
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            const auto lesson = ReadLessonCell(grid.text(r, c));
            if (!lesson || !NamesTeacher(lesson->teacher, teacher))
                return;
            // The lesson was read beforehand, because its text is gone from the cell after this.
            // The class label is still there, as it stands in a row of its own.
            grid.setText(r, c, QString());
            // A shared lesson stays with the other teacher.
            const QString partner = PartnerOf(lesson->teacher, teacher);
            AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, partner.isEmpty() ? lesson->teacher : partner,
                              grid.text(ClassLabelRow, c), lesson->subject);
            ++moved;
        });
    }
    // Shared lessons waiting in the buffer go to the other teacher too.
    QStringList pairs;
    // The pairs are gathered first because MoveUnplacedLessons works on the same buffer that this
    // loop walks.
    for (const ScheduleRecord &record : std::as_const(scheduler.gUnplacedLessonBuffer))
        if (!PartnerOf(record.Teacher, teacher).isEmpty())
            pairs << record.Teacher;
    for (const QString &pair : std::as_const(pairs))
        MoveUnplacedLessons(scheduler.gUnplacedLessonBuffer, pair, PartnerOf(pair, teacher));
    // Only lessons that left the grid change the counts; those that go from a pair to the partner
    // were unplaced already.
    scheduler.gPlacedLessonCount -= moved;
    scheduler.gUnplacedLessonCount += moved;
    if (moved > 0)
        showCounts(scheduler, frame);
    document.gDocumentModified = true;
    return moved;
}

bool RemoveTeachersFromDocument(const QString &documentPath, const QStringList &removed,
                                const QStringList &remaining)
{
    using namespace teachersections;
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    for (const QString &group : SplitNameList(batch.read(GroupSection, GroupNamesKey))) {
        const QString members = batch.read(GroupMembersSection, group);
        QString left = members;
        for (const QString &teacher : removed)
            left = RemoveListEntry(left, QLatin1Char(','), teacher);
        // A group that held none of the removed teachers is not written.
        if (left != members)
            batch.write(GroupMembersSection, group, left);
    }
    batch.write(sections::Teachers, sections::TeacherListKey, TeacherNameListText(remaining));
    batch.write(sections::Teachers, sections::TeacherCountKey, QString::number(remaining.size()));
    return batch.commit();
}

QStringList TeacherListToStore(const QStringList &shown, const QStringList &unheldRenames)
{
    QString text = TeacherNameListText(shown);
    // The renames run in queue order, so A@B followed by B@C turns a shown A into C. An entry
    // without exactly two non-empty parts is passed over.
    for (const QString &entry : unheldRenames) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
            text = RenameListEntry(text, QLatin1Char(','), parts.at(0), parts.at(1));
    }
    // A rename can make two entries equal: A, B with A@B becomes "B,B,", and B is kept once, at
    // its first place.
    QStringList once;
    for (const QString &name : SplitNameList(text))
        if (!once.contains(name))
            once << name;
    return once;
}

void RenameTeacherInBuffer(SchedulerState &scheduler, const QString &oldName, const QString &newName)
{
    for (ScheduleRecord &record : scheduler.gUnplacedLessonBuffer)
        record.Teacher = RenameInTeacherPart(record.Teacher, oldName, newName);
    // Records that were separate under A and B share one teacher text once A is renamed to B, so
    // they are merged after all records are renamed.
    MergeUnplacedRecords(scheduler.gUnplacedLessonBuffer);
}

void BufferRenamedLesson(SchedulerState &scheduler, WindowFrame &frame, const QString &oldName, const QString &newName,
                         const QString &teacherText, const QString &classLabel, const QString &subject,
                         int count)
{
    // The buffer is renamed first, so that the added lesson meets an entry already bearing the new
    // name.
    RenameTeacherInBuffer(scheduler, oldName, newName);
    BufferLessons(scheduler, frame, teacherText, classLabel, subject, count);
}

void RenameTeacherInMasterGrid(DocumentState &document, const SchoolStructureState &structure, MasterGrid &grid,
                               SchedulerState &scheduler, WindowFrame &frame, const QString &oldName,
                               const QString &newName)
{
    const int days = EffectiveDaysPerWeek(structure);
    // Column 0 belongs to no day; the rest is split evenly over the days. With 31 columns and 5
    // days there are 6 classes, and day 2 covers columns 7 to 12.
    const int classes = (grid.columnCount() - 1) / days;
    // Needed even when no lesson clashes, since lessons of the old name may be waiting in the
    // buffer.
    RenameTeacherInBuffer(scheduler, oldName, newName);
    {
        MasterGrid::UpdateBatch batch(grid);
        for (int r = FirstBodyRow; r < grid.rowCount(); ++r) {
            for (int day = 1; day <= days; ++day) {
                const int first = (day - 1) * classes + 1;
                // Who teaches in this period of this day, and the lessons to rename.
                QSet<QString> busy;
                QList<int> renamed;
                // The whole period is read before a cell changes, so a clash is found whether the
                // new teacher's lesson stands left or right of the renamed one.
                for (int c = first; c < first + classes; ++c) {
                    const auto lesson = ReadLessonCell(grid.text(r, c));
                    if (!lesson)
                        continue;
                    const QStringList names = TeacherPartNames(lesson->teacher);
                    if (names.contains(oldName))
                        renamed << c;
                    else
                        busy.unite(QSet<QString>(names.begin(), names.end()));
                }
                for (int c : std::as_const(renamed)) {
                    const auto lesson = ReadLessonCell(grid.text(r, c));
                    const QString teacher = RenameInTeacherPart(lesson->teacher, oldName, newName);
                    if (busy.contains(newName)) {
                        grid.setText(r, c, QString());
                        BufferRenamedLesson(scheduler, frame, oldName, newName, teacher, grid.text(ClassLabelRow, c),
                                            lesson->subject, 1);
                        continue;
                    }
                    grid.setText(r, c, LessonCellText(lesson->subject, teacher));
                    // The new name is busy from here on: if the old name stood in two classes of
                    // this period, the first lesson stays and the second goes to the buffer.
                    busy.insert(newName);
                }
            }
        }
    }
    document.gTeacherRenameQueue.append(RenameQueueEntry(oldName, newName));
    document.gDocumentModified = true;
}

bool StoreTeacherRenames(AppState &state, Prompts &prompts, DocumentHost &host, const QStringList &teachers)
{
    const int held = state.teachers.gTeacherRenamesInStoredList;
    // Set before the save, because the save applies the queue and has to find the list counted as
    // holding all of it. A failed save puts the old number back.
    state.teachers.gTeacherRenamesInStoredList = int(state.document.gTeacherRenameQueue.size());
    const bool saved = SaveTimetable(state, prompts, host, [&teachers](DocumentBatch &batch) {
        batch.write(sections::Teachers, sections::TeacherListKey, TeacherNameListText(teachers));
        batch.write(sections::Teachers, sections::TeacherCountKey, QString::number(teachers.size()));
    });
    if (saved)
        state.teachers.gTeacherNamesChanged = false;
    else
        state.teachers.gTeacherRenamesInStoredList = held;
    return saved;
}

} // namespace kelvor
