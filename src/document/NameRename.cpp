#include "document/NameRename.h"

#include "document/DocumentStore.h"
#include "timetable/LessonCell.h"

#include <functional>

namespace kelvor {
namespace {

const QChar TeacherJoin = lessoncell::TeacherJoin.front(); // 、

QString renameEntries(const QString &list, QChar separator, const QString &oldName,
                      const std::function<bool(QStringList &, qsizetype)> &change)
{
    if (oldName.isEmpty())
        return list;
    QStringList entries = list.split(separator);
    // The piece after a trailing separator is no entry.
    const bool trailing = entries.size() > 1 && entries.last().isEmpty();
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

const QStringList &subjectConditionKeywords()
{
    static const QStringList keywords = {
        QStringLiteral("一节课不超过"), QStringLiteral("一天不超过"), QStringLiteral("排在前"),
        QStringLiteral("排在后"),       QStringLiteral("尽量连排"),   QStringLiteral("不连排"),
        QStringLiteral("不排在"),       QStringLiteral("同一班一天内错开"),
        QStringLiteral("同节课内错开"),
    };
    return keywords;
}

// A class label: a grade name, "(", the class number, ")班".
bool isClassLabel(QStringView text)
{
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
    if (before.isEmpty()) {
        if (after.isEmpty())
            return true;
        if (prioritySection)
            for (const QString &keyword : subjectConditionKeywords())
                if (after.startsWith(keyword))
                    return true;
        return false;
    }
    if (after == QStringLiteral("节数"))
        return before == QStringLiteral("兼职") || before.endsWith(QStringLiteral("年级"));
    if (after.isEmpty() || after == QStringLiteral("教师"))
        return isClassLabel(before);
    return false;
}

// The key with the first occurrence of the old name that fits the form renamed; the key as
// it was when none fits.
QString renameKey(const QString &key, bool prioritySection, const QString &oldName,
                  const QString &newName)
{
    for (qsizetype at = key.indexOf(oldName); at >= 0; at = key.indexOf(oldName, at + 1)) {
        const QStringView view(key);
        if (isNameKey(view.left(at), view.mid(at + oldName.size()), prioritySection))
            return key.left(at) + newName + key.mid(at + oldName.size());
    }
    return key;
}

} // namespace

bool IsNameBoundary(QChar ch)
{
    return ch == QLatin1Char(',') || ch == QLatin1Char('|') || ch == QLatin1Char(';')
           || ch == QLatin1Char(' ') || ch == TeacherJoin || ch == QLatin1Char('\t')
           || ch == QLatin1Char('@');
}

QString RenameWholeName(const QString &text, const QString &oldName, const QString &newName,
                        int *count)
{
    int replaced = 0;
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
            result += QStringView(text).mid(from, at - from);
            result += newName;
            from = end;
            ++replaced;
            at = text.indexOf(oldName, end);
        } else {
            at = text.indexOf(oldName, at + 1);
        }
    }
    result += QStringView(text).mid(from);
    if (count)
        *count = replaced;
    return result;
}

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

QString RenameSubjectInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName)
{
    const auto lesson = SplitLessonCell(cellText);
    if (oldName.isEmpty() || !lesson || lesson->subject != oldName)
        return cellText;
    return LessonCellText(newName, lesson->teacher);
}

QString RenameTeacherInLessonCell(const QString &cellText, const QString &oldName,
                                  const QString &newName)
{
    const auto lesson = SplitLessonCell(cellText);
    if (oldName.isEmpty() || !lesson)
        return cellText;
    const QString renamed = RenameListEntry(lesson->teacher, TeacherJoin, oldName, newName);
    if (renamed == lesson->teacher)
        return cellText;
    return LessonCellText(lesson->subject, renamed);
}

QString RenameNameInDocumentText(const QString &text, const QString &oldName,
                                 const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName || !text.contains(oldName))
        return text;
    static const QString PrioritySection = QStringLiteral("科目条件优先级");
    bool prioritySection = false;

    QString result;
    result.reserve(text.size() + 64);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        end = end < 0 ? text.size() : end + 1;
        // The line without its line end, and the line end.
        qsizetype bodyEnd = end;
        while (bodyEnd > start && (text.at(bodyEnd - 1) == QLatin1Char('\n')
                                   || text.at(bodyEnd - 1) == QLatin1Char('\r')))
            --bodyEnd;
        const QString line = text.mid(start, bodyEnd - start);
        const QStringView lineEnd = QStringView(text).mid(bodyEnd, end - bodyEnd);

        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            prioritySection = close > 0 && QStringView(line).mid(1, close - 1) == PrioritySection;
            result += line;
        } else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals >= 0) {
            const QString key = line.left(equals);
            result += renameKey(key, prioritySection, oldName, newName);
            result += QLatin1Char('=');
            result += RenameWholeName(line.mid(equals + 1), oldName, newName);
        } else {
            result += line;
        }
        result += lineEnd;
        start = end;
    }
    return result;
}

QString RenameQueueEntry(const QString &oldName, const QString &newName)
{
    return oldName + QLatin1Char('@') + newName;
}

int ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue)
{
    int applied = 0;
    for (const QString &entry : queue) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        batch.edit([&](QString &text) { text = RenameNameInDocumentText(text, parts.at(0), parts.at(1)); });
        ++applied;
    }
    return applied;
}

} // namespace kelvor
