/*
 * Runs the modeless window in which attendance entries are added, listed, saved and deleted,
 * together with the commands that open and close it. rows_ holds the records and the grid is a
 * redrawn picture of it with a title row on top, so grid row r stands for rows_ index r - 1.
 * Choosing a teacher or a day lists the lessons to cover, choosing a lesson lists the free
 * substitutes, and adding turns the controls into new rows. Whatever replaces the rows or closes
 * the window first passes settleUnsavedRows. At most one visible window is kept, tracked by the
 * QPointer in the context.
 */
#include "attendance/AttendanceWindow.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendancePrint.h"
#include "attendance/AttendanceStatistics.h"
#include "attendance/AttendanceStatisticsWindow.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/Colour.h"
#include "platform/Gbk.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kelvor {

namespace text = attendancetext;

// Expects a connected database, since loadRows queries it at once; OpenAttendanceWindow creates
// the window only after a successful connect. The controls are built first because the steps after
// them fill them.
AttendanceWindow::AttendanceWindow(AttendanceContext context, QWidget *parent)
    : QDialog(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("AttendanceWindow"));
    setWindowTitle(text::WindowTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildControls();

    // Opening: the date choosers on today, the teachers, the extra items, today's rows.
    const QDate today = context_.clock.now().date();
    for (const DateChoosers &choosers : {register_, from_, to_})
        choosers.show(today);
    showWeekday();
    const QString teacherList = ReadDocumentValue(context_.document.gDocumentPath, ProgramDocumentPassword(),
                                                  sections::Teachers, sections::TeacherListKey);
    teachers_ = teacherList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    {
        const QSignalBlocker blocker(absentTeacher_);
        absentTeacher_->addItems(teachers_);
        // Filling an empty combo box selects its first entry; -1 undoes that, so the window opens
        // with no absent teacher chosen.
        absentTeacher_->setCurrentIndex(-1);
    }
    week_ = AttendanceWeek::read(context_.document, context_.structure, context_.grid);
    loadExtraItems();
    loadRows(today, today);
    PlaceWindowFrame(*this, QSize(624, 479), QPoint(50, 50));
}

AttendanceWindow::~AttendanceWindow() = default;

void AttendanceWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    auto *entry = new QGridLayout;
    top->addLayout(entry);
    entry->addWidget(new QLabel(QStringLiteral("请假或缺旷人:"), this), 0, 0);
    absentTeacher_ = ui::NamedChooser(this, "请假人", {});
    entry->addWidget(absentTeacher_, 0, 1, 1, 3);

    leaveRadio_ = new QRadioButton(QStringLiteral("请假类型"), this);
    leaveRadio_->setObjectName(QStringLiteral("单选框1"));
    leaveRadio_->setChecked(true);
    entry->addWidget(leaveRadio_, 1, 0);
    leaveKind_ = ui::NamedChooser(this, "请假类型",
                         {QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("婚假"), QStringLiteral("产假")});
    entry->addWidget(leaveKind_, 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("单位"), this), 1, 2);
    // Other methods select units by index, so the order matters: 0 is 节, 1 is 次, 2 is 天.
    const QStringList units = {text::UnitPeriod, text::UnitTimes, text::UnitDay};
    leaveUnit_ = ui::NamedChooser(this, "单位一", units);
    entry->addWidget(leaveUnit_, 1, 3);

    absenceRadio_ = new QRadioButton(QStringLiteral("缺旷类型"), this);
    absenceRadio_->setObjectName(QStringLiteral("单选框2"));
    entry->addWidget(absenceRadio_, 2, 0);
    absenceKind_ = ui::NamedChooser(this, "请假类型1", {text::Truancy, text::Late, text::Early});
    entry->addWidget(absenceKind_, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("单位"), this), 2, 2);
    absenceUnit_ = ui::NamedChooser(this, "单位二", units);
    entry->addWidget(absenceUnit_, 2, 3);

    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("时间:"), this));
    register_ = DateChoosers::make(this, "代课_年框", "代课_月框", "代课_日框");
    register_.addTo(date, this);
    weekday_ = ui::NamedLabel(this, "代课_周");
    date->addWidget(weekday_);
    entry->addLayout(date, 3, 0, 1, 4);

    auto *lessonColumn = new QVBoxLayout;
    lessonColumn->addWidget(new QLabel(QStringLiteral("要代的课:"), this));
    lessons_ = new QListWidget(this);
    lessons_->setObjectName(QStringLiteral("要代的课列表框"));
    lessons_->setMinimumWidth(160);
    lessonColumn->addWidget(lessons_);
    top->addLayout(lessonColumn, 2);

    auto *substituteColumn = new QVBoxLayout;
    substituteColumn->addWidget(new QLabel(QStringLiteral("代课老师:"), this));
    substitutes_ = new QListWidget(this);
    substitutes_->setObjectName(QStringLiteral("代课人列表框"));
    substituteColumn->addWidget(substitutes_);
    top->addLayout(substituteColumn, 1);

    auto *buttons = new QVBoxLayout;
    substitute_ = new QLineEdit(this);
    substitute_->setObjectName(QStringLiteral("编辑框1"));
    buttons->addWidget(substitute_);
    add_ = ui::NamedButton(this, "添加", QStringLiteral("添加"));
    delete_ = ui::NamedButton(this, "删除", QStringLiteral("删除"));
    save_ = ui::NamedButton(this, "代课_保存", QStringLiteral("保存"));
    print_ = ui::NamedButton(this, "代课_保存1", QStringLiteral("打印"));
    statistics_ = ui::NamedButton(this, "按钮2", QStringLiteral("统计\\查找"));
    for (QPushButton *b : {add_, delete_, save_, print_, statistics_})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addLayout(buttons);
    save_->setEnabled(false);

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("过滤:"), this));
    from_ = DateChoosers::make(this, "代课_年框1", "代课_月框1", "代课_日框1");
    to_ = DateChoosers::make(this, "代课_年框2", "代课_月框2", "代课_日框2");
    from_.addTo(filter, this);
    filter->addWidget(new QLabel(QStringLiteral("至"), this));
    to_.addTo(filter, this);
    filter_ = ui::NamedButton(this, "按钮1", QStringLiteral("确定"));
    filter->addWidget(filter_);
    layout->addLayout(filter);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column count is fixed here, while showRows sets the row count on each redraw.
    grid_->setColumnCount(AttendanceColumnCount);
    layout->addWidget(grid_, 1);
    // Right click: the menu 考勤菜单 with its one item.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("考勤菜单"));
    QAction *exportItem = menu->addAction(QStringLiteral("导出本考勤表"));
    exportItem->setObjectName(QStringLiteral("导出本考勤表"));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &at) { menu->popup(grid_->viewport()->mapToGlobal(at)); });

    auto *totals = new QHBoxLayout;
    rowCount_ = ui::NamedLabel(this, "总人数", QStringLiteral("0"));
    currentRow_ = ui::NamedLabel(this, "选择位置");
    toCover_ = ui::NamedLabel(this, "总人数1", QStringLiteral("0"));
    covered_ = ui::NamedLabel(this, "选择位置1", QStringLiteral("0"));
    totals->addWidget(new QLabel(QStringLiteral("共"), this));
    totals->addWidget(rowCount_);
    totals->addWidget(new QLabel(QStringLiteral("条记录"), this));
    totals->addWidget(new QLabel(QStringLiteral("第"), this));
    totals->addWidget(currentRow_);
    totals->addWidget(new QLabel(QStringLiteral("条记录"), this));
    totals->addWidget(new QLabel(QStringLiteral("应有代课"), this));
    totals->addWidget(toCover_);
    totals->addWidget(new QLabel(QStringLiteral("节"), this));
    totals->addWidget(new QLabel(QStringLiteral("已安排代课"), this));
    totals->addWidget(covered_);
    totals->addWidget(new QLabel(QStringLiteral("节"), this));
    totals->addStretch();
    layout->addLayout(totals);

    // Wraps a member function so that the signal runs it through the command gate. The handlers
    // connected directly further down only adjust controls and lists and bypass the gate.
    auto runOn = [this](auto handler) { return [this, handler] { run([this, handler] { (this->*handler)(); }); }; };
    // activated fires only when the user picks an entry, so setting a chooser from code does not
    // start a reload or a question about unsaved rows.
    for (QComboBox *box : {register_.year, register_.month, register_.day})
        connect(box, &QComboBox::activated, this, runOn(&AttendanceWindow::OnAttendanceDateChosen));
    connect(filter_, &QPushButton::clicked, this, runOn(&AttendanceWindow::OnAttendanceFilter));
    connect(save_, &QPushButton::clicked, this, runOn(&AttendanceWindow::OnSaveAttendance));
    connect(delete_, &QPushButton::clicked, this, runOn(&AttendanceWindow::OnDeleteAttendanceRow));
    connect(add_, &QPushButton::clicked, this, runOn(&AttendanceWindow::OnAddAttendanceEntry));
    connect(print_, &QPushButton::clicked, this, runOn(&AttendanceWindow::PrintAttendanceRecords));
    connect(statistics_, &QPushButton::clicked, this, runOn(&AttendanceWindow::OnAttendanceStatisticsButton));
    connect(exportItem, &QAction::triggered, this, runOn(&AttendanceWindow::OnExportAttendanceRecords));
    connect(absentTeacher_, &QComboBox::activated, this, runOn(&AttendanceWindow::OnAbsentTeacherChosen));
    connect(leaveKind_, &QComboBox::activated, this, &AttendanceWindow::OnLeaveKindChosen);
    connect(absenceKind_, &QComboBox::activated, this, &AttendanceWindow::OnAbsenceKindChosen);
    connect(absenceRadio_, &QRadioButton::clicked, this, &AttendanceWindow::OnAbsenceRadioClicked);
    // Clearing the list reports row -1, which must not count as a chosen lesson.
    connect(lessons_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnLessonChosen();
    });
    connect(substitutes_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OnSubstituteChosen();
    });
    // Row 0 is the title row, so the index of a record's row is its number counted from 1.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        rowCount_->setText(QString::number(rows_.count()));
        currentRow_->setText(row >= 0 ? QString::number(row) : QString());
    });
}

