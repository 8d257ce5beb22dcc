/*
 * Bundles references to parts of one AppState, together with the prompts, host, openers and gates,
 * into a single value.
 */
#include "assignments/AllocationContext.h"

#include "document/AppState.h"

namespace kelvor {

AllocationContext AllocationContextOf(AppState &state, Prompts &prompts, DocumentHost &host,
                                      AllocationOpeners &openers, DocumentGates &gates)
{
    // The values follow the struct's declaration order; the context owns nothing, so the state and
    // services must outlive it.
    return AllocationContext{state.document,
                             state.teachers,
                             state.structure,
                             state.grid,
                             state.scheduler,
                             state.assignments,
                             prompts,
                             host,
                             openers,
                             gates};
}

} // namespace kelvor
