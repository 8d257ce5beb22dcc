/*
 * Checks teacher names, turns them into the comma-terminated text of the stored list and back, and
 * copies teacher settings between documents. Typed names pass TeacherAddProblem one at a time;
 * pasted text goes through SortPastedTeachers, and FindRepeatedTeachers then finds doubles in the
 * combined list. Both ways end in StoreTeacherList. The functions hold no state of their own:
 * callers pass names or a document path and show the returned messages themselves.
 */
#include "setup/TeacherList.h"

#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "setup/HeadTeachers.h"
#include "setup/ListNames.h"

#include <QHash>

namespace kelvor {
namespace {

constexpr int MaxCopiedClasses = 999;

} // namespace

QString TeacherNameMarksMessage()
{
    return NameMarksMessage(QStringLiteral("老师姓名"));
}

QString TeacherAddProblem(const QString &name, const QStringList &teachers)
{
    switch (CheckListName(name)) {
    case ListNameProblem::Empty:
        return teachertext::EnterNameMessage;
    case ListNameProblem::ForbiddenMark:
        return TeacherNameMarksMessage();
    case ListNameProblem::NotStorable:
        return teachertext::NotStorableMessage;
    case ListNameProblem::None:
        break;
    }
    // Repeats are tested last, so a name refused for its form gets that message and not the one
    // about duplicates.
    return teachers.contains(name) ? teachertext::DuplicateMessage : QString();
}

QString TeacherNameListText(const QStringList &teachers)
{
    QString text;
    for (const QString &name : teachers)
        text += name + QLatin1Char(',');
    return text;
}

QList<int> FindRepeatedTeachers(const QStringList &teachers)
{
    // Later positions of every name, grouped under its first occurrence, in list order.
    QHash<QString, int> group;
    // One inner list for each distinct name, with its index in `group`: X, Y, Y, X gives [[3],
    // [2]] and so the result 3, 2. The positions need not ascend, so a caller that deletes by them
    // has to sort first.
    QList<QList<int>> later;
    for (int i = 0; i < teachers.size(); ++i) {
        const auto found = group.constFind(teachers[i]);
        if (found == group.constEnd()) {
            group.insert(teachers[i], static_cast<int>(later.size()));
            later.append(QList<int>());
        } else {
            later[*found].append(i);
        }
    }
    QList<int> positions;
    for (const QList<int> &repeats : later)
        positions += repeats;
    return positions;
}

QString RepeatedTeachersMessage(const QStringList &teachers, const QList<int> &positions)
{
    QStringList names;
    // A name appears once for each repeat: A, B, A, A with positions 2 and 3 gives "A、A". A
    // position outside the list adds an empty name.
    for (int position : positions)
        names << teachers.value(position);
    return names.join(QStringLiteral("、")) + teachertext::RepeatedSuffix;
}

PastedTeachers SortPastedTeachers(const QString &clipboardText)
{
    PastedTeachers pasted;
    // Repeats are not looked for here; a name pasted twice comes out twice in `names`.
    for (const QString &line : SplitPastedLines(clipboardText)) {
        switch (CheckListName(line)) {
        case ListNameProblem::None:
            pasted.names << line;
            break;
        case ListNameProblem::Empty:
            break;
        case ListNameProblem::ForbiddenMark:
        case ListNameProblem::NotStorable:
            pasted.refused << line;
            break;
        }
    }
    return pasted;
}

QString PasteRefusedMessage(const QStringList &refused)
{
    return QStringLiteral("以下名单未添加,老师姓名不能含有这些标点符号:") + ForbiddenMarksText() +
           QStringLiteral(",也不能含有不能保存的字符:\r\n") + refused.join(QStringLiteral("\r\n"));
}

bool StoreTeacherList(const QString &documentPath, const QStringList &teachers, bool withCount)
{
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    batch.write(sections::Teachers, sections::TeacherListKey, TeacherNameListText(teachers));
    // The count can be left alone when names only change places.
    if (withCount)
        batch.write(sections::Teachers, sections::TeacherCountKey, QString::number(teachers.size()));
    return batch.commit();
}

QStringList ReadTeacherList(const QString &documentPath)
{
    return SplitNameList(ReadDocumentValue(documentPath, ProgramDocumentPassword(), sections::Teachers,
                                           sections::TeacherListKey));
}

bool CopyTeacherSettings(const QString &sourcePath, const QString &documentPath, bool *written)
{
    using namespace teachersections;
    // Set before the early return, so a source without a teacher list leaves false behind.
    if (written)
        *written = false;
    const DocumentSnapshot source(sourcePath, ProgramDocumentPassword());
    const QString teacherList = source.read(sections::Teachers, sections::TeacherListKey);
    if (teacherList.isEmpty())
        return false;

    // Everything is gathered in one batch, so the target is rewritten once, at the commit.
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    batch.write(sections::Teachers, sections::TeacherListKey, teacherList);
    batch.write(sections::Teachers, sections::TeacherCountKey,
                source.read(sections::Teachers, sections::TeacherCountKey));
    const QString groups = source.read(GroupSection, GroupNamesKey);
    if (!groups.isEmpty()) {
        batch.write(GroupSection, GroupNamesKey, groups);
        // An empty member list in the source is passed over, so members the target already has
        // under that group name stay.
        for (const QString &group : SplitNameList(groups))
            if (const QString members = source.read(GroupMembersSection, group); !members.isEmpty())
                batch.write(GroupMembersSection, group, members);
    }
    for (const QString &grade : SplitGradeNames(source.read(school::ClassSection, school::GradeNamesKey))) {
        // A class count far beyond any school is taken as damaged and bounded.
        const int classes = std::min(TextToInt(source.read(school::ClassSection,
                                                           GradeKey(grade) + school::ClassCountSuffix)),
                                     MaxCopiedClasses);
        // Classes are numbered from 1, so a count of 0 copies nothing; a stored count of 5000
        // stops at 999.
        for (int k = 1; k <= classes; ++k) {
            const QString key = HeadTeacherKey(ClassLabel(grade, k));
            if (const QString teacher = source.read(ClassTeacherSection, key); !teacher.isEmpty())
                batch.write(ClassTeacherSection, key, teacher);
        }
    }
    const bool ok = batch.commit();
    if (written)
        *written = ok;
    // True means that the source had a teacher list, even when the commit failed; a caller has to
    // look at `written` for the outcome of the write.
    return true;
}

} // namespace kelvor
