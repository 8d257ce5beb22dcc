#include "scheduler/CompletionStage.h"

#include "document/ConditionFormat.h"
#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "document/SchoolStructure.h"
#include "platform/Colour.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>

namespace kelvor {
namespace {

constexpr int TabuTenure = 10;   // steps during which a moved lesson costs more to eject
constexpr int TabuPenalty = 10;  // the extra cost of ejecting such a lesson

struct StageLesson {
    int assignment = 0;
    int period = 0; // 0 while the lesson is missing
    int column = 0;
    int lastMoved = -TabuTenure;
    bool valid = true; // passed its checks when last tested
};

struct AssignmentData {
    int teacher = -1;
    int subject = -1;
    // The teachers of a shared part "甲、乙" with a "尽量连排" of their own, -1 where none:
    // a lesson of the part belongs to their blocks too.
    std::array<int, 2> blockMembers{-1, -1};
    AssignmentRules rules;
    QList<Candidate> cells; // the cells of the class inside its position rules
    // Which neighbours' changes the assignment's checks read.
    bool readsRow = false;
    bool readsColumn = false;
    bool readsTeacherDay = false;
};

class Stage {
public:
    Stage(MasterGrid &grid, int days, const DayShape &shape, NameIds &names,
          const QList<StageAssignment> &assignments, const RulesLookUp &rules, std::mt19937_64 &random,
          const CompletionLimits &limits)
        : grid_(grid), shape_(shape), names_(names), given_(assignments), random_(random), limits_(limits)
    {
        // The index starts from the fixed lessons and "不排" cells alone.
        MasterGrid fixedOnly = grid;
        ForEachMovable(grid, [&](int r, int c) { fixedOnly.setText(r, c, QString()); });
        index_ = std::make_unique<LessonIndex>(fixedOnly, days, names_);
        columns_ = index_->columns();
        for (int q = 1; q <= std::min(index_->periods(), MostBlockPeriods); ++q)
            halfMask_[static_cast<size_t>(shape_.halfOf(q))] |= quint64{1} << q;
        owner_.assign(static_cast<size_t>(index_->periods() + 1) * columns_, -1);

        QHash<QString, int> byKey;
        for (int a = 0; a < assignments.size(); ++a) {
            const StageAssignment &given = assignments[a];
            AssignmentData data;
            data.teacher = names_.id(given.teacher);
            data.subject = names_.id(given.subject);
            data.rules = rules(given.teacher, given.className, given.subject);
            const AssignmentRules &r = data.rules;
            data.readsRow = r.perPeriodLimit.has_value() || r.staggerPeriodsWith >= 0;
            data.readsColumn = r.perDayLimit.has_value() || r.neverConsecutive || r.keepTogether.has_value()
                               || r.staggerDaysWith >= 0 || r.avoidTeacher >= 0;
            data.readsTeacherDay = r.teacherDayLimit.has_value() || r.teacherBlock.has_value();
            data.cells = BuildCandidateSlots(*index_, given.className, r, shape_, CandidateCells::Any);
            if (r.teacherBlock && scopeOf(data.teacher) == BlockScope::None)
                atId(blockScope_, data.teacher) = ScopeOf(*r.teacherBlock);
            if (r.keepTogether && !runLengthOf(data.subject))
                atId(runLength_, data.subject) = *r.keepTogether;
            assignments_.push_back(std::move(data));
            byKey.insert(key(given.teacher, given.className, given.subject), a);
        }
        for (int a = 0; a < assignments.size(); ++a)
            noteBlockMembers(assignments[a], rules, assignments_[static_cast<size_t>(a)]);
        const size_t teachers = static_cast<size_t>(names_.size());
        weeks_.resize(teachers);
        weekStarted_.assign(teachers, 0);
        teacherAt_.assign(slotOf(names_.size(), 0, 0), -1);
        // The lessons of the runs: every lesson cell that is not fixed and belongs to a given
        // assignment; the others stay where they are, like fixed lessons.
        QList<int> inGrid(assignments.size(), 0);
        ForEachMovable(grid, [&](int r, int c) {
            const auto lesson = ReadLessonCell(grid.text(r, c));
            const int a = byKey.value(key(lesson->teacher, grid.text(1, c), lesson->subject), -1);
            const int p = r - 1;
            if (a < 0) {
                index_->place(p, c, names_.id(lesson->subject), names_.id(lesson->teacher));
                return;
            }
            ++inGrid[a];
            start_.push_back({p, c});
            lessons_.push_back({a, 0, 0});
            put(static_cast<int>(lessons_.size()) - 1, p, c);
        });
        before_ = inGrid;
        for (int a = 0; a < assignments.size(); ++a)
            for (int n = 0; n < assignments[a].unplaced; ++n) {
                lessons_.push_back({a, 0, 0});
                pool_.push_back(static_cast<int>(lessons_.size()) - 1);
            }
        for (int l = 0; l < static_cast<int>(lessons_.size()); ++l)
            if (lessons_[static_cast<size_t>(l)].period > 0)
                lessons_[static_cast<size_t>(l)].valid = passesInPlace(l);
    }

