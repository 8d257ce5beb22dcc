#pragma once

#include "document/SchoolStructure.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

class DocumentBatch;

// Where the body cells of the master grid lie in DayColumnsLayout for one school structure:
// period p of day d for the class in place c lies at row p + 1, column (d - 1) x C + c.
class GridGeometry {
public:
    struct Slot {
        QString classLabel;
        int day = 0;
        int period = 0;
    };
    struct Cell {
        int row = 0;
        int column = 0;
    };

    GridGeometry() = default;
    // days of 0 or less count as 5, as the grid is built.
    GridGeometry(const QStringList &gradeNames, const QList<GradeInfo> &gradeTable, int days,
                 int periods);

    int classCount() const { return static_cast<int>(labels_.size()); }
    int days() const { return days_; }
    int periods() const { return periods_; }

    // The class, day and period of a body cell; nothing outside the body.
    std::optional<Slot> slotAt(int row, int column) const;
    // The body cell of a class, day and period; nothing when the class is not in this
    // structure or the day or period lies beyond it.
    std::optional<Cell> cellOf(const Slot &slot) const;

    bool operator==(const GridGeometry &other) const
    {
        return labels_ == other.labels_ && days_ == other.days_ && periods_ == other.periods_;
    }

private:
    QStringList labels_;
    QHash<QString, int> places_; // class label -> place from 1 (the first of equal labels)
    int days_ = 5;
    int periods_ = 0;
};

// The geometry of the structure stored in a document, as loading builds the grid from it.
GridGeometry StoredGridGeometry(const QString &documentPath);

// After the school structure changed from `before` to `after`: every stored position
// ([课程表] 已排课表 and 手工排课, [排除设置] 排除位置) moves to the cell of the same class, day
// and period. A placed lesson whose cell no longer exists goes into [未排课程] under its
// teacher (one lesson more for its class and subject) and 未排总节数 and 已排节数 follow.
// Entries that no lesson of the old grid stood for (malformed or outside it) are dropped, and
// so are "不排" cells and fixed marks whose cell is gone. Nothing is written when the two
// geometries are equal. Returns the number of lessons moved into the unplaced section.
int RelocateStoredLessons(DocumentBatch &batch, const GridGeometry &before, const GridGeometry &after);

} // namespace kelvor
