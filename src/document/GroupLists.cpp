/*
 * Reads the teacher groups from the document at the given path on each call and splits the stored
 * name lists, keeping no copy of its own, so a caller wanting current groups calls again.
 */
#include "document/GroupLists.h"

#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"

namespace kelvor {

QStringList ReadGroupNames(const QString &documentPath)
{
    return SplitNameList(ReadDocumentValue(documentPath, ProgramDocumentPassword(),
                                           teachersections::GroupSection, teachersections::GroupNamesKey));
}

QStringList ReadGroupMembers(const QString &documentPath, const QString &group)
{
    return SplitNameList(ReadDocumentValue(documentPath, ProgramDocumentPassword(),
                                           teachersections::GroupMembersSection, group));
}

} // namespace kelvor