    QList<int> run(CompletionFigures *figures)
    {
        QElapsedTimer timer;
        timer.start();
        const int missingBefore = static_cast<int>(pool_.size());
        std::vector<std::pair<int, int>> best = positions();
        size_t bestMissing = pool_.size();
        int step = 0;
        while (!pool_.empty() && (limits_.maxSteps < 0 || step < limits_.maxSteps)
               && timer.nsecsElapsed() < limits_.budgetNanoseconds) {
            ++step;
            std::uniform_int_distribution<size_t> pick(0, pool_.size() - 1);
            const int lesson = pool_[pick(random_)];
            if (!placeSomewhere(lesson, step))
                continue;
            pool_.erase(std::find(pool_.begin(), pool_.end(), lesson));
            if (pool_.size() < bestMissing) {
                bestMissing = pool_.size();
                best = positions();
            }
        }
        writeBest(best);
        QList<int> gained(given_.size(), 0);
        for (size_t l = 0; l < lessons_.size(); ++l)
            if (best[l].first > 0)
                ++gained[lessons_[l].assignment];
        for (int a = 0; a < given_.size(); ++a)
            gained[a] -= before_[a];
        if (figures)
            *figures = {missingBefore, static_cast<int>(bestMissing), step, timer.nsecsElapsed(), blockRefusals_};
        return gained;
    }

private:
    static QString key(const QString &teacher, const QString &className, const QString &subject)
    {
        return teacher + QLatin1Char('\n') + className + QLatin1Char('\n') + subject;
    }

    // Every lesson cell of the grid body that is not a fixed lesson.
    template <typename Visit>
    static void ForEachMovable(const MasterGrid &grid, Visit visit)
    {
        for (int r = 2; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.columnCount(); ++c)
                if (grid.background(r, c) != colours::FixedLessonColour && ReadLessonCell(grid.text(r, c)))
                    visit(r, c);
    }

    int &ownerAt(int period, int column) { return owner_[static_cast<size_t>(period) * columns_ + column]; }
    int day(int column) const { return index_->dayOfColumn(column); }
    const AssignmentData &data(int lesson) const
    {
        return assignments_[static_cast<size_t>(lessons_[static_cast<size_t>(lesson)].assignment)];
    }
    // The place of (teacher, day, period) in teacherAt_; the tables by teacher hold every
    // teacher of an assignment given.
    size_t slotOf(int teacher, int day, int period) const
    {
        const int periods = index_->periods() + 1;
        return (static_cast<size_t>(teacher) * (index_->days() + 1) + day) * periods + period;
    }
    // The stage's lesson of the teacher at (day, period), or -1.
    int teacherAt(int teacher, int day, int period) const { return teacherAt_[slotOf(teacher, day, period)]; }

    TeacherWeek &weekOf(int teacher)
    {
        if (!weekStarted_[static_cast<size_t>(teacher)]) {
            weeks_[static_cast<size_t>(teacher)].start(*index_, teacher);
            weekStarted_[static_cast<size_t>(teacher)] = 1;
        }
        return weeks_[static_cast<size_t>(teacher)];
    }

