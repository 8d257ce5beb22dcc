/*
 * Reads a workbook back with openpyxl, a reader independent of the code that wrote it, and returns
 * its findings as JSON. The embedded Python script gets the path, the sheet name and the cell
 * references as arguments and prints one JSON object, which is then parsed here. Problems with
 * Python or the script are reported as test failures, and the caller goes on with an empty object.
 */
#include "support/WorkbookDump.h"

#include "support/PythonScript.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// The keys printed here are the ones that tests look up, so renaming one breaks them. A font
// colour is given only when it is stored as RGB; a theme or indexed colour comes out as null. A
// width entry covers a span of columns: [1, 3, 12] stands for columns 1 to 3, each 12 wide. Row
// numbers become strings because they are object keys in JSON.
const char *const kDumpScript = R"PY(
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book[sys.argv[2]]

def cell(reference):
    c = sheet[reference]
    colour = c.font.color
    return {
        "value": c.value,
        "font": c.font.name,
        "size": c.font.sz,
        "bold": bool(c.font.b),
        "colour": colour.rgb if colour is not None and colour.type == "rgb" else None,
        "horizontal": c.alignment.horizontal,
        "vertical": c.alignment.vertical,
        "wrap": bool(c.alignment.wrap_text),
        "shrink": bool(c.alignment.shrink_to_fit),
        "format": c.number_format,
        "borders": [c.border.left.style, c.border.right.style,
                    c.border.top.style, c.border.bottom.style],
    }

page = sheet.page_setup
margins = sheet.page_margins
fit = sheet.sheet_properties.pageSetUpPr
print(json.dumps({
    "sheets": book.sheetnames,
    "cells": {reference: cell(reference) for reference in sys.argv[3:]},
    "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
    "widths": [[d.min, d.max, d.width] for d in sheet.column_dimensions.values() if d.customWidth],
    "heights": {str(k): d.height for k, d in sheet.row_dimensions.items() if d.height is not None},
    "page": {
        "orientation": page.orientation,
        "paper": int(page.paperSize) if page.paperSize is not None else None,
        "fit": bool(fit is not None and fit.fitToPage),
        # 1 when the file leaves them out
        "fitWidth": page.fitToWidth if page.fitToWidth is not None else 1,
        "fitHeight": page.fitToHeight if page.fitToHeight is not None else 1,
        "margins": [margins.left, margins.right, margins.top, margins.bottom],
        "centreHorizontally": bool(sheet.print_options.horizontalCentered),
        "titleRows": sheet.print_title_rows,
        "header": sheet.oddHeader.center.text,
        "footer": sheet.oddFooter.right.text,
    },
}, ensure_ascii=False))
)PY";

} // namespace

QJsonObject dumpWithOpenpyxl(const QString &path, const QString &sheet, const QStringList &cells)
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 with openpyxl (package python3-openpyxl)";
        return {};
    }
    // The order must match the script: path in argv[1], sheet in argv[2], and the cell references
    // from argv[3] on. An empty list of cells is fine and gives an empty "cells" object.
    const auto run = runPythonScript(python, QString::fromUtf8(kDumpScript),
                                     QStringList{path, sheet} + cells);
    if (!run.ok()) {
        ADD_FAILURE() << run.describe().toStdString();
        return {};
    }
    // Output that does not parse as a JSON object also ends as an empty object.
    return QJsonDocument::fromJson(run.output).object();
}

} // namespace kelvor::test