void AttendanceWindow::run(const std::function<void()> &command)
{
    context_.gates.runCommand(command);
}

// Appends the configured items to the chooser of their group, behind the built-in kinds, so the
// indexes of the built-in kinds stay as they are. An item without a kind gets no entry but remains
// in extras_, which is passed on whole when an entry is added.
void AttendanceWindow::loadExtraItems()
{
    extras_ = ParseExtraAttendanceItems(
        ReadSetting(settings::AttendanceDatabaseSection, settings::ExtraItemsKey));
    for (const ExtraAttendanceItem &item : extras_) {
        if (item.kind.isEmpty())
            continue;
        (item.isLeave() ? leaveKind_ : absenceKind_)->addItem(item.name);
    }
}

QDate AttendanceWindow::registerDate() const
{
    return register_.chosen();
}

void AttendanceWindow::showWeekday()
{
    weekday_->setText(WeekdayText(registerDate()));
}

// Replaces the rows without asking; callers settle unsaved rows first. A failed load leaves no
// rows, so the grid then shows its titles alone. Save is switched off because nothing is unsaved
// right after a load.
void AttendanceWindow::loadRows(const QDate &from, const QDate &to)
{
    if (!rows_.load(context_.connection.database(), from, to))
        context_.prompts.message(text::CannotOpen + context_.connection.path(), MessageIcon::Warning);
    save_->setEnabled(false);
    showRows();
}

