/*
 * Turns lesson texts into parts and back, and keeps the unplaced lessons as counted items inside
 * comma lists. A cell text goes through ReadLessonCell, and its teacher part through
 * TeacherPartNames, on which the other teacher checks rest. The buffer functions find a record by
 * its key, split its Subject, change one item's count and join the text again, so the buffer
 * itself is the only state and the caller owns it. The totals are summed from the same items and
 * need no separate bookkeeping.
 */
#include "document/LessonRules.h"

#include "document/AssignmentFormat.h"
#include "document/AssignmentRecord.h"
#include "document/SchoolStructure.h"

#include <algorithm>

namespace kelvor {

QString LessonCellText(const QString &subject, const QString &teacherPart)
{
    return subject + lessoncell::Separator + teacherPart;
}

LessonParts SplitLessonText(const QString &text)
{
    const qsizetype at = text.indexOf(lessoncell::Separator);
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + lessoncell::Separator.size())};
}

std::optional<LessonParts> ReadLessonCell(const QString &text)
{
    const qsizetype at = text.indexOf(lessoncell::Separator);
    // Covers two cases at once: -1 when there is no separator, as in an empty cell, and 0 when the
    // subject before it is empty.
    if (at <= 0)
        return std::nullopt;
    LessonParts parts = SplitLessonText(text);
    if (parts.teacher.isEmpty() || parts.teacher.contains(lessoncell::Separator))
        return std::nullopt;
    return parts;
}

QStringList TeacherPartNames(const QString &teacherPart)
{
    // An empty part splits into one empty name, which the loop below turns into no names; callers
    // can therefore take an empty list as "not a usable teacher part".
    const QStringList names = teacherPart.split(lessoncell::TeacherJoin);
    if (names.size() > 2)
        return {};
    for (const QString &name : names)
        if (name.isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
            return {};
    return names;
}

bool NamesTeacher(const QString &teacherPart, const QString &teacher)
{
    return !teacher.isEmpty() && TeacherPartNames(teacherPart).contains(teacher);
}

bool TeacherPartListed(const QString &teacherPart, const QSet<QString> &listed)
{
    const QStringList names = TeacherPartNames(teacherPart);
    // Without this test a part that names nobody would pass the loop below unchecked and count as
    // listed.
    if (names.isEmpty())
        return false;
    for (const QString &name : names)
        if (!listed.contains(name))
            return false;
    return true;
}

QString PartnerOf(const QString &teacherPart, const QString &teacher)
{
    const QStringList names = TeacherPartNames(teacherPart);
    // A part that repeats one name, such as "甲、甲", has no other teacher and gives an empty result.
    if (names.size() != 2 || !names.contains(teacher) || names[0] == names[1])
        return {};
    return names[0] == teacher ? names[1] : names[0];
}

namespace {

qsizetype findRecord(const QList<ScheduleRecord> &buffer, const QString &key)
{
    for (qsizetype i = 0; i < buffer.size(); ++i)
        if (buffer[i].Teacher == key)
            return i;
    return -1;
}

// The fields of an item "class subject n 节" when it is one of this class and subject.
bool isItemOf(const std::optional<AssignmentItem> &item, const QString &classLabel, const QString &subject)
{
    // The item is tested first, so a text that did not parse matches nothing, and callers may read
    // the item once this returns true.
    return item && item->className == classLabel && item->subject == subject;
}

bool onlyCommas(const QString &entry)
{
    for (const QChar ch : entry)
        if (ch != QLatin1Char(','))
            return false;
    return true;
}

// Where a member of rank `own` goes among `count` members ranked by `rankAt`: before the first
// member ranked later, so after those ranked the same or earlier.
template <typename RankAt>
qsizetype placeInOrder(qsizetype count, RankAt rankAt, qsizetype own)
{
    qsizetype at = 0;
    // The comparison lets equal ranks pass, so a new member lands behind its equals: among ranks
    // 0, 2, 2 a member of rank 2 goes to place 3, one of rank 1 to place 1.
    while (at < count && rankAt(at) <= own)
        ++at;
    return at;
}

// The place of an item text among the assignment items: that of the first assignment of its
// class and subject; an item of none comes after them all.
qsizetype rankOfItem(const QList<AssignmentItem> &items, const QString &text)
{
    const std::optional<AssignmentItem> item = AssignmentItem::parse(text);
    if (item)
        for (qsizetype i = 0; i < items.size(); ++i)
            if (isItemOf(item, items[i].className, items[i].subject))
                return i;
    return items.size();
}

// The item of one unplaced lesson, as the runs write it: "class subject 1 节".
QString oneLessonItem(const QString &classLabel, const QString &subject)
{
    return UnplacedItemText(AssignmentItem{classLabel, subject, 0, {}}, 1);
}

} // namespace

UnplacedLessonEntry AddLessonToUnplacedEntry(const UnplacedLessonEntry &entry, const QString &classLabel,
                                             const QString &subject, const QList<AssignmentItem> &assignments)
{
    // Empty parts are kept on purpose: a closing "," yields an empty last text, and joining puts
    // the comma back when only a count changes.
    QStringList items = entry.split(QLatin1Char(','));
    for (QString &text : items) {
        std::optional<AssignmentItem> item = AssignmentItem::parse(text);
        if (isItemOf(item, classLabel, subject)) {
            ++item->periods;
            text = item->text();
            return items.join(QLatin1Char(','));
        }
    }
    const QString added = oneLessonItem(classLabel, subject);
    if (assignments.isEmpty())
        return JoinUnplacedEntries(entry, added + QLatin1Char(','));
    // An empty entry has split into one empty text; inserting beside it would leave a stray comma.
    if (entry.isEmpty())
        return added;
    // The entry's own ending stays: nothing after the last item as the runs write it, a ","
    // as other writers do.
    const bool closed = entry.endsWith(QLatin1Char(','));
    // The empty text after the closing "," is no item and must not take part in the ordering; the
    // return below adds the comma again.
    if (closed)
        items.removeLast();
    // With assignments 语文, 数学, 英语 of one class and an entry holding 语文 and 英语, the ranks are 0 and
    // 2; a new 数学 item has rank 1 and goes between them.
    items.insert(placeInOrder(items.size(), [&](qsizetype i) { return rankOfItem(assignments, items[i]); },
                              rankOfItem(assignments, added)),
                 added);
    return items.join(QLatin1Char(',')) + (closed ? QStringLiteral(",") : QString());
}

void AddUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &key,
                       const QString &classLabel, const QString &subject, const QStringList &teachers,
                       const QList<AssignmentItem> &assignments)
{
    const qsizetype record = findRecord(buffer, key);
    if (record >= 0) {
        buffer[record].Subject = AddLessonToUnplacedEntry(buffer[record].Subject, classLabel, subject, assignments);
        return;
    }
    // The place of a key in the list; one the list does not name comes after all it names.
    const auto rank = [&teachers](const QString &name) {
        const qsizetype at = teachers.indexOf(name);
        return at < 0 ? teachers.size() : at;
    };
    // With an empty teacher list every key ranks 0, equal to the new one, so the search runs to
    // the end and the record is appended.
    const qsizetype at = placeInOrder(buffer.size(), [&](qsizetype i) { return rank(buffer[i].Teacher); }, rank(key));
    buffer.insert(at, BufferRecord(key, oneLessonItem(classLabel, subject)));
}

