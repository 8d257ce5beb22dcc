#pragma once

#include "timetable/LessonFilter.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;

// What the window 过滤课程 works on: the open document (its subjects and groups) and the school
// (the grid is rebuilt from them when the window closes), the grid state it filters, the main
// window (its pages, menu checks and geometry), and the gates: the document check and the
// layout switch before the window opens, and the workbook export of every class and a group's
// teachers, which 导出 runs in group mode on the grid as filtered.
struct LessonFilterContext {
    const DocumentState &document;
    const SchoolStructureState &structure;
    MasterGridState &grid;
    DocumentHost &host;
    DocumentGates &gates;
    QWidget *mainWindow = nullptr;
};

// The window "过滤课程" (modeless): 组合框3 chooses the mode (分科目 or 分组), an item of
// 组合框1 shows only that subject's or group's lessons (单选框1 on), an item of 组合框2 all
// lessons but those (单选框2 on); 标签4 tells how many are shown. It takes the grid's snapshot
// when it opens and rebuilds the grid from it when it closes; it deletes itself on closing.
class LessonFilterWindow final : public QWidget {
    Q_OBJECT
public:
    LessonFilterWindow(LessonFilterContext context, QWidget *parent = nullptr);
    ~LessonFilterWindow() override;

    // The subject or group in force (the box of the radio button that is on), for the period
    // count of a click on an empty cell.
    QString chosenItem() const;
    LessonFilterMode mode() const;

    // Shows the mode's lists (as if chosen in 组合框3).
    void chooseMode(LessonFilterMode mode);
    // Applies the filter of an item (as if chosen in 组合框1 or 组合框2).
    void chooseItem(LessonFilterShow show, const QString &item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onExport();
    void restoreGrid();

    LessonFilterContext context_;
    QComboBox *modeBox_ = nullptr;
    QRadioButton *onlyButton_ = nullptr;
    QComboBox *onlyBox_ = nullptr;
    QRadioButton *exceptButton_ = nullptr;
    QComboBox *exceptBox_ = nullptr;
    QLabel *countLabel_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    bool restored_ = false;
};

// The window 过滤课程 kept in `kept` while it is shown, or nullptr.
LessonFilterWindow *FindLessonFilterWindow(const QPointer<LessonFilterWindow> &kept);

// 查看/指定科目课程: prepares the grid (PrepareLessonFilter: it may start a new document; the
// window does not open when it refuses) and opens the window without waiting, keeping it in
// `kept`; an open window comes to the front instead.
LessonFilterWindow *OpenLessonFilter(LessonFilterContext context, QPointer<LessonFilterWindow> &kept);

// Closes the window 过滤课程 kept in `kept` when it is open (restoring the grid); true when one
// was open.
bool CloseLessonFilter(const QPointer<LessonFilterWindow> &kept);

} // namespace kelvor
