#pragma once

#include <QString>

namespace kelvor {

class Prompts;

// The two maintenance commands of the file menu that turn a document into its plain text
// and back. The caller has made sure that a document is open.

// 保存文件明文格式: asks for a ".txt" name in the timetable folder and writes the
// deciphered bytes of the document there. False when cancelled or not written.
bool SaveDocumentAsPlainText(const QString &documentPath, const QString &password,
                             Prompts &prompts);

// 保存为加密格式: asks for a ".txt" file and writes it enciphered beside itself with
// ".QKT" in place of ".txt" (a chosen name without ".txt" gets ".QKT" appended, so the
// chosen file itself is never overwritten). The open document is not touched.
bool SavePlainTextAsDocument(const QString &password, Prompts &prompts);

// The file names the two commands derive from the chosen name.
QString PlainTextFileName(const QString &chosen);
QString DocumentFileNameForPlainText(const QString &chosen);

} // namespace kelvor
