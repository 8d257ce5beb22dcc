/*
 * Holds the rules for subject conditions without touching any widget: which references a kind
 * offers, whether the editors' texts are complete, and which rows an add or modify may produce.
 * Kinds are looked up by their text in the condition table, and the answers follow from the entry
 * found. Adding and modifying share CheckSubjectAdd() and SubjectAddIsSkipped(), so a rule changed
 * there affects both.
 */
#include "conditions/SubjectConditionRules.h"

#include "conditions/ConditionRecords.h"
#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"

namespace kelvor {
namespace {

constexpr int DaysOfTheWeek = 7;

// What the reference of a subject kind holds; nothing for a keyword outside the table.
std::optional<ConditionReference> referenceOf(const QString &kind)
{
    const ConditionKindInfo *info = FindConditionKind(ConditionTarget::Subject, kind);
    return info ? std::optional(info->reference) : std::nullopt;
}

} // namespace

// An unknown kind gives an empty optional, which equals no value, so this and
// IsStaggerSubjectKind() return false for it.
bool IsNumericSubjectKind(const QString &kind)
{
    return referenceOf(kind) == ConditionReference::Number;
}

bool IsStaggerSubjectKind(const QString &kind)
{
    return referenceOf(kind) == ConditionReference::OtherSubject;
}

// Reads the link of the existing kind alone, so a pair is caught in both orders only if the table
// names the partner on both kinds. An unknown kind contradicts nothing.
bool KindsContradict(ConditionTarget target, const QString &existingKind, const QString &newKind)
{
    const ConditionKindInfo *existing = FindConditionKind(target, existingKind);
    const ConditionKindInfo *added = FindConditionKind(target, newKind);
    return existing && added && existing->contradicts == added->kind;
}

// Built once, from the largest value the table gives for SubjectPeriodLimit, and used for all
// numeric kinds.
const QStringList &SubjectNumberItems()
{
    static const QStringList items = NumberItems(KindInfo(ConditionKind::SubjectPeriodLimit).largest);
    return items;
}

const QStringList &WeekdayReferenceItems()
{
    static const QStringList items = [] {
        QStringList days;
        for (int day = 1; day <= DaysOfTheWeek; ++day) {
            const QString name = DayName(day);
            days << name << name + QStringLiteral("上午") << name + QStringLiteral("下午")
                 << name + QStringLiteral("晚上");
        }
        return days;
    }();
    return items;
}

SubjectReferenceChoices SubjectReferenceList(const QString &kind, const QStringList &subjects)
{
    using Unit = SubjectReferenceChoices::Unit;
    // An unknown kind is mapped to ClassSlot to reach the default branch, which returns no items
    // and leaves the unit label alone.
    switch (referenceOf(kind).value_or(ConditionReference::ClassSlot)) {
    case ConditionReference::Number:
        return {SubjectNumberItems(), QString(), Unit::Shown};
    // The placeholder is also the shown text, because CheckSubjectAdd() refuses an empty
    // reference.
    case ConditionReference::Nothing:
        return {{subjecttext::NoReference}, subjecttext::NoReference, Unit::Unchanged};
    case ConditionReference::DayOrHalfDay:
        return {WeekdayReferenceItems(), QString(), Unit::Hidden};
    case ConditionReference::OtherSubject:
        return {subjects, QString(), Unit::Hidden};
    default:
        return {}; // no subject kind has another reference
    }
}

// The subject comes from the parameter and not from the draft, so that one draft for "所有科目" can
// yield a row per subject. The order is that of the grid columns.
QStringList SubjectConditionDraft::cells(const QString &target) const
{
    return {target, kind, reference, adopt, priority};
}

std::optional<SubjectDraftProblem> CheckSubjectAdd(const SubjectConditionDraft &draft)
{
    using Editor = SubjectDraftProblem::Editor;
    if (draft.subject.isEmpty())
        return SubjectDraftProblem{subjecttext::ChooseSubject, Editor::Subject};
    if (draft.kind.isEmpty())
        return SubjectDraftProblem{subjecttext::ChooseKind, Editor::Kind};
    if (draft.reference.isEmpty())
        return SubjectDraftProblem{subjecttext::ChooseReference, Editor::Reference};
    if (draft.adopt.isEmpty())
        return SubjectDraftProblem{subjecttext::ChooseAdopt, Editor::Adopt};
    if (IsStaggerSubjectKind(draft.kind) && draft.reference == draft.subject)
        return SubjectDraftProblem{subjecttext::SameSubjectStagger, Editor::None};
    return std::nullopt;
}

bool SubjectAddIsSkipped(const QList<QStringList> &rows, const QString &subject,
                         const QString &kind, const QString &reference, int ignoredRow)
{
    // A reference of 1 or more makes the kind alone decide: with "一天不超过" 2 present, adding 3 for
    // the same subject is skipped. Otherwise the reference text must match too. Adopt flag and
    // priority are not compared, so they never make a condition distinct.
    const bool numericReference = TextToInt(reference) >= 1;
    for (int r = 0; r < rows.size(); ++r) {
        if (r == ignoredRow || rows[r].value(0) != subject)
            continue;
        const QString rowKind = rows[r].value(1);
        if (rowKind == kind && (rows[r].value(2) == reference || numericReference))
            return true;
        if (KindsContradict(ConditionTarget::Subject, rowKind, kind))
            return true;
    }
    return false;
}

QList<QStringList> SubjectRowsToAdd(const QList<QStringList> &rows,
                                    const SubjectConditionDraft &draft,
                                    const QStringList &listedSubjects)
{
    const QStringList targets =
        draft.subject == conditions::AllSubjects ? listedSubjects : QStringList{draft.subject};
    // Grows with each accepted row, so later targets are tested against earlier ones and a subject
    // listed twice gets one row.
    QList<QStringList> grid = rows;
    QList<QStringList> added;
    for (const QString &target : targets) {
        // Staggering all of 语文, 数学 and 英语 against 数学 thus gives rows for 语文 and 英语.
        if (IsStaggerSubjectKind(draft.kind) && draft.reference == target)
            continue;
        if (SubjectAddIsSkipped(grid, target, draft.kind, draft.reference))
            continue;
        grid << draft.cells(target);
        added << draft.cells(target);
    }
    return added;
}

std::optional<SubjectDraftProblem> CheckSubjectModify(const QList<QStringList> &rows, int row,
                                                      const SubjectConditionDraft &draft)
{
    if (auto problem = CheckSubjectAdd(draft))
        return problem;
    if (draft.subject == conditions::AllSubjects)
        return SubjectDraftProblem{subjecttext::ModifyOneSubject, SubjectDraftProblem::Editor::Subject};
    // The edited row is left out of the search; otherwise changing just its number, flag or
    // priority would be refused as a duplicate of itself.
    if (SubjectAddIsSkipped(rows, draft.subject, draft.kind, draft.reference, row))
        return SubjectDraftProblem{subjecttext::ModifyConflict, SubjectDraftProblem::Editor::None};
    return std::nullopt;
}

} // namespace kelvor