// Redraws the whole grid from rows_ and then the totals. To be called after each change to rows_,
// since the grid does not follow it by itself.
void AttendanceWindow::showRows()
{
    const int current = grid_->currentRow();
    grid_->setRowCount(rows_.count() + 1);
    const QStringList titles = AttendanceColumnTitles();
    // A negative colour means the default text colour and is used for the titles.
    auto put = [this](int r, int c, const QString &value, ColorRef colour) {
        auto *item = new QTableWidgetItem(value);
        item->setTextAlignment(Qt::AlignCenter);
        if (colour >= 0)
            item->setForeground(toQColor(colour));
        grid_->setItem(r, c, item);
        // Columns widen to their texts and never narrow.
        const int width = int(std::lround(9.42 * double(gbkDisplayLength(value))));
        // The width grows with the display length of the text: "姓名" has length 4, and 4 × 9.42 =
        // 37.68 rounds to 38 pixels.
        if (grid_->columnWidth(c) < width)
            grid_->setColumnWidth(c, width);
    };
    for (int c = 0; c < AttendanceColumnCount; ++c)
        put(0, c, titles[c], -1);
    for (int r = 0; r < rows_.count(); ++r) {
        const AttendanceRow &row = rows_.at(r);
        for (int c = 0; c < AttendanceColumnCount; ++c)
            put(r + 1, c, row.cellText(AttendanceColumn(c)), row.colour());
    }
    // Fewer rows than before can leave the old current row past the end. With 4 records left the
    // last grid row is 4, so an old row 5 moves to 4; with no records it moves to the title row.
    if (current > rows_.count())
        grid_->setCurrentCell(rows_.count(), 0);
    updateTotals();
}

void AttendanceWindow::updateTotals()
{
    rowCount_->setText(QString::number(rows_.count()));
    toCover_->setText(QString::number(rows_.lessonsToCover()));
    covered_->setText(QString::number(rows_.lessonsCovered()));
}

// True when the rows are stored. The redraw follows only on success; on failure Save keeps its
// state, so the user can try again, and the message adds the database's own error text.
bool AttendanceWindow::saveRows()
{
    if (rows_.save(context_.connection.database())) {
        save_->setEnabled(false);
        showRows();
        return true;
    }
    context_.prompts.message(text::SaveFailed + context_.connection.path() + QLatin1Char('\n')
                                 + context_.connection.database().errorText(),
                             MessageIcon::Warning);
    return false;
}

// Answers whether the caller may go on and drop the rows. That holds when nothing is unsaved, when
// saving worked, and also when the user declines to save; only a failed save returns false.
// Declining changes nothing here: the rows vanish when the caller reloads or closes.
bool AttendanceWindow::settleUnsavedRows()
{
    if (!rows_.hasUnsaved())
        return true;
    if (context_.prompts.ask(text::UnsavedQuestion, MessageIcon::Question))
        return saveRows();
    return true;
}

void AttendanceWindow::OnAttendanceDateChosen()
{
    // The chosen day stays on the choosers; a stopped reload keeps the rows.
    if (!settleUnsavedRows())
        return;
    const QDate day = registerDate();
    // The rows are loaded before the lessons are listed because ListLessonsToCover passes rows_ on
    // to the listing.
    loadRows(day, day);
    showWeekday();
    ListLessonsToCover();
}

void AttendanceWindow::OnAttendanceFilter()
{
    if (!settleUnsavedRows())
        return;
    loadRows(from_.chosen(), to_.chosen());
}

void AttendanceWindow::OnSaveAttendance()
{
    saveRows();
}

void AttendanceWindow::OnDeleteAttendanceRow()
{
    if (context_.prompts.ask(QStringLiteral("要删除此记录吗?"), MessageIcon::Information)) {
        const int r = grid_->currentRow();
        // Excludes the title row, row 0, and the case of no current row, -1.
        if (r >= 1 && r <= rows_.count()) {
            // The record goes first and the grid row follows only if that worked, so a failed
            // deletion leaves the row visible.
            if (rows_.remove(context_.connection.database(), r - 1))
                grid_->removeRow(r);
            else
                context_.prompts.message(text::DeleteFailed + context_.connection.path(), MessageIcon::Warning);
        }
    }
    showRows();
    // Deleting the last unsaved row leaves nothing to store. Save is only ever switched off here,
    // never on.
    if (!rows_.hasUnsaved())
        save_->setEnabled(false);
}

