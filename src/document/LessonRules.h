#pragma once

#include "document/AssignmentFormat.h"
#include "document/ScheduleRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// The rules of a lesson: how a master grid cell holds one, which teachers its teacher part
// names, and how lessons wait in the unplaced-lesson buffer. Every command reads and moves
// lessons through these; none has rules of its own.

// Texts of master grid body cells.
namespace lessoncell {
// Between the subject and the teacher part of a lesson cell.
inline const QString Separator = QStringLiteral("\r\n\r\n");
// A period in which no lesson may be placed.
inline const QString NoLesson = QStringLiteral("不排");
// Between the two teachers of one lesson.
inline const QString TeacherJoin = QStringLiteral("、");
} // namespace lessoncell

struct LessonParts {
    QString subject;
    QString teacher; // the teacher part: one teacher, or two joined by "、"

    bool operator==(const LessonParts &) const = default;
};

// subject, CR LF CR LF, teacher part.
QString LessonCellText(const QString &subject, const QString &teacherPart);

// Any cell text read as a lesson is read: the subject is the text before the first
// CR LF CR LF (the whole text when it has none), the teacher part the rest after it.
LessonParts SplitLessonText(const QString &text);

// The lesson of a cell: a subject and a teacher part, both not empty, around exactly one
// CR LF CR LF. Nothing for an empty cell, "不排" or any other text.
std::optional<LessonParts> ReadLessonCell(const QString &text);

// The teachers a teacher part names: one name, or the two names joined by "、". Anything
// else (three names, an empty name, a line break) names nobody: empty.
QStringList TeacherPartNames(const QString &teacherPart);

// Whether the teacher part names the teacher as one whole name (张三 is not 张三丰).
bool NamesTeacher(const QString &teacherPart, const QString &teacher);

// Whether the teacher part names one or two teachers who are all in the list.
bool TeacherPartListed(const QString &teacherPart, const QSet<QString> &listed);

// The other teacher of a two-teacher part that names the teacher; empty otherwise.
QString PartnerOf(const QString &teacherPart, const QString &teacher);

// ---- The unplaced-lesson buffer ----
// One record per buffer key: a teacher, or the "甲、乙" of a two-teacher lesson, which stays
// whole. Its Subject is the key's UnplacedLessonEntry.

// The entry with one more lesson of a class and subject: the count of an existing item
// "class subject n 节" goes up by one. Otherwise, without `assignments`, "class subject 1 节,"
// is appended (after a "," when the entry does not end in one). With the key's AssignmentItems
// the new item "class subject 1 节" goes in their order, as the runs write an entry: before the
// first item of an assignment listed later, where an item of no assignment comes after those
// of assignments; the entry keeps its ending (a "," after the last item or none).
UnplacedLessonEntry AddLessonToUnplacedEntry(const UnplacedLessonEntry &entry, const QString &classLabel,
                                             const QString &subject, const QList<AssignmentItem> &assignments = {});

// Adds one lesson of a class and subject under the key. A new key gets a record
// "class subject 1 节" in the order of `teachers`: before the first record of a key the list
// names later, where a key the list does not name (the "甲、乙" of a two-teacher lesson) comes
// after every key it names. Without a list every new record goes at the end. A key that has a
// record gains the lesson by AddLessonToUnplacedEntry, in the order of `assignments` (the key's
// AssignmentItems) when they are given.
void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &key,
                       const QString &classLabel, const QString &subject, const QStringList &teachers = {},
                       const QList<AssignmentItem> &assignments = {});

// Takes one lesson of a class and subject from the key's record: its item counts one less and
// goes at 0, and a record left without items goes. False when the key has no such lesson.
bool TakeUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &key,
                        const QString &classLabel, const QString &subject);

// The lessons of a class and subject waiting under the key (the counts of its items).
int UnplacedLessonsOf(const QList<ScheduleRecord> &buffer, const QString &key, const QString &classLabel,
                      const QString &subject);

// Moves every lesson of one key to another, item by item (a record of the new key gains them).
// The number of lessons moved.
int MoveUnplacedLessons(QList<ScheduleRecord> &buffer, const QString &from, const QString &to);

// The lessons of an entry or a list of AssignmentItems each followed by "," (the sum of the
// counts of its items).
int LessonsInItems(const QString &items);

// The unplaced lessons: the lessons of the buffer and those waiting in 被删除的课
// (`deletedLessons`, items each followed by ","). scheduler.gUnplacedLessonCount is this.
int UnplacedLessonCount(const QList<ScheduleRecord> &buffer, const QString &deletedLessons);

// ---- The swap log ----
// A name list of the SwapLog (names each followed by ","): a two-teacher part is one member.

// The list with the member added unless it is there already.
QString AddSwapLogMember(const QString &list, const QString &member);

// The teachers a member list names: every member, a two-teacher member as both of its teachers,
// each once, in order.
QStringList SwapLogTeachers(const QString &list);

} // namespace kelvor
