#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

// Names that go into stored lists (grade, teacher, group and subject names) must not hold
// the marks that separate list entries, fields and keys in the document, nor a line break,
// and must not be empty after trimming.
enum class ListNameProblem {
    None,
    Empty,         // empty or blanks only
    ForbiddenMark, // one of the marks below, or a line break
    NotStorable,   // a character the document's code page cannot hold
};

ListNameProblem CheckListName(const QString &name);

// The marks a name may not hold, each between ASCII double quotes, followed by "及换行"
// ("|"","";""@""、""=""[""]"及换行), for messages.
QString ForbiddenMarksText();

// The refusal of a name with a forbidden mark: what the name is ("老师姓名", "科目名称" …),
// "不能含有这些标点符号:" and the marks.
QString NameMarksMessage(const QString &nameKind);

// The refusal of a name that breaks the rule above (NameMarksMessage, or `notStorableMessage`
// for a character the code page cannot hold); empty for a name that keeps it, and for an
// empty name, which the callers judge themselves.
QString ListNameRefusal(const QString &name, const QString &nameKind, const QString &notStorableMessage);

// Lines of a pasted text: split at CR LF or at LF alone; an empty last line is dropped.
QStringList SplitPastedLines(const QString &text);

} // namespace kelvor
