#include "platform/Printing.h"

#include "platform/AtomicFile.h"
#include "platform/PageRenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <memory>

namespace kelvor {
namespace {

constexpr int PdfResolution = 600;

// Makes the whole file in memory and puts it in place only when all of it was written.
template <typename Write>
bool writeAtomically(const QString &path, QString *error, Write write)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    write(file);
    return ReplaceFileBytes(path, file.data(), error);
}

} // namespace

QPageLayout DocumentPageSetup::pageLayout() const
{
    const double mm = margin / 10.0;
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(mm, mm, mm, mm),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

bool WritePdf(const QPageLayout &layout, const QString &title, const QString &path,
              const std::function<void(QPagedPaintDevice &)> &paint, QString *error)
{
    return writeAtomically(path, error, [&](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(layout);
        if (!title.isEmpty())
            writer.setTitle(title);
        paint(writer);
    });
}

bool WritePagePdf(const PageDescription &page, const QString &path, QString *error)
{
    return WritePdf(page.pageLayout(), QString(), path, [&page](QPagedPaintDevice &device) { RenderPage(page, device); },
                    error);
}

void PaintDocument(const QTextDocument &document, QPagedPaintDevice &device)
{
    // A document laid out on the device's own page prints as it is: without that, Qt adds
    // margins and page numbers of its own.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&device);
    copy->setPageSize(device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    copy->print(&device);
}

bool WriteDocumentPdf(const QTextDocument &document,
                      const std::optional<DocumentPageSetup> &setup, const QString &path,
                      QString *error)
{
    return WritePdf(setup.value_or(DocumentPageSetup{}).pageLayout(), QString(), path,
                    [&document](QPagedPaintDevice &device) { PaintDocument(document, device); }, error);
}

bool WriteDocumentOdt(const QTextDocument &document, const QString &path, QString *error)
{
    // The ODF writer closes its device when it is done: the package is made in memory first.
    QBuffer package;
    package.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&package, "odf");
    if (!writer.write(&document)) {
        if (error)
            *error = QStringLiteral("不能生成ODT文档");
        return false;
    }
    return ReplaceFileBytes(path, package.data(), error);
}

} // namespace kelvor
