#pragma once

#include "document/ConditionFormat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Messages of the subject page.
namespace subjecttext {
inline const QString ChooseSubject = QStringLiteral("请选择设置条件的科目!");
inline const QString ChooseKind = QStringLiteral("请选择设置的条件!");
inline const QString ChooseReference = QStringLiteral("请选择节数!");
inline const QString ChooseAdopt = QStringLiteral("请选择调整时是否按此条件!");
inline const QString SameSubjectStagger = QStringLiteral("错开的课程不能是同一科目!");
inline const QString ChooseRowToModify = QStringLiteral("请选择要修改的条件！");
inline const QString ModifyOneSubject = QStringLiteral("修改条件时只能选择一个科目,不能选择“所有科目”!");
inline const QString ModifyConflict =
    QStringLiteral("这个科目已经有相同的条件或相矛盾的条件,不能这样修改!");
inline const QString Unit = QStringLiteral("节");
// The only reference of "不连排".
inline const QString NoReference = QStringLiteral("无");
} // namespace subjecttext

// The kinds whose reference is a number of 1 or more: 一节课不超过, 一天不超过, 排在前,
// 排在后, 尽量连排.
bool IsNumericSubjectKind(const QString &kind);
// 同一班一天内错开 and 同节课内错开: the reference is another subject.
bool IsStaggerSubjectKind(const QString &kind);
// True when a target holding the first kind cannot be given the second ("不连排" against
// "尽量连排", "排在前" against "排在后").
bool KindsContradict(ConditionTarget target, const QString &existingKind, const QString &newKind);

// "1" to "15", the references of the numeric kinds.
const QStringList &SubjectNumberItems();
// The 28 weekday items of "不排在": for every day of the week its name, then the name
// followed by "上午", "下午" and "晚上"; always all seven days.
const QStringList &WeekdayReferenceItems();

// What choosing a kind does to the reference list and the unit label "节".
struct SubjectReferenceChoices {
    enum class Unit { Shown, Hidden, Unchanged };
    QStringList items;
    QString shown; // the text the reference editor shows after the rebuild
    Unit unit = Unit::Unchanged;
};
// The references of a kind; `subjects` are the listed subjects (without "所有科目"). A kind
// outside the table offers nothing and leaves the unit label.
SubjectReferenceChoices SubjectReferenceList(const QString &kind, const QStringList &subjects);

// The texts of the subject page's editors.
struct SubjectConditionDraft {
    QString subject;   // 组合框1
    QString kind;      // 组合框2
    QString reference; // 组合框3
    QString adopt;     // 组合框4
    QString priority;  // 组合框14

    // The grid row: subject, kind, reference, adopt flag, priority.
    QStringList cells(const QString &target) const;
};

// A refused add or modify: the message and the editor that gets the focus.
struct SubjectDraftProblem {
    enum class Editor { None, Subject, Kind, Reference, Adopt };
    QString message;
    Editor focus = Editor::None;
};

// The tests of 添加条件: empty subject, kind, reference, adopt flag (in that order), then a
// stagger against the subject itself.
std::optional<SubjectDraftProblem> CheckSubjectAdd(const SubjectConditionDraft &draft);

// True when an existing row stops adding the condition for subject S: an exact duplicate;
// the same numeric kind again (one value per subject and kind, whatever the number);
// "不连排" against "尽量连排"; "排在前" against "排在后" (either way round). `rows` are the
// grid's condition rows; the row at `ignoredRow` (an index among them) is not looked at.
bool SubjectAddIsSkipped(const QList<QStringList> &rows, const QString &subject,
                         const QString &kind, const QString &reference, int ignoredRow = -1);

// 添加条件: the rows to append for the draft, in order. "所有科目" stands for every listed
// subject; a subject that an existing row (or a row added before it) stops is skipped
// silently, and so is a subject that would be staggered against itself.
QList<QStringList> SubjectRowsToAdd(const QList<QStringList> &rows,
                                    const SubjectConditionDraft &draft,
                                    const QStringList &listedSubjects);

// The tests of 修改条件 on the row at `row` (an index among the condition rows): those of the
// add, then one subject (never "所有科目"), then no other row that would stop the add.
std::optional<SubjectDraftProblem> CheckSubjectModify(const QList<QStringList> &rows, int row,
                                                      const SubjectConditionDraft &draft);

} // namespace kelvor
