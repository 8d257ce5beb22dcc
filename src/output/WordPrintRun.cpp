/*
 * Builds one QTextDocument through a single cursor and hands it to the printing code as one job.
 * The stored format's font and colour take effect only when append() inserts text, while alignment
 * and page breaks go straight onto the paragraph at the cursor. A format or page break must
 * therefore be set before the text it is meant for.
 */
#include "output/WordPrintRun.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace kelvor {
namespace {

Qt::Alignment toQtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Centre:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    // Left, and a value outside the enumeration, end up here.
    return Qt::AlignLeft;
}

QTextCharFormat charFormat(const TextFormat &format)
{
    QTextCharFormat chars;
    chars.setFontFamilies({format.fontName});
    chars.setFontPointSize(format.pointSize);
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setForeground(toQColor(format.colour));
    return chars;
}

} // namespace

WordPrintRun::WordPrintRun()
    : document_(std::make_unique<QTextDocument>()), cursor_(document_.get())
{
}

void WordPrintRun::setFormat(const TextFormat &format)
{
    format_ = format;
    applyAlignment();
}

void WordPrintRun::setColour(ColorRef colour)
{
    // Read at the next append(); text already inserted keeps its colour.
    format_.colour = colour;
}

void WordPrintRun::applyAlignment()
{
    QTextBlockFormat block;
    block.setAlignment(toQtAlignment(format_.alignment));
    // Merging changes the alignment alone, so a page break set earlier by startNewPage() survives.
    cursor_.mergeBlockFormat(block);
}

void WordPrintRun::startNewPage()
{
    QTextBlockFormat block;
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor_.mergeBlockFormat(block);
}

void WordPrintRun::append(const QString &text)
{
    cursor_.movePosition(QTextCursor::End);
    const QTextCharFormat chars = charFormat(format_);
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // The first piece continues the current paragraph: "A\r\nB" adds A there and B in a new
        // one, and a trailing CR LF leaves an empty paragraph for what follows.
        if (i > 0) {
            // A new paragraph keeps the alignment but never the page break.
            QTextBlockFormat block = cursor_.blockFormat();
            block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            cursor_.insertBlock(block, chars);
        }
        if (!paragraphs[i].isEmpty())
            cursor_.insertText(paragraphs[i], chars);
    }
}

bool WordPrintRun::print(Printing &printing, const std::optional<DocumentPageSetup> &setup,
                         const QString &jobName) const
{
    return printing.printDocument(*document_, setup, jobName);
}

} // namespace kelvor
