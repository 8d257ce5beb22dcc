#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentBatch;

// Renaming and removing the names of subjects and teachers wherever they are stored.
//
// A name is changed only where it stands whole: as a whole entry of a list, as the whole
// subject of a lesson cell or one whole teacher of its teacher part, as a whole field of a
// stored value, or in a key whose form is built from the name. A longer name that holds the
// old one (大语文 for 语文, 李张三 for 张三) is never touched, nor a section name or a key that
// merely contains the text; a new name that holds the old one (张三 → 张三丰) changes each
// occurrence once.

// The characters that end a name inside a stored value: "," "|" ";" between entries and
// fields, the blank between the fields of an AssignmentItem and of a class-condition target,
// "、" between the two teachers of one lesson, and a tab or "@".
bool IsNameBoundary(QChar ch);

// Replaces every whole occurrence of oldName in the text: an occurrence that starts at the
// beginning of the text or after a name boundary and ends at the end of the text or before
// one. `count` (when given) receives the number of occurrences replaced.
QString RenameWholeName(const QString &text, const QString &oldName, const QString &newName,
                        int *count = nullptr);

// Lists of entries with one separator ("甲,乙,丙," or "a|b" or "一年级;二年级;"): every entry
// that equals the name as a whole is renamed or removed together with its separator. Other
// entries, the order and a trailing separator stay as they were.
QString RenameListEntry(const QString &list, QChar separator, const QString &oldName,
                        const QString &newName);
QString RemoveListEntry(const QString &list, QChar separator, const QString &name);

// Lesson cells of the master grid (subject, CR LF CR LF, teacher part). The subject is
// renamed when it is the old name as a whole; a teacher part is one name or two joined by
// "、", and each of them is renamed when it is the old name. Texts that are not lessons come
// back unchanged.
QString RenameSubjectInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName);
QString RenameTeacherInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName);

// The teacher part with the old name renamed where the part names it (NamesTeacher). A
// name that would then stand twice (乙、甲 with 甲 → 乙) stands once, here and in
// RenameTeacherInLessonCell.
QString RenameInTeacherPart(const QString &teacherPart, const QString &oldName,
                            const QString &newName);

// A document-wide rename of the text of a timetable document (header lines "[name]", key
// lines "key=value", CR LF), for subjects and teachers alike. In every value each whole
// occurrence of the old name changes (RenameWholeName). A key changes only where it is built
// from the name:
// - the name itself (a teacher's record, an alias, a buffer entry, a priority sum …);
// - a grade key ("…年级") or "兼职", the name, "节数" (weekly periods);
// - a class label ("…(n)班"), the name, and "教师" or nothing (subject teachers, allocation
//   marks);
// - in "科目条件优先级": the name followed by a subject-condition keyword and its reference;
// - a teacher text of names joined by "、" that holds the name (a shared lesson's buffer key).
// Section names never change, nor keys that merely contain the name.
// A rename onto a name the document already holds joins the two, so that nothing is lost:
// when a renamed key meets a key of the new name in the same section, the two lines become
// one at the place of the first: teacher records of [教师任课设置] add their totals and join
// their items, entries of [未排课程] are joined, the numbers of [老师课程复杂度] are added, and
// equal values are kept once (two different values of another section keep both lines). A
// teacher list [教师任课设置] 教师名单 in which the new name now stands twice keeps its first
// entry, and 教师数 follows its length.
QString RenameNameInDocumentText(const QString &text, const QString &oldName,
                                 const QString &newName);

// Applies a rename queue (entries old "@" new, in the order made) to a document batch:
// each entry that splits into exactly two non-empty parts is applied with
// RenameNameInDocumentText, so that chained renames (甲→乙, 乙→丙) end at the last name.
// Entries that do not split so are skipped. Returns the number of entries applied.
int ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue);

// The name as it stands after the renames of the queue (old "@" new, in the order made):
// chained renames end at the last name; a name the queue does not rename comes back as it is.
QString NameAfterRenames(const QString &name, const QStringList &queue);

// old "@" new, one entry of a rename queue.
QString RenameQueueEntry(const QString &oldName, const QString &newName);

} // namespace kelvor
