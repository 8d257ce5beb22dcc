#pragma once

#include "platform/Printing.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QPrinter;
class QPrintPreviewDialog;

namespace kelvor {

class Prompts;

// The printer on the desktop: a QPrinter preset to the page's paper and orientation, shown
// in a modal print preview whose print button opens the print dialog (printers and PDF
// files). The preview of a text document also offers 保存为PDF and 保存为ODT. A job the
// print dialog sends to a PDF file is made in memory and replaces the file whole; when it
// cannot, "保存失败:<path>\n<reason>" is shown and the old file stays as it was.
class QtPrinting final : public Printing {
public:
    explicit QtPrinting(Prompts &prompts, QWidget *parent = nullptr)
        : prompts_(prompts), parent_(parent)
    {
    }
    void setParent(QWidget *parent) { parent_ = parent; }

    bool printPage(const PageDescription &page, const QString &jobName) override;
    bool printDocument(const QTextDocument &document,
                       const std::optional<DocumentPageSetup> &setup,
                       const QString &jobName) override;

private:
    // Every print preview: shows the pages that `paint` draws (on the printer, or into the PDF
    // file the print dialog chose); `addTools` may add buttons.
    bool runPreview(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint,
                    const std::function<void(QPrintPreviewDialog &)> &addTools = {});
    // Draws the job on the printer, or into the PDF file the print dialog chose.
    void printOrSave(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint);
    void sayNotSaved(const QString &path, const QString &reason);
    void saveDocument(const QTextDocument &document,
                      const std::optional<DocumentPageSetup> &setup, bool odt);

    Prompts &prompts_;
    QPointer<QWidget> parent_;
    bool saveFailed_ = false; // the current job's PDF file could not be written
};

} // namespace kelvor