bool TakeUnplacedLesson(QList<ScheduleRecord> &buffer, const QString &key,
                        const QString &classLabel, const QString &subject)
{
    const qsizetype record = findRecord(buffer, key);
    if (record < 0)
        return false;
    QStringList items = buffer[record].Subject.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        std::optional<AssignmentItem> item = AssignmentItem::parse(items[i]);
        if (!isItemOf(item, classLabel, subject))
            continue;
        const int left = item->periods - 1;
        if (left < 0)
            continue; // an item without lessons gives none
        if (left == 0) {
            // Removing inside the loop does not upset the index, because the function returns
            // after this one item.
            items.removeAt(i);
        } else {
            item->periods = left;
            items[i] = item->text();
        }
        const QString entry = items.join(QLatin1Char(','));
        // Taking the last lesson from "class subject 1 节," leaves an empty text, which counts as
        // only commas, so the record goes. When the first item of "A,,B" goes, ",B" remains and is
        // stored as "B".
        if (onlyCommas(entry))
            buffer.removeAt(record);
        else
            buffer[record].Subject = entry.startsWith(QLatin1Char(',')) ? entry.mid(1) : entry;
        return true;
    }
    return false;
}

int UnplacedLessonsOf(const QList<ScheduleRecord> &buffer, const QString &key, const QString &classLabel,
                      const QString &subject)
{
    const qsizetype record = findRecord(buffer, key);
    if (record < 0)
        return 0;
    int lessons = 0;
    for (const QString &text : buffer[record].Subject.split(QLatin1Char(','))) {
        const std::optional<AssignmentItem> item = AssignmentItem::parse(text);
        // An item with a negative count adds nothing, so it cannot cancel the lessons of another
        // item of the same class and subject.
        if (isItemOf(item, classLabel, subject))
            lessons += std::max(item->periods, 0);
    }
    return lessons;
}

int MoveUnplacedLessons(QList<ScheduleRecord> &buffer, const QString &from, const QString &to)
{
    const qsizetype record = findRecord(buffer, from);
    // Equal keys must stop here, or the record would be taken out and built anew at the end of the
    // buffer.
    if (record < 0 || from == to)
        return 0;
    // The record leaves the buffer before anything is added, so the index is used while it still
    // holds. Texts that do not parse as items are lost with it.
    const QString entry = buffer.takeAt(record).Subject;
    int moved = 0;
    for (const QString &member : entry.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto item = AssignmentItem::parse(member);
        if (!item)
            continue;
        // Adding lesson by lesson lets AddUnplacedLesson merge the counts: 3 lessons moved onto an
        // item of 2 make 5. No order lists are passed, so a new record or item goes last.
        for (int i = 0; i < item->periods; ++i)
            AddUnplacedLesson(buffer, to, item->className, item->subject);
        moved += std::max(item->periods, 0);
    }
    return moved;
}

int LessonsInItems(const QString &items)
{
    int lessons = 0;
    for (const QString &member : items.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto item = AssignmentItem::parse(member); item && item->periods > 0)
            lessons += item->periods;
    return lessons;
}

int UnplacedLessonCount(const QList<ScheduleRecord> &buffer, const QString &deletedLessons)
{
    int lessons = LessonsInItems(deletedLessons);
    for (const ScheduleRecord &record : buffer)
        lessons += LessonsInItems(record.Subject);
    return lessons;
}

QString AddSwapLogMember(const QString &list, const QString &member)
{
    // Whole members are compared, so "甲" is still added to a list that holds only "甲、乙".
    if (member.isEmpty() || list.split(QLatin1Char(',')).contains(member))
        return list;
    return list + member + QLatin1Char(',');
}

QStringList SwapLogTeachers(const QString &list)
{
    QStringList teachers;
    // Names are compared after splitting, so "甲、乙,甲," gives 甲 and 乙 once each; a member that
    // TeacherPartNames rejects adds nobody.
    for (const QString &member : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const QString &name : TeacherPartNames(member))
            if (!teachers.contains(name))
                teachers << name;
    return teachers;
}

} // namespace kelvor
