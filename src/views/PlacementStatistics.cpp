/*
 * Counts the lessons of the shown class per subject in two passes over one list. The pass over the
 * view grid fixes the order and counts the day columns; the pass over the scheduler's buffer then
 * adds the lessons not yet placed.
 */
#include "views/PlacementStatistics.h"

#include "document/AppState.h"
#include "document/LessonRules.h"
#include "views/TimetableView.h"

namespace kelvor {
namespace {

// The reference points into the list and may dangle after the next append, so callers use it at
// once and fetch it anew for each lesson.
SubjectPlacement &entryOf(QList<SubjectPlacement> &list, const QString &subject)
{
    for (SubjectPlacement &entry : list)
        if (entry.subject == subject)
            return entry;
    list.append(SubjectPlacement{subject, 0, 0});
    return list.last();
}

} // namespace

QList<SubjectPlacement> PlacementStatistics(const TimetableViewState &viewState, const MasterGridState &gridState,
                                            const SchoolStructureState &structure, const SchedulerState &scheduler)
{
    QList<SubjectPlacement> list;
    if (viewState.gViewMode != ViewMode::Class)
        return list;
    const ViewGeometry g = ViewGeometryOf(gridState, structure);
    const MasterGrid &view = viewState.gViewGrid;
    const int buffer = view.columnCount() - 1;
    // The order: the view row by row, the buffer column last; the day cells count here.
    for (int r = 1; r < view.rowCount(); ++r) {
        if (r == g.noonRow())
            continue;
        for (int c = 1; c <= buffer; ++c) {
            const auto lesson = ReadLessonCell(view.text(r, c));
            if (!lesson)
                continue;
            SubjectPlacement &entry = entryOf(list, lesson->subject);
            // A buffer cell only reserves the subject's place in the order; counting it here would
            // count it twice, as the buffer pass below adds it.
            if (c != buffer)
                ++entry.total;
        }
    }
    // Every buffered lesson of the class, shown in the buffer column or not.
    for (const QString &text : BufferedLessonsOf(scheduler, viewState.gViewName)) {
        const auto lesson = ReadLessonCell(text);
        if (!lesson)
            continue;
        SubjectPlacement &entry = entryOf(list, lesson->subject);
        // Raises both figures so that placed() stays right: 4 day cells and 2 buffered lessons
        // give total 6, buffered 2, placed 4.
        ++entry.total;
        ++entry.buffered;
    }
    return list;
}

} // namespace kelvor