    void put(int lesson, int period, int column)
    {
        noteBlocks(lesson, period, column);
        StageLesson &l = lessons_[static_cast<size_t>(lesson)];
        const AssignmentData &a = data(lesson);
        l.period = period;
        l.column = column;
        ownerAt(period, column) = lesson;
        index_->place(period, column, a.subject, a.teacher);
        weekOf(a.teacher).place(day(column), period, shape_);
        teacherAt_[slotOf(a.teacher, day(column), period)] = lesson;
    }

    void take(int lesson)
    {
        StageLesson &l = lessons_[static_cast<size_t>(lesson)];
        noteBlocks(lesson, l.period, l.column);
        const AssignmentData &a = data(lesson);
        ownerAt(l.period, l.column) = -1;
        index_->remove(l.period, l.column);
        weekOf(a.teacher).remove(day(l.column), l.period, shape_);
        teacherAt_[slotOf(a.teacher, day(l.column), l.period)] = -1;
        l.period = 0;
        l.column = 0;
    }

    // The placement checks of a missing lesson at a cell of the week as it stands.
    bool passes(int lesson, int period, int column, PlacementTest passed = PlacementTest::None)
    {
        const AssignmentData &a = data(lesson);
        const DrawContext context{*index_, weekOf(a.teacher), a.rules, shape_, a.teacher, a.subject};
        return FirstRejectingTest(context, {period + 1, column}, passed) == PlacementTest::None;
    }

    // The checks of a placed lesson against the rest of the week. A lesson of a subject with
    // "尽量连排" N that stands in the one run of at most N of its class-day keeps the condition,
    // in whatever order the run was built: the draw's test reads only where a run may grow.
    bool passesInPlace(int lesson)
    {
        const StageLesson l = lessons_[static_cast<size_t>(lesson)];
        const AssignmentData &a = data(lesson);
        bool wholeRun = false;
        if (a.rules.keepTogether) {
            const quint64 run = blockMask(subjectBlockKey(a.subject, l.column));
            const int size = std::popcount(run);
            wholeRun = run != 0 && size <= *a.rules.keepTogether
                       && run >> std::countr_zero(run) == (quint64{1} << size) - 1;
        }
        take(lesson);
        const bool ok =
            passes(lesson, l.period, l.column, wholeRun ? PlacementTest::KeepTogether : PlacementTest::None);
        put(lesson, l.period, l.column);
        return ok;
    }

    // The placed lessons whose checks read the cell (period, column) of a lesson of the
    // teacher: the period row of the day block, the class's day, the teacher's day.
    void touchedBy(int period, int column, int teacher, std::vector<int> &out)
    {
        const int d = day(column);
        const int width = index_->blockWidth();
        const auto add = [&](int lesson, bool reads) {
            if (lesson >= 0 && reads && std::find(out.begin(), out.end(), lesson) == out.end())
                out.push_back(lesson);
        };
        for (int c = width * (d - 1) + 1; c <= width * d; ++c) {
            const int l = ownerAt(period, c);
            add(l, l >= 0 && data(l).readsRow);
        }
        for (int q = 1; q <= index_->periods(); ++q) {
            const int l = ownerAt(q, column);
            add(l, l >= 0 && data(l).readsColumn);
            const int t = teacherAt(teacher, d, q);
            add(t, t >= 0 && data(t).readsTeacherDay);
        }
    }

