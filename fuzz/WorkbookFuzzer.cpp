// The workbook reader. The first byte chooses the input: even, the rest is an .xlsx file as
// it is; odd, the rest (cut at NUL bytes) is the workbook, sheet and shared-strings parts of
// an otherwise valid package.
#include "FuzzSupport.h"

#include "platform/WorkbookReader.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <zip.h>

using namespace kelvor;

namespace {

const QByteArray ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/></Types>)";
const QByteArray PackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const QByteArray WorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

// Copies the bytes into memory of the archive's own, because libzip reads a part's data only when
// the archive is closed. A failure ends the process, so nothing is released on those paths.
void addPart(zip_t *archive, const char *name, const QByteArray &bytes)
{
    // libzip frees the copy once the archive is written. It takes no buffer for an empty part
    // (and would never free one): an empty part is handed over as no buffer at all.
    void *copy = nullptr;
    if (!bytes.isEmpty()) {
        copy = std::malloc(size_t(bytes.size()));
        if (!copy)
            fuzz::fail("no memory for a part of the package");
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    }
    // The last argument hands the copy over to libzip to free. It is 0 for an empty part, where
    // there is no buffer to free.
    zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), copy ? 1 : 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
        fuzz::fail("cannot add a part to the package");
}

// Needs at least three parts, in the order workbook, sheet, shared strings. The caller gets them
// from pieces() with a count of 3, which fills missing ones with empty arrays.
bool writePackage(const QString &path, const QList<QByteArray> &parts)
{
    int error = 0;
    // Truncation drops the package of the previous input, which lies under the same path.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    addPart(archive, "[Content_Types].xml", ContentTypes);
    addPart(archive, "_rels/.rels", PackageRelationships);
    addPart(archive, "xl/_rels/workbook.xml.rels", WorkbookRelationships);
    addPart(archive, "xl/workbook.xml", parts[0]);
    addPart(archive, "xl/worksheets/sheet1.xml", parts[1]);
    addPart(archive, "xl/sharedStrings.xml", parts[2]);
    // The file is written only here, so a part that cannot be stored shows up as a failed close.
    return zip_close(archive) == 0;
}

// Bytes that are no workbook are a normal outcome: a failed read is passed over, and only a crash
// or an uneven grid counts as a finding.
void readAll(const QString &path)
{
    const SheetNamesResult names = readSheetNames(path);
    const SheetReadResult first = readFirstSheet(path);
    if (first.ok()) {
        const SheetGrid &grid = first.grid;
        // The limit of 64 rows keeps an input that claims a huge grid from slowing the run.
        for (int r = 0; r < std::min(grid.rowCount(), 64); ++r)
            fuzz::check(grid.row(r).size() == grid.columnCount(), "a row is not as wide as the grid");
        // This cell lies one past the last row and column: a grid of 3 rows and 2 columns ends at
        // (2, 1) and is asked for (3, 2). The text is dropped, since the call only has to survive.
        grid.text(grid.rowCount(), grid.columnCount());
    }
    // The last name reaches a sheet other than the first when the workbook has several.
    if (names.ok() && !names.names.isEmpty())
        readSheet(path, names.names.constLast());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString path = fuzz::homeFile(QStringLiteral("表格.xlsx"));
    if (data[0] % 2 == 0) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1)) != qint64(size - 1))
            fuzz::fail("cannot write the workbook");
        file.close();
    } else if (!writePackage(path, fuzz::pieces(data + 1, size - 1, 3))) {
        fuzz::fail("cannot write the package");
    }
    readAll(path);
    return 0;
}
