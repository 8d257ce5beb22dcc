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
// files). The preview of a text document also offers 保存为PDF and 保存为ODT.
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
    // Every print preview: shows the pages that `paint` draws; `addTools` may add buttons.
    bool runPreview(QPrinter &printer, const std::function<void(QPrinter *)> &paint,
                    const std::function<void(QPrintPreviewDialog &)> &addTools = {});
    void saveDocument(const QTextDocument &document,
                      const std::optional<DocumentPageSetup> &setup, bool odt);

    Prompts &prompts_;
    QPointer<QWidget> parent_;
};

} // namespace kelvor