void AttendanceWindow::ListLessonsToCover()
{
    // The week as the master grid holds it now: the timetable view beside this window
    // changes it.
    week_ = AttendanceWeek::read(context_.document, context_.structure, context_.grid);
    lessons_->clear();
    // The qualified name calls the free function; the plain name would find this method again.
    lessons_->addItems(kelvor::ListLessonsToCover(week_, absentTeacher_->currentText(), registerDate(), rows_));
}

void AttendanceWindow::OnAbsentTeacherChosen()
{
    context_.viewLink.showTeacher(absentTeacher_->currentText());
    {
        const QSignalBlocker kind(leaveKind_);
        const QSignalBlocker unit(leaveUnit_);
        leaveKind_->setCurrentIndex(0);
        // Back to the usual leave entry: the first kind, 事假, counted in days (index 2).
        leaveUnit_->setCurrentIndex(2);
    }
    ListLessonsToCover();
    // A substitute picked for the previous teacher must not slip into the next entry.
    substitute_->clear();
}

// Picking a kind also selects its radio button, since OnAddAttendanceEntry reads the kind from the
// group whose button is checked.
void AttendanceWindow::OnLeaveKindChosen()
{
    leaveRadio_->setChecked(true);
    leaveUnit_->setCurrentText(text::UnitDay);
    // A list that is already filled is left alone, which keeps the lesson the user has chosen in
    // it.
    if (lessons_->count() == 0)
        ListLessonsToCover();
}

// Sets the unit that fits the kind: 次 for coming late or leaving early, 节 for truancy. The kinds
// added from the settings match neither branch and keep the unit that is set.
void AttendanceWindow::OnAbsenceKindChosen()
{
    // setChecked does not emit clicked, so OnAbsenceRadioClicked does not run here and reset the
    // kind just chosen to the first one.
    absenceRadio_->setChecked(true);
    const QString kind = absenceKind_->currentText();
    if (kind == text::Late || kind == text::Early) {
        absenceUnit_->setCurrentText(text::UnitTimes);
        substitutes_->clear();
    } else if (kind == text::Truancy) {
        absenceUnit_->setCurrentText(text::UnitPeriod);
    }
}

// Runs on a real click only and starts the group at its defaults, 旷课 counted in 节.
void AttendanceWindow::OnAbsenceRadioClicked()
{
    absenceKind_->setCurrentIndex(0);
    absenceUnit_->setCurrentIndex(0);
}

void AttendanceWindow::OnLessonChosen()
{
    const QString kind = absenceKind_->currentText();
    // The absence chooser keeps its text while the leave button is checked, so the kind counts
    // only together with the radio button.
    const bool lateOrEarly = absenceRadio_->isChecked() && (kind == text::Late || kind == text::Early);
    const QListWidgetItem *lesson = lessons_->currentItem();
    // Read anew because the timetable may have been changed since the lessons were listed, and the
    // free teachers depend on it.
    week_ = AttendanceWeek::read(context_.document, context_.structure, context_.grid);
    {
        // Blocks the list's signals while it is refilled, so that OnSubstituteChosen cannot write
        // a name into the edit field on its own.
        const QSignalBlocker blocker(substitutes_);
        substitutes_->clear();
        if (lesson) {
            substitutes_->addItems(ListFreeSubstitutes(week_, teachers_, lesson->text(), registerDate(),
                                                       lateOrEarly, rows_));
        }
    }
    if (!lateOrEarly)
        substitute_->clear();
}

void AttendanceWindow::OnSubstituteChosen()
{
    if (const QListWidgetItem *item = substitutes_->currentItem())
        substitute_->setText(item->text());
}

