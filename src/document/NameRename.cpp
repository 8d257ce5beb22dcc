/*
 * Renames a teacher or subject wherever it stands as a whole name: in lists, lesson cells, teacher
 * parts and complete document texts. For a document, RenameNameInDocumentText() cuts the text into
 * lines, renames key and value of each key line by different rules, then joins keys that became
 * equal and tidies the teacher list before putting the lines together again. Renames can also be
 * queued as "old@new" entries, which are followed or applied strictly in queue order, each working
 * on the result of the one before.
 */
#include "document/NameRename.h"

#include "document/ConditionFormat.h"
#include "document/DocumentStore.h"
#include "document/LessonRules.h"
#include "document/LessonCell.h"
#include "document/ScheduleRecord.h"
#include "document/SchoolStructure.h"
#include "document/TextLines.h"
#include "document/TimetableSections.h"

#include <QHash>
#include <functional>
#include <optional>

namespace kelvor {
namespace {

const QChar TeacherJoin = lessoncell::TeacherJoin.front(); // 、

// Calls change for each entry equal to oldName. The callback returns true when it removed the
// entry at the index and false when it left one there; a wrong answer would skip an entry or test
// the same one again.
QString renameEntries(const QString &list, QChar separator, const QString &oldName,
                      const std::function<bool(QStringList &, qsizetype)> &change)
{
    if (oldName.isEmpty())
        return list;
    QStringList entries = list.split(separator);
    // The piece after a trailing separator is no entry.
    const bool trailing = entries.size() > 1 && entries.last().isEmpty();
    // Taken off here and put back after the join, so the list keeps its form: removing b from
    // "a,b," gives "a,". If no entry is left the separator goes too, and "b," becomes an empty
    // text.
    if (trailing)
        entries.removeLast();
    for (qsizetype i = 0; i < entries.size();) {
        if (entries.at(i) == oldName && change(entries, i))
            continue; // the entry was removed: look at the one now at i
        ++i;
    }
    QString result = entries.join(separator);
    if (trailing && !entries.isEmpty())
        result += separator;
    return result;
}

// A class label: a grade name, "(", the class number, ")班".
bool isClassLabel(QStringView text)
{
    // In "高一(3)班" the last "(" is at 2 and the length is 6, so the number has 6 - 2 - 1 - 2 = 1
    // character, "3". A label without a grade name before the "(" is refused, as are digits other
    // than 0 to 9.
    static const QString Tail = QStringLiteral(")班");
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (!text.endsWith(Tail) || open < 1)
        return false;
    const QStringView number = text.mid(open + 1, text.size() - open - 1 - Tail.size());
    if (number.isEmpty())
        return false;
    for (QChar ch : number)
        if (ch.unicode() < '0' || ch.unicode() > '9')
            return false;
    return true;
}

// Whether a key, split around one occurrence of the old name, is built from that name.
bool isNameKey(QStringView before, QStringView after, bool prioritySection)
{
    // With nothing before the name, the key is the name alone or, in the priority section, the
    // name followed directly by a condition kind.
    if (before.isEmpty()) {
        if (after.isEmpty())
            return true;
        if (prioritySection)
            for (const QString &keyword : SubjectConditionKinds())
                if (after.startsWith(keyword))
                    return true;
        return false;
    }
    // Keys ending in 节数 carry the name right after 兼职 or after a text ending in 年级.
    if (after == QStringLiteral("节数"))
        return before == QStringLiteral("兼职") || before.endsWith(QStringLiteral("年级"));
    // The remaining form is a class label, the name and optionally 教师, as in "高一(3)班数学教师" for the
    // name 数学.
    if (after.isEmpty() || after == QStringLiteral("教师"))
        return isClassLabel(before);
    return false;
}

// The key with the first occurrence of the old name that fits the form renamed; the key as
// it was when none fits.
QString renameKey(const QString &key, bool prioritySection, const QString &oldName,
                  const QString &newName)
{
    // Such a key holds several teachers, so it is renamed name by name and not matched against the
    // forms below.
    if (key.contains(TeacherJoin) && NamesTeacher(key, oldName))
        return RenameInTeacherPart(key, oldName, newName); // a shared lesson's buffer key
    // Tries each occurrence in turn, stepping by one character so that overlapping ones count. A
    // short name can also turn up inside a grade name or a longer name, where the text around it
    // fits no form.
    for (qsizetype at = key.indexOf(oldName); at >= 0; at = key.indexOf(oldName, at + 1)) {
        const QStringView view(key);
        if (isNameKey(view.left(at), view.mid(at + oldName.size()), prioritySection))
            return key.left(at) + newName + key.mid(at + oldName.size());
    }
    return key;
}

} // namespace

// The characters that may stand next to a whole name in a value. "=" is not among them; document
// lines are split at it before RenameWholeName() sees the value.
bool IsNameBoundary(QChar ch)
{
    return ch == QLatin1Char(',') || ch == QLatin1Char('|') || ch == QLatin1Char(';')
           || ch == QLatin1Char(' ') || ch == TeacherJoin || ch == QLatin1Char('\t')
           || ch == QLatin1Char('@');
}

// Replaces oldName only where a boundary character or the end of the text stands on both sides:
// with 数学 renamed to 语文, "数学,数学A" becomes "语文,数学A". Matches are sought in the original text, so an
// inserted new name is never searched again. The count may be null.
QString RenameWholeName(const QString &text, const QString &oldName, const QString &newName,
                        int *count)
{
    int replaced = 0;
    // An empty name would be found at every position, so it is turned away here.
    if (oldName.isEmpty() || !text.contains(oldName)) {
        if (count)
            *count = 0;
        return text;
    }
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    qsizetype at = text.indexOf(oldName);
    while (at >= 0) {
        const qsizetype end = at + oldName.size();
        const bool startsWhole = at == 0 || IsNameBoundary(text.at(at - 1));
        const bool endsWhole = end == text.size() || IsNameBoundary(text.at(end));
        if (startsWhole && endsWhole) {
            // Copies the text since the last replacement, including matches passed over because
            // they were part of a longer word.
            result += QStringView(text).mid(from, at - from);
            result += newName;
            from = end;
            ++replaced;
            at = text.indexOf(oldName, end);
        } else {
            // Only one character further, because a whole name may begin inside the match just
            // refused.
            at = text.indexOf(oldName, at + 1);
        }
    }
    result += QStringView(text).mid(from);
    if (count)
        *count = replaced;
    return result;
}

// Renames every equal entry. If the list already holds newName it then stands there twice;
// duplicates are not removed here.
QString RenameListEntry(const QString &list, QChar separator, const QString &oldName,
                        const QString &newName)
{
    return renameEntries(list, separator, oldName, [&](QStringList &entries, qsizetype i) {
        entries[i] = newName;
        return false;
    });
}

QString RemoveListEntry(const QString &list, QChar separator, const QString &name)
{
    return renameEntries(list, separator, name, [](QStringList &entries, qsizetype i) {
        entries.removeAt(i);
        return true;
    });
}

// The whole subject must equal oldName; a cell that does not read as a lesson comes back
// unchanged.
QString RenameSubjectInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName)
{
    const auto lesson = ReadLessonCell(cellText);
    if (oldName.isEmpty() || !lesson || lesson->subject != oldName)
        return cellText;
    return LessonCellText(newName, lesson->teacher);
}

