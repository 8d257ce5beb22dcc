#include "conditions/ClassConditionRules.h"

#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/SchoolStructure.h"
#include "setup/SubjectStore.h"

#include <algorithm>

namespace kelvor {
namespace {

constexpr int LastChoicePeriod = 20;
constexpr int LastInitialPeriod = 15;
// Duplicates named one by one in the report; the rest are counted.
constexpr int ListedDuplicates = 10;

QStringList partsOfDay()
{
    using namespace classconditiontext;
    return {WholeDay, Morning, Afternoon, Evening};
}

} // namespace

bool IsSlotKind(const QString &kind)
{
    return kind == conditionkind::Designated || kind == conditionkind::NotAt;
}

bool IsPeriodOrderKind(const QString &kind)
{
    return kind == conditionkind::Before || kind == conditionkind::After;
}

QStringList PeriodChoices(const QString &kind)
{
    if (IsPeriodOrderKind(kind))
        return NumberItems(LastChoicePeriod);
    return partsOfDay() + NumberItems(LastChoicePeriod);
}

QStringList InitialPeriodChoices()
{
    return partsOfDay() + NumberItems(LastInitialPeriod);
}

QStringList WeekdayChoices()
{
    QStringList days;
    for (int d = 1; d <= 7; ++d)
        days << DayName(d);
    return days;
}

bool IsPeriodNumber(const QString &text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString ClassConditionReference(const QString &kind, const QString &weekday, const QString &period)
{
    if (period.isEmpty())
        return weekday;
    if (IsSlotKind(kind) && IsPeriodNumber(period))
        return weekday + QStringLiteral("第") + period + QStringLiteral("节");
    return weekday + period;
}

ClassReferenceParts SplitClassConditionReference(const QString &reference)
{
    const QString day = QStringLiteral("星期");
    const QString nth = QStringLiteral("第");
    if (!reference.contains(day))
        return {QString(), reference};
    const qsizetype at = reference.indexOf(nth);
    if (at >= 0) {
        QString period = reference.mid(at + nth.size());
        period.remove(QStringLiteral("节"));
        return {reference.left(at), period};
    }
    return {reference.left(3), reference.mid(3)};
}

int WeekdayIndex(const QString &weekday)
{
    for (int d = 1; d <= 6; ++d)
        if (weekday == DayName(d))
            return d;
    return 7;
}

DayColumnsCells::DayColumnsCells(const SchoolStructureState &structure, const MasterGridState &grid)
    : grid_(grid.gMasterGrid)
{
    for (const GradeInfo &grade : structure.gGradeTable)
        classes_ += std::max(grade.ClassCount, 0);
    periods_ = std::max(structure.gMaxDailyPeriods.PeriodsPerDay, 0);
    flipped_ = grid.gHeaderFlipped;
    if (flipped_) {
        rows_ = periods_ + 2;
        columns_ = classes_ * EffectiveDaysPerWeek(structure) + 1;
    } else {
        rows_ = grid_.rowCount();
        columns_ = grid_.columnCount();
    }
}

QString DayColumnsCells::text(int row, int column) const
{
    if (!flipped_)
        return grid_.text(row, column);
    if (row < 1 || row >= rows_ || column < 1 || column >= columns_ || classes_ <= 0)
        return QString();
    const int classRow = (column - 1) % classes_ + 2;
    if (row == 1)
        return grid_.text(classRow, 0);
    const int day = dayOfColumn(column);
    return grid_.text(classRow, (day - 1) * periods_ + row - 1);
}

int DayColumnsCells::dayOfColumn(int column) const
{
    return classes_ > 0 ? (column - 1) / classes_ + 1 : 0;
}

bool IsClosedForClass(const DayColumnsCells &cells, const QString &classLabel,
                      const QString &weekday, const QString &period)
{
    const int n = TextToInt(period);
    if (n <= 0)
        return false;
    const int day = WeekdayIndex(weekday);
    const int first = (day - 1) * cells.classCount() + 1;
    const int last = std::min(day * cells.classCount(), cells.columnCount() - 1);
    for (int column = first; column <= last; ++column)
        if (cells.text(1, column) == classLabel && cells.text(n + 1, column) == lessoncell::NoLesson)
            return true;
    return false;
}

QString ClosedSlotMessage(const QString &classLabel, const QString &weekday, const QString &period)
{
    return classLabel + weekday + QStringLiteral("第") + period
           + QStringLiteral("节已经设置为不排课,所以") + classLabel + QStringLiteral("不能添加此条件!");
}

QList<QList<ColorRef>> WeekdayShading(const DayColumnsCells &cells, const QStringList &tickedClasses,
                                      int periods, int days)
{
    QList<QList<ColorRef>> shading(std::max(periods, 0), QList<ColorRef>(std::max(days, 0), colours::White));
    if (tickedClasses.isEmpty())
        return shading;
    const int lastPeriod = std::min(cells.rowCount() - 2, periods);
    for (int p = 1; p <= lastPeriod; ++p)
        for (int column = 1; column < cells.columnCount(); ++column) {
            const int day = cells.dayOfColumn(column);
            if (day < 1 || day > days || !tickedClasses.contains(cells.text(1, column)))
                continue;
            ColorRef &slot = shading[p - 1][day - 1];
            if (cells.text(p + 1, column) == lessoncell::NoLesson)
                slot = colours::NoLessonColour;
            else if (slot == colours::NoLessonColour)
                slot = colours::Yellow;
        }
    return shading;
}

QList<bool> ClassesTaughtSubject(const DocumentSnapshot &document, const QStringList &classLabels,
                                 const QString &subject)
{
    QList<bool> taught;
    taught.reserve(classLabels.size());
    for (const QString &label : classLabels) {
        const QString grade = label.section(QLatin1Char('('), 0, 0);
        const QString periods =
            document.read(sections::WeeklyPeriods, WeeklyPeriodsKey(grade, subject));
        taught << (TextToInt(periods) > 0);
    }
    return taught;
}

QString DuplicateConditionsMessage(const QStringList &conditions)
{
    QString text = QStringLiteral("以下%1条条件已经存在,没有重复添加:").arg(conditions.size());
    for (qsizetype i = 0; i < conditions.size() && i < ListedDuplicates; ++i)
        text += QLatin1Char('\n') + conditions[i];
    if (conditions.size() > ListedDuplicates)
        text += QStringLiteral("\n……");
    return text;
}

} // namespace kelvor
