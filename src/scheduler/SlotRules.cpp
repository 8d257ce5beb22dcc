/*
 * Reads the slot texts of conditions against the shape of a day. ClosedPeriods answers for one
 * weekday with a flag per period, while the two designated parsers turn a reference into a day
 * with a period or a half day. A parsed DesignatedDay is then asked through allows() about each
 * candidate position. The functions share no state, and the bounds of the half days come from the
 * DayShape passed in.
 */
#include "scheduler/SlotRules.h"

#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"
#include "platform/Gbk.h"
#include "scheduler/SchedulerTexts.h"

#include <QStringList>

namespace kelvor {
namespace {

// Both ends are clamped, so index 0 is never set and nothing is written past the vector: a last of
// 6 with five periods closes up to 5. A first greater than last closes nothing.
void closeRange(std::vector<char> &closed, int first, int last)
{
    for (int p = std::max(first, 1); p <= last && p < static_cast<int>(closed.size()); ++p)
        closed[static_cast<size_t>(p)] = 1;
}

QString periodText(const QString &dayName, int period)
{
    return dayName + schedtext::PeriodPrefix + QString::number(period) + schedtext::PeriodSuffix;
}

} // namespace

std::vector<char> ClosedPeriods(NoLessonOwner owner, const QString &text, int day,
                                const DayShape &shape)
{
    const int P = shape.periods;
    // One element more than P lets a period number serve as the index. A negative P leaves just
    // the unused index 0.
    std::vector<char> closed(static_cast<size_t>(std::max(P, 0) + 1), 0);
    if (day < 1 || day > 7)
        return closed;
    const QString dayName = DayName(day);
    if (!text.contains(dayName))
        return closed;

    QString measured = text;
    // "星期三整天" takes 10 GBK bytes. Without "整天" it takes 6, which is under the limit of 7 and
    // closes the whole day.
    if (owner == NoLessonOwner::Class)
        measured.remove(schedtext::WholeDay);
    if (gbkLength(measured) < 7) {
        closeRange(closed, 1, P);
    } else if (text.endsWith(schedtext::Morning)) {
        closeRange(closed, 1, shape.morning);
    } else if (text.endsWith(schedtext::Afternoon)) {
        // With M = 4, A = 3 and P = 9, "上午" closes 1..4, "下午" 5..9 and "晚上" 8..9.
        closeRange(closed, shape.morning + 1, P);
    } else if (text.endsWith(schedtext::Evening)) {
        closeRange(closed, shape.morning + shape.afternoon + 1, P);
    } else {
        switch (owner) {
        case NoLessonOwner::Subject:
            closeRange(closed, 1, P);
            break;
        case NoLessonOwner::Teacher:
            // The text may list several slots: "星期三第2节;星期三第5节;" closes 2 and 5 on day 3. The marks
            // on both sides of the number keep period 1 from matching inside "第11节;".
            for (int p = 1; p <= P; ++p)
                if (text.contains(periodText(dayName, p) + QLatin1Char(';')))
                    closed[static_cast<size_t>(p)] = 1;
            break;
        case NoLessonOwner::Class:
            // The whole text is compared, so one period at most is closed.
            for (int p = 1; p <= P; ++p)
                if (text == periodText(dayName, p))
                    closed[static_cast<size_t>(p)] = 1;
            break;
        }
    }
    return closed;
}

DesignatedPeriod ParseDesignatedPeriod(const QString &reference)
{
    DesignatedPeriod result;
    const qsizetype at = reference.indexOf(schedtext::PeriodPrefix);
    const QString dayText = at < 0 ? reference : reference.left(at);
    result.day = 7;
    for (int d = 1; d <= 6; ++d)
        if (dayText == DayName(d))
            result.day = d;
    // "星期三第2节" gives day 3 here and leaves "2节", from which 2 is read. Without "第" the period
    // stays 0.
    if (at >= 0) {
        QString number = reference.mid(at + schedtext::PeriodPrefix.size());
        number.remove(schedtext::PeriodSuffix);
        result.period = TextToInt(number);
    }
    return result;
}

bool DesignatedDay::allows(int candidateDay, int period, const DayShape &shape) const
{
    if (!applies)
        return true;
    if (candidateDay != day)
        return false;
    // With M = 4 and A = 3, half 0 allows 1..4, half 1 allows 5 onwards and half 2 allows 8
    // onwards. The period is not compared with shape.periods.
    switch (half) {
    case 0:
        return period <= shape.morning;
    case 1:
        return period > shape.morning;
    case 2:
        return period > shape.morning + shape.afternoon;
    default:
        return true;
    }
}

DesignatedDay ParseDesignatedDay(const QString &reference)
{
    DesignatedDay result;
    // The position in this list becomes the value of half: 0, 1 and 2 as DesignatedDay defines
    // them, while 3 turns into -1 below. Another order would change the meaning of a parsed
    // reference.
    static const QStringList endings = {schedtext::Morning, schedtext::Afternoon,
                                        schedtext::Evening, schedtext::WholeDay};
    bool bareDay = false;
    for (int d = 1; d <= 7; ++d)
        bareDay = bareDay || reference == DayName(d);
    int ending = -1;
    for (int i = 0; i < endings.size(); ++i)
        if (reference.endsWith(endings[i]))
            ending = i;
    if (ending < 0 && !bareDay)
        return result;

    // What is left after the removals is the bare day character: "星期三下午" becomes "三", so day 3
    // with half 1.
    QString rest = reference;
    for (const QString &word : endings)
        rest.remove(word);
    rest.remove(schedtext::WeekPrefix);
    result.applies = true;
    // "一" to "五" are days 1 to 5, "日" day 7; anything else counts as "六".
    result.day = 6;
    for (int d : {1, 2, 3, 4, 5, 7})
        if (schedtext::WeekPrefix + rest == DayName(d))
            result.day = d;
    result.half = ending >= 0 && ending < 3 ? ending : -1;
    return result;
}

} // namespace kelvor
