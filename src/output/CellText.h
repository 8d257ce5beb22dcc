#pragma once

#include <QString>

namespace kelvor {

// A grid text as a workbook cell holds it: a cell breaks its lines at LF alone, so each CR LF
// of the grid (the corner texts) becomes LF; a CR kept would show as a stray mark.
inline QString WorkbookCellText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace kelvor