QString RenameTeacherInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName)
{
    const auto lesson = ReadLessonCell(cellText);
    if (oldName.isEmpty() || !lesson || !NamesTeacher(lesson->teacher, oldName))
        return cellText;
    // Only the teacher part is rebuilt, so a shared lesson keeps its other teachers and its
    // subject.
    return LessonCellText(lesson->subject, RenameInTeacherPart(lesson->teacher, oldName, newName));
}

QString RenameInTeacherPart(const QString &teacherPart, const QString &oldName, const QString &newName)
{
    if (!NamesTeacher(teacherPart, oldName))
        return teacherPart;
    QStringList names;
    for (const QString &name : TeacherPartNames(teacherPart)) {
        // Renaming A to B in "A、B" would name B twice, so a name already in the list is left out
        // and the result is "B".
        const QString renamed = name == oldName ? newName : name;
        if (!names.contains(renamed))
            names << renamed;
    }
    return names.join(TeacherJoin);
}

namespace {

// The allocation save keeps one number per teacher here (key: the teacher).
const QString TeacherComplexitySection = QStringLiteral("老师课程复杂度");

// A line of a document text on its way through a rename.
struct RenamedLine {
    QString content; // without the line end
    // A view into the text given to RenameNameInDocumentText(), which must outlive the lines.
    QStringView ending;
    QString section;       // the section the line belongs to
    // Stays -1 for section headers and lines without "=". key(), value() and setValue() make sense
    // only from 0 up, so test it first.
    qsizetype equals = -1; // the "=" of a key line
    bool keyRenamed = false;
    bool valueRenamed = false;
    // A dropped line stays in the list until output, because joinRenamedKeys() refers to lines by
    // index.
    bool dropped = false;

