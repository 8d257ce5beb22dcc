/*
 * Turns the parts of an .xlsx package into grids of cell texts. Each public call builds its own
 * Workbook, whose open() examines the file, passes its descriptor to Package and follows the
 * relationships to the worksheets and the shared strings part. Only after open() has returned the
 * empty text can readSheet() be used; it loads the shared strings before the cells, because cells
 * refer to them by index. Low-level helpers report failure as an empty optional or a short detail,
 * and the Workbook methods wrap that into the message that ends up in the result's error field.
 */
#include "platform/WorkbookReader.h"

#include "platform/RegularFile.h"
#include "platform/SpreadsheetAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kelvor {

using namespace Qt::StringLiterals;

namespace {

// Larger parts or sheets than these are not read. The workbooks read here (assignments,
// subjects) unpack to a few hundred KB for the largest school; a package of a megabyte can
// unpack to hundreds of MB, which must not be read into memory.
constexpr zip_uint64_t kMaxPartSize = 8ull * 1024 * 1024;
// Derived from the byte limit so that the messages follow a change of it: 8 * 1024 * 1024 bytes
// give 8 here. The limit should stay a whole number of megabytes, as the division drops the rest.
constexpr int kMaxPartMegabytes = int(kMaxPartSize / (1024 * 1024));
constexpr qint64 kMaxSheetCells = 1'000'000;

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString notWorkbookMessage(const QString &path)
{
    return QStringLiteral("“%1”不是电子表格(.xlsx)文件。").arg(shownPath(path));
}

// The detail goes inside the brackets of the message: a part name, or a part name with the place
// in it or the parser's error.
QString damagedMessage(const QString &path, const QString &detail)
{
    return QStringLiteral("电子表格“%1”已损坏，无法读取（%2）。").arg(shownPath(path), detail);
}

QString partTooLargeMessage(const QString &path)
{
    return QStringLiteral("电子表格“%1”解压后超过 %2 MB，太大，无法读取。").arg(shownPath(path)).arg(kMaxPartMegabytes);
}

QString sheetTooLargeMessage(const QString &path, const QString &sheet)
{
    return QStringLiteral("电子表格“%1”的工作表“%2”解压后超过 %3 MB，太大，无法读取。")
        .arg(shownPath(path), sheet)
        .arg(kMaxPartMegabytes);
}

// A number as the general format shows it: whole numbers without a decimal part, other
// numbers in the shortest form that reads back as the same number.
QString numberText(double value)
{
    // Below 2^53 a double holds whole numbers exactly and they fit a qint64, so the conversion
    // loses nothing: 6.0 gives "6". Larger values, infinities and NaN fail this test and take the
    // line below, so the cast never sees a value out of its range.
    if (std::floor(value) == value && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The text of an <si> or <is> element: its <t>, or the <t> of each run <r>, joined;
// phonetic guides (<rPh>) are left out. Leaves the reader at the element's end.
QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    // readNextStartElement() steps into children and returns false at the end of the enclosing
    // element, so each child must be consumed whole, by reading its text or skipping it. Otherwise
    // the loop would descend into that child and stop at the wrong end tag.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            // The inner loop uses up one run to its end; its formatting properties are skipped.
            // Two runs holding "ab" and "c" add up to "abc".
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// The zip package of a workbook.
class Package {
public:
    // zip_discard() closes the archive without writing anything back. The pointer is null when
    // open() was not called or failed.
    ~Package()
    {
        if (archive_)
            zip_discard(archive_);
    }

    // Takes the descriptor of the opened file over: the package is read from the very file
    // that was looked at.
    bool open(RegularFile &file)
    {
        // From here the descriptor no longer belongs to `file`, so each path below has to settle
        // who closes it. zip_fdopen() takes it over on success, and zip_discard() closes it later;
        // on failure it is still ours and is closed here.
        const int descriptor = file.release();
        if (descriptor < 0)
            return false;
        int error = 0;
        archive_ = zip_fdopen(descriptor, ZIP_RDONLY, &error);
        if (!archive_)
            ::close(descriptor);
        return archive_ != nullptr;
    }

    // Needs an archive that open() has opened, as does read().
    bool contains(const QString &part) const { return locate(part) >= 0; }

    // The bytes of a part; nothing when the part is missing or cannot be read (`problem`
    // then says which) or unpacks to more than kMaxPartSize (`tooLarge` is then set).
    std::optional<QByteArray> read(const QString &part, QString *problem, bool *tooLarge = nullptr) const
    {
        // The part is found once and then addressed by index, so the size and the bytes below come
        // from the same entry.
        const zip_int64_t index = locate(part);
        if (index < 0) {
            *problem = QStringLiteral("缺少 %1").arg(part);
            return std::nullopt;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks which fields of the stat it could fill in. The size decides both the limit
        // and the buffer, so an entry without a known size is refused.
        if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            *problem = QStringLiteral("%1 无法读取").arg(part);
            return std::nullopt;
        }
        // The size the package gives; a part that unpacks to more than it says fails the
        // check at its end below, so no more than this is ever held.
        if (stat.size > kMaxPartSize) {
            *problem = QStringLiteral("%1 过大").arg(part);
            if (tooLarge)
                *tooLarge = true;
            return std::nullopt;
        }
        zip_file_t *file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
        if (!file) {
            *problem = QStringLiteral("%1 无法读取").arg(part);
            return std::nullopt;
        }
        // The buffer is left uninitialized because it is returned only when the loop has filled
        // all of it. An empty part skips the loop and gives an empty array, which callers must
        // tell apart from the empty optional.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_int64_t total = 0;
        while (total < zip_int64_t(stat.size)) {
            // zip_fread() may deliver less than asked for, hence the running total. Zero (early
            // end) and a negative result (error) both stop the loop, which would otherwise not
            // end; the short total then fails the check below.
            const zip_int64_t got =
                zip_fread(file, bytes.data() + total, zip_uint64_t(stat.size) - zip_uint64_t(total));
            if (got <= 0)
                break;
            total += got;
        }
        // Reading to the end lets libzip check the part's checksum.
        char extra = 0;
        // Reading one more byte must give 0, the end of the part. A 1 means the part is longer
        // than stated, a negative result an error such as a wrong checksum.
        const bool clean = total == zip_int64_t(stat.size) && zip_fread(file, &extra, 1) == 0;
        zip_fclose(file);
        if (!clean) {
            *problem = QStringLiteral("%1 无法读取").arg(part);
            return std::nullopt;
        }
        return bytes;
    }

private:
    zip_int64_t locate(const QString &part) const
    {
        // Case is ignored, so "xl/Workbook.xml" also finds "xl/workbook.xml". The result is
        // negative when there is no such part. The temporary UTF-8 bytes live until the call has
        // returned.
        return zip_name_locate(archive_, part.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    // Owned; null until open() succeeds.
    zip_t *archive_ = nullptr;
};

// One link from a part to another. The id is what the workbook's sheet elements refer to, and the
// type tells what kind of part is linked.
struct Relationship {
    QString id;
    QString type;
    QString part; // resolved part name inside the package
};

// The folder of a part, with its trailing "/" ("xl/" for "xl/workbook.xml").
QString partFolder(const QString &part)
{
    // The slash is kept so that a file name can be appended directly. A name without a slash lies
    // at the top of the package and gives the empty folder.
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of the part that holds it.
QString resolvePart(const QString &folder, const QString &target)
{
    // Percent escapes are decoded before the path is split, so an escaped dot or slash counts in
    // the steps below like a plain one.
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path.replace(u'\\', u'/');
    // A leading slash makes the target absolute within the package. With the folder "xl/", both
    // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml".
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    else
        path.prepend(folder);
    QStringList parts;
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".")
            continue;
        // Goes up one folder: "xl/" with "../docProps/app.xml" gives "docProps/app.xml". At the
        // top of the package there is nothing to remove and the segment is dropped.
        if (segment == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(segment);
    }
    return parts.join(u'/');
}

// The relationships part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml",
// "_rels/.rels" for the package itself (the empty part name).
QString relationshipsPart(const QString &part)
{
    const QString folder = partFolder(part);
    return folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
}

// Reads a relationships part; `folder` is the folder of the part that owns the relationships, not
// of the relationships part itself. Gives nothing when the XML is malformed, which differs from an
// empty list, a sound part without internal links.
std::optional<QList<Relationship>> parseRelationships(const QByteArray &bytes, const QString &folder)
{
    QList<Relationship> relationships;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // An external target is an address outside the package, so resolving it to a part name
        // would be meaningless.
        if (attributes.value("TargetMode"_L1) == u"External")
            continue;
        relationships.append(Relationship{attributes.value("Id"_L1).toString(),
                                          attributes.value("Type"_L1).toString(),
                                          resolvePart(folder, attributes.value("Target"_L1).toString())});
    }
    // atEnd() also turns true on a parse error, so the loop ends the same way for a complete and a
    // broken part; only this test tells them apart.
    if (xml.hasError())
        return std::nullopt;
    return relationships;
}

// Compares the whole last segment of the type: the added slash keeps a kind from matching the mere
// tail of a longer word.
bool hasType(const Relationship &relationship, QStringView kind)
{
    // Transitional and strict workbooks differ in the start of the type, not its end.
    return relationship.type.endsWith(u'/' + kind.toString());
}

// A worksheet as listed in the workbook: the name on its tab and the resolved name of the part
// with its cells.
struct SheetEntry {
    QString name;
    QString part;
};

// An open workbook: its package, its worksheets in order and its shared strings part.
class Workbook {
public:
    explicit Workbook(QString path) : path_(std::move(path)) {}

    // The empty text when the workbook opened, the message otherwise.
    QString open()
    {
        const QFileInfo info(path_);
        if (!info.exists() || info.isDir())
            return QStringLiteral("找不到文件“%1”。").arg(shownPath(path_));
        // Only a regular file: a pipe or a device is no workbook, and is not waited for.
        RegularFile file(path_);
        if (file.kind() == RegularFile::Kind::Missing)
            return QStringLiteral("找不到文件“%1”。").arg(shownPath(path_));
        if (file.kind() == RegularFile::Kind::Unreadable)
            return QStringLiteral("无法读取文件“%1”：%2").arg(shownPath(path_), file.errorString());
        if (!file.isOpen())
            return notWorkbookMessage(path_);
        // The signature of the older format is looked for before the zip library gets the file, so
        // that the user is told how to convert it. It also has to come before package_.open(),
        // which takes the descriptor away from `file`.
        if (file.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1"))
            return QStringLiteral("“%1”是旧格式(.xls)的电子表格，请先用电子表格软件把它另存为 .xlsx 格式。")
                .arg(shownPath(path_));
        if (!package_.open(file))
            return notWorkbookMessage(path_);

        QString problem;
        QString workbookPart;
        // When the package has root relationships, they alone decide which part is the workbook.
        // The customary name is tried only when that part is missing, not when it lacks a matching
        // entry.
        if (package_.contains(QStringLiteral("_rels/.rels"))) {
            bool tooLarge = false;
            const auto bytes = package_.read(QStringLiteral("_rels/.rels"), &problem, &tooLarge);
            if (tooLarge)
                return partTooLargeMessage(path_);
            // An unreadable or malformed root part counts as "not a workbook"; from the point
            // where the workbook part is known to exist, failures are reported as damage instead.
            const auto root = bytes ? parseRelationships(*bytes, QString()) : std::nullopt;
            if (!root)
                return notWorkbookMessage(path_);
            for (const Relationship &relationship : *root) {
                if (hasType(relationship, u"officeDocument")) {
                    workbookPart = relationship.part;
                    break;
                }
            }
        } else if (package_.contains(QStringLiteral("xl/workbook.xml"))) {
            workbookPart = QStringLiteral("xl/workbook.xml");
        }
        if (workbookPart.isEmpty() || !package_.contains(workbookPart))
            return notWorkbookMessage(path_);

        bool tooLarge = false;
        const auto workbookBytes = package_.read(workbookPart, &problem, &tooLarge);
        if (!workbookBytes)
            return tooLarge ? partTooLargeMessage(path_) : damagedMessage(path_, problem);
        const QString relsPart = relationshipsPart(workbookPart);
        const auto relsBytes = package_.read(relsPart, &problem, &tooLarge);
        if (!relsBytes)
            return tooLarge ? partTooLargeMessage(path_) : damagedMessage(path_, problem);
        const auto relationships = parseRelationships(*relsBytes, partFolder(workbookPart));
        if (!relationships)
            return damagedMessage(path_, relsPart);

        // Having no shared strings part is normal, for instance when all texts are inline; the
        // member then stays empty and readSheet() skips that step.
        for (const Relationship &relationship : *relationships) {
            if (hasType(relationship, u"sharedStrings"))
                sharedStringsPart_ = relationship.part;
        }

        QXmlStreamReader xml(*workbookBytes);
        xml.setNamespaceProcessing(true);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
                continue;
            // The link to the sheet's part is the id attribute that carries a namespace. The
            // prefix is the writer's choice and the URI differs between strict and transitional
            // files, so any non-empty namespace is accepted.
            QString id;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                    id = attribute.value().toString();
            }
            // Only entries that lead to a worksheet are kept. A chart sheet has another
            // relationship type and is passed over, so the first entry of sheets_ is the first
            // worksheet, not necessarily the first tab.
            for (const Relationship &relationship : *relationships) {
                if (relationship.id == id && hasType(relationship, u"worksheet")) {
                    sheets_.append(SheetEntry{xml.attributes().value("name"_L1).toString(), relationship.part});
                    break;
                }
            }
        }
        if (xml.hasError())
            return damagedMessage(path_, workbookPart);
        return {};
    }

    const QList<SheetEntry> &sheets() const { return sheets_; }

    // Reads one entry of sheets(). The shared strings are loaded anew on each call, and the result
    // carries the sheet's name even when it fails.
    SheetReadResult readSheet(const SheetEntry &sheet)
    {
        SheetReadResult result;
        result.sheetName = sheet.name;
        QString problem;
        bool tooLarge = false;
        // The shared texts are the sheet's texts: too large, they make the sheet too large.
        if (!sharedStringsPart_.isEmpty() && package_.contains(sharedStringsPart_)) {
            const auto bytes = package_.read(sharedStringsPart_, &problem, &tooLarge);
            // `tooLarge` can be set only when read() gave no bytes. With bytes present the XML
            // itself was bad, so the part's name is the detail; otherwise `problem` already names
            // the part.
            if (!bytes || !readSharedStrings(*bytes)) {
                result.error = tooLarge ? sheetTooLargeMessage(path_, sheet.name)
                                        : damagedMessage(path_, bytes ? sharedStringsPart_ : problem);
                return result;
            }
        }
        const auto bytes = package_.read(sheet.part, &problem, &tooLarge);
        if (!bytes) {
            result.error = tooLarge ? sheetTooLargeMessage(path_, sheet.name) : damagedMessage(path_, problem);
            return result;
        }
        result.error = readCells(*bytes, sheet, &result.grid);
        return result;
    }

private:
    bool readSharedStrings(const QByteArray &bytes)
    {
        // A cell's index counts the items in document order, so an item without text is appended
        // too; leaving it out would shift all later indexes.
        sharedStrings_.clear();
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                sharedStrings_.append(readRichText(xml));
        }
        return !xml.hasError();
    }

    // Fills the grid from a worksheet part; the empty text or the message.
    QString readCells(const QByteArray &bytes, const SheetEntry &sheet, SheetGrid *grid) const
    {
        // Rows and columns are counted from 0 here and from 1 in the file. `nextRow` and
        // `nextColumn` are the places of a row or cell that gives no position of its own.
        QList<QStringList> rows;
        qint64 cellsHeld = 0;
        int nextRow = 0;
        int currentRow = 0;
        int nextColumn = 0;
        bool inSheetData = false;
        QXmlStreamReader xml(bytes);
        const auto damaged = [&](const QString &detail) {
            return damagedMessage(path_, QStringLiteral("%1 %2").arg(sheet.part, detail));
        };

        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData") {
                inSheetData = false;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"sheetData") {
                inSheetData = true;
                continue;
            }
            // Elements before and after the sheet data, such as column settings or merged ranges,
            // hold no cell texts and are ignored.
            if (!inSheetData)
                continue;

            if (xml.name() == u"row") {
                const QStringView number = xml.attributes().value("r"_L1);
                if (number.isEmpty()) {
                    currentRow = nextRow;
                } else {
                    bool ok = false;
                    // Row numbers are checked before they are used, since the list of rows grows
                    // to the number given. A row marked 5 sets currentRow to 4 and nextRow to 5,
                    // so an unmarked row after it is row 6.
                    const int row = number.toInt(&ok);
                    if (!ok || row < 1 || row > kSpreadsheetRowLimit)
                        return damaged(QStringLiteral("第 %1 行").arg(number));
                    currentRow = row - 1;
                }
                nextRow = currentRow + 1;
                nextColumn = 0;
                continue;
            }
            if (xml.name() != u"c")
                continue;

            const QXmlStreamAttributes attributes = xml.attributes();
            CellPosition position{currentRow, nextColumn};
            const QStringView reference = attributes.value("r"_L1);
            // A cell's own reference wins over the counted place, for the row as well as the
            // column. After B3 (row 2, column 1) a cell without a reference goes to column 2.
            if (!reference.isEmpty()) {
                const auto parsed = parseCellName(reference);
                if (!parsed)
                    return damaged(QStringLiteral("单元格 %1").arg(reference));
                position = *parsed;
            }
            nextColumn = position.column + 1;
            const QString type = attributes.value("t"_L1).toString();

            QString value;
            QString inlineText;
            bool hasInlineText = false;
            // Uses up the cell to its end. A formula's own element is skipped, so only its stored
            // result is taken.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                } else if (xml.name() == u"is") {
                    inlineText = readRichText(xml);
                    hasInlineText = true;
                } else {
                    xml.skipCurrentElement();
                }
            }

