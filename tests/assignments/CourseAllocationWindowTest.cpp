/*
 * Drives the course allocation window and the assignment extraction window as a user would,
 * clicking real widgets and then checking grid text, labels, flags in the shared AppState and the
 * document on disk. A test writes a document, opens it into the state and opens a window over it.
 * Expected questions, messages and file choices must be scripted before the click or menu action
 * that raises them, because that action runs to its end inside the call. Windows that close are
 * deleted later, so flushDeletes() has to run before a QPointer is checked for null. The
 * extraction tests build on the allocation fixture, since a confirmed extraction ends in an
 * allocation window.
 */
#include "AssignmentFixture.h"
#include "WorkbookScripts.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AllocationContext.h"
#include "QuietOpeners.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationSetup.h"
#include "assignments/AssignmentExtractionWindow.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/LockState.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Decodes at run time, so it also takes the const char * names handed to control(), lines() and
// trigger(), which QStringLiteral cannot do.
QString s(const char *text) { return QString::fromUtf8(text); }

// Looks a control up by object name and type through all levels of the window. A missing or
// renamed control throws with its name, so the test fails there instead of on a null pointer.
template <class T>
T *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<T *>(s(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

// Goes through QAbstractButton so that push buttons and radio buttons share one helper. The
// connected handler runs before click() returns, and the window may already be closed by then.
void click(QWidget *window, const char *name)
{
    control<QAbstractButton>(window, name)->click();
}

// Lets windows closed with WA_DeleteOnClose go.
void flushDeletes()
{
    // The tests mostly run without an event loop, so pending deleteLater() requests would stay
    // queued. Passing nullptr delivers them for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts requests for the neighbouring windows instead of opening them. Tests hand the same object
// to FindAllocationWindow(), so a lookup has to use the openers its window was opened with.
struct RecordingOpeners : test::QuietOpeners {
    void openTeacherSettings() override { ++teacherSettings; }
    void openSubjectSettings() override { ++subjectSettings; }
    void showConditionsWindow() override { ++conditions; }
    int teacherSettings = 0;
    int subjectSettings = 0;
    int conditions = 0;
};

class AllocationWindowTest : public HomeTest {
protected:
    // Removes a window the test left open while the state, prompts and gates it was opened with
    // still exist. Deleting sends no close event, so leftover changes raise no unscripted save
    // question; if the window is already gone the pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete window.data();
        flushDeletes();
    }
    // Uses one fixed document name and updates path, which lines() reads from. Loops call it at
    // the start of each case so that records saved by the case before do not carry over.
    void openDocument(const QString &text)
    {
        path = WriteDocument(s("学校"), text);
        OpenDocumentIn(state, path);
    }
    // Keeps the result in the fixture so that later helpers and TearDown() reach it. A refused
    // opening leaves window null, and grid() must not be called then.
    CourseAllocationWindow *openWindow()
    {
        window = OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates));
        return window;
    }
    AllocationGrid *grid() const { return window->grid(); }
    QString label(const char *name) const { return control<QLabel>(window, name)->text(); }
    // Reads the first columns cells of grid row r. Row 0 holds the headings; in the teacher view
    // column 0 is the name, column 1 the total and the assignments start at column 2.
    QStringList row(int r, int columns) const
    {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << grid()->text(r, c);
        return texts;
    }
    // Reads the section from the file rather than from the state, so it shows what was really
    // saved.
    QStringList lines(const char *section) const { return SectionLines(path, s(section)); }
    // Sets the flag in memory and leaves the document file alone, so a text comparison before and
    // after still holds.
    void lock() { state.document.gTimetableLocked = true; }
    // Unlocks and closes the window, answering 否 to its save question when changes are left.
    void closeDroppingChanges()
    {
        state.document.gTimetableLocked = false;
        // An unchanged window closes without asking. Scripting the question regardless would leave
        // it unused and fail the allShown() check below.
        if (state.assignments.gAllocationModified)
            prompts.expectQuestion(s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false);
        window->close();
        EXPECT_TRUE(prompts.allShown());
        flushDeletes();
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    RecordingOpeners openers;
    // Must stay below state, prompts and host: members are initialised in declaration order and
    // the gates are built from all three.
    StateGates gates{state, prompts, host};
    QString path;
    // Becomes null by itself once the window is destroyed, which is how the tests tell a closed
    // window from one that was kept open.
    QPointer<CourseAllocationWindow> window;
};

// Each refused opening has to show its own message, send the user to the matching settings window
// exactly once, return null and leave no allocation window behind.
TEST_F(AllocationWindowTest, OpeningNamesTheFirstMissingSetting)
{
    // QString::replace() changes nothing when the fragment is absent. If the fixture text is ever
    // reworded, these two documents stay complete, the window opens and the case fails at the
    // nullptr check.
    QString noSubject = SchoolSections + TeacherSectionText;
    noSubject.replace(s("科目1=语文\r\n"), QString());
    QString noPeriods = SchoolSections + TeacherSectionText;
    noPeriods.replace(s("课时总数=40"), s("课时总数=0"));
    struct Case {
        const char *name;
        QString text;
        QString message;
        // Expected number of openings of each settings window. School settings are requested
        // through the host, the other two through the openers.
        int school, teachers, subjects;
    };
    const Case cases[] = {
        {"no grades", TeacherSectionText, s("请先设置好学校信息"), 1, 0, 0},
        {"no teachers", SchoolSections, s("请先设置好老师信息"), 0, 1, 0},
        {"no subjects", noSubject, s("请先设置好科目信息"), 0, 0, 1},
        {"no weekly periods", noPeriods, s("请先设置好科目的周课时量！"), 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openDocument(c.text);
        // Fresh recorders for each case keep the counts at 0 or 1; the fixture's own would add up
        // over the loop.
        RecordingHost caseHost;
        RecordingOpeners caseOpeners;
        ScriptedPrompts casePrompts;
        StateGates caseGates{state, casePrompts, caseHost};
        casePrompts.expectMessage(c.message);
        EXPECT_EQ(OpenCourseAllocation(AllocationContextOf(state, casePrompts, caseHost, caseOpeners, caseGates)),
                  nullptr);
        EXPECT_EQ(caseHost.schoolSettingsOpened, c.school);
        EXPECT_EQ(caseOpeners.teacherSettings, c.teachers);
        EXPECT_EQ(caseOpeners.subjectSettings, c.subjects);
        EXPECT_EQ(FindAllocationWindow(caseOpeners), nullptr);
    }
}

// Checks the complete first picture: headings, rows, totals, status text, tooltips and the state
// that opening fills in. The lesson line appended to the document has to end up in
// gDeletedLessons.
TEST_F(AllocationWindowTest, OpensOnTheTeacherViewWithItsTotals)
{
    openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText
                 + s("被删除的课=一年级(1)班 语文 1 节,\r\n"));
    // Stale values on purpose: opening has to bring the column back to 2 and clear the modified
    // flag, as checked further down.
    state.assignments.gNextFreeColumn = 7;
    state.assignments.gAllocationModified = true;
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(window->windowTitle(), s("课程分配"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(grid()->objectName(), s("高级表格1"));
    EXPECT_EQ(grid()->columnCount(), 15);
    EXPECT_EQ(row(0, 3), (QStringList{s("教师姓名"), s("总节数"), s("任教科目1")}));
    // The total is the sum of the assignments, 6 + 6 + 2 = 14. The grid marks 书法 with (兼), while
    // the record in the document carries no such mark.
    EXPECT_EQ(row(1, 5), (QStringList{s("张三"), s("14"), s("一年级(1)班 语文 6 节"),
                                      s("一年级(2)班 语文 6 节"), s("一年级(1)班 书法(兼) 2 节")}));
    EXPECT_EQ(row(3, 3), (QStringList{s("王五"), s("0"), QString()}));
    EXPECT_EQ(fromQColor(grid()->item(0, 4)->background().color()), 12632256);
    EXPECT_EQ(grid()->item(1, 4)->textAlignment(), int(Qt::AlignCenter));
    // 29 is 14 for 张三, 15 for 李四 and 0 for 王五. The 2 periods of 书法 count as 兼职, which leaves 29 -
    // 2 = 27 for 上课.
    EXPECT_EQ(label("标签2"), s("总节数:29\r\n兼职:2\r\n上课:27"));
    EXPECT_EQ(label("标签5"), s("课时总量:40  已分配课时量:29"));
    EXPECT_EQ(label("标签1"), s("更多操作请点击右键"));
    EXPECT_EQ(host.status[0], s("课程分配读取完毕"));
    EXPECT_EQ(state.assignments.gDeletedLessons, s("一年级(1)班 语文 1 节,"));
    EXPECT_EQ(state.assignments.gSubjectListText, s("语文,数学,书法,"));
    EXPECT_EQ(state.assignments.gNextFreeColumn, 2);
    EXPECT_FALSE(state.assignments.gAllocationModified);
    EXPECT_EQ(window->allocationMenu()->actions().size(), 6);
    EXPECT_EQ(control<QPushButton>(window, "按钮2")->toolTip(), s("向上移动选择的行"));

    // A second opening brings the same window forward.
    EXPECT_EQ(OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates)), window.data());
}

// Here the opening call blocks until the window closes, so everything done to the window has to
// happen from inside its event loop.
TEST_F(AllocationWindowTest, TheSchedulerWaitsForAModalWindow)
{
    openDocument(SchoolSections + TeacherSectionText);
    bool wasModal = false;
    // Has to be queued before the blocking call; the timer fires once the modal loop runs.
    QTimer::singleShot(0, [&] {
        CourseAllocationWindow *shown = FindAllocationWindow(openers);
        ASSERT_NE(shown, nullptr);
        wasModal = shown->isModal() && QApplication::activeModalWidget() == shown;
        // Closing through 下一步 ends the modal loop. Without this click the opening call would not
        // return.
        click(shown, "任课_下一步");
    });
    // The result is null although the window did open, because it is already closed when the call
    // comes back.
    EXPECT_EQ(OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates), nullptr, true), nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(openers.conditions, 1);
    EXPECT_EQ(FindAllocationWindow(openers), nullptr);
}

