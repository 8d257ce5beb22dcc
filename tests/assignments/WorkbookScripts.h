#pragma once

#include "support/PythonScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace kelvor::test {

// Workbooks written and read by openpyxl, the way a spreadsheet program would fill in and
// show an exported template.

// Writes `rows` (from row `firstRow`, counted from 1) into the first sheet of `templatePath`
// (a new workbook when empty) and saves it as `path`. Empty texts clear their cells.
inline void FillWorkbookWithOpenpyxl(const QString &path, const QList<QStringList> &rows,
                                     const QString &templatePath = {}, int firstRow = 1)
{
    static const char script[] = R"PY(
import json, sys, openpyxl
with open(sys.argv[1], encoding="utf-8") as source:
    spec = json.load(source)
book = openpyxl.load_workbook(spec["template"]) if spec["template"] else openpyxl.Workbook()
sheet = book.worksheets[0]
for r, row in enumerate(spec["rows"], start=spec["firstRow"]):
    for c, value in enumerate(row, start=1):
        sheet.cell(row=r, column=c, value=value if value != "" else None)
book.save(spec["path"])
)PY";
    QJsonArray jsonRows;
    for (const QStringList &row : rows)
        jsonRows.append(QJsonArray::fromStringList(row));
    const QJsonObject spec{{"path", path}, {"template", templatePath}, {"rows", jsonRows},
                           {"firstRow", firstRow}};
    const QString specPath = path + QStringLiteral(".json");
    QFile file(specPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(spec).toJson());
    file.close();

    const QString python = pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "no python3 with openpyxl (package python3-openpyxl)";
    const ScriptRun run = runPythonScript(python, QString::fromUtf8(script), {specPath});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
}

// The values of the first sheet as openpyxl reads them: one array per row up to the sheet's
// last row and column, null for an empty cell, numbers as numbers.
inline QJsonArray SheetValuesByOpenpyxl(const QString &path)
{
    static const char script[] = R"PY(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [list(row) for row in sheet.iter_rows(values_only=True)]
print(json.dumps({"title": sheet.title, "rows": rows}, ensure_ascii=False))
)PY";
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 with openpyxl (package python3-openpyxl)";
        return {};
    }
    const ScriptRun run = runPythonScript(python, QString::fromUtf8(script), {path});
    if (!run.ok()) {
        ADD_FAILURE() << run.describe().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(run.output).object().value(QStringLiteral("rows")).toArray();
}

// One row of SheetValuesByOpenpyxl as texts: null as the empty text, numbers in digits.
inline QStringList RowTexts(const QJsonArray &rows, int row)
{
    QStringList texts;
    for (const QJsonValue &value : rows.at(row).toArray())
        texts << (value.isDouble() ? QString::number(value.toDouble()) : value.toString());
    return texts;
}

} // namespace kelvor::test
