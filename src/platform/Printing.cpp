#include "platform/Printing.h"

#include "platform/PageRenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <memory>

namespace kelvor {
namespace {

constexpr int PdfResolution = 600;

// Writes into a temporary file beside the target and puts it in place only when the whole
// file was written.
template <typename Write>
bool writeAtomically(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QPageLayout DocumentPageSetup::pageLayout() const
{
    const double mm = margin / 10.0;
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(mm, mm, mm, mm),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

bool WritePagePdf(const PageDescription &page, const QString &path)
{
    return writeAtomically(path, [&page](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(page.pageLayout());
        RenderPage(page, writer);
        return true;
    });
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
                      const std::optional<DocumentPageSetup> &setup, const QString &path)
{
    return writeAtomically(path, [&](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(setup.value_or(DocumentPageSetup{}).pageLayout());
        PaintDocument(document, writer);
        return true;
    });
}

bool WriteDocumentOdt(const QTextDocument &document, const QString &path)
{
    // The ODF writer closes its device when it is done, which a QSaveFile refuses: the
    // package is made in memory first.
    QBuffer package;
    package.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&package, "odf");
    if (!writer.write(&document))
        return false;
    const QByteArray bytes = package.data();
    return writeAtomically(path, [&bytes](QIODevice &file) {
        return file.write(bytes) == bytes.size();
    });
}

} // namespace kelvor