// 按钮5 shows the class view and 按钮4 the teacher view. With nothing edited, neither switch nor the
// final close may ask anything, so no prompt is scripted.
TEST_F(AllocationWindowTest, ViewButtonsRebuildFromTheDocument)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();

    click(window, "按钮5");
    EXPECT_TRUE(state.assignments.gClassAllocationViewShown);
    // The class view has one row per subject and one column per class, with 兼职 last. Its subject
    // column is frozen, while the teacher view freezes none.
    EXPECT_EQ(row(0, 5), (QStringList{s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职")}));
    EXPECT_EQ(row(1, 3), (QStringList{s("语文"), s("张三"), s("张三")}));
    EXPECT_EQ(grid()->frozenColumnCount(), 1);
    click(window, "按钮5"); // already shown: nothing happens
    EXPECT_EQ(grid()->text(0, 0), s("科目"));

    click(window, "按钮4");
    EXPECT_FALSE(state.assignments.gClassAllocationViewShown);
    EXPECT_EQ(grid()->text(1, 2), s("一年级(1)班 语文 6 节"));
    EXPECT_EQ(grid()->frozenColumnCount(), 0);
    window->close(); // nothing changed: no question
}

// A switch of view builds the grid anew from the document: changes not yet saved are first
// settled through the window's save question, 是 saving them and 否 dropping them. A save
// that does not happen keeps the view with its changes.
TEST_F(AllocationWindowTest, SwitchingViewsAsksAboutUnsavedChangesFirst)
{
    const QString question = s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
    // Without 一年级(2)班 the total drops from 14 to 6 + 2 = 8. The records are compared as whole
    // lines, so the total and the trailing comma both count.
    const QString saved = s("张三=8|一年级(1)班 语文 6 节,一年级(1)班 书法 2 节,");
    const QString stored = s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,");
    // Exporting the empty template also moves to the class view, and does so before asking for a
    // file, so cancelling the file choice still leaves the view switched.
    enum class Switch { ClassButton, TemplateMenu };
    struct Case {
        const char *name;
        Switch by;
        bool answer;
        bool locked;
        // Who teaches 语文 in 一年级(2)班 in the class view afterwards ("" when it is not shown)
        // and 张三's record in the document.
        QString classCell;
        QString record;
    };
    const Case cases[] = {
        {"班级课程, 是", Switch::ClassButton, true, false, QString(), saved},
        {"班级课程, 否", Switch::ClassButton, false, false, s("张三"), stored},
        {"班级课程, 是 on a locked timetable", Switch::ClassButton, true, true, QString(), stored},
        {"导出任课模板空表 cancelled, 是", Switch::TemplateMenu, true, false, QString(), saved},
        {"导出任课模板空表 cancelled, 否", Switch::TemplateMenu, false, false, s("张三"), stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
        openWindow();
        // The lock is set before the deletion: the edit itself is still accepted and the save is
        // what gets refused.
        state.document.gTimetableLocked = c.locked;
        // 删除所选任课 on 张三's 一年级(2)班 语文.
        grid()->setCurrentCell(1, 3);
        window->menuItem(CourseAllocationWindow::MenuItem::DeleteSelected)->trigger();
        ASSERT_TRUE(state.assignments.gAllocationModified);
        // Kept for the locked case, where the teacher view must still show exactly this edited row
        // after the refused switch.
        const QStringList edited = row(1, 4);

        prompts.expectQuestion(question, c.answer);
        // 否 and a locked timetable both skip the save but end differently: 否 drops the edit and
        // switches, the lock keeps the edit and the view.
        const bool savesNow = c.answer && !c.locked;
        if (savesNow)
            prompts.expectMessage(s("保存完毕!"), MessageIcon::Information);
        if (c.locked)
            prompts.expectMessage(s("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"),
                                  MessageIcon::Information);
        const bool switches = !c.locked;
        if (c.by == Switch::ClassButton) {
            click(window, "按钮5");
        } else {
            // The file question comes only after the changes are settled, so the locked case must
            // not script it. The empty path plays the cancelled dialog.
            if (switches)
                prompts.expectSaveFile(QString(), s("*.xlsx|*.xlsx"));
            window->menuItem(CourseAllocationWindow::MenuItem::ExportTemplate)->trigger();
        }
        EXPECT_TRUE(prompts.allShown());

        ASSERT_FALSE(window.isNull()); // the window stays open
        EXPECT_EQ(state.assignments.gClassAllocationViewShown, switches);
        if (switches) {
            EXPECT_EQ(row(0, 3), (QStringList{s("科目"), s("一年级(1)班"), s("一年级(2)班")}));
            // After 是 the cell for 一年级(2)班 is empty because the view is rebuilt from the saved
            // document; after 否 it names 张三 again.
            EXPECT_EQ(row(1, 3), (QStringList{s("语文"), s("张三"), c.classCell}));
            EXPECT_FALSE(state.assignments.gAllocationModified);
        } else {
            EXPECT_EQ(row(1, 4), edited); // the teacher view keeps the change
            EXPECT_TRUE(state.assignments.gAllocationModified);
        }
        EXPECT_TRUE(lines("教师任课设置").contains(c.record));

        // In the locked case the changes are still pending, so this close asks the save question a
        // second time.
        closeDroppingChanges();
    }
}

// Changes made in the class view are settled the same way on the way back to the teacher view.
TEST_F(AllocationWindowTest, ChangesOfTheClassViewAreSavedOrDroppedBeforeTheTeacherView)
{
    const QString question = s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "是" : "否");
        openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
        openWindow();
        click(window, "按钮5");
        // 李四 no longer teaches 数学 in 二年级(1)班.
        ASSERT_EQ(row(2, 4), (QStringList{s("数学"), s("李四"), s("李四"), s("李四")}));
        grid()->setCurrentCell(2, 3);
        // Writing straight into the grid is a shortcut past the user's editing, so the modified
        // flag that triggers the save question is set by hand on the next line.
        grid()->setText(2, 3, QString());
        state.assignments.gAllocationModified = true;

        prompts.expectQuestion(question, answer);
        if (answer)
            prompts.expectMessage(s("保存完毕!"), MessageIcon::Information);
        click(window, "按钮4");
        EXPECT_TRUE(prompts.allShown());

        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(state.assignments.gClassAllocationViewShown);
        EXPECT_FALSE(state.assignments.gAllocationModified);
        // Losing 二年级(1)班 takes 李四 from 15 to 5 + 5 = 10. A save from the class view ends the
        // record without a comma, unlike one from the teacher view.
        const QString record = answer ? s("李四=10|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节")
                                      : s("李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节");
        EXPECT_TRUE(lines("教师任课设置").contains(record));
        EXPECT_EQ(row(2, 2), (QStringList{s("李四"), answer ? s("10") : s("15")}));
        // No question is scripted: after either answer the flag is clear, so the window closes
        // silently.
        window->close();
        flushDeletes();
    }
}

// 导入任课设置 replaces the whole class view: changes not yet saved, there or in the teacher
// view, are settled first through the same save question, 是 saving them and 否 dropping them.
// A save that does not happen, and a locked timetable, stop the import with the changes in
// place.
TEST_F(AllocationWindowTest, ImportOverUnsavedChangesAsksFirst)
{
    const QString question = s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
    const QString filter = s("*.xlsx|*.xlsx");
    const QString filled = home.file(s("填好的任课.xlsx"));
    // Laid out like the class view: subject, one column per class, then 兼职. It differs from the
    // stored document by giving all of 语文 to 王五, so 张三 keeps just 书法 and falls from 14 to 2
    // periods.
    FillWorkbookWithOpenpyxl(filled, {
                                         {s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职")},
                                         {s("语文"), s("王五"), s("王五"), s("王五"), ""},
                                         {s("数学"), s("李四"), s("李四"), s("李四"), ""},
                                         {s("书法"), s("张三"), "", "", ""},
                                     });
    const QString storedZhang = s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,");
    const QString storedLi = s("李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节");
    const QString importedZhang = s("张三=2|一年级(1)班 书法 2 节,");
    const QString importedLi = s("李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节,");
    // A finished import ends in the teacher view, so the second row is 李四 with total and
    // assignments. When no file is chosen the class view stays and the second row is a subject.
    const QStringList importedRow{s("李四"), s("15"), s("一年级(1)班 数学 5 节"), s("一年级(2)班 数学 5 节")};
    // The edit: the row 数学 deleted, so that 书法 is the second row.
    const QStringList editedRow{s("书法"), s("张三"), QString(), QString()};
    // Locked is refused before the save question is even asked. FullDisk gets the question and the
    // answer 是, and then fails while writing.
    enum class Refusal { None, Locked, FullDisk };
    // The defaults describe a successful import started from an edited class view; each case names
    // only what differs from that.
    struct Case {
        const char *name;
        bool answer;
        Refusal refusal = Refusal::None;
        bool choosesWorkbook = true;
        // The edit made in the teacher view instead: 张三 no longer teaches 语文 in 一年级(2)班.
        bool teacherViewEdit = false;
        // Afterwards: the view, its second row, the records of 张三 and 李四 ("" when there is
        // none) and whether changes are left unsaved.
        bool classView = false;
        QStringList secondRow;
        QString zhang;
        QString li;
        bool modified = false;
    };
    // In "是, then no file" the deletion is saved, so 李四 has no record left. The row 数学 is back all
    // the same, with empty cells, because the rebuilt view still lists the subject. With 否 the row
    // returns with its teachers.
    const Case cases[] = {
        {.name = "是, then the workbook", .answer = true, .secondRow = importedRow, .zhang = importedZhang,
         .li = importedLi},
        {.name = "否, then the workbook", .answer = false, .secondRow = importedRow, .zhang = importedZhang,
         .li = importedLi},
        {.name = "是, then no file", .answer = true, .choosesWorkbook = false, .classView = true,
         .secondRow = {s("数学"), QString(), QString(), QString()},
         .zhang = s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节"), .li = QString()},
        {.name = "否, then no file", .answer = false, .choosesWorkbook = false, .classView = true,
         .secondRow = {s("数学"), s("李四"), s("李四"), s("李四")}, .zhang = storedZhang, .li = storedLi},
        {.name = "是 on a locked timetable", .answer = true, .refusal = Refusal::Locked, .classView = true,
         .secondRow = editedRow, .zhang = storedZhang, .li = storedLi, .modified = true},
        {.name = "是 on a full disk", .answer = true, .refusal = Refusal::FullDisk, .classView = true,
         .secondRow = editedRow, .zhang = storedZhang, .li = storedLi, .modified = true},
        {.name = "an edit of the teacher view, 是, then no file", .answer = true, .choosesWorkbook = false,
         .teacherViewEdit = true, .classView = true, .secondRow = {s("数学"), s("李四"), s("李四"), s("李四")},
         .zhang = s("张三=8|一年级(1)班 语文 6 节,一年级(1)班 书法 2 节,"),
         .li = s("李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节,")},
    };
    // The = after the name keeps a longer name with the same beginning from matching. A teacher
    // without a record gives a null string, which compares equal to the empty expected one.
    const auto record = [this](const QString &teacher) {
        for (const QString &line : lines("教师任课设置"))
            if (line.startsWith(teacher + QLatin1Char('=')))
                return line;
        return QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
        openWindow();
        if (c.teacherViewEdit) {
            grid()->setCurrentCell(1, 3);
            window->menuItem(CourseAllocationWindow::MenuItem::DeleteSelected)->trigger();
            ASSERT_EQ(row(1, 4), (QStringList{s("张三"), s("8"), s("一年级(1)班 语文 6 节"),
                                              s("一年级(1)班 书法(兼) 2 节")}));
        } else {
            click(window, "按钮5");
            // Puts the cursor on the subject cell of row 2 before pressing Delete, which then
            // offers to remove the whole row. 书法 moves up from row 3 to row 2.
            grid()->setCurrentCell(2, 0);
            prompts.expectQuestion(s("确认要删除“数学”这一行吗?"), true, MessageIcon::Information);
            QTest::keyClick(grid(), Qt::Key_Delete);
            ASSERT_EQ(row(2, 4), editedRow);
        }
        ASSERT_TRUE(state.assignments.gAllocationModified);
        // Set after the edit, so that the import is what meets the lock.
        state.document.gTimetableLocked = c.refusal == Refusal::Locked;

        if (c.refusal == Refusal::Locked) {
            prompts.expectMessage(s("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"),
                                  MessageIcon::Information);
        } else {
            prompts.expectQuestion(question, c.answer);
            if (c.refusal == Refusal::FullDisk)
                prompts.expectMessage(s("任课设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large"),
                                      MessageIcon::Information);
            else if (c.answer)
                prompts.expectMessage(s("保存完毕!"), MessageIcon::Information);
        }
        // The workbook is asked for only once the changes are settled; either refusal has to stop
        // before this point, so nothing may be scripted for it.
        if (c.refusal == Refusal::None) {
            prompts.expectOpenFile(c.choosesWorkbook ? filled : QString(), filter);
            if (c.choosesWorkbook)
                prompts.expectMessage(s("导入完毕!"), MessageIcon::Information);
        }
        {
            // The limit covers the menu action alone. It is lifted at the end of this block,
            // before closing the window and before the next case writes its document.
            std::optional<FileSizeLimit> full;
            if (c.refusal == Refusal::FullDisk)
                full.emplace(512);
            window->menuItem(CourseAllocationWindow::MenuItem::Import)->trigger();
        }
        EXPECT_TRUE(prompts.allShown());

        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(state.assignments.gClassAllocationViewShown, c.classView);
        EXPECT_EQ(row(2, 4), c.secondRow);
        EXPECT_EQ(record(s("张三")), c.zhang);
        EXPECT_EQ(record(s("李四")), c.li);
        // Changes stay pending just in the two refused cases; saving, dropping and importing all
        // clear the flag.
        EXPECT_EQ(state.assignments.gAllocationModified, c.modified);

        closeDroppingChanges();
    }
}

// Saving from the class view has to turn its cells back into records per teacher, append the
// deleted lessons as the last line and leave the head teacher entry in 班级任课 in place.
TEST_F(AllocationWindowTest, SaveWritesTheShownViewAndCloses)
{
    openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
    openWindow();
    click(window, "按钮5");
    // Empties 数学 of 二年级(1)班, so the saved record of 李四 holds two classes with 5 + 5 = 10 periods.
    grid()->setText(2, 3, QString());
    state.assignments.gDeletedLessons = s("二年级(1)班 数学 2 节,");
    state.assignments.gAllocationModified = true;
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click(window, "任课_保存");
    // The window is only marked for deletion when it closes; without this call the null check
    // below would fail.
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(state.assignments.gAllocationModified);
    const QStringList teachers = lines("教师任课设置");
    EXPECT_TRUE(teachers.contains(s("李四=10|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节")));
    EXPECT_EQ(teachers.last(), s("被删除的课=二年级(1)班 数学 2 节,"));
    EXPECT_EQ(lines("班级任课").first(), s("一年级(1)班班主任教师=张三"));
}

// When gAllocationChangedGrid is set, saving the assignments must save the timetable too. Both
// flags have to be cleared, and the count of unplaced lessons has to be in the document.
TEST_F(AllocationWindowTest, SaveAlsoSavesTheTimetableAfterLessonsLeftTheGrid)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    state.assignments.gAllocationChangedGrid = true;
    state.document.gDocumentModified = true;
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click(window, "任课_保存");
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
    EXPECT_FALSE(state.document.gDocumentModified);
    EXPECT_EQ(DocumentValue(path, s("未排课程"), s("未排总节数")), s("0"));
}

TEST_F(AllocationWindowTest, ALockedTimetableRefusesTheSaveAndStaysOpen)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    lock();
    // The full text is compared afterwards, so even a partial write under the lock would show.
    const QString before = DocumentText(path);
    prompts.expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click(window, "任课_保存");
    flushDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(DocumentText(path), before);
}

// The save must not create the missing file anew. The message ends with the system's own error
// text, and the window stays so that the user's work is not lost.
TEST_F(AllocationWindowTest, ASaveThatCannotBeWrittenSaysSoAndStaysOpen)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    ASSERT_TRUE(QFile::remove(path));
    prompts.expectMessage(QStringLiteral("任课设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nNo such file or directory"),
                          MessageIcon::Information);
    click(window, "任课_保存");
    flushDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
}

