#pragma once

#include "document/AssignmentFormat.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

#include <QString>
#include <QStringList>

namespace kelvor {

// What the teaching assignments read of the teacher list ([教师任课设置] 教师名单), from a
// snapshot of the document or from a batch inside a save.

// TeacherNameList: names each followed by ",".
inline QString ReadTeacherNameList(const DocumentSnapshot &doc)
{
    return doc.read(sections::Teachers, sections::TeacherListKey);
}

// The names of the teacher list, in list order.
inline QStringList ReadTeacherNames(const DocumentSnapshot &doc)
{
    return SplitNameList(ReadTeacherNameList(doc));
}

} // namespace kelvor