            QString text;
            if (type == u"s") {
                bool ok = false;
                // The index comes from the file, so it is checked against the loaded list; this is
                // why the shared strings must be read first.
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= sharedStrings_.size())
                    return damaged(QStringLiteral("单元格 %1 的共享文字").arg(cellName(position)));
                text = sharedStrings_.at(index);
            } else if (type == u"inlineStr") {
                text = hasInlineText ? inlineText : value;
            } else if (type == u"b") {
                text = value == u"1" ? QStringLiteral("TRUE")
                     : value == u"0" ? QStringLiteral("FALSE")
                                     : value;
            } else if (type.isEmpty() || type == u"n") {
                // A cell without a value has an empty string here, which does not convert and
                // stays empty. Other text that is no number is passed on unchanged rather than
                // refused.
                bool ok = false;
                const double number = value.toDouble(&ok);
                text = ok ? numberText(number) : value;
            } else { // "str" (formula text), "e" (error), "d" (date as text)
                text = value;
            }
            // Cells without text take no room, so a row ends at its last text and formatted but
            // empty cells at the edge do not widen the grid.
            if (text.isEmpty())
                continue;

            if (position.row >= rows.size())
                rows.resize(position.row + 1);
            QStringList &row = rows[position.row];
            if (position.column >= row.size()) {
                // Counts places held, including the gaps: a row of 3 that gets a cell in column
                // index 9 grows to 10 and adds 7. The limit is tested before the resize, so one
                // far-off cell cannot first claim the memory.
                cellsHeld += position.column + 1 - row.size();
                if (cellsHeld > kMaxSheetCells)
                    return QStringLiteral("电子表格“%1”的工作表“%2”太大，无法读取。")
                        .arg(shownPath(path_), sheet.name);
                row.resize(position.column + 1);
            }
            // If a position occurs twice, the later text replaces the earlier one.
            row[position.column] = text;
        }
        // The grid is handed over only after this check, so a sheet that breaks off halfway leaves
        // it empty instead of partly filled.
        if (xml.hasError())
            return damaged(xml.errorString());
        *grid = SheetGrid(std::move(rows));
        return {};
    }

    QString path_;
    Package package_;
    QList<SheetEntry> sheets_;
    QString sharedStringsPart_;
    QStringList sharedStrings_;
};

} // namespace

