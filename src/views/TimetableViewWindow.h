#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvor {

struct ConditionState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct TimetableViewState;
class DocumentGates;
class GridClickHost;
class MasterGridView;
class Printing;
class Prompts;

// What the window works with: the parts of the state it shows and changes, the prompts, the
// main window as the click handlers know it, the gates (every click runs as a command of the
// main window, and the layout switch 表头换向 brings a flipped master grid back to
// DayColumnsLayout before each command) and the printer.
struct TimetableViewContext {
    DocumentState &document;
    const SchoolStructureState &structure;
    ConditionState &constraints;
    MasterGridState &grid;
    SchedulerState &scheduler;
    TimetableViewState &view;
    Prompts &prompts;
    GridClickHost &host;
    DocumentGates &gates;
    Printing &printing;
};

// The places of the controls of 班级课程, in pixels, by object name.
struct ViewControlPlace {
    const char *name;
    QRect place;
};
const QList<ViewControlPlace> &TimetableViewPlaces();

// The window 班级课程: the week of one class or teacher (班级个人表格) beside the buffered
// lessons, the chooser, previous and next, the side button, the swap-log lists and the
// counts. Modeless, 961 x 638. It is built for gViewMode when opened; the view switch, the
// chooser and the navigation change what it shows.
class TimetableViewWindow final : public QWidget {
    Q_OBJECT
public:
    TimetableViewWindow(TimetableViewContext context, const QString &fontFamily, int fontSize,
                        QWidget *parent = nullptr);
    ~TimetableViewWindow() override;

    // The font of the lesson cells (the system options).
    void setViewFont(const QString &family, int pointSize);

    MasterGridView *grid() const { return grid_; }
    // The swap-log lists 列表框1 (classes) and 列表框2 (teachers), the printout button
    // 班级_打印, the side button 按钮1 and 按钮2 删除记录.
    QListWidget *changedClasses() const { return changedClasses_; }
    QListWidget *changedTeachers() const { return changedTeachers_; }
    QPushButton *printButton() const { return print_; }
    QPushButton *sideButton() const { return side_; }
    QPushButton *deleteLogButton() const { return deleteLog_; }

    // Shows the captions, the chooser, the name and the counts of what the state holds.
    void refresh();
    // Lists the SwapLog in memory in 列表框1 and 列表框2 with the counts 标签5 and 标签6.
    void showSwapLog();

    // The teacher's week, as if chosen in 组合框1; a class view becomes the teacher view.
    void showTeacher(const QString &name);

signals:
    // 按钮1 安排代课 in the teacher view.
    void substitutesRequested();
    // The window is closing (not when it is only deleted).
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class MasterGridWatch;
    void run(const std::function<void()> &command);
    void openStatistics();
    // 组合框1 as wide as its longest item.
    void fitChooser();
    // The command on the master grid in DayColumnsLayout, then refresh; inside a running command.
    void apply(const std::function<void()> &command);

    TimetableViewContext context_;
    MasterGridView *grid_ = nullptr;
    QLabel *title_ = nullptr;      // 标签9
    QPushButton *previous_ = nullptr;
    QPushButton *next_ = nullptr;
    QComboBox *chooser_ = nullptr; // 组合框1
    QPushButton *print_ = nullptr;
    QPushButton *side_ = nullptr;
    QListWidget *changedClasses_ = nullptr;
    QLabel *classCount_ = nullptr; // 标签5
    QListWidget *changedTeachers_ = nullptr;
    QLabel *teacherCount_ = nullptr; // 标签6
    QPushButton *deleteLog_ = nullptr;
    QLabel *placed_ = nullptr;   // 标签1
    QLineEdit *name_ = nullptr;  // 编辑框1
    QLabel *unplaced_ = nullptr; // 标签2
    bool keyboardMove_ = false;
    int chooserMode_ = -1;
    // The SwapLog the lists show; the master grid's changes bring them up to date.
    QString shownClasses_;
    QString shownTeachers_;
    std::unique_ptr<MasterGridWatch> masterWatch_;
};

} // namespace kelvor