// Runs 下一步 three times: without changes, with changes, and with changes under a lock. The
// conditions count of 1, 2 and still 2 shows which runs went on to the next window.
TEST_F(AllocationWindowTest, NextSavesOnlyChangesThenOpensTheConditions)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    const QString before = DocumentText(path);
    click(window, "任课_下一步");
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(openers.conditions, 1);
    // With nothing modified the document must stay exactly as it was, and no message is scripted
    // either.
    EXPECT_EQ(DocumentText(path), before);

    openWindow();
    state.assignments.gAllocationModified = true;
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click(window, "任课_下一步");
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(openers.conditions, 2);
    // Read as proof that the second run wrote the document; the first run left the text untouched.
    EXPECT_EQ(lines("老师最多任教科目数"), QStringList{s("最多任教科目数=13")});

    // A locked save stops 下一步: the window stays with its changes, and 否 at its close drops
    // them.
    openWindow();
    state.assignments.gAllocationModified = true;
    lock();
    const QString locked = DocumentText(path);
    prompts.expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click(window, "任课_下一步");
    flushDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(state.assignments.gAllocationModified);
    EXPECT_EQ(openers.conditions, 2);
    // The refused save left the flag set, so closing asks again. Answering 否 drops the changes,
    // and neither the file nor the conditions count may move.
    prompts.expectQuestion(s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false);
    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(openers.conditions, 2);
    EXPECT_EQ(DocumentText(path), locked);
}

