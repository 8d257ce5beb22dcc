#pragma once

#include <QStringView>

namespace kelvor {

// The width a text needs in a grid column: round(9.1 × its length in GBK bytes), a Chinese
// character counting 2 (18 pixels for one, 73 for four).
int FittedColumnWidth(QStringView text);

} // namespace kelvor
