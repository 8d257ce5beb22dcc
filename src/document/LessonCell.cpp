#include "document/LessonCell.h"

#include <QStringList>

namespace kelvor {

QString LessonCellText(const QString &subject, const QString &teacher)
{
    return subject + lessoncell::Separator + teacher;
}

std::optional<LessonParts> SplitLessonCell(const QString &text)
{
    if (text.isEmpty() || text == lessoncell::NoLesson)
        return std::nullopt;
    const QStringList parts = text.split(lessoncell::Separator, Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    return LessonParts{parts[0], parts[1]};
}

QString GridDump(const MasterGrid &grid, bool fixedOnly, int *count)
{
    QString dump;
    int entries = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (fixedOnly && grid.background(r, c) != colours::FixedLessonColour)
            return;
        const auto lesson = SplitLessonCell(grid.text(r, c));
        if (!lesson)
            return;
        if (entries++ > 0)
            dump += QLatin1Char('|');
        dump += QString::number(r) + QLatin1Char(',') + QString::number(c) + QLatin1Char(',')
                + lesson->subject + QLatin1Char(',') + lesson->teacher;
    });
    if (count)
        *count = entries;
    return dump;
}

QString NoLessonSlotList(const MasterGrid &grid)
{
    QStringList entries;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) == lessoncell::NoLesson)
            entries << QString::number(r) + QLatin1Char(',') + QString::number(c);
    });
    return entries.join(QLatin1Char('|'));
}

} // namespace kelvor
