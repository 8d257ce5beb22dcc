#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// A lesson cell as the scheduler reads it: the subject is the text before the first
// CR LF CR LF and the teacher part the whole text after it.
struct LessonReading {
    QString subject;
    QString teacher;
};

// Nothing for a cell without the separator (empty, "不排" or any other text).
std::optional<LessonReading> ReadLessonCell(const QString &text);

// The two names of a teacher part that is two names joined by "、"; empty for one name (or
// for a part of three or more names, which names no single teacher).
QStringList TeacherPartNames(const QString &teacherPart);

// True when the teacher part is the teacher or two names of which one is the teacher.
bool NamesTeacher(const QString &teacherPart, const QString &teacher);

} // namespace kelvor