    // Tries the cells of the lesson's class from the cheapest guess (the lessons in the cell
    // and in the teacher's period); of the first few moves that work it keeps the one that
    // ejects the fewest lessons, recently moved ones counting more.
    bool placeSomewhere(int lesson, int step)
    {
        const AssignmentData &a = data(lesson);
        struct Option {
            int cost;
            quint64 tie;
            Candidate cell;
        };
        std::vector<Option> options;
        for (const Candidate &cell : a.cells) {
            const int p = cell.period();
            const int d = day(cell.column);
            int cost = 0;
            const int occupant = ownerAt(p, cell.column);
            if (occupant < 0 && !index_->cell(p, cell.column).empty)
                continue; // a fixed lesson, "不排", or a lesson that stays
            if (occupant >= 0)
                cost += costOf(occupant, step);
            const int clash = teacherAt(a.teacher, d, p);
            if (clash >= 0 && clash != occupant)
                cost += costOf(clash, step);
            else if (clash < 0 && index_->teacherBusy(d, p, a.teacher))
                continue; // the teacher's fixed lesson
            options.push_back({cost, random_(), cell});
        }
        std::sort(options.begin(), options.end(), [](const Option &x, const Option &y) {
            return x.cost != y.cost ? x.cost < y.cost : x.tie < y.tie;
        });
        constexpr int Tried = 6;
        int worked = 0;
        int bestCost = 0;
        const Candidate *best = nullptr;
        std::vector<int> ejected;
        for (size_t i = 0; i < options.size() && worked < Tried; ++i) {
            if (best && options[i].cost >= bestCost)
                break; // no later cell can cost less
            if (!attempt(lesson, options[i].cell, ejected))
                continue;
            ++worked;
            int cost = 0;
            for (int e : ejected)
                cost += costOf(e, step);
            undoAttempt(lesson);
            if (!best || cost < bestCost) {
                best = &options[i].cell;
                bestCost = cost;
            }
        }
        if (!best || !attempt(lesson, *best, ejected))
            return false;
        commitAttempt(lesson, step);
        return true;
    }

    int costOf(int lesson, int step) const
    {
        return 1 + (step - lessons_[static_cast<size_t>(lesson)].lastMoved < TabuTenure ? TabuPenalty : 0);
    }

    // The movable lessons that make the lesson fail the test at the cell: leaving, they let
    // it pass. Empty when a fixed lesson or the cell itself is the reason.
    std::vector<int> conflictsOf(int lesson, PlacementTest test, int period, int column)
    {
        const AssignmentData &a = data(lesson);
        const AssignmentRules &r = a.rules;
        const int d = day(column);
        const int width = index_->blockWidth();
        std::vector<int> found;
        const auto inRow = [&](auto matches) {
            for (int c = width * (d - 1) + 1; c <= width * d; ++c)
                if (const int l = ownerAt(period, c); l >= 0 && matches(l))
                    found.push_back(l);
        };
        const auto inColumn = [&](auto matches) {
            for (int q = 1; q <= index_->periods(); ++q)
                if (const int l = ownerAt(q, column); l >= 0 && matches(l))
                    found.push_back(l);
        };
        const auto ofTeacherThatDay = [&] {
            for (int q = 1; q <= index_->periods(); ++q)
                if (const int l = teacherAt(a.teacher, d, q); l >= 0)
                    found.push_back(l);
        };
        switch (test) {
        case PlacementTest::TeacherClash:
            // The teacher's own lessons are gone already: the subject's lessons of the period.
            inRow([&](int l) { return data(l).subject == a.subject; });
            break;
        case PlacementTest::StaggerPeriods:
            inRow([&](int l) { return data(l).subject == r.staggerPeriodsWith; });
            break;
        case PlacementTest::PerDayLimit:
        case PlacementTest::NeverConsecutive:
        case PlacementTest::KeepTogether:
            inColumn([&](int l) { return data(l).subject == a.subject; });
            break;
        case PlacementTest::StaggerDays:
            inColumn([&](int l) { return data(l).subject == r.staggerDaysWith; });
            break;
        case PlacementTest::TeacherDayLimit:
        case PlacementTest::TeacherBlock:
            ofTeacherThatDay();
            break;
        case PlacementTest::AvoidTeacher:
            inColumn([&](int l) { return data(l).teacher == r.avoidTeacher; });
            break;
        case PlacementTest::None:
        case PlacementTest::NotAfter:
        case PlacementTest::NeverPeriod:
        case PlacementTest::NotBefore:
        case PlacementTest::DesignatedDay:
            break; // the cell itself is the reason
        }
        return found;
    }

