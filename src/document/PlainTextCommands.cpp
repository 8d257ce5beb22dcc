/*
 * Converts between an enciphered document and plain text, in either direction, on whole files held
 * in memory. Each command asks for a name first, then reads, converts and replaces the target
 * last, so a cancelled prompt or a failed read or decipher leaves the target as it was.
 */
#include "document/PlainTextCommands.h"

#include "document/DocumentStore.h"
#include "platform/DocumentCipher.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace kelvor {
namespace {

const QString TxtFilter = QStringLiteral("*.txt|*.txt");

} // namespace

QString PlainTextFileName(const QString &chosen)
{
    // The comparison is case-sensitive: "plan.txt" stays, while "plan.TXT" becomes "plan.TXT.txt".
    return chosen.right(4) == QLatin1String(".txt") ? chosen : chosen + QLatin1String(".txt");
}

QString DocumentFileNameForPlainText(const QString &chosen)
{
    if (chosen.endsWith(QLatin1String(".txt")))
        return chosen.left(chosen.size() - 4) + QLatin1String(".QKT");
    return chosen + QLatin1String(".QKT");
}

bool SaveDocumentAsPlainText(const QString &documentPath, const QString &password,
                             Prompts &prompts)
{
    const QString chosen = prompts.saveFile(QString(), timetableFolder(), TxtFilter);
    if (chosen.isEmpty())
        return false;
    RegularFile in(documentPath, MaxDocumentBytes);
    const std::optional<QByteArray> data = in.readAll();
    if (!data)
        return false;
    QByteArray plain;
    // An empty document skips decipher and is written as an empty text file.
    if (!data->isEmpty()) {
        const auto deciphered = decipher(*data, password);
        if (!deciphered)
            return false;
        plain = *deciphered;
    }
    return ReplaceFileBytes(PlainTextFileName(chosen), plain);
}

bool SavePlainTextAsDocument(const QString &password, Prompts &prompts)
{
    const QString chosen = prompts.openFile(QString(), timetableFolder(), TxtFilter);
    if (chosen.isEmpty())
        return false;
    RegularFile in(chosen, MaxDocumentBytes);
    const std::optional<QByteArray> text = in.readAll();
    if (!text)
        return false;
    // The name derived from the chosen one always ends in ".QKT", so the text just read is not the
    // file replaced.
    return ReplaceFileBytes(DocumentFileNameForPlainText(chosen), encipher(*text, password));
}

} // namespace kelvor