// Collects the state of the controls in a form, lets AddAttendanceEntry work on the form and
// rows_, and then brings lists, grid and edit field in line with the outcome. New rows exist only
// in memory until they are saved.
void AttendanceWindow::OnAddAttendanceEntry()
{
    save_->setEnabled(true);
    AttendanceEntryForm form;
    form.absentTeacher = absentTeacher_->currentText();
    form.leave = leaveRadio_->isChecked();
    form.kind = form.leave ? leaveKind_->currentText() : absenceKind_->currentText();
    form.unit = form.leave ? leaveUnit_->currentText() : absenceUnit_->currentText();
    form.date = registerDate();
    for (int i = 0; i < lessons_->count(); ++i)
        form.lessons << lessons_->item(i)->text();
    // -1 stands for no chosen lesson; the same holds for the substitute below.
    form.chosenLesson = lessons_->currentItem() ? lessons_->currentRow() : -1;
    form.substitute = substitute_->text();
    for (int i = 0; i < substitutes_->count(); ++i)
        form.substitutes << substitutes_->item(i)->text();
    form.chosenSubstitute = substitutes_->currentItem() ? substitutes_->currentRow() : -1;

    // Kept to see afterwards whether the call changed the number of rows.
    const int before = rows_.count();
    const AttendanceEntryResult result = AddAttendanceEntry(form, rows_, extras_, week_);
    {
        const QSignalBlocker lessonsBlocker(lessons_);
        const QSignalBlocker substitutesBlocker(substitutes_);
        // The call can alter the form's lists. A list is refilled only when its length differs,
        // because refilling would lose the current row of a list that stayed the same.
        if (form.lessons.size() != lessons_->count()) {
            lessons_->clear();
            lessons_->addItems(form.lessons);
        }
        if (form.substitutes.size() != substitutes_->count()) {
            substitutes_->clear();
            substitutes_->addItems(form.substitutes);
        }
    }
    // The redraw has to come before setCurrentCell below, since a new row has no grid row until
    // then.
    if (rows_.count() != before || result.refreshed || result.currentRow >= 0)
        showRows();
    if (!result.message.isEmpty())
        context_.prompts.message(result.message, MessageIcon::Information);
    // The result counts records from 0, the grid has the titles in row 0: record 0 is grid row 1.
    if (result.currentRow >= 0)
        grid_->setCurrentCell(result.currentRow + 1, 0);
    if (result.refreshed)
        substitute_->clear();
}

// Builds the cells from rows_ instead of the table widget, so export and printing include unsaved
// rows and share the same texts and column order as the grid.
QList<QStringList> AttendanceWindow::gridCells() const
{
    QList<QStringList> cells{AttendanceColumnTitles()};
    for (const AttendanceRow &row : rows_.rows()) {
        QStringList line;
        for (int c = 0; c < AttendanceColumnCount; ++c)
            line << row.cellText(AttendanceColumn(c));
        cells << line;
    }
    return cells;
}

void AttendanceWindow::OnExportAttendanceRecords()
{
    ExportAttendanceCells(gridCells(), context_.prompts, context_.desktop, context_.host);
}

void AttendanceWindow::PrintAttendanceRecords()
{
    // The title names the filter's range, whatever day the rows are of.
    kelvor::PrintAttendanceRecords(context_.printing, gridCells(), from_.chosen(), to_.chosen());
}

void AttendanceWindow::OnAttendanceStatisticsButton()
{
    // Context and parent are copied out first because this window is about to be hidden and marked
    // for deletion. The statistics dialog gets this window's parent, not the window itself.
    AttendanceContext context = context_;
    QWidget *parent = parentWidget();
    // This window goes first (asking about its unsaved rows); it is gone once the
    // statistics window shows.
    if (!CloseAttendanceWindowBeforeLeaving(context.window))
        return;
    context.viewLink.closeTimetableView();
    OpenAttendanceStatistics(std::move(context), parent);
}

