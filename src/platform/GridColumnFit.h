#pragma once

#include <QStringView>

class QTableWidget;

namespace kelvor {

// Column widths of the program's grids fitted to their texts.

// The width a text needs: round(9.1 × its length in GBK bytes), a Chinese character
// counting 2 (18 pixels for one, 73 for four).
int FittedColumnWidth(QStringView text);

// AutoFitGridColumns: every column starts at the default width of 50 pixels and widens to
// the widest FittedColumnWidth of its cells; every cell is centred.
void AutoFitGridColumns(QTableWidget &grid);

} // namespace kelvor
