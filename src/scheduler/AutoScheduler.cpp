/*
 * Fills the master grid with a week's lessons by random drawing. RunScheduler wraps one command in
 * a Scheduler, whose run() loop empties the grid down to its fixed lessons, places the assignments
 * teacher by teacher, and lets endOfRun decide between another run and finishing. Finished runs
 * are kept in SchedulerState, which outlives the command, so that the best one can be restored,
 * completed and reported. The caller sets gRunCounter to 0 beforehand, because that value triggers
 * the reading done once per command. Fixed lessons are recognised throughout by their background
 * colour, and lessons that find no slot go to the unplaced-lesson buffer.
 */
#include "scheduler/AutoScheduler.h"

#include "document/AppState.h"
#include "document/AssignmentRecord.h"
#include "document/ConditionFormat.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/FixedRemainder.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "scheduler/ScheduleConditions.h"
#include "scheduler/LessonIndex.h"
#include "scheduler/PlacementChecks.h"
#include "scheduler/SchedulerTexts.h"
#include "document/OpenSlots.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSet>
#include <chrono>
#include <memory>

namespace kelvor {

// The seed differs from one moment to the next, so repeating the command can give another
// timetable; a repeatable run needs a ScheduleRandom built from a known seed.
ScheduleRandom ClockSeededRandom()
{
    return ScheduleRandom(
        static_cast<quint64>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// Compares the share of filled slots with FillThreshold. The tolerance of 0.0000001 lets a share
// pass that equals the threshold but comes out a hair lower in floating point. For example, 30
// lessons in 40 slots give 0.75. Without open slots the answer is false, which also avoids
// dividing by zero.
bool FillsEnough(int placed, int openSlots)
{
    return openSlots > 0
           && static_cast<double>(placed) / openSlots - schedtext::FillThreshold >= -0.0000001;
}

namespace {

using namespace schedtext;

// Indexes of the status bar's panels, as passed to setStatusText.
constexpr int StatusProgress = 0;
constexpr int StatusOpenSlots = 1;
constexpr int StatusCounts = 2;
constexpr int StatusRightClick = 4;

// The running figures while lessons are being placed; report() replaces them with texts that also
// give the unplaced lessons.
QString placingCountsText(int fixed, int placed)
{
    return QStringLiteral("固定课:%1节 自动排:%2节 ").arg(fixed).arg(placed);
}

// One scheduling command: the condition lists live for all its runs; everything else of a
// run is rebuilt at the start of the run.
class Scheduler {
public:
    // Keeps references to all its arguments, so each of them must outlive the object.
    Scheduler(const QString &documentPath, const SchoolStructureState &structure, MasterGridState &grid,
              SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
              ScheduleRandom &random, const RunObserver &observer, const CompletionSettings &completion)
        : documentPath_(documentPath), structure_(structure), grid_(grid), scheduler_(scheduler),
          assignments_(assignments), prompts_(prompts), host_(host), random_(random), observer_(observer),
          completion_(completion)
    {
    }
    // Covers the ways out of run() that do not pass through report(), exceptions included; after a
    // normal end the pointer is already off and this does nothing.
    ~Scheduler() { setBusy(false); }

    void run();

private:
    enum class Next { AnotherRun, Done };

    bool readOncePerCommand(const DocumentSnapshot &document);
    void prepareRun(const DocumentSnapshot &document);
    void placeDesignated(const ScheduleRecord &record, const DocumentSnapshot &document);
    QByteArray runInputs(const DocumentSnapshot &document) const;
    void placeTeachers(const DocumentSnapshot &document);
    int lessonsToPlace(const QString &teacher, const AssignmentItem &item) const;
    int placeAssignment(const QString &teacher, int teacherId, const AssignmentItem &item,
                        const QList<ScheduleRecord> &teacherRules, int toPlace);
    const QList<ScheduleRecord> &subjectRulesOf(const QString &subject);
    int complete();
    Next endOfRun(const DocumentSnapshot &document);
    void storeRun();
    void restore(const ScheduleRunRecord &chosen, const DocumentSnapshot &document);
    void report(const ScheduleRunRecord &chosen, int fixed);

    const QString &documentPath_;
    const SchoolStructureState &structure_;
    MasterGridState &grid_;
    SchedulerState &scheduler_;
    const AssignmentState &assignments_;
    Prompts &prompts_;
    DocumentHost &host_;
    ScheduleRandom &random_;
    const RunObserver &observer_;
    const CompletionSettings &completion_;

    // Once per command.
    QList<ScheduleRecord> subjectRecords_;
    QList<ScheduleRecord> teacherRecords_;
    QStringList classEntries_;

    // Per run.
    DayShape shape_;
    // Every name is followed by a comma, the last one too, as in "A,B,".
    QString subjectList_;  // SubjectListText
    QString partTimeList_; // PartTimeSubjectList
    QList<ScheduleRecord> classRecords_;
    // The ids are shared by the index, the teacher's week and the looked-up rules, so they are
    // renewed together with the index.
    NameIds names_;
    std::unique_ptr<LessonIndex> index_;
    // Follows one teacher at a time; placeTeachers restarts it for each teacher it places.
    TeacherWeek week_;
    // Filled on demand by subjectRulesOf and emptied at the start of each run.
    QHash<QString, QList<ScheduleRecord>> subjectRules_;
    QList<StageAssignment> stageAssignments_; // the assignments the run places, with their lessons
    QStringList teacherOrder_;                // TeacherNameList: the order of the buffer's records
    QHash<QString, QList<AssignmentItem>> assignmentItems_; // per teacher: the order of its entry's items
    // Counts lessons, not items, and includes those of teachers who are not placed at all.
    int unplacedTally_ = 0;
    // The busy pointer is on from the first run until the report; the host counts its calls,
    // so it is switched once each way however many runs there are.
    bool busy_ = false;
    void setBusy(bool on)
    {
        if (busy_ != on) {
            busy_ = on;
            host_.setBusy(on);
        }
    }
    // Fingerprint of what this run was computed from; storeRun hands it to SchedulerState for the
    // next command to compare.
    QByteArray inputs_;
};

// Each pass is one complete run on a fresh snapshot of the document. The loop ends when a
// precondition fails or endOfRun answers Done.
void Scheduler::run()
{
    for (;;) {
        // Every call: progress texts, the welcome page, the condition texts.
        host_.setStatusText(StatusProgress, Preparing);
        host_.setStatusText(StatusRightClick, QString());
        host_.showPage(gridtext::WelcomePage);
        const DocumentSnapshot document(documentPath_, ProgramDocumentPassword());
        // A counter of 0 marks the command's first run. With a stale counter the condition lists
        // would stay empty, since this object starts without them.
        if (scheduler_.gRunCounter == 0 && !readOncePerCommand(document))
            return;

        QElapsedTimer timer;
        timer.start();
        // Raised after the reading above and before prepareRun, which recognises the first run by
        // the value 1.
        ++scheduler_.gRunCounter;
        host_.setToolbarEnabled(false);
        host_.setGridEnabled(false);
        // The toolbar and the grid have just been disabled, so this way out has to enable them
        // again before it shows its message.
        if (document.read(sections::Teachers, sections::TeacherListKey).isEmpty()) {
            // The buffer and the counts stay as they were.
            host_.setGridEnabled(true);
            host_.setToolbarEnabled(true);
            prompts_.message(NoAssignmentsMessage, MessageIcon::Information);
            host_.openCourseAllocationModal();
            return;
        }
        scheduler_.gUnplacedLessonBuffer.clear();
        scheduler_.gUnplacedLessonCount = 0;
        scheduler_.gPlacedLessonCount = 0;
        unplacedTally_ = 0;
        setBusy(true);
        {
            // The batch spans the run's grid changes and closes with this block, before endOfRun
            // shows messages or restore() opens a batch of its own.
            MasterGrid::UpdateBatch batch(grid_.gMasterGrid);
            prepareRun(document);
            host_.setStatusText(StatusProgress, PlacingLessons);
            placeTeachers(document);
        }
        // Published before endOfRun, because storeRun copies the count from the scheduler state.
        scheduler_.gUnplacedLessonCount = unplacedTally_;
        // The figures and the time describe the drawing alone; the completion stage runs later,
        // inside endOfRun.
        if (observer_)
            observer_({scheduler_.gRunCounter, scheduler_.gOpenSlotCount, scheduler_.gPlacedLessonCount,
                       scheduler_.gFixedLessonCount, unplacedTally_, timer.nsecsElapsed()});
        if (endOfRun(document) == Next::Done)
            return;
    }
}

// Checks what a run cannot do without and reads the condition lists. On the first missing item it
// shows the message, opens the window that supplies it and returns false, which ends the command
// before the toolbar and grid are disabled.
bool Scheduler::readOncePerCommand(const DocumentSnapshot &document)
{
    const MasterGrid &grid = grid_.gMasterGrid;
    // The entries are merely split here. prepareRun parses them in every run, because designated
    // ones have to be written into the freshly emptied grid.
    classEntries_ = SplitConditionList(document.read(conditions::Section, conditions::ClassListKey))
                    + SplitConditionList(document.read(conditions::Section, conditions::ClassFixedListKey));
    // Two rows are headings, so a grid of two rows has no period to fill.
    if (grid.rowCount() <= 2) {
        prompts_.message(NoPeriodRowsMessage, MessageIcon::Information);
        host_.showSchoolSettingsWindow();
        return false;
    }
    // Column 0 belongs to no class; the classes start at column 1.
    if (grid.columnCount() <= 1) {
        prompts_.message(NoClassColumnsMessage, MessageIcon::Information);
        host_.showSchoolSettingsWindow();
        return false;
    }
    if (TextToInt(document.read(sections::Subjects, sections::SubjectCountKey)) == 0) {
        prompts_.message(NoSubjectCountMessage, MessageIcon::Information);
        host_.showSubjectSettingsModal();
        return false;
    }
    subjectRecords_ = ParseSubjectConditions(document.read(conditions::Section, conditions::SubjectListKey));
    teacherRecords_ = ParseTeacherConditions(document.read(conditions::Section, conditions::TeacherListKey));
    return true;
}

// The order of the steps matters: ordinary lessons are removed, designated ones are placed as
// fixed, the remainders and counts are taken from that grid, and then the index is built on it.
void Scheduler::prepareRun(const DocumentSnapshot &document)
{
    MasterGrid &grid = grid_.gMasterGrid;
    // Periods per day, which is the rows without the two heading rows: a grid of 10 rows has 8
    // periods.
    const int P = grid.rowCount() - 2;
    shape_ = {P, structure_.gMaxDailyPeriods.MorningPeriods, structure_.gMaxDailyPeriods.AfternoonPeriods,
              structure_.gMaxDailyPeriods.EveningPeriods};
    grid.setWrapRange(FirstBodyRow, FirstBodyColumn, grid.rowCount() - 1, grid.columnCount() - 1, true);
    partTimeList_ = document.read(sections::PartTimeSubjects, sections::PartTimeListKey);

    scheduler_.gFixedLessonCount = 0;
    // Rebuilt from empty, as otherwise each run would append the subjects once more.
    subjectList_.clear();
    for (const QString &subject : ReadSubjectNames(document))
        subjectList_ += subject + QLatin1Char(',');
    host_.setStatusText(StatusProgress, PlacingDesignated);

    // Every lesson that is not fixed goes, before the designated lessons are placed, so that
    // a designated period is free even when an earlier schedule used it. A fixed-colour cell
    // without any text holds no fixed lesson: it becomes an ordinary free period.
    ForEachBodyCell(grid, [&](int r, int c) {
        const QString &text = grid.text(r, c);
        if (text == lessoncell::NoLesson)
            return;
        // Tested by colour, so this also clears whatever the previous run of the same command has
        // drawn.
        if (grid.background(r, c) != colours::FixedLessonColour)
            grid.setText(r, c, QString());
        else if (text.isEmpty())
            grid.setBackground(r, c, colours::White);
    });

    classRecords_.clear();
    for (const QString &entry : classEntries_) {
        ScheduleRecord record;
        // An entry that cannot be parsed is passed over without a message.
        if (!ParseClassCondition(entry, record))
            continue;
        // A designated entry naming a period becomes a fixed lesson in the grid; all other parsed
        // entries stay rules that placeAssignment looks up.
        if (record.Kind == conditionkind::Designated && record.Reference.contains(PeriodPrefix))
            placeDesignated(record, document);
        else
            classRecords_ << record;
    }
    // Has to follow the designated lessons, which are fixed cells by now, and precede
    // placeTeachers, where lessonsToPlace reads the list.
    RebuildFixedRemainderList(grid_, scheduler_, document);

    scheduler_.gOpenSlotCount = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) == lessoncell::NoLesson)
            return;
        // Slots holding fixed lessons count as open too. With 80 body cells, 6 of them marked
        // "不排", there are 74 open slots, however many of those are fixed.
        ++scheduler_.gOpenSlotCount;
        if (grid.background(r, c) == colours::FixedLessonColour)
            ++scheduler_.gFixedLessonCount;
    });
    host_.setStatusText(StatusOpenSlots, OpenSlotCountText(scheduler_.gOpenSlotCount));
    // Fixed lessons must still have their own colour after this step, since runInputs, restore and
    // the next run's clearing recognise them by it.
    ResetGridColours(grid_.gMasterGrid, host_);

