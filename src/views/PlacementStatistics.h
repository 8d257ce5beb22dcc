#pragma once

#include <QList>
#include <QString>

namespace kelvor {

struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct TimetableViewState;

// The placement statistics of the class shown in the class view (排课情况统计): per subject,
// the lessons of the class in the day columns and in the buffer.
struct SubjectPlacement {
    QString subject;
    int total = 0;
    int buffered = 0;

    int placed() const { return total - buffered; }
    bool operator==(const SubjectPlacement &) const = default;
};

// The subjects of the class view, in the order first met reading the view row by row (the
// noon row skipped, the buffer column last in each row); a subject met only among buffered
// lessons the buffer column cannot show follows, in buffer order. Every buffered lesson of
// the class counts, also those beyond the buffer column's rows. Empty in the teacher view.
QList<SubjectPlacement> PlacementStatistics(const TimetableViewState &viewState, const MasterGridState &gridState,
                                            const SchoolStructureState &structure, const SchedulerState &scheduler);

namespace statisticstext {
inline const QString CaptionTail = QStringLiteral("排课情况统计");
inline const QString Subject = QStringLiteral("科目");
inline const QString Total = QStringLiteral("总节数");
inline const QString Placed = QStringLiteral("已经排节数");
inline const QString Buffered = QStringLiteral("缓冲区节数");
} // namespace statisticstext

} // namespace kelvor