    // Tries a move: ejects the lessons in the way until the lesson passes its checks at the
    // cell, places it, and ejects every lesson that passed its checks before and fails them
    // now. False, with the week as it was, when that takes too many lessons or a fixed lesson
    // is in the way. On success the lessons ejected are in `ejected` and the week is changed
    // until commitAttempt or undoAttempt.
    bool attempt(int lesson, const Candidate &cell, std::vector<int> &ejected)
    {
        constexpr size_t MostEjected = 12;
        const AssignmentData &a = data(lesson);
        const int p = cell.period();
        const int d = day(cell.column);
        ejected_.clear();
        from_.clear();
        placed_ = false;
        blocksBefore_.clear();
        attempting_ = true;
        const auto eject = [&](int e) {
            if (std::find(ejected_.begin(), ejected_.end(), e) != ejected_.end())
                return;
            from_.push_back({lessons_[static_cast<size_t>(e)].period, lessons_[static_cast<size_t>(e)].column});
            ejected_.push_back(e);
            take(e);
        };
        const auto fail = [&] {
            undoAttempt(lesson);
            return false;
        };
        const auto breaksBlock = [&] {
            ++blockRefusals_;
            return fail();
        };
        if (const int occupant = ownerAt(p, cell.column); occupant >= 0)
            eject(occupant);
        if (const int clash = teacherAt(a.teacher, d, p); clash >= 0)
            eject(clash);
        for (;;) {
            const DrawContext context{*index_, weekOf(a.teacher), a.rules, shape_, a.teacher, a.subject};
            const PlacementTest test = FirstRejectingTest(context, {p + 1, cell.column});
            if (test == PlacementTest::None)
                break;
            const std::vector<int> conflicts = conflictsOf(lesson, test, p, cell.column);
            if (conflicts.empty() || ejected_.size() + conflicts.size() > MostEjected)
                return fail();
            for (int e : conflicts)
                eject(e);
        }
        put(lesson, p, cell.column);
        placed_ = true;
        // Every lesson that passed its checks before and whose checks read a changed cell
        // must pass them still, or leave too.
        for (;;) {
            std::vector<int> touched;
            touchedBy(p, cell.column, a.teacher, touched);
            for (size_t i = 0; i < ejected_.size(); ++i)
                touchedBy(from_[i].first, from_[i].second, data(ejected_[i]).teacher, touched);
            rechecked_.clear();
            bool more = false;
            for (int t : touched) {
                if (t == lesson)
                    continue;
                const bool ok = passesInPlace(t);
                if (!ok && lessons_[static_cast<size_t>(t)].valid) {
                    if (ejected_.size() >= MostEjected)
                        return fail();
                    eject(t);
                    more = true;
                    break;
                }
                rechecked_.push_back({t, ok});
            }
            if (more)
                continue;
            // Every block touched keeps what held before; a split block sheds its smaller parts.
            shed_.clear();
            if (!keepsBlocks(lesson, shed_))
                return breaksBlock();
            if (shed_.empty())
                break;
            if (ejected_.size() + shed_.size() > MostEjected)
                return breaksBlock();
            for (int e : shed_)
                eject(e);
        }
        ejected = ejected_;
        return true;
    }

