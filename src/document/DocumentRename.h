#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentBatch;

// The one whole-name rename engine of the program: subjects and teachers are renamed and
// removed through it wherever they are stored. A name changes only where it stands whole;
// a longer name that contains it (李张三 for 张三) never changes, nor does a section name or
// a key that merely contains it, and a new name that contains the old one (张三 → 张三丰)
// changes each occurrence once.

// Renames a subject or teacher throughout a document text, whole names only:
// - a key that is the name, or that is formed of a class label or grade key (ending in
//   ")班" or "年级") or "兼职", the name, and "节数", "教师" or nothing, or that is a
//   teacher text of names joined by "、" (a shared lesson's buffer key);
// - an entry of a value, bounded by the value's ends or by ",", "|", ";", a blank, "、" or "@".
// Section names never change.
// A rename onto a name the document already holds merges the two, so that nothing is lost:
// when a renamed key meets a key of the new name in the same section, the two lines become
// one at the place of the first: teacher records of [教师任课设置] add their totals and join
// their items, entries of [未排课程] are joined, the numbers of [老师课程复杂度] are added, and
// equal values are kept once (other different values keep both lines). A teacher list
// [教师任课设置] 教师名单 in which the new name now stands twice keeps its first entry, and
// 教师数 follows its length.
void RenameInDocumentText(QString &text, const QString &before, const QString &after);

// Applies queued renames (old "@" new) in order through the batch, so that chained renames
// (甲→乙, 乙→丙) end at the last name; entries that do not split into exactly two names are
// skipped.
void ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue);

// Lists of entries with one separator ("甲,乙,丙," or "a|b"): every entry that equals the name
// as a whole is renamed, or removed together with its separator. Other entries, the order
// and a trailing separator stay as they were.
QString RenameListEntry(const QString &list, QChar separator, const QString &oldName,
                        const QString &newName);
QString RemoveListEntry(const QString &list, QChar separator, const QString &name);

// The teacher part of a lesson cell: one name, or the names of a shared lesson joined by "、".
QStringList TeacherPartNames(const QString &teacherPart);
// True when one of the names of the teacher part is the name.
bool TeacherPartHolds(const QString &teacherPart, const QString &name);
// The teacher part with the old name renamed where it is one whole name; a name that would
// then stand twice (乙、甲 with 甲 → 乙) stands once.
QString RenameInTeacherPart(const QString &teacherPart, const QString &oldName,
                            const QString &newName);

} // namespace kelvor
