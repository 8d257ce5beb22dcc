#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentBatch;

// Renames a subject or teacher throughout a document text, whole names only:
// - a key that is the name, or that is formed of a class label or grade key (ending in
//   ")班" or "年级") or "兼职", the name, and "节数", "教师" or nothing;
// - an entry of a value, bounded by the value's ends or by ",", "|", ";", a blank, "、" or "@".
// Section names never change, and neither does a longer name that contains the old one.
void RenameInDocumentText(QString &text, const QString &before, const QString &after);

// Applies queued renames (old "@" new) in order through the batch; entries that do not split
// into exactly two names are skipped.
void ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue);

} // namespace kelvor