    // ---- The block rule ----
    // A block is the lessons of a teacher with "尽量连排" on one day, or those of a subject with
    // "尽量连排" N in one class-day; its shape counts the runs of periods next to each other,
    // over the day and in each half, and the halves used.
    enum class BlockScope : quint8 { None, Day, Half, HalfDayOnly };
    static BlockScope ScopeOf(const QString &reference)
    {
        if (reference == conditions::HalfDayOnly)
            return BlockScope::HalfDayOnly;
        return reference == conditions::WithinHalfDay ? BlockScope::Half : BlockScope::Day;
    }
    // The entry of a name id in a table by id, the table growing to hold it.
    template <typename T>
    static T &atId(std::vector<T> &table, int id)
    {
        if (id >= static_cast<int>(table.size()))
            table.resize(static_cast<size_t>(id) + 1);
        return table[static_cast<size_t>(id)];
    }
    // The teachers of a shared part whose own "尽量连排" makes a lesson of the part count in
    // their blocks; their references are read as a lesson of theirs in the class would be.
    void noteBlockMembers(const StageAssignment &given, const RulesLookUp &rules, AssignmentData &data)
    {
        const QStringList names = TeacherPartNames(given.teacher);
        if (names.size() != 2)
            return;
        for (int i = 0; i < 2; ++i) {
            const int member = names_.id(names[i]);
            if (scopeOf(member) == BlockScope::None) {
                const AssignmentRules own = rules(names[i], given.className, given.subject);
                if (!own.teacherBlock)
                    continue;
                atId(blockScope_, member) = ScopeOf(*own.teacherBlock);
            }
            data.blockMembers[static_cast<size_t>(i)] = member;
        }
    }
    BlockScope scopeOf(int teacher) const
    {
        return teacher >= 0 && teacher < static_cast<int>(blockScope_.size()) ? blockScope_[teacher]
                                                                              : BlockScope::None;
    }
    std::optional<int> runLengthOf(int subject) const
    {
        return subject >= 0 && subject < static_cast<int>(runLength_.size()) ? runLength_[subject]
                                                                              : std::nullopt;
    }

    struct BlockShape {
        std::array<int, 4> runs{}; // [0] the whole day, [1 + h] the half h
        int halves = 0;
        int lessons = 0;
    };
    static qint64 teacherBlockKey(int teacher, int day) { return (static_cast<qint64>(teacher) << 24) | day; }
    static qint64 subjectBlockKey(int subject, int column)
    {
        return (qint64{1} << 62) | (static_cast<qint64>(subject) << 24) | column;
    }
    static bool isSubjectBlock(qint64 key) { return (key >> 62) != 0; }
    static int blockOwner(qint64 key) { return static_cast<int>((key >> 24) & 0xFFFFFFF); }
    static int blockPlace(qint64 key) { return static_cast<int>(key & 0xFFFFFF); }

    // The periods of a block as bits: bit q for period q. A day has at most three parts of
    // twelve periods, well inside the bits.
    static constexpr int MostBlockPeriods = 63;
    static_assert(3 * schoollimits::MaxPeriodsPerPart <= MostBlockPeriods);
    quint64 blockMask(qint64 key) const
    {
        quint64 mask = 0;
        const int owner = blockOwner(key);
        const int place = blockPlace(key);
        const int last = std::min(index_->periods(), MostBlockPeriods);
        if (isSubjectBlock(key)) {
            for (int q = 1; q <= last; ++q)
                if (index_->cell(q, place).subject == owner)
                    mask |= quint64{1} << q;
        } else {
            for (int q = 1; q <= last; ++q)
                if (index_->teacherBusy(place, q, owner))
                    mask |= quint64{1} << q;
        }
        return mask;
    }

    // The periods of a block's bits, ascending.
    static std::vector<int> periodsOf(quint64 mask)
    {
        std::vector<int> periods;
        for (; mask != 0; mask &= mask - 1)
            periods.push_back(std::countr_zero(mask));
        return periods;
    }

    // A run starts at every period of the block whose period before is not in it (or, for the
    // runs of a half, not in that half).
    BlockShape shapeOf(quint64 mask) const
    {
        BlockShape shape;
        shape.runs[0] = std::popcount(mask & ~(mask << 1));
        for (size_t h = 0; h < halfMask_.size(); ++h) {
            const quint64 inHalf = mask & halfMask_[h];
            shape.runs[1 + h] = std::popcount(inHalf & ~(inHalf << 1));
            shape.halves += inHalf != 0;
        }
        shape.lessons = std::popcount(mask);
        return shape;
    }

    // Called before a lesson enters or leaves a cell during a move: remembers the shape of
    // the blocks it belongs to as they were before the move.
    void noteBlocks(int lesson, int period, int column)
    {
        if (!attempting_ || period <= 0)
            return;
        const AssignmentData &a = data(lesson);
        const auto note = [&](qint64 key) {
            for (const NotedBlock &noted : blocksBefore_)
                if (noted.key == key)
                    return;
            blocksBefore_.push_back({key, blockMask(key)});
        };
        if (scopeOf(a.teacher) != BlockScope::None)
            note(teacherBlockKey(a.teacher, day(column)));
        for (int member : a.blockMembers)
            if (member >= 0)
                note(teacherBlockKey(member, day(column)));
        if (runLengthOf(a.subject))
            note(subjectBlockKey(a.subject, column));
    }

