#pragma once

#include <QString>

namespace kelvor {

class MasterGrid;

// The lessons the week asks for: every body cell of the master grid that is not closed
// ("不排").
int CountOpenSlots(const MasterGrid &grid);

// The status-bar text of that count: "应排节数:N 节".
QString OpenSlotCountText(int open);

} // namespace kelvor
