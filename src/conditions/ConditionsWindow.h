#pragma once

#include "conditions/ConditionStore.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvor {

class ClassConditionsPage;
class ConditionGrid;
class ConditionGridMenu;
struct ConditionState;
class ConditionsOpeners;
class DocumentGates;
struct DocumentState;
struct MasterGridState;
class Prompts;
struct SchoolStructureState;
class SubjectConditionsPage;
class SummaryBalloon;
class TeacherConditionsPage;

namespace conditiontext {
inline const QString Caption = QStringLiteral("排课条件");
inline const QString SavedMessage = QStringLiteral("已经保存设置的条件!");
inline const QString SaveFailedMessage = QStringLiteral("条件设置未能保存,课表文件不能写入!");
inline const QString CloseQuestion =
    QStringLiteral("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
inline const QString NextStepMessage = QStringLiteral(
    "如果在一周的课表里有不安排课的节次，现在就可以在主窗口工具栏点击\"设不排\"后，在不排课的节次里点击鼠标；"
    "如果有某些课是固定的，可以在主窗口工具栏点击\"固定课\"手动预排部分特定的课。然后再点击\"自动排\"进行电脑排课。"
    "如果两种情况都没有，现在就可以进行自动排课。");
} // namespace conditiontext

// What the conditions window and its commands use: the open document and its lock, the
// school's classes, periods and days, the master grid (the class page refuses a slot that
// reads "不排"), the condition flags they set, the prompts, the windows they open, and the gates
// (the school settings, asking for a document first).
struct ConditionsContext {
    const DocumentState &document;
    const SchoolStructureState &structure;
    const MasterGridState &grid;
    ConditionState &constraints;
    Prompts &prompts;
    ConditionsOpeners &openers;
    DocumentGates &gates;
};

// The window "排课条件" (modal): the tab control 高级选择夹1 with the pages 课程条件, 教师条件
// and 班级条件, whose grids are the working copy of the conditions; 保存 (按钮2), 下一步
// (按钮11), 取消 (按钮1) and the tutorial button 图形按钮1. Only 保存 and 下一步 write the
// grids into the document. Every way of closing passes OnConditionsWindowClosing.
class ConditionsWindow final : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs its set-up (OnConditionsWindowCreated).
    explicit ConditionsWindow(ConditionsContext context, QWidget *parent = nullptr);

    Prompts &prompts() const { return context_.prompts; }
    ConditionsOpeners &openers() const { return context_.openers; }

    QTabWidget *tabs() const { return tabs_; }
    SubjectConditionsPage *subjectPage() const { return subjectPage_; }
    TeacherConditionsPage *teacherPage() const { return teacherPage_; }
    ClassConditionsPage *classPage() const { return classPage_; }

    // The grids as rows, with the teacher entries kept aside (what a store writes).
    ConditionTables conditionTables() const;
    // LoadConditionGrids: fills the three grids from the document and clears
    // gConditionsModified.
    void LoadConditionGrids();
    // StoreConditions: writes the grids into the document. False when it was not written.
    bool StoreConditions();

    // Marks the conditions as changed (every edit of a page calls it).
    void markModified();

    // The pop-up menu 表格, shared by the three pages; each page has its own function that
    // opens it with the page's item set.
    ConditionGridMenu *gridMenu() const { return gridMenu_; }
    // The right mouse button on the subject grid: 向下填充, 向上填充, 设为推荐值 and
    // 全部设为推荐值.
    void ShowSubjectGridMenu(const QPoint &globalPos);
    // The right mouse button on the teacher grid: 向下填充 and 向上填充, with 设为推荐值 and
    // 全部设为推荐值 on a "一天不超过" row.
    void ShowTeacherGridMenu(const QPoint &globalPos);

    // 向下填充 and 向上填充: the current cell's text into the same column of every row below
    // or above it, in the grid of the current page (subjects or teachers).
    void FillConditionColumnDown();
    void FillConditionColumnUp();
    // 设为推荐值 (teacher page only): the recommended daily limit of the current teacher row's
    // teacher into its reference when the row is "一天不超过".
    void SetRecommendedDailyLimit();
    // 全部设为推荐值 (any page): the recommended daily limit into every "一天不超过" row of the
    // teacher grid.
    void SetAllRecommendedDailyLimits();

    // The summary of a grid (word "科目" or "老师") in the balloon 气球提示框1, beside the
    // grid's current row.
    void ShowConditionSummaryTip(ConditionGrid *grid, const QString &word);
    SummaryBalloon *balloon() const { return balloon_; }

public slots:
    // 保存: true when the conditions were stored.
    bool OnSaveConditions();
    void OnConditionsNextStep();
    void OnCancelConditions();
    void OnConditionTutorialButton();

public:
    // The closing question: true when the window may close.
    bool OnConditionsWindowClosing();
    void done(int result) override;

private:
    // The balloon tip box beside the first cell of the grid's current row.
    void showBalloon(ConditionGrid *grid, const QString &text);
    void OnConditionsWindowCreated();
    // The lock test of 保存 and 下一步; false (after its message) when locked.
    bool testUnlocked();
    // StoreConditions with the failure message and the cache flag; true when stored.
    bool storeAndInvalidateCaches();
    // The menu 表格 with its items connected to the commands of the pages that serve them.
    void createGridMenu();
    // The grid that the fill commands work on: the subject or teacher grid of the current
    // page; none on the class page.
    ConditionGrid *fillableGrid() const;
    void fillConditionColumn(bool down);

    ConditionsContext context_;

    QTabWidget *tabs_ = nullptr;
    SubjectConditionsPage *subjectPage_ = nullptr;
    TeacherConditionsPage *teacherPage_ = nullptr;
    ClassConditionsPage *classPage_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *nextButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QToolButton *tutorialButton_ = nullptr;
    ConditionGridMenu *gridMenu_ = nullptr;
    SummaryBalloon *balloon_ = nullptr;
};

// Menu 限制条件 (and the toolbar's 条件 after RequireDocument): the set-up tests, then the
// conditions window, modal; returns when it has closed.
void OpenConditionsWindow(const ConditionsContext &context, QWidget *parent = nullptr);

// The conditions window without the set-up tests (the allocation window's 下一步), modal;
// returns when it has closed.
void ShowConditionsWindow(const ConditionsContext &context, QWidget *parent = nullptr);

// Menu 从文件提取 > 条件设置信息: the import, then the conditions window on the result.
void ImportConditionsFromDocument(const ConditionsContext &context, QWidget *parent = nullptr);

} // namespace kelvor