    // The busy data: the grid now holds the fixed lessons only.
    names_ = NameIds();
    // Built after the grid has been emptied; lessons left from an earlier run would otherwise
    // block slots that are free again.
    index_ = std::make_unique<LessonIndex>(grid, EffectiveDaysPerWeek(structure_), names_);
    subjectRules_.clear();

    // A store computed from other inputs does not compete with this command's runs.
    inputs_ = runInputs(document);
    // Tested in the first run alone: later runs have to compete with those this command has
    // already stored. A store whose list of fixed counts differs in length is dropped as well,
    // because the two are read by the same index.
    if (scheduler_.gRunCounter == 1
        && (inputs_ != scheduler_.gScheduleRunInputs
            || scheduler_.gScheduleRunFixedCounts.size() != scheduler_.gScheduleRunStore.size())) {
        scheduler_.gScheduleRunStore.clear();
        scheduler_.gScheduleRunFixedCounts.clear();
    }
}

// Writes the lesson of a "designated period" condition into the grid as a fixed lesson. A
// condition that does not fit the grid, the week or the assignments is skipped silently.
void Scheduler::placeDesignated(const ScheduleRecord &record, const DocumentSnapshot &document)
{
    MasterGrid &grid = grid_.gMasterGrid;
    const DesignatedPeriod at = ParseDesignatedPeriod(record.Reference);
    const int days = EffectiveDaysPerWeek(structure_);
    const int P = grid.rowCount() - 2;
    if (at.day > days || at.period < 1 || at.period > P)
        return;
    // Class columns per day: 31 columns and 5 days give 6, so day 2 covers columns 7 to 12.
    const int width = (grid.columnCount() - 1) / days;
    int column = 0;
    // Row 1 holds the class names; the search ends at the first match within the day's columns.
    for (int c = width * (at.day - 1) + 1; c <= width * at.day && column == 0; ++c)
        if (grid.text(1, c) == record.ClassName)
            column = c;
    // Rows 0 and 1 are headings, so period 1 is in row 2.
    const int row = at.period + 1;
    // Ordinary lessons are gone by now, so a filled cell holds a fixed lesson or "不排", and neither
    // is overwritten.
    if (column == 0 || !grid.text(row, column).isEmpty())
        return;
    // The condition names no teacher here, so the first one in list order who has this class and
    // subject assigned gets the lesson. If nobody has, the cell stays free.
    for (const QString &teacher : SplitNameList(document.read(sections::Teachers, sections::TeacherListKey))) {
        const AssignmentRecord assignments = ParseAssignmentRecord(document.read(sections::Teachers, teacher));
        if (AssignedPeriods(assignments, record.ClassName, record.Subject) != 0) {
            // The colour is what makes the lesson fixed: it is counted as such, and no drawing
            // moves it.
            grid.setTextAndBackground(row, column, LessonCellText(record.Subject, teacher),
                                      colours::FixedLessonColour);
            return;
        }
    }
}

