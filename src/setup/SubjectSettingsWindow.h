#pragma once

#include "setup/SubjectGrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DesktopShell;
class DocumentGates;
class DocumentHost;
class Prompts;

// What the subject window needs of commands and windows built elsewhere. The program's wiring
// implements every call (a forgotten one does not compile); tests use a recording double.
class SubjectSettingsLinks {
public:
    virtual ~SubjectSettingsLinks() = default;
    // Menu 教师信息 with its checks: the teacher settings window (modal).
    virtual void openTeacherSettings() = 0;
    // The course allocation window without the checks of 分配课程, without blocking ("下一步").
    virtual void showCourseAllocationWindow() = 0;
    // The tutorial video of the subject settings.
    virtual void openSubjectTutorial() = 0;
};

// Texts of the window and of its openers.
namespace subjectwindow {
inline const QString Explanation = QStringLiteral(
    "请在上面表格里填入科目和周课时量，绿色背景区域表示兼职工作,只计入工作量(课时),不排入课表。"
    "“兼职”列为总体兼职，不分班级。要设置为兼职的科目所在行右击，在弹出菜单选择“本行不排入课表”"
    "即将该行转为兼职。更多操作请点击鼠标右键。");
inline const QString CloseQuestion =
    QStringLiteral("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
inline const QString NoPeriodsMessage = QStringLiteral("请设置好科目和周课时量！");
inline const QString ReadingStatus = QStringLiteral("科目设置读取中...");
inline const QString ReadDoneStatus = QStringLiteral("科目设置读取完毕");
inline const QString GridTip = QStringLiteral("右键可选择更多操作");
} // namespace subjectwindow

// What the subject window works with: the document (its path, lock, subject renames and
// modified flag), the class counts and periods of the school, and the master grid and the
// unplaced lessons that a rename or a removed subject changes.
struct SubjectSettingsContext {
    DocumentState &document;
    const SchoolStructureState &structure;
    MasterGridState &grid;
    SchedulerState &scheduler;
    Prompts &prompts;
    DocumentHost &host;
    DesktopShell &desktop;
    SubjectSettingsLinks &links;
    DocumentGates &gates;
};

// The subject settings window "科目设置": the subject grid 高级表格1 with its buttons, the
// pop-up menus "编辑" and "科目菜单_导出", the school total and the average per teacher.
// It works on the document at gDocumentPath; the grid's logic is SubjectGrid and the
// document's side is SubjectStore.
class SubjectSettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SubjectSettingsWindow(const SubjectSettingsContext &context, QWidget *parent = nullptr);

    const SubjectGrid &grid() const { return grid_; }
    QTableWidget *table() const { return table_; }
    QMenu *editMenu() const { return editMenu_; }
    QMenu *exportMenu() const { return exportMenu_; }
    int gSubjectGridClickRow = 0;
    int gSubjectGridClickColumn = 0;

    // An edit of a cell, as the grid's editor ends it.
    void editCell(int row, int column, const QString &text);
    // Moves the grid's cursor (OnSubjectCursorMoved follows).
    void moveCursor(int row, int column);

public slots:
    bool OnSaveSubjectSettings();  // 保存; true when the subjects are in the document
    void OnSubjectSettingsNext();  // 下一步
    void ShowSubjectExportMenu();  // 导出
    void ExportSubjectTemplate();  // 模板, 导出科目模板表
    void ExportSubjectTable();     // 科目表
    void ImportSubjectWorkbook();  // 导入, 导入科目设置
    void InsertSubjectRowAbove();  // 上插一行, 插入行
    void InsertSubjectRowAtEnd();  // 下插一行
    void OnSubjectGridEnter();     // Enter
    void DeleteSubjectRow();       // 删除行
    void FillSubjectCellRight();   // 向右填充
    void FillSubjectCellDown();    // 向下填充
    void MarkRowPartTime();        // 本行不排入课表
    void UnmarkRowPartTime();      // 恢复本行排入课表
    void ClearSubjectPeriods();    // 清除课时设置
    void OnSubjectTutorialButton(); // 图形按钮1

public:
    // OnSubjectSettingsClosing runs here, whichever way the window closes.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void refresh();
    void fitColumns();
    void LayoutSubjectSettingsWindow();
    void onItemChanged(QTableWidgetItem *item);
    void onCurrentCellChanged(int row, int column);
    void afterChange();

    DocumentState &document_;
    const SchoolStructureState &structure_;
    MasterGridState &masterGrid_;
    SchedulerState &scheduler_;
    Prompts &prompts_;
    DocumentHost &host_;
    DesktopShell &desktop_;
    SubjectSettingsLinks &links_;
    SubjectGrid grid_;
    // The document the window was opened on: the only one it writes into.
    QString documentPath_;
    bool updating_ = false;
    bool closing_ = false;

    QTableWidget *table_ = nullptr;
    QPushButton *insertAbove_ = nullptr;
    QPushButton *insertAtEnd_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *export_ = nullptr;
    QPushButton *import_ = nullptr;
    QPushButton *next_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label3_ = nullptr;
    QLabel *label4_ = nullptr;
    QLabel *label5_ = nullptr;
    QLabel *label6_ = nullptr;
    QToolButton *tutorial_ = nullptr;
    QGroupBox *group_ = nullptr;
    QLabel *label1_ = nullptr;
    QMenu *editMenu_ = nullptr;
    QMenu *exportMenu_ = nullptr;
};

// Menu 设置/科目信息 and the fallback of commands that find no subjects: RequireDocument, then
// "请先设置好学校信息" with the school window when the document has no grades, "请先设置好老师信息"
// with the teacher window when it has no teachers; otherwise the window opens without blocking
// and is returned (it deletes itself when closed). nullptr when refused.
SubjectSettingsWindow *OpenSubjectSettings(const SubjectSettingsContext &context, QWidget *parent = nullptr);

// The teacher window's "下一步": the window, modal; returns when it closes.
void ShowSubjectSettingsModal(const SubjectSettingsContext &context, QWidget *parent = nullptr);

// Menu 设置/从文件提取/科目设置数据: after RequireDocument, the lock test and the grade names
// (RequireGradeNames), copies the subjects of another document chosen in a file dialog, then
// opens the window (without blocking) and returns it; nullptr when it stopped.
SubjectSettingsWindow *CopySubjectSettingsFromDocument(const SubjectSettingsContext &context,
                                                       QWidget *parent = nullptr);

} // namespace kelvor
