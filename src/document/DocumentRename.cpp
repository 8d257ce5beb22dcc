#include "document/DocumentRename.h"

#include "document/DocumentStore.h"
#include "document/ScheduleRecord.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "timetable/LessonCell.h"

#include <QHash>
#include <optional>

namespace kelvor {
namespace {

// The allocation save keeps one number per teacher here (key: the teacher).
const QString TeacherComplexitySection = QStringLiteral("老师课程复杂度");

bool isEntryBoundary(QChar ch)
{
    static const QString boundaries = QStringLiteral(",|; \t、@");
    return boundaries.contains(ch);
}

QString renameInValue(QStringView value, const QString &before, const QString &after)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = value.indexOf(before, from);
        if (at < 0)
            break;
        const qsizetype end = at + before.size();
        const bool whole = (at == 0 || isEntryBoundary(value.at(at - 1)))
                           && (end == value.size() || isEntryBoundary(value.at(end)));
        out += value.mid(from, at - from);
        out += whole ? after : before;
        from = end;
    }
    out += value.mid(from);
    return out;
}

bool isKeyPrefix(QStringView left)
{
    return left.isEmpty() || left.endsWith(QStringLiteral(")班")) || left.endsWith(QStringLiteral("年级"))
           || left == QStringLiteral("兼职");
}

bool isKeySuffix(QStringView right)
{
    return right.isEmpty() || right == QStringLiteral("节数") || right == QStringLiteral("教师");
}

QString renameInKey(QStringView key, const QString &before, const QString &after)
{
    if (key.contains(lessoncell::TeacherJoin)) {
        const QString whole = key.toString();
        if (TeacherPartHolds(whole, before))
            return RenameInTeacherPart(whole, before, after);
    }
    for (qsizetype at = key.indexOf(before); at >= 0; at = key.indexOf(before, at + 1)) {
        if (isKeyPrefix(key.left(at)) && isKeySuffix(key.mid(at + before.size())))
            return key.left(at).toString() + after + key.mid(at + before.size()).toString();
    }
    return key.toString();
}

struct Line {
    QString content;
    QString ending;
    QString section;       // the section the line belongs to
    qsizetype equals = -1; // the "=" of a key line; -1 for headers and other lines
    bool keyRenamed = false;
    bool valueRenamed = false;
    bool dropped = false;

    QString key() const { return content.left(equals); }
    QString value() const { return content.mid(equals + 1); }
    void setValue(const QString &value) { content = key() + QLatin1Char('=') + value; }
};

QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype next = text.indexOf(QLatin1Char('\n'), start);
        next = next < 0 ? text.size() : next + 1;
        qsizetype end = next;
        while (end > start && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
            --end;
        Line line;
        line.content = text.mid(start, end - start);
        line.ending = text.mid(end, next - end);
        if (line.content.startsWith(QLatin1Char('['))) {
            section = line.content.endsWith(QLatin1Char(']')) ? line.content.mid(1, line.content.size() - 2)
                                                                : line.content.mid(1);
        } else {
            line.equals = line.content.indexOf(QLatin1Char('='));
        }
        line.section = section;
        lines.append(std::move(line));
        start = next;
    }
    return lines;
}

// "total|items": the total and the items of a teacher record.
std::optional<std::pair<int, QString>> splitRecord(const QString &value)
{
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::nullopt;
    return std::pair<int, QString>{TextToInt(value.left(bar)), value.mid(bar + 1)};
}

// The value of two lines of one key in one section, when they can become one.
std::optional<QString> mergedValue(const QString &section, const QString &first, const QString &second)
{
    if (first == second)
        return first;
    if (section == sections::Teachers) {
        const auto a = splitRecord(first);
        const auto b = splitRecord(second);
        if (!a || !b)
            return std::nullopt;
        return QString::number(a->first + b->first) + QLatin1Char('|') + JoinUnplacedEntries(a->second, b->second);
    }
    if (section == sections::Unplaced)
        return JoinUnplacedEntries(first, second);
    if (section == TeacherComplexitySection)
        return QString::number(TextToInt(first) + TextToInt(second));
    return std::nullopt;
}

// Lines whose key a rename made equal to another key of the same section become one.
void mergeRenamedKeys(QList<Line> &lines)
{
    QHash<QString, qsizetype> firstOf; // section + "\n" + key → line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line &line = lines[i];
        if (line.equals < 0)
            continue;
        const QString id = line.section + QLatin1Char('\n') + line.key();
        const auto found = firstOf.constFind(id);
        if (found == firstOf.constEnd()) {
            firstOf.insert(id, i);
            continue;
        }
        Line &first = lines[*found];
        if (!first.keyRenamed && !line.keyRenamed)
            continue; // two lines of one key that were there before: not ours to join
        if (const auto merged = mergedValue(line.section, first.value(), line.value())) {
            first.setValue(*merged);
            first.keyRenamed = true;
            line.dropped = true;
        }
    }
}