// Digests everything that makes two runs comparable: conditions, subjects, teachers with their
// assignments, the week's shape, the class names and the fixed or blocked cells. Needs shape_,
// subjectList_ and partTimeList_ already filled. The seed and the completion settings are left
// out, so runs that differ in those still compete.
QByteArray Scheduler::runInputs(const DocumentSnapshot &document) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The separator after each text keeps neighbours apart: "ab" and "c" would otherwise give the
    // same bytes as "a" and "bc".
    const auto add = [&](const QString &text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    for (const QString &key : {conditions::SubjectListKey, conditions::TeacherListKey,
                               conditions::ClassListKey, conditions::ClassFixedListKey})
        add(document.read(conditions::Section, key));
    add(subjectList_);
    add(partTimeList_);
    add(document.read(sections::Teachers, sections::TeacherCountKey));
    const QString teachers = document.read(sections::Teachers, sections::TeacherListKey);
    add(teachers);
    for (const QString &teacher : SplitNameList(teachers))
        add(document.read(sections::Teachers, teacher));
    add(DayPeriodsText(shape_.morning, shape_.afternoon, shape_.evening));
    add(QString::number(EffectiveDaysPerWeek(structure_)));
    const MasterGrid &grid = grid_.gMasterGrid;
    add(QStringLiteral("%1x%2").arg(grid.rowCount()).arg(grid.columnCount()));
    for (int c = 1; c < grid.columnCount(); ++c)
        add(grid.text(1, c));
    // The position goes in with the text, so moving a fixed lesson to another slot changes the
    // digest.
    ForEachBodyCell(grid, [&](int r, int c) {
        const QString &text = grid.text(r, c);
        if (text == lessoncell::NoLesson || grid.background(r, c) == colours::FixedLessonColour)
            add(QStringLiteral("%1,%2,").arg(r).arg(c) + text);
    });
    return hash.result();
}