    QString key() const { return content.left(equals); }
    QString value() const { return content.mid(equals + 1); }
    void setValue(const QString &value) { content = key() + QLatin1Char('=') + value; }
};

// "total|items": the total and the items of a teacher record.
std::optional<std::pair<int, QString>> splitTeacherRecord(const QString &value)
{
    // Only the first bar divides, so further bars stay in the items. A value without a bar is no
    // record and cannot be joined.
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::nullopt;
    return std::pair<int, QString>{TextToInt(value.left(bar)), value.mid(bar + 1)};
}

// One value for two lines of one key in one section, where the two can be joined.
std::optional<QString> joinedValue(const QString &section, const QString &first, const QString &second)
{
    if (first == second)
        return first;
    if (section == sections::Teachers) {
        const auto a = splitTeacherRecord(first);
        const auto b = splitTeacherRecord(second);
        if (!a || !b)
            return std::nullopt;
        // Totals are added and items joined: records with totals 5 and 3 give one with 8.
        return QString::number(a->first + b->first) + QLatin1Char('|') + JoinUnplacedEntries(a->second, b->second);
    }
    if (section == sections::Unplaced)
        return JoinUnplacedEntries(first, second);
    if (section == TeacherComplexitySection)
        return QString::number(TextToInt(first) + TextToInt(second));
    // No rule for this section: the caller then keeps both lines as they are.
    return std::nullopt;
}

// Lines whose key the rename made equal to another key of their section become one, at the
// place of the first; lines of one key that were there before are left alone.
void joinRenamedKeys(QList<RenamedLine> &lines)
{
    QHash<QString, qsizetype> firstOf; // section "\n" key → line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        RenamedLine &line = lines[i];
        if (line.equals < 0)
            continue;
        // Neither a section nor a key contains a line break, so the two parts cannot run together
        // into a false match.
        const QString id = line.section + QLatin1Char('\n') + line.key();
        const auto found = firstOf.constFind(id);
        if (found == firstOf.constEnd()) {
            firstOf.insert(id, i);
            continue;
        }
        RenamedLine &first = lines[*found];
        // At least one of the two must come from the rename; a pair that was equal before keeps
        // both lines.
        if (!first.keyRenamed && !line.keyRenamed)
            continue;
        if (const auto joined = joinedValue(line.section, first.value(), line.value())) {
            first.setValue(*joined);
            // Marks the joined line as renamed, so that a third line with this key is joined into
            // it as well.
            first.keyRenamed = true;
            line.dropped = true;
        }
    }
}