// A teacher list in which the new name now stands twice keeps its first entry; 教师数
// follows.
void keepTeacherListEntriesOnce(QList<Line> &lines, const QString &after)
{
    for (Line &line : lines) {
        if (!line.valueRenamed || line.section != sections::Teachers || line.key() != sections::TeacherListKey)
            continue;
        QStringList kept;
        bool twice = false;
        for (const QString &name : SplitNameList(line.value())) {
            if (name == after && kept.contains(name))
                twice = true;
            else
                kept << name;
        }
        if (!twice)
            continue;
        line.setValue(kept.join(QLatin1Char(',')) + QLatin1Char(','));
        for (Line &count : lines)
            if (count.section == line.section && count.equals >= 0 && count.key() == sections::TeacherCountKey)
                count.setValue(QString::number(kept.size()));
    }
}

} // namespace

void RenameInDocumentText(QString &text, const QString &before, const QString &after)
{
    if (before.isEmpty() || before == after || !text.contains(before))
        return;
    QList<Line> lines = splitLines(text);
    bool keysRenamed = false;
    for (Line &line : lines) {
        if (line.content.startsWith(QLatin1Char('[')) || !line.content.contains(before))
            continue;
        if (line.equals < 0) {
            line.content = renameInValue(line.content, before, after);
            continue;
        }
        const QString key = line.key();
        const QString renamedKey = renameInKey(key, before, after);
        const QString value = renameInValue(QStringView(line.content).mid(line.equals + 1), before, after);
        line.keyRenamed = renamedKey != key;
        line.valueRenamed = value != line.value();
        keysRenamed = keysRenamed || line.keyRenamed;
        line.content = renamedKey + QLatin1Char('=') + value;
        line.equals = renamedKey.size();
    }
    if (keysRenamed)
        mergeRenamedKeys(lines);
    keepTeacherListEntriesOnce(lines, after);

    QString out;
    out.reserve(text.size() + 64);
    for (const Line &line : std::as_const(lines))
        if (!line.dropped)
            out += line.content + line.ending;
    text = out;
}

void ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue)
{
    for (const QString &entry : queue) {
        const QStringList names = entry.split(QLatin1Char('@'));
        if (names.size() != 2 || names[0].isEmpty() || names[1].isEmpty())
            continue;
        batch.edit([&](QString &text) { RenameInDocumentText(text, names[0], names[1]); });
    }
}

namespace {

// The entries of a list and whether it ended in the separator.
std::pair<QStringList, bool> listEntries(const QString &list, QChar separator)
{
    QStringList entries = list.split(separator);
    const bool terminated = list.endsWith(separator);
    if (terminated)
        entries.removeLast();
    return {entries, terminated};
}

QString joinEntries(const QStringList &entries, QChar separator, bool terminated)
{
    QString list = entries.join(separator);
    if (terminated && !entries.isEmpty())
        list += separator;
    return list;
}

} // namespace

QString RenameListEntry(const QString &list, QChar separator, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || !list.contains(oldName))
        return list;
    auto [entries, terminated] = listEntries(list, separator);
    for (QString &entry : entries)
        if (entry == oldName)
            entry = newName;
    return joinEntries(entries, separator, terminated);
}

QString RemoveListEntry(const QString &list, QChar separator, const QString &name)
{
    if (name.isEmpty() || !list.contains(name))
        return list;
    auto [entries, terminated] = listEntries(list, separator);
    entries.removeAll(name);
    return joinEntries(entries, separator, terminated);
}

QStringList TeacherPartNames(const QString &teacherPart)
{
    return teacherPart.split(lessoncell::TeacherJoin);
}

bool TeacherPartHolds(const QString &teacherPart, const QString &name)
{
    return !name.isEmpty() && TeacherPartNames(teacherPart).contains(name);
}

QString RenameInTeacherPart(const QString &teacherPart, const QString &oldName, const QString &newName)
{
    if (!TeacherPartHolds(teacherPart, oldName))
        return teacherPart;
    QStringList names;
    for (const QString &name : TeacherPartNames(teacherPart)) {
        const QString renamed = name == oldName ? newName : name;
        if (!names.contains(renamed))
            names << renamed;
    }
    return names.join(lessoncell::TeacherJoin);
}

} // namespace kelvor
