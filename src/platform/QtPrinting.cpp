#include "platform/QtPrinting.h"

#include "platform/PageRenderer.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QToolBar>

namespace kelvor {
namespace {

const QString PreviewTitle = QStringLiteral("打印预览");

} // namespace

bool QtPrinting::runPreview(QPrinter &printer, const std::function<void(QPrinter *)> &paint,
                            const std::function<void(QPrintPreviewDialog &)> &addTools)
{
    // Over the window the user works in, on the main window's screen, maximised and showing
    // a whole page: a dialog of its own size opens small, and without a shown owner in the
    // screen's corner.
    QPrintPreviewDialog preview(&printer, WorkingWindowOver(parent_));
    preview.setWindowTitle(PreviewTitle);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, paint);
    if (addTools)
        addTools(preview);
    if (parent_ && parent_->screen())
        preview.setGeometry(parent_->screen()->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    if (auto *wholePage = preview.findChild<QAction *>(QStringLiteral("fitPageAction")))
        wholePage->trigger();
    return preview.exec() == QDialog::Accepted;
}

bool QtPrinting::printPage(const PageDescription &page, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(page.pageLayout());
    return runPreview(printer, [&page](QPrinter *device) { RenderPage(page, *device); });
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
    return runPreview(printer, [&document](QPrinter *device) { PaintDocument(document, *device); },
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
        prompts_.message(QStringLiteral("保存失败:") + path + QLatin1Char('\n') + reason,
                         MessageIcon::Warning);
}

} // namespace kelvor