// A teacher list in which the new name now stands twice keeps its first entry; 教师数 of
// that section follows.
void keepTeacherListEntriesOnce(QList<RenamedLine> &lines, const QString &newName)
{
    for (RenamedLine &line : lines) {
        // valueRenamed is set only on key lines, so key() is valid after this test.
        if (!line.valueRenamed || line.section != sections::Teachers || line.key() != sections::TeacherListKey)
            continue;
        QStringList kept;
        bool twice = false;
        for (const QString &name : SplitNameList(line.value())) {
            // Only repeats of the new name are left out; other names that stood twice before stay.
            if (name == newName && kept.contains(name))
                twice = true;
            else
                kept << name;
        }
        if (!twice)
            continue;
        // The list is written with a comma after its last name: B and C become "B,C,", and the
        // teacher count becomes 2.
        line.setValue(kept.join(QLatin1Char(',')) + QLatin1Char(','));
        // Looks through all lines, because the count may stand before or after the list.
        for (RenamedLine &count : lines)
            if (count.section == line.section && count.equals >= 0 && count.key() == sections::TeacherCountKey)
                count.setValue(QString::number(kept.size()));
    }
}

} // namespace

// Works on the text line by line and leaves section headers as they are, even when one contains
// the name.
QString RenameNameInDocumentText(const QString &text, const QString &oldName,
                                 const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName || !text.contains(oldName))
        return text;

    QList<RenamedLine> lines;
    QString section;
    bool keysRenamed = false;
    for (qsizetype start = 0; start < text.size();) {
        const textlines::Line at = textlines::lineAt(text, start);
        RenamedLine line;
        line.content = at.in(text).toString();
        line.ending = QStringView(text).mid(at.end, at.next - at.end);
        start = at.next;
        if (line.content.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.content.indexOf(QLatin1Char(']'));
            // A header without "]" ends the previous section and leaves the name empty, so the
            // keys after it are not counted to the wrong section.
            section = close > 0 ? line.content.mid(1, close - 1) : QString();
        } else if (const qsizetype equals = line.content.indexOf(QLatin1Char('=')); equals >= 0) {
            line.equals = equals;
            if (line.content.contains(oldName)) {
                const QString key = line.key();
                const QString value = line.value();
                // Keys need their own rule: the name is joined there to a class label or keyword
                // without a boundary character, so RenameWholeName() would not find it.
                const QString renamedKey = renameKey(key, section == conditions::PrioritySection, oldName, newName);
                const QString renamedValue = RenameWholeName(value, oldName, newName);
                line.keyRenamed = renamedKey != key;
                line.valueRenamed = renamedValue != value;
                keysRenamed = keysRenamed || line.keyRenamed;
                line.content = renamedKey + QLatin1Char('=') + renamedValue;
                // The new key may be longer or shorter, so the position of "=" is set again; key()
                // and value() depend on it.
                line.equals = renamedKey.size();
            }
        }
        line.section = section;
        lines.append(std::move(line));
    }
    // Runs after all lines are read, since the line with the equal key may stand further down.
    if (keysRenamed)
        joinRenamedKeys(lines);
    keepTeacherListEntriesOnce(lines, newName);

    QString result;
    result.reserve(text.size() + 64);
    for (const RenamedLine &line : std::as_const(lines)) {
        if (line.dropped)
            continue;
        result += line.content;
        // Each line gets back its own ending, so a text with mixed line ends keeps them.
        result += line.ending;
    }
    return result;
}

QString RenameQueueEntry(const QString &oldName, const QString &newName)
{
    return oldName + QLatin1Char('@') + newName;
}

// Follows a chain in queue order: with "A@B" then "B@C", A ends as C, but with the two entries
// swapped it ends as B. An entry that does not split into exactly two parts is passed over.
QString NameAfterRenames(const QString &name, const QStringList &queue)
{
    QString now = name;
    for (const QString &entry : queue) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        if (parts.size() == 2 && !parts.at(1).isEmpty() && parts.at(0) == now)
            now = parts.at(1);
    }
    return now;
}

// Returns how many entries were well formed and run, not how many changed a text.
int ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue)
{
    int applied = 0;
    for (const QString &entry : queue) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        // Each entry works on the texts as the entries before it left them, so the queue order
        // must be kept.
        batch.edit([&](QString &text) { text = RenameNameInDocumentText(text, parts.at(0), parts.at(1)); });
        ++applied;
    }
    return applied;
}

} // namespace kelvor