// The first matching record of the remainder list takes precedence over the assignment's own
// number: an item of 5 periods with a remainder of 3 yields 3, and a negative remainder yields 0.
// Without a record the full number is to be placed.
int Scheduler::lessonsToPlace(const QString &teacher, const AssignmentItem &item) const
{
    for (const ScheduleRecord &r : scheduler_.gFixedRemainderList)
        if (r.Teacher == teacher && r.ClassName == item.className && r.Subject == item.subject)
            return std::max(r.Number, 0);
    return item.periods;
}

// Goes through the teachers in list order and each teacher's items in record order, so earlier
// ones choose from a freer grid. Whatever is not placed is tallied and written to the buffer, with
// one record per teacher.
void Scheduler::placeTeachers(const DocumentSnapshot &document)
{
    const QStringList teachers = SplitNameList(document.read(sections::Teachers, sections::TeacherListKey));
    const int scheduled = TextToInt(document.read(sections::Teachers, sections::TeacherCountKey));
    QSet<QString> seen;
    stageAssignments_.clear();
    teacherOrder_ = teachers;
    assignmentItems_.clear();
    for (int i = 0; i < teachers.size(); ++i) {
        const QString &teacher = teachers[i];
        if (seen.contains(teacher))
            continue; // a name listed twice is one teacher
        seen.insert(teacher);
        const AssignmentRecord record = ParseAssignmentRecord(document.read(sections::Teachers, teacher));
        assignmentItems_.insert(teacher, record.items);
        // Teachers beyond 教师数 and malformed records are not placed; their lessons are
        // reported as unplaced.
        const bool placing = i < scheduled && !record.malformed;
        const int teacherId = names_.id(teacher);
        QList<ScheduleRecord> teacherRules;
        if (placing) {
            // Must come before the teacher's first placeAssignment, which tests and updates this
            // week.
            week_.start(*index_, teacherId);
            teacherRules = RecordsWith(teacherRecords_, &ScheduleRecord::Teacher, teacher);
        }
        QStringList unplaced;
        for (const AssignmentItem &item : record.items) {
            if (item.className == assign::PartTimeClass || NameListContains(partTimeList_, item.subject))
                continue; // part-time lessons are never placed
            const int toPlace = lessonsToPlace(teacher, item);
            if (toPlace <= 0)
                continue;
            int placed = 0;
            // An item whose subject is not in the subject list is not tried; all its lessons count
            // as unplaced.
            if (placing && NameListContains(subjectList_, item.subject)) {
                placed = placeAssignment(teacher, teacherId, item, teacherRules, toPlace);
                // Items placed in full are entered too, because the completion stage may take a
                // lesson from one assignment in favour of another. The 0 is replaced in
                // complete().
                stageAssignments_.append({teacher, item.className, item.subject, 0});
            }
            // With 5 lessons to place and 3 placed, 2 are added to the tally and to the item's
            // text in the buffer.
            const int left = toPlace - placed;
            unplacedTally_ += left;
            if (left > 0)
                unplaced << UnplacedItemText(item, left);
        }
        if (!unplaced.isEmpty())
            scheduler_.gUnplacedLessonBuffer << BufferRecord(teacher, unplaced.join(QLatin1Char(',')));
    }
}

