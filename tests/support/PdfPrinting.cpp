/*
 * Turns print jobs into PDF files and reads such files back through the command-line tools
 * pdftotext and pdfinfo. Both print methods take the next path, record the job, write the PDF and
 * add the path to the list only on success; the length of that list sets the next number.
 */
#include "support/PdfPrinting.h"

#include <QProcess>
#include <QRegularExpression>

namespace kelvor::test {

QString PdfPrinting::nextPath()
{
    if (files_.isEmpty())
        return path_;
    // With out.pdf as the path, the second file is out-2.pdf; a path without a dot gets the number
    // at its end. A failed job adds no file, so the next one reuses its number.
    QString path = path_;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.insert(dot < 0 ? path.size() : dot, QStringLiteral("-%1").arg(files_.size() + 1));
}

bool PdfPrinting::printPage(const PageDescription &page, const QString &jobName)
{
    const QString path = nextPath();
    lastPage_ = page;
    // Recorded before writing, so a failed job still shows up here and the job list can be longer
    // than the file list.
    jobs_ << jobName;
    if (!WritePagePdf(page, path))
        return false;
    files_ << path;
    return true;
}

bool PdfPrinting::printDocument(const QTextDocument &document,
                                const std::optional<DocumentPageSetup> &setup,
                                const QString &jobName)
{
    const QString path = nextPath();
    lastSetup_ = setup;
    jobs_ << jobName;
    if (!WriteDocumentPdf(document, setup, path))
        return false;
    files_ << path;
    return true;
}

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString PdfText(const QString &path, bool layout)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        arguments << QStringLiteral("-layout");
    // The final dash makes pdftotext write to standard output, which run collects.
    arguments << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

PdfInfo ReadPdfInfo(const QString &path)
{
    const QString text = run(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
    // Rounding to whole points turns 841.89 x 595.28 into 842 x 595. Without a match the size
    // stays empty.
    if (size.hasMatch())
        info.pageSize = QStringLiteral("%1 x %2")
                            .arg(qRound(size.captured(1).toDouble()))
                            .arg(qRound(size.captured(2).toDouble()));
    return info;
}

} // namespace kelvor::test
