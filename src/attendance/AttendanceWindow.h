#pragma once

#include "attendance/AttendanceEntry.h"
#include "attendance/AttendanceRows.h"
#include "attendance/AttendanceViewLink.h"
#include "attendance/DateChoosers.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class AttendanceConnection;
class AttendanceWindow;
class Clock;
class DesktopShell;
class DocumentGates;
class DocumentHost;
class Printing;
class Prompts;

// What the attendance window needs of the program: the open document, and the school
// structure and master grid its week of lessons comes from. viewLink is the timetable view
// beside it. The gates check for a document and run the window's handlers as commands of the
// main window (not while another one runs).
struct AttendanceContext {
    const DocumentState &document;
    const SchoolStructureState &structure;
    const MasterGridState &grid;
    Prompts &prompts;
    DocumentHost &host;
    Clock &clock;
    DesktopShell &desktop;
    Printing &printing;
    AttendanceConnection &connection;
    AttendanceViewLink &viewLink;
    // Where the program keeps the attendance window while it is open.
    QPointer<AttendanceWindow> &window;
    DocumentGates &gates;
};

namespace attendancetext {
inline const QString WindowTitle = QStringLiteral("考勤及代课安排");
inline const QString NotScheduled = QStringLiteral("课表未排好，考勤中不能安排代课！");
} // namespace attendancetext

// The window "考勤及代课安排": the attendance rows of a day or of a date range, the entry
// of absences and substitutes, saving and deleting. Non-modal, above the main window.
class AttendanceWindow final : public QDialog {
    Q_OBJECT
public:
    AttendanceWindow(AttendanceContext context, QWidget *parent = nullptr);
    ~AttendanceWindow() override;

    const AttendanceRows &rows() const { return rows_; }
    QDate registerDate() const;

    // Asks about unsaved rows: Yes saves (false when that failed), No drops them. True
    // when the caller may go on.
    bool settleUnsavedRows();

    // Handlers (public for the tests' sake; the controls call them).
    void OnAttendanceDateChosen();
    void OnAttendanceFilter();
    void OnSaveAttendance();
    void OnDeleteAttendanceRow();
    void OnAbsentTeacherChosen();
    void OnLeaveKindChosen();
    void OnAbsenceKindChosen();
    void OnAbsenceRadioClicked();
    void OnLessonChosen();
    void OnSubstituteChosen();
    void OnAddAttendanceEntry();
    void ListLessonsToCover();
    void OnAttendanceStatisticsButton();
    void OnExportAttendanceRecords();
    void PrintAttendanceRecords();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void loadExtraItems();
    // The grid's texts: the header row, then the rows.
    QList<QStringList> gridCells() const;
    void loadRows(const QDate &from, const QDate &to);
    void showRows();
    void updateTotals();
    void showWeekday();
    bool saveRows();
    void run(const std::function<void()> &command);

    AttendanceContext context_;
    AttendanceRows rows_;
    AttendanceWeek week_;
    QStringList teachers_;
    QList<ExtraAttendanceItem> extras_;

    QComboBox *absentTeacher_ = nullptr;
    QRadioButton *leaveRadio_ = nullptr;
    QComboBox *leaveKind_ = nullptr;
    QComboBox *leaveUnit_ = nullptr;
    QRadioButton *absenceRadio_ = nullptr;
    QComboBox *absenceKind_ = nullptr;
    QComboBox *absenceUnit_ = nullptr;
    DateChoosers register_;
    QLabel *weekday_ = nullptr;
    QListWidget *lessons_ = nullptr;
    QListWidget *substitutes_ = nullptr;
    QLineEdit *substitute_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *statistics_ = nullptr;
    DateChoosers from_;
    DateChoosers to_;
    QPushButton *filter_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QLabel *rowCount_ = nullptr;
    QLabel *currentRow_ = nullptr;
    QLabel *toCover_ = nullptr;
    QLabel *covered_ = nullptr;
};

// The attendance window kept in `kept` while it is shown, or nullptr.
AttendanceWindow *FindAttendanceWindow(const QPointer<AttendanceWindow> &kept);

// The teacher view, then the attendance window (when the attendance window is open already,
// it only comes to the front).
void RegisterAttendance(AttendanceContext context, QWidget *parent);

// Menu 考勤/登记考勤: the document check of the gates, then RegisterAttendance.
void OnRegisterAttendance(AttendanceContext context, QWidget *parent);

// The attendance window alone (the teacher view's 安排代课): connects and opens it, or brings
// the open one to the front.
void OpenAttendanceWindow(AttendanceContext context, QWidget *parent);

// The attendance window closes (asking about its unsaved rows), then the timetable view, and
// the statistics window opens modally.
void QueryAttendance(AttendanceContext context, QWidget *parent);

// Menu 考勤/查询统计考勤: the document check of the gates, then QueryAttendance.
void OnQueryAttendanceMenu(AttendanceContext context, QWidget *parent);

// Menu 文件/取消考勤密码: OnCancelAttendancePassword, in which the attendance window closes
// (asking about its unsaved rows, whose records it holds by their place in the file) once
// the file is known to have a password to change.
void OnCancelAttendancePasswordMenu(AttendanceContext context);

// Before the open document is left (new, open, exit): the open attendance window asks
// about its unsaved rows and closes. False when a save the user wanted failed.
bool CloseAttendanceWindowBeforeLeaving(const QPointer<AttendanceWindow> &kept);

} // namespace kelvor