// Draws slots at random from those the rules allow, until enough lessons are placed or no slot is
// left. Lessons placed earlier are not moved, so the result may be less than toPlace. Returns the
// number placed.
int Scheduler::placeAssignment(const QString &teacher, int teacherId, const AssignmentItem &item,
                               const QList<ScheduleRecord> &teacherRules, int toPlace)
{
    const AssignmentRules rules = LookUpRules(subjectRulesOf(item.subject), teacherRules, classRecords_,
                                              item.className, item.subject, names_);
    // Built once for the item. Lessons placed meanwhile are taken into account by
    // FirstRejectingTest at each draw.
    QList<Candidate> candidates = BuildCandidateSlots(*index_, item.className, rules, shape_);
    const int subjectId = names_.id(item.subject);
    const DrawContext context{*index_, week_, rules, shape_, teacherId, subjectId};
    const QString lesson = LessonCellText(item.subject, teacher);
    int placed = 0;
    while (!candidates.isEmpty() && placed < toPlace) {
        // Both bounds are inclusive, hence the -1; the loop condition guarantees at least one
        // candidate. How the numbers are mapped is left to the standard library, so one seed may
        // give different timetables with different libraries.
        std::uniform_int_distribution<qsizetype> draw(0, candidates.size() - 1);
        const qsizetype drawn = draw(random_);
        // Taking the candidate out of the list means no slot is tried twice for this item, so the
        // loop ends after at most as many draws as there were candidates.
        const Candidate candidate = candidates.takeAt(drawn);
        if (FirstRejectingTest(context, candidate) != PlacementTest::None)
            continue;
        const int day = index_->dayOfColumn(candidate.column);
        // Grid, index and teacher's week have to change together; if one were left behind, later
        // draws would be tested against a wrong timetable.
        grid_.gMasterGrid.setText(candidate.row, candidate.column, lesson);
        index_->place(candidate.period(), candidate.column, subjectId, teacherId);
        week_.place(day, candidate.period(), shape_);
        ++placed;
        ++scheduler_.gPlacedLessonCount;
        host_.setStatusText(StatusCounts, placingCountsText(scheduler_.gFixedLessonCount, scheduler_.gPlacedLessonCount));
    }
    return placed;
}

