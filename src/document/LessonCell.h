#pragma once

#include "document/MasterGrid.h"

#include <QString>
#include <optional>

namespace kelvor {

// Texts of master grid body cells.
namespace lessoncell {
// Between the subject and the teacher part of a lesson cell.
inline const QString Separator = QStringLiteral("\r\n\r\n");
// A period in which no lesson may be placed.
inline const QString NoLesson = QStringLiteral("不排");
// Between the two teachers of one lesson.
inline const QString TeacherJoin = QStringLiteral("、");
} // namespace lessoncell

struct LessonParts {
    QString subject;
    QString teacher; // one teacher, or two joined by "、"
};

// subject, CR LF CR LF, teacher.
QString LessonCellText(const QString &subject, const QString &teacher);

// The subject and teacher of a lesson cell: the text split at CR LF CR LF (empty pieces
// dropped) must give exactly two pieces. Nothing for "不排", a free period or any other text.
std::optional<LessonParts> SplitLessonCell(const QString &text);

// The body of the grid in DayColumnsLayout: rows 2 to the last, columns 1 to the last.
constexpr int FirstBodyRow = 2;
constexpr int FirstBodyColumn = 1;

// Visits the body cells row by row, each row from column 1 to the right.
template <typename Visit>
void ForEachBodyCell(const MasterGrid &grid, Visit visit)
{
    for (int r = FirstBodyRow; r < grid.rowCount(); ++r)
        for (int c = FirstBodyColumn; c < grid.columnCount(); ++c)
            visit(r, c);
}

// The placed lessons of the grid as a GridDump: entries row "," column "," subject ","
// teacher, joined by "|", in cell order. With fixedOnly, only the cells whose background is
// FixedLessonColour. `count` (when given) receives the number of entries.
QString GridDump(const MasterGrid &grid, bool fixedOnly = false, int *count = nullptr);

// row "," column of every cell reading exactly "不排", joined by "|", in cell order.
QString NoLessonSlotList(const MasterGrid &grid);

} // namespace kelvor
