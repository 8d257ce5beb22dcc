#pragma once

#include "scheduler/FixedLessons.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;
class Prompts;

// Where the window stands: 40 below the main window's top, its right edge 4 inside the main
// window's right edge.
QPoint FixedLessonWindowPosition(const QRect &mainWindowFrame, int ownWidth);

// The window 人工排固定的课 (object name "FixedLessonWindow"): a modeless tool window over the
// main window in which the officer chooses a class and a subject; clicks in the master grid
// then place that assignment's lessons as fixed lessons (the grid's click handlers call the
// hooks below while it is open). Its buttons run as commands of the main window. It deletes
// itself when closed.
class FixedLessonWindow final : public QWidget {
    Q_OBJECT
public:
    struct Context {
        DocumentState &document;
        const SchoolStructureState &structure;
        MasterGridState &grid;
        SchedulerState &scheduler;
        const AssignmentState &assignments;
        Prompts &prompts;
        DocumentHost &host; // the main window: status bar, grid pointer, toolbar button 12
        // The main window's command guard that every button runs through, and the layout
        // switch with which 取消所有固定课 and 删除所有固定课 bring a flipped grid back to its
        // days first.
        DocumentGates &gates;
    };

    FixedLessonWindow(Context context, QWidget *mainWindow);

    // The hooks of the grid's click handlers (each already runs as a command).
    bool toggleMode() const;
    // HighlightFreeSlots for the class and teacher shown, then PlaceChosenLesson.
    void placeChosenLesson();
    void fixCurrentLesson();
    void unfixCurrentLesson();
    // An item of 人工菜单.
    void copyCellFormat(CopyDirection direction);

    // Moves the window to its place beside the main window's right edge.
    void placeBesideMainWindow();
    // Closes the window without the question (another document is taken up).
    void closeWithoutAsking();

    const FixedChoice &choice() const { return choice_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onClassChanged();
    void onSubjectChosen();
    void choose();
    void showChoice();
    // 按钮1 and the close box: the question; on Yes the placement ends and true.
    bool confirmClose();

    Context context_;
    FixedChoice choice_;
    bool closing_ = false;

    QComboBox *classBox_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QLabel *weeklyLabel_ = nullptr;
    QLabel *remainingLabel_ = nullptr;
    QLabel *teacherLabel_ = nullptr;
    QPushButton *cancelAllButton_ = nullptr;
    QPushButton *deleteAllButton_ = nullptr;
    QPushButton *toggleButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};

} // namespace kelvor