// Looks the subject's rules up once per run. Use the returned reference before asking for another
// subject, since an insertion into a QHash may move its values.
const QList<ScheduleRecord> &Scheduler::subjectRulesOf(const QString &subject)
{
    auto found = subjectRules_.find(subject);
    if (found == subjectRules_.end())
        found = subjectRules_.insert(subject, RecordsWith(subjectRecords_, &ScheduleRecord::Subject, subject));
    return *found;
}

// The completion stage on the kept week; the buffer follows every lesson it gained or lost.
// A lesson that comes to wait goes where the runs would have written it: its teacher's record
// in the order of the teacher list, its item in the order of the teacher's assignments. The
// lessons it gained in all.
int Scheduler::complete()
{
    QList<ScheduleRecord> &buffer = scheduler_.gUnplacedLessonBuffer;
    int waiting = 0;
    QSet<QString> counted; // an item listed twice waits once
    for (StageAssignment &a : stageAssignments_) {
        const QString key = a.teacher + QLatin1Char('\n') + a.className + QLatin1Char('\n') + a.subject;
        // If 2 lessons wait for an item listed twice, the first entry gets 2 and the second 0, so
        // they are not counted as 4.
        a.unplaced = counted.contains(key) ? 0 : UnplacedLessonsOf(buffer, a.teacher, a.className, a.subject);
        counted.insert(key);
        waiting += a.unplaced;
    }
    // With nothing waiting the week stays untouched, and the completion observer is not called.
    if (waiting == 0)
        return 0;
    // Serves any assignment the stage asks about, so the teacher's records are selected anew at
    // each call.
    const RulesLookUp rules = [&](const QString &teacher, const QString &className, const QString &subject) {
        return LookUpRules(subjectRulesOf(subject), RecordsWith(teacherRecords_, &ScheduleRecord::Teacher, teacher),
                           classRecords_, className, subject, names_);
    };
    CompletionFigures figures;
    // The result runs parallel to stageAssignments_: a positive number is lessons gained, a
    // negative one lessons lost.
    const QList<int> gained = CompleteWeek(grid_.gMasterGrid, EffectiveDaysPerWeek(structure_), shape_, names_,
                                           stageAssignments_, rules, random_, completion_.limits, &figures);
    int total = 0;
    for (qsizetype i = 0; i < stageAssignments_.size(); ++i) {
        const StageAssignment &a = stageAssignments_[i];
        // Gains leave the buffer one lesson at a time and losses return to it: +2 for one
        // assignment and -1 for another take out two, put back one and add 1 to the total.
        for (int n = 0; n < gained[i]; ++n)
            TakeUnplacedLesson(buffer, a.teacher, a.className, a.subject);
        for (int n = 0; n < -gained[i]; ++n)
            AddUnplacedLesson(buffer, a.teacher, a.className, a.subject, teacherOrder_,
                              assignmentItems_.value(a.teacher));
        total += gained[i];
    }
    if (completion_.observer)
        completion_.observer(figures);
    return total;
}

