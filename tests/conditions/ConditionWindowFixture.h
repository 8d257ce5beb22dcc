#pragma once

#include "ConditionFixture.h"

#include "conditions/ConditionsWindow.h"

namespace kelvor::test {

// The small school with what the wiring hands the conditions window and its commands.
class ConditionWindowTest : public ConditionTest {
protected:
    ConditionsContext context()
    {
        return {state.document, state.structure, state.grid, state.constraints, prompts, openers, gates};
    }
};

} // namespace kelvor::test
