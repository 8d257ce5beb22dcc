#pragma once

#include <QString>

namespace kelvor {

// How names are spaced in printed and exported timetables: a name of two Chinese characters
// is written with two blanks between them, so that it is as wide as a name of three.

// A name of exactly 4 GBK bytes whose first 2 bytes end on a character gets two blanks there
// (张三 → "张  三"); any other name, and one that GBK cannot hold, is returned unchanged. A
// character is never cut.
QString SpaceFourByteName(const QString &name);

// The teacher part of a lesson as the exported sheets write it: every blank removed, then
// spaced as above ("张 三" → "张  三", "张三丰" unchanged, "甲、乙" unchanged).
QString SpacedTeacherName(const QString &teacherPart);

} // namespace kelvor