// A run that fills enough while no other is stored ends the command at once. Otherwise the run is
// stored, and drawing goes on until one fills enough or MaxRuns is reached; then the best stored
// run is restored, completed and reported.
Scheduler::Next Scheduler::endOfRun(const DocumentSnapshot &document)
{
    const bool filled = FillsEnough(scheduler_.gPlacedLessonCount, scheduler_.gOpenSlotCount);
    // A non-empty store means there are other runs to compare with, either of this command or kept
    // from an earlier one with the same inputs.
    if (filled && scheduler_.gScheduleRunStore.isEmpty()) {
        if (const int gained = complete(); gained != 0) {
            scheduler_.gPlacedLessonCount += gained;
            scheduler_.gUnplacedLessonCount -= gained;
            host_.setStatusText(StatusCounts, placingCountsText(scheduler_.gFixedLessonCount, scheduler_.gPlacedLessonCount));
        }
        prompts_.message(Finished, MessageIcon::Information);
        setBusy(false);
        host_.setGridEnabled(true);
        host_.showPage(gridtext::MasterGridPage);
        host_.setToolbarEnabled(true);
        return Next::Done;
    }
    storeRun();
    if (!filled && scheduler_.gRunCounter < MaxRuns)
        return Next::AnotherRun;

    // storeRun has just added a record, so index 0 exists. The strict comparison keeps the
    // earliest of equally good runs.
    qsizetype best = 0;
    for (qsizetype i = 1; i < scheduler_.gScheduleRunStore.size(); ++i)
        if (scheduler_.gScheduleRunStore[i].RunPlacedCount > scheduler_.gScheduleRunStore[best].RunPlacedCount)
            best = i;
    // A copy, because it is changed below and the store is then replaced.
    ScheduleRunRecord chosen = scheduler_.gScheduleRunStore[best];
    const int chosenFixed = scheduler_.gScheduleRunFixedCounts.value(best, scheduler_.gFixedLessonCount);
    // The grid still shows the last run, which need not be the chosen one; complete() works on the
    // grid and the buffer, so both are set back first.
    restore(chosen, document);
    // The kept record holds the completed week, so that it competes as such next time.
    if (const int gained = complete(); gained != 0) {
        // GridDump also rewrites RunPlacedCount through its last argument, so just the unplaced
        // count has to be adjusted by hand.
        chosen.RunDump = GridDump(grid_.gMasterGrid, false, &chosen.RunPlacedCount);
        chosen.RunUnplaced = scheduler_.gUnplacedLessonBuffer;
        chosen.RunUnplacedCount -= gained;
        scheduler_.gPlacedLessonCount += gained;
    }
    // One record remains, with its fixed count at the same index; the next command's runs have to
    // beat it as long as the inputs are unchanged.
    scheduler_.gScheduleRunStore = {chosen};
    scheduler_.gScheduleRunFixedCounts = {chosenFixed};
    report(chosen, chosenFixed);
    return Next::Done;
}

// Appends the run and its fixed count together, as endOfRun finds both by the same index.
void Scheduler::storeRun()
{
    ScheduleRunRecord record;
    // The placed count includes the fixed lessons; report() subtracts them to get the automatic
    // ones.
    record.RunDump = GridDump(grid_.gMasterGrid, false, &record.RunPlacedCount);
    record.RunOpenSlots = scheduler_.gOpenSlotCount;
    record.RunUnplacedCount = scheduler_.gUnplacedLessonCount;
    record.RunUnplaced = scheduler_.gUnplacedLessonBuffer;
    scheduler_.gScheduleRunStore << record;
    scheduler_.gScheduleRunFixedCounts << scheduler_.gFixedLessonCount;
    scheduler_.gScheduleRunInputs = inputs_;
}

