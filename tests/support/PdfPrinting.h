#pragma once

#include "platform/Printing.h"

#include <QStringList>

namespace kelvor::test {

// A printer that writes every job to a PDF file of the test's choice (one file per job,
// numbered after the first) and remembers what it printed.
class PdfPrinting final : public Printing {
public:
    explicit PdfPrinting(QString path) : path_(std::move(path)) {}

    bool printPage(const PageDescription &page, const QString &jobName) override;
    bool printDocument(const QTextDocument &document,
                       const std::optional<DocumentPageSetup> &setup,
                       const QString &jobName) override;

    // The files written, in order, and the job names.
    const QStringList &files() const { return files_; }
    const QStringList &jobs() const { return jobs_; }
    // The last page description printed.
    const PageDescription &lastPage() const { return lastPage_; }
    const std::optional<DocumentPageSetup> &lastSetup() const { return lastSetup_; }

private:
    QString nextPath();

    QString path_;
    QStringList files_;
    QStringList jobs_;
    PageDescription lastPage_;
    std::optional<DocumentPageSetup> lastSetup_;
};

// A printer whose preview the user always closes without printing; it counts the jobs offered.
class DecliningPrinting final : public Printing {
public:
    bool printPage(const PageDescription &, const QString &jobName) override
    {
        offered << jobName;
        return false;
    }
    bool printDocument(const QTextDocument &, const std::optional<DocumentPageSetup> &,
                       const QString &jobName) override
    {
        offered << jobName;
        return false;
    }
    QStringList offered;
};

// The text pdftotext finds in a PDF file (with -layout when asked), empty when it fails.
QString PdfText(const QString &path, bool layout = false);
// The number of pages and the page size in points ("842 x 595") pdfinfo reports.
struct PdfInfo {
    int pages = 0;
    QString pageSize;
};
PdfInfo ReadPdfInfo(const QString &path);

} // namespace kelvor::test
