#pragma once

#include "document/AppState.h"
#include "document/LessonCell.h"
#include "scheduler/LessonIndex.h"
#include "scheduler/SlotRules.h"
#include "timetable/swap/SwapConditions.h"

#include <QList>
#include <QString>
#include <memory>

namespace kelvor {

class MasterGrid;

// A body cell of the master grid in DayColumnsLayout.
struct SwapCell {
    int row = 0;
    int column = 0;
    bool operator==(const SwapCell &) const = default;
};

// The master grid as the swap checks read it: its figures (C classes per day block, D days,
// P periods, the school-wide morning and afternoon periods) and one LessonIndex of its
// texts. Build it after the last change of the texts; backgrounds may change meanwhile.
class SwapBoard {
public:
    SwapBoard(const MasterGrid &grid, int days, const GradeInfo &maxDaily);

    // False when there is no class or the grid is not C x D + 1 columns wide: then nothing
    // may be evaluated or exchanged.
    bool usable() const { return usable_; }

    const MasterGrid &grid() const { return grid_; }
    int classes() const { return classes_; }
    int days() const { return days_; }
    int periods() const { return shape_.periods; }
    const DayShape &shape() const { return shape_; }
    int dayOf(int column) const { return (column - 1) / classes_ + 1; }
    // The column of the class of `column` in the day block of `day`.
    int classColumn(int column, int day) const { return (day - 1) * classes_ + (column - 1) % classes_ + 1; }
    // The slot text: day name and half-day word ("上午" 1..M, "下午" M+1..M+A, "晚上" after).
    QString slotText(int day, int period) const;

    LessonIndex &index() const { return *index_; }
    NameIds &names() const { return *names_; }

private:
    const MasterGrid &grid_;
    int classes_ = 0;
    int days_ = 0;
    DayShape shape_;
    bool usable_ = false;
    std::unique_ptr<NameIds> names_;
    std::unique_ptr<LessonIndex> index_;
};

// True when a "不排在" slot reference names the period of the day: the day name, the day and
// "整天", the slot text (day and half-day), the day and "第" p "节", or an entry of a
// designated list ("星期一第2节;星期三第4节;"). Whole texts only.
bool SlotReferenceCovers(const QString &reference, const QString &slotText, int day, int period);

// The outcome of the checks for one exchange.
struct SwapVerdict {
    bool blocked = false;
    QString reason;          // of the first failing check
    bool byCondition = true; // false for the clash checks of teachers (1, 4a, 17, 18)
};

// Whether the lesson of `selected` and whatever stands at `candidate` (a period of the same
// class) may change places: the clash checks and the adopted conditions in their fixed order;
// the first that fails blocks and gives the reason. Both cells are read as the board has them.
SwapVerdict CheckSwap(const SwapBoard &board, const SwapConditions &conditions, SwapCell selected,
                      SwapCell candidate);

// EvaluateSwapCandidates: every period of the selected cell's class that is neither "不排"
// nor a fixed lesson is checked; passing ones are painted SwapTargetColour, failing ones
// BlockedColour with their BlockedReason appended to `reasons`.
void EvaluateSwapCandidates(MasterGrid &grid, QList<BlockedReason> &reasons, const SwapBoard &board,
                            const SwapConditions &conditions, SwapCell selected);

} // namespace kelvor