// The question about unsaved rows runs as a gated command. Closing is refused both when the gate
// does not run it and when saving failed; settled starts as false and becomes true only if the
// rows were settled. An accepted close deletes the window, as WA_DeleteOnClose is set.
void AttendanceWindow::closeEvent(QCloseEvent *event)
{
    bool settled = false;
    auto settle = [this, &settled] { settled = settleUnsavedRows(); };
    if (!context_.gates.runCommand(settle)) {
        event->ignore();
        return;
    }
    if (!settled) {
        event->ignore();
        return;
    }
    event->accept();
}

// A hidden window counts as none, because CloseAttendanceWindowBeforeLeaving hides it before its
// deletion takes place. The QPointer turns null by itself once the window is destroyed.
AttendanceWindow *FindAttendanceWindow(const QPointer<AttendanceWindow> &kept)
{
    return kept && kept->isVisible() ? kept.data() : nullptr;
}

void RegisterAttendance(AttendanceContext context, QWidget *parent)
{
    // An open window is only brought forward; the steps below would build the teacher view again.
    if (FindAttendanceWindow(context.window)) {
        OpenAttendanceWindow(std::move(context), parent);
        return;
    }
    const QString placed = ReadDocumentValue(context.document.gDocumentPath, ProgramDocumentPassword(),
                                             sections::Timetable, sections::PlacedLessonsKey);
    // The message only informs: the view and the window open all the same.
    if (placed.isEmpty())
        context.prompts.message(text::NotScheduled, MessageIcon::None);
    context.viewLink.showTeacherView();
    OpenAttendanceWindow(std::move(context), parent);
}

void OnRegisterAttendance(AttendanceContext context, QWidget *parent)
{
    if (context.gates.requireDocument())
        RegisterAttendance(std::move(context), parent);
}

void OpenAttendanceWindow(AttendanceContext context, QWidget *parent)
{
    if (AttendanceWindow *open = FindAttendanceWindow(context.window)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Entries need a database, so any outcome other than Connected ends here without a window,
    // unlike the statistics window, which also opens without one.
    if (context.connection.connect(context.document, context.prompts, true) != AttendanceConnection::Outcome::Connected)
        return;
    context.viewLink.raiseTimetableView();
    // The reference is taken before the context is moved into the window and is set right after,
    // so that later commands find this window.
    QPointer<AttendanceWindow> &kept = context.window;
    auto *window = new AttendanceWindow(std::move(context), parent);
    kept = window;
    window->show();
}

// The attendance window goes first, as its unsaved rows can stop the command; the timetable view
// is closed only once that is settled.
void QueryAttendance(AttendanceContext context, QWidget *parent)
{
    if (!CloseAttendanceWindowBeforeLeaving(context.window))
        return;
    context.viewLink.closeTimetableView();
    OpenAttendanceStatistics(std::move(context), parent);
}

void OnQueryAttendanceMenu(AttendanceContext context, QWidget *parent)
{
    if (context.gates.requireDocument())
        QueryAttendance(std::move(context), parent);
}

void OnCancelAttendancePasswordMenu(AttendanceContext context)
{
    // Closing the window is handed over as a callback, which reports false when unsaved rows could
    // not be stored.
    OnCancelAttendancePassword(context.document, context.prompts, context.connection, context.gates,
                               [&window = context.window] { return CloseAttendanceWindowBeforeLeaving(window); });
}

// True when no window is in the way any more. No visible window is a plain success; a failed save
// keeps the window open and returns false.
bool CloseAttendanceWindowBeforeLeaving(const QPointer<AttendanceWindow> &kept)
{
    AttendanceWindow *window = FindAttendanceWindow(kept);
    if (!window)
        return true;
    if (!window->settleUnsavedRows())
        return false;
    // hide() instead of close() avoids closeEvent, which would ask again and enter the command
    // gate a second time. deleteLater() puts the deletion off until control is back in the event
    // loop, so a handler of this window that led here can still finish.
    window->hide();
    window->deleteLater();
    return true;
}

} // namespace kelvor
