#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

class DocumentSnapshot;

// The explanation lines under the editors of the subject and teacher pages, the summary
// balloon of their grids, and the recommended daily limits of teachers. No widgets here.
namespace explanation {
inline const QString Lead = QStringLiteral("说明:");
inline const QString Stated = QStringLiteral("说明:此条件表示");
inline const QString SubjectPlaceholder = QStringLiteral("设置此条件的科目");
inline const QString TeacherPlaceholder = QStringLiteral("设置此条件的老师");
// The words of the summary balloon.
inline const QString SubjectWord = QStringLiteral("科目");
inline const QString TeacherWord = QStringLiteral("老师");
} // namespace explanation

// The general explanation of a kind: "说明:", the target (the placeholder when the target is
// empty), then the kind's tail.
QString GeneralExplanation(const QString &target, const QString &placeholder, const QString &tail);

// The general explanation of a subject kind for subject S (S may be empty); nothing for a
// kind that has no explanation, which leaves the label as it is.
std::optional<QString> SubjectGeneralExplanation(const QString &subject, const QString &kind);

// ExplainSubjectCondition: the full explanation of subject S, the kind and reference R;
// nothing for a kind that has no explanation.
std::optional<QString> SubjectConditionExplanation(const QString &subject, const QString &kind,
                                                   const QString &reference);

// The general explanation of a teacher kind for teacher T (T may be empty); nothing for a
// kind outside the seven.
std::optional<QString> GeneralTeacherExplanation(const QString &teacher, const QString &kind);

// ExplainTeacherCondition: the full explanation of teacher T, the kind and reference R (a
// designated list stands whole); nothing for a kind outside the seven.
std::optional<QString> ExplainTeacherCondition(const QString &teacher, const QString &kind,
                                               const QString &reference);

// The condition key of a grid row in the summary: kind, reference and "节" when the reference
// reads as a whole number of 1 or more and holds no "节" itself.
QString ConditionSummaryKey(const QString &kind, const QString &reference);

// The text of the summary balloon of a grid with the word W ("科目" or "老师"). `rows` are
// the condition rows (name, kind, reference, …) and `current` the index among them of the
// selected row. Every different condition gets a numbered line, W "条件" n ":" key, in the
// order of first appearance; the selected condition's line goes on with " 的" W ":" and, on
// the next lines, the names of every row that has it (ten a line; for teachers a
// two-character name is spread over three places). Lines end with CR LF.
QString ConditionSummaryText(const QList<QStringList> &rows, int current, const QString &word);

// The teaching days that recommended limits divide by: [每周上班天数] 数量, 5 when it is
// missing, not a number, or 0 or less.
int TeachingDays(const DocumentSnapshot &document);

// Lessons over days, rounded up: the whole part, plus one when anything remains.
int DailyLimitFor(int lessons, int days);

// RecommendedDailyLimit: the teacher's lessons of subjects that are not part-time, over the
// days, rounded up. Nothing when the teacher has no assignment record (total "|" items); a
// record without items gives 0.
std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher,
                                         int days);
std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher);

// The preset of the teacher kind "一天不超过": all the teacher's weekly lessons (part-time
// ones included) over the teaching days, rounded up and raised to the floor. Nothing when
// the teacher has no assignment record; the total counts also when no item follows it.
std::optional<int> PresetDailyLimit(const DocumentSnapshot &document, const QString &teacher,
                                    int floor);

} // namespace kelvor
