#pragma once

#include "assignments/AssignmentFormat.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

#include <QString>
#include <QStringList>

namespace kelvor {

// What the teaching assignments read of the teacher list ([教师任课设置] 教师名单, 教师数).
// `Source` is anything with read(section, key, fallback).

// TeacherNameList: names each followed by ",".
template <class Source>
QString ReadTeacherNameList(const Source &doc)
{
    return doc.read(sections::Teachers, sections::TeacherListKey);
}

// The names of the teacher list, in list order.
template <class Source>
QStringList ReadTeacherNames(const Source &doc)
{
    return SplitNameList(ReadTeacherNameList(doc));
}

} // namespace kelvor