SheetGrid::SheetGrid(QList<QStringList> rows) : rows_(std::move(rows))
{
    // Reads the member, because the parameter has already been moved from.
    for (const QStringList &row : rows_)
        columnCount_ = std::max(columnCount_, int(row.size()));
}

QString SheetGrid::text(int row, int column) const
{
    // The column is checked against this row's own length, not columnCount(), as the rows differ
    // in length.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size())
        return {};
    return rows_[row][column];
}

QStringList SheetGrid::row(int row) const
{
    // A row outside the grid becomes columnCount() empty texts, so callers can index the result by
    // column without asking first.
    QStringList texts = row >= 0 && row < rows_.size() ? rows_[row] : QStringList();
    texts.resize(columnCount_);
    return texts;
}

SheetReadResult readFirstSheet(const QString &path)
{
    Workbook workbook(path);
    if (QString error = workbook.open(); !error.isEmpty())
        return {{}, {}, error};
    if (workbook.sheets().isEmpty())
        return {{}, {}, QStringLiteral("电子表格“%1”中没有工作表。").arg(shownPath(path))};
    return workbook.readSheet(workbook.sheets().first());
}

SheetReadResult readSheet(const QString &path, const QString &sheetName)
{
    Workbook workbook(path);
    if (QString error = workbook.open(); !error.isEmpty())
        return {{}, {}, error};
    // Returns at the first match, so of two names that differ only in case the earlier sheet is
    // read.
    for (const SheetEntry &sheet : workbook.sheets()) {
        if (sheet.name.compare(sheetName, Qt::CaseInsensitive) == 0)
            return workbook.readSheet(sheet);
    }
    return {{}, {}, QStringLiteral("电子表格“%1”中没有名为“%2”的工作表。").arg(shownPath(path), sheetName)};
}

SheetNamesResult readSheetNames(const QString &path)
{
    Workbook workbook(path);
    SheetNamesResult result;
    // If open() fails while going through the sheet list, the names found up to there are still
    // returned with the error; ok() has to be asked before they are taken as complete.
    result.error = workbook.open();
    for (const SheetEntry &sheet : workbook.sheets())
        result.names.append(sheet.name);
    return result;
}

} // namespace kelvor
