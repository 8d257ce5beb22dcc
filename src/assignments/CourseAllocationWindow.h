#pragma once

#include "assignments/AllocationContext.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace kelvor {

class AllocationGrid;

namespace allocationtext {
inline const QString Caption = QStringLiteral("课程分配");
inline const QString Reading = QStringLiteral("课程分配读取中...");
inline const QString ReadDone = QStringLiteral("课程分配读取完毕");
inline const QString Hint = QStringLiteral("更多操作请点击右键");
inline const QString Saved = QStringLiteral("保存完毕!");
inline const QString SaveFailed =
    QStringLiteral("任课设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
// The assignments go with the timetable the allocation changed, in one write.
inline const QString SaveWithTimetableFailed =
    QStringLiteral("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString CloseQuestion = QStringLiteral(
    "老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
inline const QString DeleteQuestion = QStringLiteral("注意:删除任课设置将不能恢复,确认要删除?");
// Items of subjects that no longer exist, met while loading.
inline const QString UnknownSubjects =
    QStringLiteral("下列任课的科目已不在科目设置中,没有显示在任课表里:");
inline const QString UnknownSubjectsDropped = QStringLiteral("这些任课已从任课设置中删除。");
inline const QString UnknownSubjectsLocked = QStringLiteral("课表已经锁定,任课设置没有改动。");
inline const QString UnknownSubjectsNotWritten =
    QStringLiteral("课表文件不能写入,任课设置没有改动。");
} // namespace allocationtext

// The window 课程分配: the allocation grid in TeacherAllocationView (one row per teacher, one
// cell per assignment) or ClassAllocationView (one row per subject, one column per class),
// the totals, and the buttons that switch views and save. The grid is the working copy;
// nothing reaches the document until a save. The window deletes itself when closed.
class CourseAllocationWindow : public QWidget {
    Q_OBJECT

public:
    // Prepares the state of the window and shows TeacherAllocationView.
    explicit CourseAllocationWindow(AllocationContext context, QWidget *parent = nullptr);
    ~CourseAllocationWindow() override;

    AllocationGrid *grid() const { return grid_; }
    // The buttons beside the grid (wired by the window, the editing and the workbook
    // commands), the tutorial button and the labels of the cursor row.
    enum class Button {
        EditAssignments, // 按钮1 编辑任课
        MoveUp,          // 按钮2 ↑
        MoveDown,        // 按钮8 ↓
        TeacherView,     // 按钮4 老师任课
        ClassView,       // 按钮5 班级课程
        ClearAll,        // 按钮6 清除所有
        ExportTable,     // 按钮7 导出表格
        Notices,         // 任课通知 打印通知
        Save,            // 任课_保存 保存设置
        Next,            // 任课_下一步 下一步
    };
    QPushButton *button(Button which) const { return buttons_[static_cast<size_t>(which)]; }
    QToolButton *tutorialButton() const { return tutorial_; }
    QLabel *rowAtLabel() const { return rowAt_; }
    QLabel *rowCountLabel() const { return rowCount_; }
    // The pop-up menu 科目 of the grid and its items (wired by the editing and workbook
    // commands).
    enum class MenuItem { AddAssignment, DeleteSelected, DeleteTeacher, DeleteAll, ExportTemplate, Import };
    QMenu *allocationMenu() const { return menu_; }
    QAction *menuItem(MenuItem item) const { return menuItems_[static_cast<size_t>(item)]; }
    // The edit-assignment window, closed with this window.
    void setEditorWindow(QWidget *editor) { editor_ = editor; }

    bool teacherViewShown() const;

    // Refreshes the totals 标签2 and 标签5 from the grid.
    void updateAllocationTotals();
    // The save of 保存设置 without the closing: the assignments, the timetable the allocation
    // changed and 被删除的课 in one rewrite, into the document the window was opened on only
    // (refused while the timetable is locked). It says why when it does not happen, and
    // "保存完毕!" when it does unless told to be quiet. True when the allocation is stored.
    enum class SaveNotice { Said, Quiet };
    bool saveAllocation(SaveNotice notice = SaveNotice::Said);
    // The document holds what the window shows: nothing is left to ask about or to drop.
    void markChangesStored();

public slots:
    // "老师任课" and "班级课程": build the other view from the document. Unsaved changes are
    // settled first through the window's save question: 是 saves them (the window stays), 否
    // drops them. True when the view asked for is shown; false when a save that was asked
    // for did not happen, and the view stays with its changes.
    bool showTeacherAllocationView();
    bool showClassAllocationView();
    // ClassAllocationView with nothing left unsaved, whichever view is shown (the import
    // replaces it): changes are settled first as for a switch of view, and after 否 the view
    // is built anew from the document. False when the changes stay.
    bool showSettledClassAllocationView();
    // "保存设置": saves (refused while the timetable is locked) and closes. True when saved.
    bool onSaveAllocation();
    // "下一步": saves when modified, closes, opens the conditions window.
    void onAllocationNext();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTeacherAllocationView();
    void buildClassAllocationView();
    // Before the window closes or the grid is built anew from the document: the save question
    // when it holds changes; 是 saves them, 否 drops them. False when the changes stay.
    bool settleChanges();
    // The changes are given up: what the edits did to the master grid and the unplaced
    // buffer is undone as far as it still can be.
    void dropChanges();
    // Closes without the closing question.
    void closeDirectly();
    QPushButton *addButton(Button which, const QString &name, const QString &caption);

    AllocationContext context_;
    // The document the window was opened on: the only one it writes into.
    QString documentPath_;
    AllocationGrid *grid_ = nullptr;
    QMenu *menu_ = nullptr;
    std::array<QAction *, 6> menuItems_{};
    std::array<QPushButton *, 10> buttons_{};
    QLabel *totals_ = nullptr;  // 标签2
    QLabel *overall_ = nullptr; // 标签5
    QLabel *hint_ = nullptr;    // 标签1
    QLabel *rowAt_ = nullptr;   // 标签3
    QLabel *rowCount_ = nullptr; // 标签4
    QToolButton *tutorial_ = nullptr; // 图形按钮1
    QPointer<QWidget> editor_;
    bool closingDirectly_ = false;
    bool closing_ = false;
};

// Menu 设置 > 分配课程, the toolbar and the scheduler: after RequireDocument and the set-up
// checks, opens the allocation window, or brings an open one to the front. `modal` (the
// scheduler) runs the window until it closes. Returns the window, or nullptr when a check
// stopped the command (also after a modal run).
CourseAllocationWindow *OpenCourseAllocation(const AllocationContext &context, QWidget *parent = nullptr,
                                             bool modal = false);

// Opens the allocation window without checks (下一步 of the subject window, the end of an
// extraction), or brings an open one to the front.
CourseAllocationWindow *ShowCourseAllocation(const AllocationContext &context, QWidget *parent = nullptr);

// The allocation window that is open (the one the openers keep, while it is shown), or
// nullptr.
CourseAllocationWindow *FindAllocationWindow(AllocationOpeners &openers);
CourseAllocationWindow *FindAllocationWindow(const QPointer<CourseAllocationWindow> &kept);

// Menu 设置 > 删除 > 教师任课信息: after RequireDocument, the lock test and the question,
// removes the assignments (the teacher list stays). An open allocation window is not touched.
void DeleteAssignmentSettings(const DocumentState &document, Prompts &prompts, DocumentGates &gates);

} // namespace kelvor