TEST_F(AllocationWindowTest, ClosingAsksOnlyAfterChanges)
{
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());

    openWindow();
    // The assignment and the total are both filled in by hand, since direct writes to the grid
    // stand in for the user's editing. Together they give the record 王五=7 checked at the end.
    grid()->setText(3, 2, s("二年级(1)班 语文 7 节"));
    grid()->setText(3, 1, s("7"));
    state.assignments.gAllocationModified = true;
    prompts.expectQuestion(s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), true)
        .expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(lines("教师任课设置").contains(s("王五=7|二年级(1)班 语文 7 节,")));
}

// 美术 is not among the subjects, so opening has to report it and leave it out of the grid. The
// locked run comes first because it must not change the document; the unlocked one then finds the
// same item and removes it.
TEST_F(AllocationWindowTest, ItemsOfGoneSubjectsAreReportedAndDroppedUnlessLocked)
{
    QString teachers = TeacherSectionText;
    // The total of 7 covers 语文 alone; the 2 periods of 美术 are not part of it.
    teachers.replace(s("王五=0|"), s("王五=7|一年级(1)班 美术 2 节,二年级(1)班 语文 7 节,"));
    openDocument(SchoolSections + teachers);
    const QString report = allocationtext::UnknownSubjects + s("\r\n王五: 一年级(1)班 美术 2 节\r\n");

    lock();
    const QString before = DocumentText(path);
    prompts.expectMessage(report + QStringLiteral("课表已经锁定,任课设置没有改动。"), MessageIcon::Information);
    openWindow();
    EXPECT_EQ(row(3, 3), (QStringList{s("王五"), s("7"), s("二年级(1)班 语文 7 节")}));
    EXPECT_EQ(DocumentText(path), before);
    // Deleted directly so that the next opening builds a new window instead of bringing this one
    // forward, and checks the document again.
    delete window.data();

    state.document.gTimetableLocked = false;
    prompts.expectMessage(report + QStringLiteral("这些任课已从任课设置中删除。"), MessageIcon::Information);
    openWindow();
    // The cleaned record is already in the document after opening; no save was clicked.
    EXPECT_TRUE(lines("教师任课设置").contains(s("王五=7|二年级(1)班 语文 7 节,")));
    // The 7 periods of 王五 raise 29 to 36 and 27 to 34. 兼职 stays at 2 and 美术 counts nowhere.
    EXPECT_EQ(label("标签2"), s("总节数:36\r\n兼职:2\r\n上课:34"));
}

