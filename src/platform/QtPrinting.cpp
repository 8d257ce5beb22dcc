#include "platform/QtPrinting.h"

#include "platform/PageRenderer.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

namespace kelvor {
namespace {

const QString PreviewTitle = QStringLiteral("打印预览");

} // namespace

bool QtPrinting::printPage(const PageDescription &page, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(page.pageLayout());
    QPrintPreviewDialog preview(&printer, WorkingWindowOver(parent_));
    preview.setWindowTitle(PreviewTitle);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&page](QPrinter *device) { RenderPage(page, *device); });
    return preview.exec() == QDialog::Accepted;
}

bool QtPrinting::printDocument(const QTextDocument &document,
                               const std::optional<DocumentPageSetup> &setup,
                               const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (setup)
        printer.setPageLayout(setup->pageLayout());
    QPrintPreviewDialog preview(&printer, WorkingWindowOver(parent_));
    preview.setWindowTitle(PreviewTitle);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&document](QPrinter *device) { PaintDocument(document, *device); });
    if (auto *tools = preview.findChild<QToolBar *>()) {
        tools->addSeparator();
        QAction *pdf = tools->addAction(QStringLiteral("保存为PDF"));
        pdf->setObjectName(QStringLiteral("保存为PDF"));
        QObject::connect(pdf, &QAction::triggered,
                         [this, &document, &setup] { saveDocument(document, setup, false); });
        QAction *odt = tools->addAction(QStringLiteral("保存为ODT"));
        odt->setObjectName(QStringLiteral("保存为ODT"));
        QObject::connect(odt, &QAction::triggered,
                         [this, &document, &setup] { saveDocument(document, setup, true); });
    }
    return preview.exec() == QDialog::Accepted;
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
