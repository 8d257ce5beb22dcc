#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kelvor::test {

// What openpyxl finds in a workbook: "sheets" (the sheet names), and of one sheet "cells"
// (per listed reference: value, font, size, bold, colour, horizontal, vertical, wrap,
// shrink, format, borders [left, right, top, bottom]), "merged" (sorted references),
// "widths" ([min, max, width] of custom widths), "heights" (row number to points) and
// "page" (orientation, paper, fit, fitWidth, fitHeight, margins [left, right, top,
// bottom], centreHorizontally, titleRows, header, footer). A test failure and an empty
// object when python3-openpyxl is missing or the script fails.
QJsonObject dumpWithOpenpyxl(const QString &path, const QString &sheet, const QStringList &cells);

} // namespace kelvor::test
