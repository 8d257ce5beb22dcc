/*
 * Turns the body of the master grid into counts that can be looked up by day, period and id, and
 * keeps them in step as lessons come and go. The constructor reads each body cell once, gives the
 * texts of a lesson ids from the shared NameIds and passes the cell to record. place and remove go
 * through record too, so one routine changes all the counts. A joined teacher part is counted for
 * itself and for both its names through membersOf.
 */
#include "scheduler/LessonIndex.h"

#include "document/LessonRules.h"
#include "document/MasterGrid.h"

#include <algorithm>

namespace kelvor {

int NameIds::id(const QString &name)
{
    const auto found = ids_.constFind(name);
    if (found != ids_.constEnd())
        return *found;
    // The next id is the length of the list, so names_.at(id) finds the name again.
    const int next = static_cast<int>(names_.size());
    ids_.insert(name, next);
    names_ << name;
    return next;
}

LessonIndex::LessonIndex(const MasterGrid &grid, int days, NameIds &names)
    : names_(names), days_(std::max(days, 1)), periods_(std::max(grid.rowCount() - 2, 0)),
      columns_(std::max(grid.columnCount(), 1))
{
    // Integer division can leave spare columns at the right: 32 columns and 5 days give blocks of
    // 31 ÷ 5 = 6, and column 31 belongs to no day.
    blockWidth_ = (columns_ - 1) / days_;
    for (int c = 0; c < columns_; ++c)
        classLabels_ << grid.text(1, c);
    cells_.resize(static_cast<size_t>(periods_) * columns_);
    lessons_.assign(static_cast<size_t>(days_) * periods_, 0);
    for (int p = 1; p <= periods_; ++p) {
        for (int c = 1; c < columns_; ++c) {
            const QString &text = grid.text(p + 1, c);
            IndexedCell &cell = cells_[static_cast<size_t>(p - 1) * columns_ + c];
            cell.empty = text.isEmpty();
            const auto lesson = ReadLessonCell(text);
            if (!lesson)
                continue;
            cell.subject = names_.id(lesson->subject);
            cell.teacherPart = names_.id(lesson->teacher);
            record(p, c);
        }
    }
    // Copied before place or remove can run, so teacherFixed keeps answering for the grid as it
    // was read.
    fixed_ = busy_;
}

int LessonIndex::dayOfColumn(int column) const
{
    if (column < 1 || blockWidth_ < 1)
        return 0;
    const int day = (column - 1) / blockWidth_ + 1;
    return day <= days_ ? day : 0;
}

const std::vector<int> &LessonIndex::membersOf(int teacherPart)
{
    auto found = members_.find(teacherPart);
    if (found != members_.end())
        return *found;
    std::vector<int> members{teacherPart};
    for (const QString &name : TeacherPartNames(names_.name(teacherPart)))
        if (const int id = names_.id(name); id != teacherPart)
            members.push_back(id);
    return *members_.insert(teacherPart, members);
}

void LessonIndex::add(std::vector<std::vector<int>> &table, int id, int day, int period, int change)
{
    if (id >= static_cast<int>(table.size()))
        table.resize(static_cast<size_t>(id) + 1);
    // A row is allocated at the first count for its id; until then count reads the empty row as 0.
    if (table[id].empty())
        table[id].assign(static_cast<size_t>(days_) * periods_, 0);
    table[id][slot(day, period)] += change;
}

void LessonIndex::record(int period, int column, int change)
{
    const int day = dayOfColumn(column);
    if (day == 0)
        return;
    const IndexedCell &cell = this->cell(period, column);
    lessons_[slot(day, period)] += change;
    add(subjects_, cell.subject, day, period, change);
    // The list stays where membersOf keeps it: nothing below asks for another part.
    const std::vector<int> &members = membersOf(cell.teacherPart);
    for (int teacher : members) {
        add(busy_, teacher, day, period, change);
        if (teacher >= static_cast<int>(dayBusy_.size()))
            dayBusy_.resize(static_cast<size_t>(teacher) + 1);
        if (dayBusy_[teacher].empty())
            dayBusy_[teacher].assign(static_cast<size_t>(days_), 0);
        dayBusy_[teacher][static_cast<size_t>(day - 1)] += change;
    }
}

void LessonIndex::place(int period, int column, int subject, int teacher)
{
    // The ids go in before the call to record, which reads them back from the cell.
    IndexedCell &cell = cells_[static_cast<size_t>(period - 1) * columns_ + column];
    cell.subject = subject;
    cell.teacherPart = teacher;
    cell.empty = false;
    record(period, column);
}

void LessonIndex::remove(int period, int column)
{
    IndexedCell &cell = cells_[static_cast<size_t>(period - 1) * columns_ + column];
    // The counts are taken back while the cell still holds its ids; a cell without a teacher part
    // was never counted.
    if (cell.teacherPart >= 0)
        record(period, column, -1);
    cell = IndexedCell();
}

} // namespace kelvor