    // The parts of the periods (ascending) that stand next to each other, within a half of
    // the day when `byHalf`.
    std::vector<std::vector<int>> partsOf(const std::vector<int> &periods, bool byHalf) const
    {
        std::vector<std::vector<int>> parts;
        for (int q : periods) {
            if (parts.empty() || q != parts.back().back() + 1
                || (byHalf && shape_.halfOf(q) != shape_.halfOf(parts.back().back())))
                parts.emplace_back();
            parts.back().push_back(q);
        }
        return parts;
    }

    // The stage's lesson of a block at a period; -1 for a lesson that never moves. A
    // teacher's lesson there may be one of a shared part naming the teacher, in any class of
    // the day (read only when a split block sheds lessons).
    int lessonOfBlock(qint64 key, int period) const
    {
        if (isSubjectBlock(key))
            return owner_[static_cast<size_t>(period) * columns_ + blockPlace(key)];
        const int teacher = blockOwner(key);
        const int d = blockPlace(key);
        if (const int own = teacherAt(teacher, d, period); own >= 0)
            return own;
        const int width = index_->blockWidth();
        for (int c = width * (d - 1) + 1; c <= width * d; ++c) {
            const int l = owner_[static_cast<size_t>(period) * columns_ + c];
            if (l < 0)
                continue;
            const std::array<int, 2> &members = data(l).blockMembers;
            if (std::find(members.begin(), members.end(), teacher) != members.end())
                return l;
        }
        return -1;
    }

    // True when every block the move touched keeps the shape it had: as few runs as before
    // (one where it was whole), no "只排半天" day newly over both halves, no more than N
    // lessons of a subject where there were not. Where a block has more runs than before,
    // `shed` gets the lessons of its shortest parts, so that as many runs as before remain;
    // false when that would move a lesson that never moves or the lesson being placed.
    bool keepsBlocks(int placing, std::vector<int> &shed)
    {
        for (const auto &[key, periodsBefore] : blocksBefore_) {
            const quint64 periodsAfter = blockMask(key);
            if (periodsAfter == periodsBefore)
                continue;
            const BlockShape before = shapeOf(periodsBefore);
            const BlockShape after = shapeOf(periodsAfter);
            const BlockScope scope = isSubjectBlock(key) ? BlockScope::None : scopeOf(blockOwner(key));
            const bool byHalf = scope == BlockScope::Half || scope == BlockScope::HalfDayOnly;
            if (scope == BlockScope::HalfDayOnly && after.halves > std::max(before.halves, 1))
                return false;
            if (isSubjectBlock(key) && after.lessons > runLengthOf(blockOwner(key)).value_or(0)
                && after.lessons > before.lessons)
                return false;
            const std::vector<int> periods = periodsOf(periodsAfter);
            for (int h = byHalf ? 1 : 0; h <= (byHalf ? 3 : 0); ++h) {
                const size_t at = static_cast<size_t>(h);
                const int allowed = std::max(before.runs[at], 1);
                if (after.runs[at] <= allowed)
                    continue;
                std::vector<std::vector<int>> parts;
                for (auto &part : partsOf(periods, byHalf))
                    if (!byHalf || 1 + shape_.halfOf(part.front()) == h)
                        parts.push_back(part);
                // The longest parts stay (the earlier of two alike); the rest leave.
                std::stable_sort(parts.begin(), parts.end(),
                                 [](const auto &x, const auto &y) { return x.size() > y.size(); });
                for (size_t i = static_cast<size_t>(allowed); i < parts.size(); ++i)
                    for (int q : parts[i]) {
                        const int l = lessonOfBlock(key, q);
                        if (l < 0 || l == placing)
                            return false;
                        if (std::find(shed.begin(), shed.end(), l) == shed.end())
                            shed.push_back(l);
                    }
            }
        }
        return true;
    }

