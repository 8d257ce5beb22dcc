/*
 * Shows attendance totals in a modal dialog and hands them to export and printing. The constructor
 * builds the controls, shows a grid of titles only, connects to the attendance database and then
 * runs the first query for today. Each query replaces statistics_, and showStatistics redraws the
 * grid from it; export and printing read statistics_ too, so they work on the last result and not
 * on the widgets. OpenAttendanceStatistics shows the dialog only if the constructor left
 * connected_ true.
 */
#include "attendance/AttendanceStatisticsWindow.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendancePrint.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "platform/GridColumnFit.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"
#include "platform/WindowFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvor {

namespace text = attendancetext;

AttendanceStatisticsWindow::AttendanceStatisticsWindow(AttendanceContext context, QWidget *parent)
    : QDialog(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("AttendanceStatisticsWindow"));
    setWindowTitle(text::StatisticsTitle);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("教师:"), this));
    teacher_ = new QComboBox(this);
    teacher_->setObjectName(QStringLiteral("请假人"));
    teacher_->setEditable(false);
    top->addWidget(teacher_);
    top->addWidget(new QLabel(QStringLiteral("时间:"), this));
    from_ = DateChoosers::make(this, "代课_年框", "代课_月框", "代课_日框");
    to_ = DateChoosers::make(this, "代课_年框1", "代课_月框1", "代课_日框1");
    from_.addTo(top, this);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    to_.addTo(top, this);
    top->addStretch();
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    teacherCount_ = new QLabel(this);
    teacherCount_->setObjectName(QStringLiteral("总人数"));
    currentRow_ = new QLabel(this);
    currentRow_->setObjectName(QStringLiteral("选择位置"));
    middle->addWidget(new QLabel(QStringLiteral("共"), this));
    middle->addWidget(teacherCount_);
    middle->addWidget(new QLabel(QStringLiteral("人"), this));
    middle->addWidget(new QLabel(QStringLiteral("第"), this));
    middle->addWidget(currentRow_);
    middle->addWidget(new QLabel(QStringLiteral("人"), this));
    middle->addStretch();
    query_ = ui::NamedButton(this, "按钮1", QStringLiteral("查询"));
    printSummary_ = ui::NamedButton(this, "按钮3", QStringLiteral("打印清单"));
    export_ = ui::NamedButton(this, "按钮2", QStringLiteral("导出"));
    for (QPushButton *b : {query_, printSummary_, export_})
        middle->addWidget(b);
    layout->addLayout(middle);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);

    connect(query_, &QPushButton::clicked, this, &AttendanceStatisticsWindow::OnAttendanceStatisticsQuery);
    connect(export_, &QPushButton::clicked, this, &AttendanceStatisticsWindow::OnExportAttendanceStatistics);
    connect(printSummary_, &QPushButton::clicked, this, &AttendanceStatisticsWindow::PrintAttendanceSummary);
    // Grid row 0 holds the titles, so a teacher's row index is also the teacher's position,
    // counted from 1. The title row and the total row at the end both show "0"; no current row
    // shows nothing.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        currentRow_->setText(row < 0 ? QString() : row == grid_->rowCount() - 1 ? QStringLiteral("0") : QString::number(row));
    });

    // Opening: titles, teachers, today, the connection, today's statistics.
    extras_ = ParseExtraAttendanceItems(ReadSetting(settings::AttendanceDatabaseSection, settings::ExtraItemsKey));
    // This entry must stay at index 0: the query takes the teachers from index 1 on when it is
    // chosen.
    teacher_->addItem(text::AllTeachers);
    teacher_->addItems(ReadDocumentValue(context_.document.gDocumentPath, ProgramDocumentPassword(), sections::Teachers,
                                         sections::TeacherListKey)
                           .split(QLatin1Char(','), Qt::SkipEmptyParts));
    const QDate today = context_.clock.now().date();
    from_.show(today);
    to_.show(today);
    // Titles alone make a valid grid of one row, so the window has its columns even if the code
    // below returns before a query.
    statistics_.titles = StatisticsColumnTitles(extras_);
    showStatistics();
    PlaceWindowFrame(*this, QSize(738, 486), QPoint(50, 50));

    // A refusal is the only outcome that keeps the window from being shown. Without a connection
    // database_ stays null, which ComputeAttendanceStatistics accepts.
    switch (context_.connection.connect(context_.document, context_.prompts, false)) {
    case AttendanceConnection::Outcome::Refused:
        connected_ = false;
        return;
    case AttendanceConnection::Outcome::Connected:
        database_ = &context_.connection.database();
        break;
    case AttendanceConnection::Outcome::NoDatabase:
    case AttendanceConnection::Outcome::Failed:
        // The window stays with its titles; 查询 lists the teachers with empty cells.
        return;
    }
    OnAttendanceStatisticsQuery();
}

// Rebuilds the whole grid from statistics_. The titles are ordinary cells in row 0 because the
// table's own headers are hidden. The column fit comes last, as it needs the texts in place.
void AttendanceStatisticsWindow::showStatistics()
{
    const QList<QStringList> cells = statistics_.grid();
    grid_->clear();
    grid_->setColumnCount(int(statistics_.titles.size()));
    grid_->setRowCount(int(cells.size()));
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[r][c]));
    AutoFitGridColumns(*grid_);
    // The total row is not a teacher, hence minus one; before a query there are no rows at all,
    // and the lower bound turns -1 into 0.
    teacherCount_->setText(QString::number(std::max<qsizetype>(0, statistics_.rows.size() - 1)));
}

void AttendanceStatisticsWindow::OnAttendanceStatisticsQuery()
{
    // The old result goes before the checks, so a query that stops at a message leaves only the
    // titles, not figures for another choice. The titles stay in statistics_.
    statistics_.rows.clear();
    showStatistics();
    const QString chosen = teacher_->currentText();
    if (chosen.isEmpty()) {
        context_.prompts.message(text::ChooseStatisticsTeacher, MessageIcon::Information);
        return;
    }
    if (from_.anyEmpty() || to_.anyEmpty()) {
        context_.prompts.message(text::ChooseDates, MessageIcon::Information);
        return;
    }
    QStringList teachers;
    if (chosen == text::AllTeachers) {
        for (int i = 1; i < teacher_->count(); ++i)
            teachers << teacher_->itemText(i);
    } else {
        teachers << chosen;
    }
    // The result brings its own titles, built from the extra items that were read when the window
    // opened.
    statistics_ = ComputeAttendanceStatistics(database_, teachers, from_.chosen(), to_.chosen(), extras_);
    showStatistics();
}

void AttendanceStatisticsWindow::OnExportAttendanceStatistics()
{
    ExportAttendanceCells(statistics_.grid(), context_.prompts, context_.desktop, context_.host);
}

void AttendanceStatisticsWindow::PrintAttendanceSummary()
{
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // member of the same name.
    kelvor::PrintAttendanceSummary(context_.printing, statistics_, from_.chosen(), to_.chosen());
}

void OpenAttendanceStatistics(AttendanceContext context, QWidget *parent)
{
    // The dialog lives on the stack and exec() blocks until it closes. After a refusal it is
    // destroyed without having been shown.
    AttendanceStatisticsWindow window(std::move(context), parent);
    if (window.connected())
        window.exec();
}

} // namespace kelvor
