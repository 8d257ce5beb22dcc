#pragma once

#include "platform/ColumnWidth.h"

class QTableWidget;

namespace kelvor {

// Column widths of the program's grids fitted to their texts.

// AutoFitGridColumns: every column starts at the default width of 50 pixels and widens to
// the widest FittedColumnWidth of its cells; every cell is centred.
void AutoFitGridColumns(QTableWidget &grid);

} // namespace kelvor
