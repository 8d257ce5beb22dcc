#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

class DocumentSnapshot;

// The teacher condition kinds by name (the order the page offers them is
// TeacherConditionKinds()).
namespace teacherkind {
inline const QString Before = QStringLiteral("排在前");
inline const QString After = QStringLiteral("排在后");
inline const QString DailyLimit = QStringLiteral("一天不超过");
inline const QString Stagger = QStringLiteral("尽量错开");
inline const QString NoLessonAt = QStringLiteral("不排在");
inline const QString NoDailyPeriod = QStringLiteral("不排每天第");
inline const QString Together = QStringLiteral("尽量连排");
// The reference item of "不排在" that opens the designation window instead of being a value.
inline const QString Designate = QStringLiteral("指定...");
} // namespace teacherkind

// Messages of the teacher conditions page.
namespace teachertext {
inline const QString NoTeacher = QStringLiteral("请选择设置条件的老师!");
inline const QString NoKind = QStringLiteral("请选择设置的条件!");
inline const QString NoReference = QStringLiteral("请选择条件的参照值!");
inline const QString NoAdopt = QStringLiteral("请选择条调整时是否采用!");
inline const QString SameTeacher = QStringLiteral("错开的老师不能是同一个人!");
inline const QString Duplicate = QStringLiteral("已经有此条件！");
inline const QString Contradiction = QStringLiteral("条件矛盾,不能添加！");
inline const QString NoRowToModify = QStringLiteral("请选择要修改的条件！");
// The caption of the designation window's table: the teacher, then this.
inline const QString DesignationCaptionTail = QStringLiteral("的课不排位置:");
} // namespace teachertext

// The 28 weekday references of "不排在": per day 星期一 .. 星期日 the day alone, then with
// 上午, 下午 and 晚上; always all seven days.
const QStringList &WeekdayReferenceItems();

// What choosing a kind puts into the reference list and the unit label, and the reference
// then shown. `teachers` are the teachers of the teacher list (for "尽量错开"). A kind
// outside the seven has nothing.
struct TeacherReferenceChoice {
    QStringList items;
    QString unit;
    QString shown;
};
std::optional<TeacherReferenceChoice> TeacherReferenceList(const QString &kind, const QStringList &teachers);

// The explanation texts of the label 标签12. The general text names the teacher, or
// "设置此条件的老师" when none is given; the full text names teacher and reference. Nothing
// for a kind outside the seven.
std::optional<QString> GeneralTeacherExplanation(const QString &teacher, const QString &kind);
std::optional<QString> ExplainTeacherCondition(const QString &teacher, const QString &kind,
                                               const QString &reference);

// The check of one target of an add against the rows already in the teacher grid (teacher,
// kind, reference, flag): the first row that is the same condition ("已经有此条件！") or its
// opposite ("排在前" against "排在后", "条件矛盾,不能添加！") stops the target.
struct TeacherAddRefusal {
    int row = -1; // index into the rows
    QString message;
};
std::optional<TeacherAddRefusal> CheckTeacherAdd(const QList<QStringList> &rows, const QString &teacher,
                                                 const QString &kind, const QString &reference);

// Daily limits from the teacher's assignment record, over the teaching days of the
// document (5 when unset or not a positive number), rounded up. Nothing when the teacher
// has no assignments.
// RecommendedDailyLimit counts only the lessons of subjects that are not part-time (the
// menu items 设为推荐值 and 全部设为推荐值).
std::optional<int> RecommendedDailyLimit(const DocumentSnapshot &document, const QString &teacher);
// The preset shown when "一天不超过" is chosen: the teacher's total weekly lessons, part-time
// ones included, raised to `floor`.
std::optional<int> PresetDailyLimit(const DocumentSnapshot &document, const QString &teacher, int floor);

// The summary balloon of a condition grid: one numbered line per different condition
// ("<word>条件<n>:" kind, reference and "节" for a number), the line of the current row's
// condition followed by everybody who shares it. `rows` are the grid's condition rows,
// `current` an index into them, `word` "科目" or "老师".
QString ConditionSummaryText(const QList<QStringList> &rows, int current, const QString &word);

} // namespace kelvor
