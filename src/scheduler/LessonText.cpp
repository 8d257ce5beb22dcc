/*
 * Splits a cell's text at its first separator into subject and teacher part, and matches a teacher
 * name against a whole part or either name of a pair.
 */
#include "scheduler/LessonText.h"

#include "document/LessonCell.h"

namespace kelvor {

std::optional<LessonReading> ReadLessonCell(const QString &text)
{
    const qsizetype at = text.indexOf(lessoncell::Separator);
    if (at < 0)
        return std::nullopt;
    return LessonReading{text.left(at), text.mid(at + lessoncell::Separator.size())};
}

QStringList TeacherPartNames(const QString &teacherPart)
{
    const QStringList names = teacherPart.split(lessoncell::TeacherJoin);
    // Three joined names split into three pieces, so NamesTeacher matches such a part only as a
    // whole.
    return names.size() == 2 ? names : QStringList();
}

bool NamesTeacher(const QString &teacherPart, const QString &teacher)
{
    return teacherPart == teacher || TeacherPartNames(teacherPart).contains(teacher);
}

} // namespace kelvor