    void undoAttempt(int lesson)
    {
        attempting_ = false;
        if (placed_)
            take(lesson);
        placed_ = false;
        for (size_t i = ejected_.size(); i-- > 0;)
            put(ejected_[i], from_[i].first, from_[i].second);
        ejected_.clear();
        from_.clear();
    }

    void commitAttempt(int lesson, int step)
    {
        attempting_ = false;
        for (const auto &[t, ok] : rechecked_)
            lessons_[static_cast<size_t>(t)].valid = ok;
        StageLesson &placed = lessons_[static_cast<size_t>(lesson)];
        placed.valid = true;
        placed.lastMoved = step;
        for (int e : ejected_) {
            lessons_[static_cast<size_t>(e)].lastMoved = step;
            lessons_[static_cast<size_t>(e)].valid = true;
            pool_.push_back(e);
        }
        ejected_.clear();
        from_.clear();
        placed_ = false;
    }

    std::vector<std::pair<int, int>> positions() const
    {
        std::vector<std::pair<int, int>> at;
        at.reserve(lessons_.size());
        for (const StageLesson &l : lessons_)
            at.push_back({l.period, l.column});
        return at;
    }

    void writeBest(const std::vector<std::pair<int, int>> &best)
    {
        MasterGrid::UpdateBatch batch(grid_);
        // Empty the cells the stage's lessons held when it started, then write the best week.
        for (const auto &cell : start_)
            grid_.setText(cell.first + 1, cell.second, QString());
        for (size_t l = 0; l < lessons_.size(); ++l) {
            if (best[l].first == 0)
                continue;
            const StageAssignment &a = given_[lessons_[l].assignment];
            grid_.setText(best[l].first + 1, best[l].second, LessonCellText(a.subject, a.teacher));
        }
    }

    MasterGrid &grid_;
    const DayShape &shape_;
    NameIds &names_;
    const QList<StageAssignment> &given_;
    std::mt19937_64 &random_;
    const CompletionLimits &limits_;
    std::unique_ptr<LessonIndex> index_;
    int columns_ = 0;
    std::vector<AssignmentData> assignments_;
    std::vector<StageLesson> lessons_;
    std::vector<int> owner_; // [period][column]: the stage's lesson in the cell, or -1
    std::vector<TeacherWeek> weeks_; // [teacher], started on first use
    std::vector<char> weekStarted_;
    std::vector<int> teacherAt_; // [teacher][day][period]: the stage's lesson, or -1
    std::vector<int> pool_;        // missing lessons
    QList<int> before_;            // lessons of every assignment in the grid at the start
    std::vector<std::pair<int, int>> start_; // (period, column) of those lessons
    // The move being tried: the lessons it ejected, the cells they left, whether the lesson
    // stands in its new cell, and the lessons whose checks were run again with their results.
    std::vector<int> ejected_;
    std::vector<std::pair<int, int>> from_;
    bool placed_ = false;
    std::vector<std::pair<int, bool>> rechecked_;
    // The block rule, by name id: the 尽量连排 reference of every teacher who has one and the
    // N of every subject with 尽量连排 N; the periods of the blocks the move being tried
    // touched as they were before it, in the order it first touched them; the moves refused.
    struct NotedBlock {
        qint64 key;
        quint64 periodsBefore; // as blockMask
    };
    std::vector<BlockScope> blockScope_;
    std::vector<std::optional<int>> runLength_;
    std::vector<NotedBlock> blocksBefore_;
    std::vector<int> shed_; // the lessons a split block sends away with the move
    std::array<quint64, 3> halfMask_{}; // the periods of each half of the day as bits
    bool attempting_ = false;
    int blockRefusals_ = 0;
};

} // namespace

QList<int> CompleteWeek(MasterGrid &grid, int days, const DayShape &shape, NameIds &names,
                        const QList<StageAssignment> &assignments, const RulesLookUp &rules,
                        std::mt19937_64 &random, const CompletionLimits &limits, CompletionFigures *figures)
{
    return Stage(grid, days, shape, names, assignments, rules, random, limits).run(figures);
}

} // namespace kelvor
