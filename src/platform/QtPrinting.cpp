#include "platform/QtPrinting.h"

#include "platform/PageRenderer.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"

#include <QAction>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QToolBar>

namespace kelvor {
namespace {

const QString PreviewTitle = QStringLiteral("打印预览");

// True when the print dialog sent the job to a PDF file: the printer then paints with the
// PDF engine (while the preview draws its pages it paints with the preview's own).
bool PrintsToPdfFile(QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
}

} // namespace

bool QtPrinting::runPreview(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint,
                            const std::function<void(QPrintPreviewDialog &)> &addTools)
{
    // Over the window the user works in, on the main window's screen, maximised and showing
    // a whole page: a dialog of its own size opens small, and without a shown owner in the
    // screen's corner.
    QPrintPreviewDialog preview(&printer, WorkingWindowOver(parent_));
    preview.setWindowTitle(PreviewTitle);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [this, &paint](QPrinter *device) { printOrSave(*device, paint); });
    if (addTools)
        addTools(preview);
    if (parent_ && parent_->screen())
        preview.setGeometry(parent_->screen()->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    if (auto *wholePage = preview.findChild<QAction *>(QStringLiteral("fitPageAction")))
        wholePage->trigger();
    saveFailed_ = false;
    return preview.exec() == QDialog::Accepted && !saveFailed_;
}

void QtPrinting::printOrSave(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint)
{
    if (!PrintsToPdfFile(printer)) {
        paint(printer);
        return;
    }
    // Qt would write the file itself as it goes, and a full disk would leave a cut file in
    // place of the old one without a word.
    const QString path = printer.outputFileName();
    QString reason;
    const bool written = WritePdf(
        printer.pageLayout(), printer.docName(), path,
        [&](QPagedPaintDevice &device) {
            device.setPageRanges(printer.pageRanges());
            paint(device);
        },
        &reason);
    if (!written) {
        saveFailed_ = true;
        sayNotSaved(path, reason);
    }
}

void QtPrinting::sayNotSaved(const QString &path, const QString &reason)
{
    prompts_.message(QStringLiteral("保存失败:") + path + QLatin1Char('\n') + reason, MessageIcon::Warning);
}

bool QtPrinting::printPage(const PageDescription &page, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(page.pageLayout());
    return runPreview(printer, [&page](QPagedPaintDevice &device) { RenderPage(page, device); });
}

bool QtPrinting::printDocument(const QTextDocument &document,
                               const std::optional<DocumentPageSetup> &setup,
                               const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (setup)
        printer.setPageLayout(setup->pageLayout());
    const auto saveButtons = [this, &document, &setup](QPrintPreviewDialog &preview) {
        auto *tools = preview.findChild<QToolBar *>();
        if (!tools)
            return;
        tools->addSeparator();
        QAction *pdf = tools->addAction(QStringLiteral("保存为PDF"));
        pdf->setObjectName(QStringLiteral("保存为PDF"));
        QObject::connect(pdf, &QAction::triggered,
                         [this, &document, &setup] { saveDocument(document, setup, false); });
        QAction *odt = tools->addAction(QStringLiteral("保存为ODT"));
        odt->setObjectName(QStringLiteral("保存为ODT"));
        QObject::connect(odt, &QAction::triggered,
                         [this, &document, &setup] { saveDocument(document, setup, true); });
    };
    return runPreview(printer, [&document](QPagedPaintDevice &device) { PaintDocument(document, device); },
                      saveButtons);
}

void QtPrinting::saveDocument(const QTextDocument &document,
                              const std::optional<DocumentPageSetup> &setup, bool odt)
{
    const QString filter = odt ? QStringLiteral("ODT文档|*.odt")
                               : QStringLiteral("PDF文件|*.pdf");
    const QString path = prompts_.saveFile(odt ? QStringLiteral("保存为ODT")
                                               : QStringLiteral("保存为PDF"),
                                           {}, filter);
    if (path.isEmpty())
        return;
    QString reason;
    const bool written = odt ? WriteDocumentOdt(document, path, &reason)
                             : WriteDocumentPdf(document, setup, path, &reason);
    if (!written)
        sayNotSaved(path, reason);
}

} // namespace kelvor
