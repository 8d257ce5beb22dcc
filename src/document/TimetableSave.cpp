/*
 * Stores the week on screen in the timetable document and the record of swapped lessons in the
 * settings file. The menu command checks that a document is there and unlocked, then calls
 * SaveTimetable, which brings the grid back to its full normal form, collects its changes in one
 * DocumentBatch and commits them. Renames come last in that batch, so they also reach what was
 * written just before. The rename queues and the modified flag are reset only after the commit,
 * and the swap record follows as a separate write.
 */
#include "document/TimetableSave.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"

#include <algorithm>

namespace kelvor {

bool OnSaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return false;
    // SaveTimetable has no test for the lock, so it has to be made before the call.
    if (IsTimetableLocked(state.document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return false;
    }
    if (!SaveTimetable(state, prompts, host))
        return false;
    prompts.message(savetext::Saved, MessageIcon::Information);
    return true;
}

bool SaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host,
                   const ExtraTimetableWrites &beforeRenames, const QString &failedMessage)
{
    // A filtered grid shows part of the week: the whole week comes back before it is written.
    host.closeLessonFilter();
    if (state.grid.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host);
    if (state.grid.gHeaderFlipped)
        return false; // the grid could not be brought back; its positions would be wrong

    DocumentBatch batch(state.document.gDocumentPath, ProgramDocumentPassword());
    // A batch that did not open skips this test, so that an unreadable document is not reported as
    // a foreign one.
    if (batch.isOpen() && !IsProgramDocument(batch)) {
        prompts.message(savetext::NotOurDocument, MessageIcon::Warning);
        return false;
    }
    // Removed as a whole first, so that no key of the previous week outlives the rewrite.
    batch.removeSection(sections::Timetable);
    int placed = 0;
    // This call also counts the lessons into placed, so it must come before the count is written;
    // the dump of the fixed lessons leaves the number alone.
    const QString all = GridDump(state.grid.gMasterGrid, false, &placed);
    batch.write(sections::Timetable, sections::PlacedLessonsKey, all);
    batch.write(sections::Timetable, sections::FixedLessonsKey, GridDump(state.grid.gMasterGrid, true));
    batch.write(sections::Timetable, sections::PlacedCountKey, QString::number(placed));

    // The teacher is the key below, so several records of one teacher have to become one before
    // the loop. The merge changes the live buffer, which stays merged even when the commit fails.
    MergeUnplacedRecords(state.scheduler.gUnplacedLessonBuffer);
    batch.removeSection(sections::Unplaced);
    for (const ScheduleRecord &record : std::as_const(state.scheduler.gUnplacedLessonBuffer))
        if (!record.Teacher.isEmpty()) // an empty key would remove the whole section
            batch.write(sections::Unplaced, record.Teacher, record.Subject);
    batch.write(sections::Unplaced, sections::UnplacedTotalKey,
                QString::number(state.scheduler.gUnplacedLessonCount));

    SaveNoLessonSlots(state.grid, batch);
    // The caller's writes may still carry old names; placed here, they are renamed with the rest.
    if (beforeRenames)
        beforeRenames(batch);
    ApplyRenameQueue(batch, state.document.gSubjectRenameQueue);
    ApplyTeacherRenameQueue(batch, state.document, state.teachers);
    if (!batch.commit()) {
        prompts.message((failedMessage.isEmpty() ? savetext::SaveFailed : failedMessage) + QLatin1Char('\n')
                            + batch.errorString(),
                        MessageIcon::Warning);
        return false;
    }
    // The document holds the new names now, so a queue left filled would be applied again by the
    // next save. The count of stored teacher renames refers to positions in its queue and must go
    // back to 0 with it.
    state.document.gSubjectRenameQueue.clear();
    state.document.gTeacherRenameQueue.clear();
    state.teachers.gTeacherRenamesInStoredList = 0;
    state.document.gDocumentModified = false;
    if (QString reason; !SaveSwapLog(state.document, state.grid, &reason))
        prompts.message(savetext::SwapLogFailed + QLatin1Char('\n') + reason, MessageIcon::Warning);
    return true;
}

void ApplyTeacherRenameQueue(DocumentBatch &batch, const DocumentState &document, const TeacherSettingsState &teachers)
{
    const QStringList &queue = document.gTeacherRenameQueue;
    // Keeps the split inside the queue. With 5 entries and a count of 2, the first 2 run with the
    // stored list protected and the last 3 run on everything; with 0 the whole queue takes the
    // second way.
    const qsizetype held = std::clamp<qsizetype>(teachers.gTeacherRenamesInStoredList, 0, queue.size());
    if (held > 0) {
        // List and count are read before the first renames and put back after them, which undoes
        // the effect on these two keys alone. They come from the batch, so a list that
        // beforeRenames has just written is the one kept.
        const QString list = batch.read(sections::Teachers, sections::TeacherListKey);
        const QString count = batch.read(sections::Teachers, sections::TeacherCountKey);
        ApplyRenameQueue(batch, queue.mid(0, held));
        batch.write(sections::Teachers, sections::TeacherListKey, list);
        batch.write(sections::Teachers, sections::TeacherCountKey, count);
    }
    ApplyRenameQueue(batch, queue.mid(held));
}

void SaveNoLessonSlots(const MasterGridState &gridState, DocumentBatch &batch)
{
    batch.write(sections::NoLessonSlots, sections::NoLessonSlotsKey, NoLessonSlotList(gridState.gMasterGrid));
}

bool SaveNoLessonSlots(const DocumentState &document, const MasterGridState &gridState)
{
    // Commits a batch of its own with just this one key and shows no message; telling the user
    // about a failure is up to the caller.
    DocumentBatch batch(document.gDocumentPath, ProgramDocumentPassword());
    SaveNoLessonSlots(gridState, batch);
    return batch.commit();
}

bool SaveSwapLog(const DocumentState &document, const MasterGridState &gridState, QString *error)
{
    using namespace settings;
    // Empty lists are still written when the record names this document, since its old lists would
    // otherwise remain. The settings file is read here only if both lists are empty.
    if (gridState.gChangedClassList.isEmpty() && gridState.gChangedTeacherList.isEmpty()
        && ReadSetting(SwapLogSection, DocumentNameKey) != document.gDocumentPath)
        return true; // nothing of ours to keep, and another document's record stays
    return WriteSettings({{SwapLogSection, ChangedClassesKey, gridState.gChangedClassList},
                          {SwapLogSection, ChangedTeachersKey, gridState.gChangedTeacherList},
                          {SwapLogSection, DocumentNameKey, document.gDocumentPath}},
                         error);
}

} // namespace kelvor
