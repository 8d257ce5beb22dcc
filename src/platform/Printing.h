#pragma once

#include "platform/PageDescription.h"

#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace kelvor {

// How a text document is laid out on paper: a paper, orientation and margins (in 0.1 mm) of
// its own, or the printer's own paper and margins when none is given.
struct DocumentPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int margin = 250;

    QPageLayout pageLayout() const;
};

// The printer. Every print job of the program goes through this interface, so that tests
// print to a PDF file. Each call shows the pages first and returns once the user has
// printed them or given up.
class Printing {
public:
    virtual ~Printing() = default;

    // Prints one page drawn by the program. True when it was printed.
    virtual bool printPage(const PageDescription &page, const QString &jobName) = 0;

    // Prints a text document, one print job for all its pages. Without a page setup the
    // printer's own paper and margins are used. True when it was printed.
    virtual bool printDocument(const QTextDocument &document,
                               const std::optional<DocumentPageSetup> &setup,
                               const QString &jobName) = 0;
};

// The file writers replace the file only when the whole of it was written; false when it
// could not be, with the system's reason in error when one is given.

// Writes a PDF file of the pages `paint` draws on a device of the layout, with the title in
// its properties (none when empty). The file is made in memory first.
[[nodiscard]] bool WritePdf(const QPageLayout &layout, const QString &title, const QString &path,
                            const std::function<void(QPagedPaintDevice &)> &paint, QString *error = nullptr);

// Writes the page to a PDF file of its paper.
[[nodiscard]] bool WritePagePdf(const PageDescription &page, const QString &path, QString *error = nullptr);

// Writes the document to a PDF file on the page setup (A4 portrait with its default
// margins when none is given).
[[nodiscard]] bool WriteDocumentPdf(const QTextDocument &document,
                      const std::optional<DocumentPageSetup> &setup, const QString &path,
                      QString *error = nullptr);

// Saves the document as an OpenDocument text file.
[[nodiscard]] bool WriteDocumentOdt(const QTextDocument &document, const QString &path,
                      QString *error = nullptr);

// Prints the document on a device whose page layout is already set.
void PaintDocument(const QTextDocument &document, QPagedPaintDevice &device);

} // namespace kelvor