// Calls the deletion without any window, first under the lock, then answered 否, then 是. Only the
// last may change the document, and it keeps the teacher count and the name list.
TEST_F(AllocationWindowTest, DeletingAssignmentsKeepsTheTeachers)
{
    openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
    lock();
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    DeleteAssignmentSettings(state.document, prompts, gates);
    state.document.gTimetableLocked = false;
    const QString before = DocumentText(path);
    prompts.expectQuestion(QStringLiteral("注意:删除任课设置将不能恢复,确认要删除?"), false, MessageIcon::Information);
    DeleteAssignmentSettings(state.document, prompts, gates);
    EXPECT_EQ(DocumentText(path), before);

    prompts.expectQuestion(QStringLiteral("注意:删除任课设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    DeleteAssignmentSettings(state.document, prompts, gates);
    EXPECT_EQ(lines("教师任课设置"), (QStringList{s("教师数=3"), s("教师名单=张三,李四,王五,")}));

    ASSERT_NE(openWindow(), nullptr);
    // One heading row and three teachers: the window still opens after the deletion, with all
    // totals at 0.
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(row(1, 3), (QStringList{s("张三"), s("0"), QString()}));
    EXPECT_EQ(label("标签2"), s("总节数:0\r\n兼职:0\r\n上课:0"));
}

// ---- extraction window ----

class ExtractionWindowTest : public AllocationWindowTest {
protected:
    // Opens the current document and writes a second one as the source. The two give 张三 and 李四
    // different assignments, so a row shows which document it came from.
    void SetUp() override
    {
        openDocument(SchoolSections + HeadTeacherSection + TeacherSectionText);
        source = WriteDocument(s("上学期"), SchoolSections
                                               + s("[教师任课设置]\r\n张三=5|二年级(1)班 数学 4 节,\r\n"
                                                   "李四=6|一年级(1)班 语文 6 节,\r\n"));
        extraction = new AssignmentExtractionWindow(AllocationContextOf(state, prompts, host, openers, gates));
        extraction->show();
    }
    // Removes the extraction window first, then lets the base fixture delete an allocation window
    // that the extraction may have opened.
    void TearDown() override
    {
        delete extraction.data();
        AllocationWindowTest::TearDown();
    }
    // Returns the list entries in display order, or just the ticked ones.
    QStringList listed(bool tickedOnly = false) const
    {
        auto *list = control<QListWidget>(extraction, "选择列表框1");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            if (!tickedOnly || list->item(i)->checkState() == Qt::Checked)
                texts << list->item(i)->text();
        return texts;
    }
    // Packs the four radio buttons into a string, in the order of their numbers: "0100" means that
    // 单选框2 alone is chosen.
    QString marked() const
    {
        QString out;
        for (const char *name : {"单选框1", "单选框2", "单选框3", "单选框4"})
            out += control<QRadioButton>(extraction, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // Matches the menu text exactly and does nothing when no entry fits, so the list checks after
    // the call are what reveal a renamed entry.
    void trigger(const char *item)
    {
        for (QAction *action : extraction->extractionMenu()->actions())
            if (action->text() == s(item))
                action->trigger();
    }

    QString source;
    QPointer<AssignmentExtractionWindow> extraction;
};

// Choosing a basis fills the list with teachers, subjects or classes, all ticked at first. 单选框1
// takes everything and leaves the list empty.
TEST_F(ExtractionWindowTest, OptionsFillTheListAndTheMenuSetsTicks)
{
    EXPECT_EQ(extraction->windowTitle(), s("任课信息提取依据"));
    EXPECT_EQ(marked(), s("0000"));
    EXPECT_TRUE(listed().isEmpty());
    click(extraction, "单选框2");
    EXPECT_EQ(marked(), s("0100"));
    EXPECT_EQ(listed(true), (QStringList{s("张三"), s("李四"), s("王五")}));
    click(extraction, "单选框3");
    EXPECT_EQ(marked(), s("0010"));
    EXPECT_EQ(listed(true), (QStringList{s("语文"), s("数学"), s("书法")}));
    click(extraction, "单选框4");
    EXPECT_EQ(listed(true), (QStringList{s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班")}));
    EXPECT_EQ(extraction->basis(), ExtractionBasis::ByClass);

    // Unticking entry 1 leaves entries 0 and 2 ticked; 反选 turns that round, so only 一年级(2)班
    // remains. tickedItems() puts a comma after the name.
    control<QListWidget>(extraction, "选择列表框1")->item(1)->setCheckState(Qt::Unchecked);
    trigger("反选");
    EXPECT_EQ(extraction->tickedItems(), s("一年级(2)班,"));
    trigger("全部选择");
    EXPECT_EQ(listed(true).size(), 3);
    trigger("全部不选");
    EXPECT_EQ(extraction->tickedItems(), QString());

    click(extraction, "单选框1");
    EXPECT_EQ(marked(), s("1000"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(extraction->basis(), ExtractionBasis::All);
}

// Neither a cancelled file choice nor picking the document already in use may end the dialog. The
// window comes back with its chosen basis, and no allocation window opens.
TEST_F(ExtractionWindowTest, CancellingOrARefusedSourceBringsTheWindowBack)
{
    click(extraction, "单选框2");
    prompts.expectOpenFile(QString(), s("*.QKT|*.QKT"));
    click(extraction, "按钮1");
    EXPECT_TRUE(extraction->isVisible());
    EXPECT_EQ(prompts.lastStartFolder(), timetableFolder());

    prompts.expectOpenFile(path).expectMessage(QStringLiteral("所选的是当前正在使用的课表文件,请选择另一个课表文件!"), MessageIcon::Information);
    click(extraction, "按钮1");
    EXPECT_TRUE(extraction->isVisible());
    EXPECT_EQ(marked(), s("0100"));
    EXPECT_EQ(FindAllocationWindow(openers), nullptr);
}

TEST_F(ExtractionWindowTest, ConfirmedExtractionOpensTheAllocationWindowOnTheResult)
{
    click(extraction, "单选框2");
    // 张三 is left out of the extraction. Since the old assignments are replaced as a whole, he ends
    // with 0 periods, while 李四 gets the 6 periods of 语文 from the source.
    control<QListWidget>(extraction, "选择列表框1")->item(0)->setCheckState(Qt::Unchecked);
    prompts.expectOpenFile(source)
        .expectQuestion(QStringLiteral("当前课表已有老师任课信息,提取后原有的任课信息将被替换,确定要提取吗?"), true, MessageIcon::Information)
        .expectMessage(extracttext::Finished, MessageIcon::Information);
    click(extraction, "按钮1");
    EXPECT_FALSE(extraction->isVisible());
    EXPECT_EQ(extraction->result(), QDialog::Accepted);
    // The extraction opened this window itself, so it is taken into the fixture's pointer for
    // row() to read and TearDown() to delete.
    window = FindAllocationWindow(openers);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(row(1, 3), (QStringList{s("张三"), s("0"), QString()}));
    EXPECT_EQ(row(2, 3), (QStringList{s("李四"), s("6"), s("一年级(1)班 语文 6 节")}));
}

// Goes through the refusals in turn, lock, missing teachers and missing teacher count, and then
// one opening that succeeds.
TEST_F(ExtractionWindowTest, OpeningChecksTheLockAndTheSetup)
{
    lock();
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    OpenAssignmentExtraction(AllocationContextOf(state, prompts, host, openers, gates));
    state.document.gTimetableLocked = false;

    openDocument(SchoolSections);
    prompts.expectMessage(QStringLiteral("请先设置好老师信息"));
    OpenAssignmentExtraction(AllocationContextOf(state, prompts, host, openers, gates));
    EXPECT_EQ(openers.teacherSettings, 1);

    // Without a teacher count the window does not open.
    openDocument(SchoolSections + s("[教师任课设置]\r\n教师名单=张三,\r\n"));
    OpenAssignmentExtraction(AllocationContextOf(state, prompts, host, openers, gates));

    // With one, it runs modally; an open allocation window is closed first.
    openDocument(SchoolSections + TeacherSectionText);
    openWindow();
    QString shown;
    // Runs inside the modal loop and closes the dialog so that the call below can return. The
    // title is stored and checked afterwards; it stays empty if no modal window was up.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->windowTitle();
            modal->close();
        }
    });
    OpenAssignmentExtraction(AllocationContextOf(state, prompts, host, openers, gates));
    // Needed before the null check, as the allocation window closed by the extraction is deleted
    // later.
    flushDeletes();
    EXPECT_EQ(shown, s("任课信息提取依据"));
    EXPECT_TRUE(window.isNull());
}

} // namespace
