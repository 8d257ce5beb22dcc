#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelvor {

class MasterGrid;

// Names met by the scheduler (subjects, teachers, teacher parts of cells) as small integers,
// so that the placement tests compare numbers. Ids start at 0 and are never reused.
class NameIds {
public:
    int id(const QString &name);
    // -1 when the name was never given an id.
    int find(const QString &name) const { return ids_.value(name, -1); }
    const QString &name(int id) const { return names_.at(id); }
    int size() const { return static_cast<int>(names_.size()); }

private:
    QHash<QString, int> ids_;
    QStringList names_;
};

// One body cell of the master grid as the placement tests read it.
struct IndexedCell {
    int subject = -1;     // the text before the first CR LF CR LF; -1 without the separator
    int teacherPart = -1; // the whole text after it; -1 without the separator
    bool empty = true;    // the text is empty
};

// The body of the master grid in DayColumnsLayout, indexed for the placement tests: per cell
// its subject and teacher part, and per day and period of the whole school the teachers busy,
// the lessons of each subject and the lesson cells, so that no test scans a row of cells. It
// is built from the grid once the run has cleared it and follows every placement.
//
// Days are 1..days, periods 1..P (grid row p + 1); the day block of day d is the columns
// B × (d − 1) + 1 .. B × d with B = (columns − 1) ÷ days. Columns beyond the last block
// belong to no day.
class LessonIndex {
public:
    LessonIndex(const MasterGrid &grid, int days, NameIds &names);

    int days() const { return days_; }
    int periods() const { return periods_; }
    int blockWidth() const { return blockWidth_; }
    int columns() const { return columns_; }
    // The day of a body column, 0 for a column outside every day block.
    int dayOfColumn(int column) const;
    // The class label in row 1 of the column.
    const QString &classOfColumn(int column) const { return classLabels_.at(column); }

    const IndexedCell &cell(int period, int column) const
    {
        return cells_[static_cast<size_t>(period - 1) * columns_ + column];
    }

    // The teacher names a teacher part stands for: the part itself and, when it is two names
    // joined by "、", each of them.
    const std::vector<int> &membersOf(int teacherPart);

    // True when a lesson cell of the row in the day block names the teacher, alone or as one
    // of two.
    bool teacherBusy(int day, int period, int teacher) const { return count(busy_, teacher, day, period) > 0; }
    // Lesson cells of the row in the day block that name the teacher, alone or as one of two.
    int teacherCount(int day, int period, int teacher) const { return count(busy_, teacher, day, period); }
    // Lesson cells of the day, in every class and period, that name the teacher.
    int teacherDayCount(int day, int teacher) const
    {
        if (teacher < 0 || teacher >= static_cast<int>(dayBusy_.size()) || dayBusy_[teacher].empty())
            return 0;
        return dayBusy_[teacher][static_cast<size_t>(day - 1)];
    }
    // Lesson cells of the row in the day block whose subject part is the subject.
    int subjectCount(int day, int period, int subject) const { return count(subjects_, subject, day, period); }
    // Lesson cells (cells with the separator) of the row in the day block.
    int lessonCount(int day, int period) const { return lessons_[slot(day, period)]; }
    // True when the teacher has a lesson anywhere on the day.
    bool teacherOnDay(int day, int teacher) const { return teacherDayCount(day, teacher) > 0; }
    // As teacherBusy, for the lessons the grid held when the index was built: after the run
    // preparation these are the fixed lessons.
    bool teacherFixed(int day, int period, int teacher) const { return count(fixed_, teacher, day, period) > 0; }

    // Records a lesson written into an empty cell.
    void place(int period, int column, int subject, int teacher);
    // Records that the lesson of a cell has left it; the cell is empty.
    void remove(int period, int column);

private:
    size_t slot(int day, int period) const { return static_cast<size_t>(day - 1) * periods_ + (period - 1); }
    int count(const std::vector<std::vector<int>> &table, int id, int day, int period) const
    {
        if (id < 0 || id >= static_cast<int>(table.size()) || table[id].empty())
            return 0;
        return table[id][slot(day, period)];
    }
    void add(std::vector<std::vector<int>> &table, int id, int day, int period, int change);
    void record(int period, int column, int change = 1);

    NameIds &names_;
    int days_ = 0;
    int periods_ = 0;
    int columns_ = 0;
    int blockWidth_ = 0;
    QStringList classLabels_;
    std::vector<IndexedCell> cells_;
    std::vector<std::vector<int>> busy_;     // [teacher][slot]
    std::vector<std::vector<int>> subjects_; // [subject][slot]
    std::vector<int> lessons_;               // [slot]
    std::vector<std::vector<int>> dayBusy_; // [teacher][day - 1]
    std::vector<std::vector<int>> fixed_;     // busy_ when the index was built
    QHash<int, std::vector<int>> members_;
};

} // namespace kelvor
