/*
 * Scales a text's GBK display length to pixels: length 3 gives 27.
 */
#include "platform/ColumnWidth.h"

#include "platform/Gbk.h"

#include <cmath>

namespace kelvor {

int FittedColumnWidth(QStringView text)
{
    return static_cast<int>(std::lround(9.1 * static_cast<double>(gbkDisplayLength(text))));
}

} // namespace kelvor
