/*
 * Edits the teacher groups kept in the timetable document as comma-terminated lists: one key for
 * the group names and one member key for each group. Changes that depend on the old text read and
 * write through one DocumentBatch; plain replacements go through WriteDocumentValue, where a
 * result of 1 counts as success. ChangeGroupChooser touches no document and only compares lists.
 */
#include "setup/TeacherGroups.h"

#include "document/NameRename.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "setup/ListNames.h"
#include "setup/TeacherList.h"

#include <algorithm>

namespace kelvor {

using namespace teachersections;

QString GroupNameProblem(const QString &name)
{
    return ListNameRefusal(name, grouptext::NameKind, grouptext::NotStorableMessage);
}

bool AddGroupMembers(const QString &documentPath, const QString &group, const QStringList &teachers, bool *created)
{
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    const QString names = batch.read(GroupSection, GroupNamesKey);
    const bool isNew = !NameListContains(names, group);
    if (created)
        *created = isNew;
    // The stored text already ends in a comma, so a plain append is enough: "A,B," and C give
    // "A,B,C,".
    if (isNew)
        batch.write(GroupSection, GroupNamesKey, names + group + QLatin1Char(','));
    if (!teachers.isEmpty())
        batch.write(GroupMembersSection, group,
                    batch.read(GroupMembersSection, group) + TeacherNameListText(teachers));
    return batch.commit();
}

bool RemoveGroupMember(const QString &documentPath, const QString &group, const QString &name)
{
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    const QString members = batch.read(GroupMembersSection, group);
    if (members.isEmpty())
        return true;
    batch.write(GroupMembersSection, group, RemoveListEntry(members, QLatin1Char(','), name));
    return batch.commit();
}

bool ClearGroupMembers(const QString &documentPath, const QString &group)
{
    return WriteDocumentValue(documentPath, ProgramDocumentPassword(), GroupMembersSection, group, QString()) == 1;
}

bool StoreGroupNames(const QString &documentPath, const QStringList &names)
{
    return WriteDocumentValue(documentPath, ProgramDocumentPassword(), GroupSection, GroupNamesKey,
                              TeacherNameListText(names))
           == 1;
}

GroupChooserChange ChangeGroupChooser(const QStringList &chooser, const QStringList &oldNames,
                                      const QStringList &newNames)
{
    GroupChooserChange change;
    // Walking down gives positions that can be removed in turn without shifting the rest: chooser
    // A, B, C against the new names B gives 2, 0.
    for (int i = static_cast<int>(chooser.size()) - 1; i >= 0; --i)
        if (!newNames.contains(chooser[i]))
            change.removed << i;
    // Tested against the old names, so a name that the chooser lacks but the old list held is not
    // appended.
    for (const QString &name : newNames)
        if (!oldNames.contains(name))
            change.appended << name;
    return change;
}

} // namespace kelvor