// Brings grid, buffer and counts back to a stored run, whatever run was drawn last.
void Scheduler::restore(const ScheduleRunRecord &chosen, const DocumentSnapshot &document)
{
    scheduler_.gUnplacedLessonBuffer = chosen.RunUnplaced;
    MasterGrid &grid = grid_.gMasterGrid;
    MasterGrid::UpdateBatch batch(grid);
    // Fixed lessons and "不排" cells stay as they are; every other cell takes the run's text.
    const auto ordinary = [&](int r, int c) {
        return grid.text(r, c) != lessoncell::NoLesson
               && grid.background(r, c) != colours::FixedLessonColour;
    };
    // Emptied first, so that slots the chosen run left free do not keep lessons of the last run.
    ForEachBodyCell(grid, [&](int r, int c) {
        if (ordinary(r, c))
            grid.setText(r, c, QString());
    });
    QStringList entries;
    if (!chosen.RunDump.isEmpty())
        for (const QString &entry : chosen.RunDump.split(QLatin1Char('|'))) {
            const QStringList fields = entry.split(QLatin1Char(','));
            // A dump entry has four comma-separated fields starting with row and column. Entries
            // for fixed or "不排" cells are dropped, so loading cannot write over them.
            if (fields.size() == 4 && ordinary(TextToInt(fields[0]), TextToInt(fields[1])))
                entries << entry;
        }
    LoadScheduledLessons(documentPath_, grid_, scheduler_, host_, entries.join(QLatin1Char('|')), true, document);
    int fixedLessons = 0;
    // Called for its count alone. Fixed lessons were filtered out of the entries loaded above, so
    // their number is added separately.
    GridDump(grid, true, &fixedLessons);
    scheduler_.gPlacedLessonCount += fixedLessons;
}

// Shows the result and hands the window back to the user. With 200 open slots, 180 placed and 20
// of those fixed, the question gives 160 as placed automatically.
void Scheduler::report(const ScheduleRunRecord &chosen, int fixed)
{
    const QString q = QStringLiteral("\"");
    // Before the message below, so that the user answers it with the normal pointer.
    setBusy(false);
    host_.setStatusText(StatusCounts, QStringLiteral("固定课:%1节 已排:%2节 未排:%3节")
                                          .arg(fixed)
                                          .arg(chosen.RunPlacedCount)
                                          .arg(chosen.RunUnplacedCount));
    bool openTimetable = false;
    if (chosen.RunUnplacedCount != 0) {
        const QString question =
            QStringLiteral("排课完毕,应排节数%1节,已排完%2节,其中固定课%3节,自动排课%4节,还有%5")
                .arg(scheduler_.gOpenSlotCount)
                .arg(chosen.RunPlacedCount)
                .arg(fixed)
                .arg(chosen.RunPlacedCount - fixed)
                .arg(chosen.RunUnplacedCount)
            + QStringLiteral("节未排。现在可以打开") + q + QStringLiteral("班级表") + q
            + QStringLiteral(",您可手动将") + q + QStringLiteral("缓冲区") + q
            + QStringLiteral("内的课调整到课表内。如果机排数量较少或质量不很满意,也可以不打开") + q
            + QStringLiteral("班级表") + q + QStringLiteral("，点击") + q + QStringLiteral("自动排课") + q
            + QStringLiteral("重新进行自动排,系统会取出多次自动排的最好结果。现在要打开班级表进行调整吗？");
        // The answer is acted on at the end, when the grid page and the status texts are up to
        // date.
        openTimetable = prompts_.ask(question, MessageIcon::None);
    } else {
        prompts_.message(QStringLiteral("所有课程已经全部排完。如果质量不很满意,可以点击工具栏的") + q
                             + QStringLiteral("班级表") + q + QStringLiteral("进行调整。"),
                         MessageIcon::Information);
    }
    host_.setGridEnabled(true);
    host_.showPage(gridtext::MasterGridPage);
    // The run's lessons left over, and those waiting in 被删除的课 for a teacher.
    scheduler_.gUnplacedLessonCount = UnplacedLessonCount(scheduler_.gUnplacedLessonBuffer, assignments_.gDeletedLessons);
    host_.setStatusText(StatusProgress, ScheduleDone);
    host_.setStatusText(StatusCounts, QStringLiteral("已排:%1节(固定课:%2节,自动排: %3节) 未排:%4节")
                                          .arg(chosen.RunPlacedCount)
                                          .arg(fixed)
                                          .arg(chosen.RunPlacedCount - fixed)
                                          .arg(scheduler_.gUnplacedLessonCount));
    if (openTimetable)
        host_.showClassTimetableWindow();
    host_.setToolbarEnabled(true);
}

} // namespace

void RunScheduler(const QString &documentPath, const SchoolStructureState &structure, MasterGridState &grid,
                  SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts, DocumentHost &host,
                  ScheduleRandom &random, const RunObserver &observer, const CompletionSettings &completion)
{
    // The Scheduler is a temporary, so its destructor has run and the busy pointer is off when
    // this function returns.
    Scheduler(documentPath, structure, grid, scheduler, assignments, prompts, host, random, observer, completion).run();
}

} // namespace kelvor
