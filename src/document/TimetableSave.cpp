#include "document/TimetableSave.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/NameRename.h"
#include "document/DocumentStore.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "timetable/GridLayouts.h"
#include "timetable/LessonCell.h"

namespace kelvor {

bool OnSaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return false;
    if (IsTimetableLocked(state)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return false;
    }
    if (!SaveTimetable(state, prompts, host))
        return false;
    prompts.message(savetext::Saved, MessageIcon::Information);
    return true;
}

bool SaveTimetable(AppState &state, Prompts &prompts, DocumentHost &host,
                   const std::function<void(DocumentBatch &)> &beforeRenames)
{
    if (state.gHeaderFlipped)
        ToggleHeaderOrientation(state, prompts, host);
    if (state.gHeaderFlipped)
        return false; // the grid could not be brought back; its positions would be wrong

    DocumentBatch batch(state.gDocumentPath, ProgramDocumentPassword());
    if (batch.isOpen() && !IsProgramDocument(batch)) {
        prompts.message(savetext::NotOurDocument, MessageIcon::Warning);
        return false;
    }
    batch.removeSection(sections::Timetable);
    int placed = 0;
    const QString all = GridDump(state.masterGrid, false, &placed);
    batch.write(sections::Timetable, sections::PlacedLessonsKey, all);
    batch.write(sections::Timetable, sections::FixedLessonsKey, GridDump(state.masterGrid, true));
    batch.write(sections::Timetable, sections::PlacedCountKey, QString::number(placed));

    MergeUnplacedRecords(state.gUnplacedLessonBuffer);
    batch.removeSection(sections::Unplaced);
    for (const ScheduleRecord &record : std::as_const(state.gUnplacedLessonBuffer))
        if (!record.Teacher.isEmpty()) // an empty key would remove the whole section
            batch.write(sections::Unplaced, record.Teacher, record.Subject);
    batch.write(sections::Unplaced, sections::UnplacedTotalKey,
                QString::number(state.gUnplacedLessonCount));

    SaveNoLessonSlots(state, batch);
    if (beforeRenames)
        beforeRenames(batch);
    ApplyRenameQueue(batch, state.gSubjectRenameQueue);
    ApplyRenameQueue(batch, state.gTeacherRenameQueue);
    if (!batch.commit()) {
        prompts.message(savetext::SaveFailed, MessageIcon::Warning);
        return false;
    }
    state.gSubjectRenameQueue.clear();
    state.gTeacherRenameQueue.clear();
    if (!SaveSwapLog(state))
        prompts.message(savetext::SwapLogNotSaved, MessageIcon::Warning);
    state.gDocumentModified = false;
    return true;
}

void SaveNoLessonSlots(const AppState &state, DocumentBatch &batch)
{
    batch.write(sections::NoLessonSlots, sections::NoLessonSlotsKey, NoLessonSlotList(state.masterGrid));
}

bool SaveNoLessonSlots(const AppState &state)
{
    DocumentBatch batch(state.gDocumentPath, ProgramDocumentPassword());
    SaveNoLessonSlots(state, batch);
    return batch.commit();
}

bool SaveSwapLog(const AppState &state)
{
    using namespace settings;
    bool written = true;
    if (!state.gChangedClassList.isEmpty())
        written &= WriteSetting(SwapLogSection, ChangedClassesKey, state.gChangedClassList);
    if (!state.gChangedTeacherList.isEmpty())
        written &= WriteSetting(SwapLogSection, ChangedTeachersKey, state.gChangedTeacherList);
    if (!state.gChangedClassList.isEmpty() || !state.gChangedTeacherList.isEmpty())
        written &= WriteSetting(SwapLogSection, DocumentNameKey, state.gDocumentPath);
    return written;
}

} // namespace kelvor
