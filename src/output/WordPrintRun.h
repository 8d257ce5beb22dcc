#pragma once

#include "platform/Colour.h"
#include "platform/Printing.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace kelvor {

// Paragraph alignment as the printouts give it: 0 left, 1 centred, 2 right.
enum class TextAlignment { Left = 0, Centre = 1, Right = 2 };

// The insertion format of a document run.
struct TextFormat {
    QString fontName;
    int pointSize = 12;
    bool bold = false;
    ColorRef colour = colours::Black;
    TextAlignment alignment = TextAlignment::Left;
};

// A document written piece by piece and printed as one job (the teaching notices, the
// attendance summary). Text is appended at the end in the insertion format current at that
// moment; a CR LF in a text ends a paragraph. Setting a format aligns the paragraph the
// insertion point stands in, and later paragraphs follow it.
class WordPrintRun {
public:
    WordPrintRun();

    void setFormat(const TextFormat &format);
    // Changes only the colour of the insertion format.
    void setColour(ColorRef colour);
    const TextFormat &format() const { return format_; }

    void append(const QString &text);

    // The paragraph the insertion point stands in starts a new page.
    void startNewPage();

    const QTextDocument &document() const { return *document_; }
    bool isEmpty() const { return document_->isEmpty(); }

    // Prints the document as one job; true when it was printed.
    bool print(Printing &printing, const std::optional<DocumentPageSetup> &setup,
               const QString &jobName) const;

private:
    void applyAlignment();

    std::unique_ptr<QTextDocument> document_;
    QTextCursor cursor_;
    TextFormat format_;
};

} // namespace kelvor
