#include "assignments/AllocationContext.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/TimetableSave.h"

namespace kelvor {

AllocationContext AllocationContextOf(AppState &state, Prompts &prompts, DocumentHost &host,
                                      AllocationOpeners &openers)
{
    return AllocationContext{state.document,
                             state.teachers,
                             state.structure,
                             state.grid,
                             state.scheduler,
                             state.assignments,
                             prompts,
                             host,
                             openers,
                             [&state, &prompts, &host] { return RequireDocument(state, prompts, host); },
                             [&state, &prompts, &host] { OpenSchoolSettings(state, prompts, host); },
                             [&state, &prompts, &host] { return SaveTimetable(state, prompts, host); },
                             HeaderFlipOf(state, prompts, host)};
}

} // namespace kelvor
