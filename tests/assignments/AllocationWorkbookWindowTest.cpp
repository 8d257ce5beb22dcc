#include "AssignmentFixture.h"
#include "WorkbookScripts.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AllocationContext.h"
#include "QuietOpeners.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationWorkbookCommands.h"
#include "assignments/AssignmentWorkbook.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/LockState.h"
#include "platform/BusyWindow.h"
#include "platform/WorkbookReader.h"
#include "support/Controls.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The open and save dialogs scripted in these tests are all expected with this filter, so changing
// the filter in the window means changing it here.
const QString Filter = QStringLiteral("*.xlsx|*.xlsx");

// Records the request for the notices instead of showing them. The table goes into a member
// because the reference is only promised for the length of the call, while the tests look at it
// afterwards.
struct NoticeOpeners : test::QuietOpeners {
    void showTeachingNotices(QWidget *window, const AllocationTable &teacherView,
                             int currentRow) override
    {
        ++notices;
        noticeRow = currentRow;
        noticeParent = window;
        noticeTable = teacherView;
    }
    DesktopShell *desktop() override { return &desk; }

    int notices = 0;
    // -1 cannot be mistaken for a grid row, so a test can tell a recorded row 0 from no call.
    int noticeRow = -1;
    QWidget *noticeParent = nullptr;
    AllocationTable noticeTable;
    RecordingDesktop desk;
};

class AllocationWorkbookWindowTest : public HomeTest {
protected:
    // The window works on the state, prompts, host, openers and gates of this fixture, so it has
    // to go while they still exist. A window that is already gone leaves the pointer null, and
    // deleting null does nothing. Sending the deferred deletes then destroys whatever was handed
    // to deleteLater, which would otherwise wait for an event loop.
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open(const QString &text = SchoolSections + HeadTeacherSection + TeacherSectionText)
    {
        path = WriteDocument(s("学校"), text);
        OpenDocumentIn(state, path);
        window = OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates));
        ASSERT_NE(window, nullptr);
        auto *commands = window->findChild<AllocationWorkbookCommands *>();
        ASSERT_NE(commands, nullptr);
        // What the import's busy window says, and whether the allocation window hid meanwhile.
        // The dots its clock adds every half second are left out: how many ticks fall into an
        // import depends on how busy the machine is.
        QObject::connect(commands, &AllocationWorkbookCommands::busyWindowShown, commands,
                         [this](BusyWindow *busy) {
                             // Accumulates with "and": one busy window seen together with a
                             // visible allocation window turns it false for good. It also stays
                             // true when no busy window appears, so it means something only next
                             // to a check of busyTexts.
                             hiddenWhileBusy = hiddenWhileBusy && !window->isVisible() && busy->isVisible();
                             // The text at the moment of showing is just the starting point for
                             // the comparison below; busyTexts receives later changes only.
                             lastBusyText = busy->text();
                             QObject::connect(busy, &BusyWindow::textChanged, busy, [this](const QString &text) {
                                 // A change that equals the next clock step of the previous text
                                 // is a tick and is not recorded; anything else is a new stage of
                                 // the import.
                                 if (text != NextBusyText(lastBusyText))
                                     busyTexts << text;
                                 // Updated for ticks too. Otherwise the second tick would be
                                 // compared with the text before the first one and be recorded as
                                 // a stage.
                                 lastBusyText = text;
                             });
                         });
    }
    void menu(const char *item) { control<QAction>(*window->allocationMenu(), s(item))->trigger(); }
    void click(const char *button) { control<QPushButton>(*window, s(button))->click(); }
    QString file(const char *name) const { return home.file(s(name)); }
    // An index outside the table gives an empty list, so a comparison fails with a readable
    // difference instead of stopping the run.
    QStringList row(int r) const { return window->grid()->table().cells.value(r); }
    QStringList lines(const char *section) const { return SectionLines(path, s(section)); }
    // Sets the flag directly, without the lock command, so no dialog has to be scripted for it.
    void lock() { state.document.gTimetableLocked = true; }
    // Looks for the object, not for its visibility: a busy window that was merely hidden still
    // counts as open.
    bool busyWindowOpen() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<BusyWindow *>(widget))
                return true;
        return false;
    }

    // Exports the template through the grid menu under `name` (typed without extension).
    QString exportTemplate(const char *name)
    {
        prompts.expectSaveFile(file(name), Filter)
            .expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
        menu("导出任课模板空表");
        // The dialog returned the name without an extension, so a file at this path shows that the
        // window appended it.
        return file(name) + s(".xlsx");
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    NoticeOpeners openers;
    // Declared after the state, prompts and host it is built from, since members are constructed
    // in order of declaration.
    StateGates gates{state, prompts, host};
    QString path;
    QPointer<CourseAllocationWindow> window;
    QStringList busyTexts;
    QString lastBusyText;
    bool hiddenWhileBusy = true;
};

TEST_F(AllocationWorkbookWindowTest, AFilledTemplateIsImportedByItsSubjectNamesAndBothViewsAreSaved)
{
    open();
    const QString templatePath = exportTemplate("任课模板");
    // A template is opened for filling in, whereas an exported grid is only revealed in its
    // folder.
    EXPECT_EQ(openers.desk.opened, QStringList{templatePath});
    EXPECT_TRUE(state.assignments.gClassAllocationViewShown);

    // The officer fills the template in another order than the subject settings.
    const QString filled = file("填好的任课.xlsx");
    FillWorkbookWithOpenpyxl(filled,
                             {
                                 {s("数学"), s("李四"), s("李四"), s("王五"), ""},
                                 {s("书法"), s("张三"), "", "", s("王五")},
                                 {s("语文"), s("张三"), s("赵六"), s("张三"), ""},
                             },
                             templatePath, 2);
    prompts.expectOpenFile(filled, Filter).expectMessage(QStringLiteral("导入完毕!"), MessageIcon::Information);
    menu("导入任课设置");

    EXPECT_EQ(busyTexts, (QStringList{assignbook::Importing, assignbook::SavingClassView,
                                      assignbook::CountingPeriods, assignbook::SavingTeacherView}));
    EXPECT_TRUE(hiddenWhileBusy);
    EXPECT_FALSE(busyWindowOpen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(state.assignments.gAllocationModified);

    // The window ends in the teacher view, teachers in the order the class view named them.
    EXPECT_FALSE(state.assignments.gClassAllocationViewShown);
    // The file lists 数学 first, but the class view keeps the order of the subject settings: the 语文
    // row names 张三 and 赵六, the 数学 row adds 李四 and 王五. That puts 王五 in row 4. The grid marks
    // part-time items with (兼), a mark the stored records below do not carry.
    EXPECT_EQ(row(1).mid(0, 5), (QStringList{s("张三"), s("15"), s("一年级(1)班 语文 6 节"),
                                            s("二年级(1)班 语文 7 节"), s("一年级(1)班 书法(兼) 2 节")}));
    EXPECT_EQ(row(4).mid(0, 4), (QStringList{s("王五"), s("8"), s("二年级(1)班 数学 5 节"),
                                            s("兼职 书法(兼) 3 节")}));
    // 39 is 15 + 6 + 10 + 8 over the four teachers. Of these, 5 are part-time (2 + 3 periods of
    // 书法), which leaves the 34 lessons stored below.
    EXPECT_EQ(control<QLabel>(*window, s("标签5"))->text(), s("课时总量:40  已分配课时量:39"));

    // Saved by the teacher view last: records with a "," after every item.
    EXPECT_EQ(lines("教师任课设置"),
              (QStringList{
                  s("张三=15|一年级(1)班 语文 6 节,二年级(1)班 语文 7 节,一年级(1)班 书法 2 节,"),
                  s("赵六=6|一年级(2)班 语文 6 节,"),
                  s("李四=10|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,"),
                  s("王五=8|二年级(1)班 数学 5 节,兼职 书法 3 节,"),
                  s("已安排节数=39"),
                  s("已安排上课节数=34"),
                  s("已安排兼职节数=5"),
                  s("教师数=4"),
                  s("教师名单=张三,赵六,李四,王五,"),
              }));
    // This figure is not the period count: 赵六 has 6 periods and 9 here, 王五 has 8 periods and 5
    // here.
    EXPECT_EQ(lines("老师课程复杂度"),
              (QStringList{s("张三=19"), s("赵六=9"), s("李四=10"), s("王五=5")}));
    const QStringList classTeachers = lines("班级任课");
    for (const char *line : {"一年级(1)班班主任教师=张三", "一年级(2)班班主任教师=李四",
                             "二年级(1)班语文教师=张三", "一年级(2)班语文教师=赵六",
                             "兼职书法教师=王五"})
        EXPECT_TRUE(classTeachers.contains(s(line))) << line;
    EXPECT_TRUE(lines("课程分配设置").contains(s("兼职书法=已分配")));
    // The largest number of items one teacher holds: 张三 has three.
    EXPECT_EQ(DocumentValue(path, s("老师最多任教科目数"), s("最多任教科目数")), s("3"));
}

TEST_F(AllocationWorkbookWindowTest, AHeaderRowThatDoesNotFitOffersTheTemplate)
{
    open();
    const QString before = DocumentText(path);
    const QString rearranged = file("换了列的.xlsx");
    // All the right columns are present, but two classes have changed places. Position counts,
    // since names read under the wrong heading would land in the wrong class.
    FillWorkbookWithOpenpyxl(rearranged, {{s("科目"), s("一年级(2)班"), s("一年级(1)班"), s("二年级(1)班"), s("兼职")},
                                          {s("语文"), s("王五"), s("王五"), s("王五"), ""}});
    const QString older = file("少一个班的.xlsx");
    FillWorkbookWithOpenpyxl(older, {{s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("兼职")},
                                     {s("语文"), s("王五"), s("王五"), ""}});

    prompts.expectOpenFile(rearranged, Filter).expectQuestion(assignbook::HeaderMismatch, false);
    menu("导入任课设置");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(busyWindowOpen());
    EXPECT_FALSE(host.busy);

    // Yes exports the template there and then.
    prompts.expectOpenFile(older, Filter)
        .expectQuestion(assignbook::HeaderMismatch, true)
        .expectSaveFile(file("新模板.xlsx"), Filter)
        .expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    menu("导入任课设置");
    EXPECT_TRUE(QFile::exists(file("新模板.xlsx")));
    EXPECT_EQ(DocumentText(path), before);
    // The header is judged before the first import stage is announced, so neither attempt leaves a
    // text.
    EXPECT_TRUE(busyTexts.isEmpty());
}

TEST_F(AllocationWorkbookWindowTest, RowsThatCannotBeReadAreListedBeforeAnythingIsSaved)
{
    open();
    const QString before = DocumentText(path);
    const QString filled = file("有错的.xlsx");
    FillWorkbookWithOpenpyxl(filled, {{s("科目"), s("一年级(1)班"), s("一年级(2)班"), s("二年级(1)班"), s("兼职")},
                                      {s("语问"), s("王五"), "", "", ""},
                                      {s("数学"), s("王五"), s("王五"), s("王五"), ""}});
    // Row 2 is counted as the sheet shows it, with the header as row 1.
    const QString question = s("表格里下列内容不能导入:\r\n第2行的科目“语问”不在科目设置中\r\n要导入其余的任课吗?");

    prompts.expectOpenFile(filled, Filter).expectQuestion(question, false, MessageIcon::Question);
    menu("导入任课设置");
    EXPECT_EQ(DocumentText(path), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(busyWindowOpen());

    // Yes takes the rest over, and the end says that not everything was read.
    prompts.expectOpenFile(filled, Filter)
        .expectQuestion(question, true, MessageIcon::Question)
        .expectMessage(QStringLiteral("其余的任课已经导入,上面列出的内容没有导入。"), MessageIcon::Information);
    menu("导入任课设置");
    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("教师名单")), s("王五,"));
    // The unknown subject drops its whole row, including 王五 in it; the 数学 row alone gives 5 + 5 +
    // 5 = 15.
    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("王五")),
              s("15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节,"));
    // The list runs on over both attempts, so these four belong to the accepted import and the
    // declined one added none.
    EXPECT_EQ(busyTexts.size(), 4);
}

TEST_F(AllocationWorkbookWindowTest, ImportIsRefusedWhileLockedAndStopsAtWhatCannotBeRead)
{
    open();
    const QString before = DocumentText(path);
    prompts.expectOpenFile(QString(), Filter);
    menu("导入任课设置");
    // Import turns to the class view before it asks for the file, so even a cancelled dialog
    // leaves that view showing.
    EXPECT_TRUE(state.assignments.gClassAllocationViewShown);

    // Back to the teacher view first; otherwise the check after the refusal could not tell whether
    // the view was switched.
    click("按钮4");
    lock();
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    menu("导入任课设置");
    EXPECT_FALSE(state.assignments.gClassAllocationViewShown) << "a refused import leaves the view alone";

    // A file that is not a workbook says why.
    const QString notABook = file("文本.xlsx");
    writeBytes(notABook, "plain text");
    state.document.gTimetableLocked = false;
    // The reason is taken from the reader itself, so the test ties the message to the reader's
    // error without fixing its wording.
    prompts.expectOpenFile(notABook, Filter)
        .expectMessage(QStringLiteral("任课设置没有导入:") + readFirstSheet(notABook).error, MessageIcon::Information);
    menu("导入任课设置");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(DocumentText(path), before);

    // A document that cannot be written keeps the workbook in the grid as a change.
    const QString empty = file("空表.xlsx");
    ASSERT_TRUE(WriteAssignmentTemplate(empty, window->grid()->table()).ok());
    // Removing the document makes the save fail after the workbook has been read. It has to follow
    // the last comparison of the document's text.
    ASSERT_TRUE(QFile::remove(path));
    prompts.expectOpenFile(empty, Filter).expectMessage(QStringLiteral("任课设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!"), MessageIcon::Information);
    menu("导入任课设置");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(busyWindowOpen());
    EXPECT_TRUE(state.assignments.gAllocationModified);
    EXPECT_EQ(window->grid()->text(1, 1), QString());
}

TEST_F(AllocationWorkbookWindowTest, TheGridIsExportedAsShown)
{
    open();
    prompts.expectSaveFile(QString(), Filter).expectMessage(QStringLiteral("请填入保存的文件名！"), MessageIcon::Question);
    click("按钮7");
    EXPECT_TRUE(openers.desk.revealed.isEmpty());

    // A folder that is not there: the writer's reason, and nothing shown.
    const QString nowhere = file("无此文件夹/任课表.xlsx");
    const QString reason = WriteAllocationWorkbook(nowhere, window->grid()->table()).error;
    ASSERT_FALSE(reason.isEmpty());
    prompts.expectSaveFile(nowhere, Filter).expectMessage(QStringLiteral("表格没有导出:") + reason, MessageIcon::Information);
    click("按钮7");
    EXPECT_TRUE(openers.desk.revealed.isEmpty());

    prompts.expectSaveFile(file("任课表"), Filter).expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    click("按钮7");
    const QString saved = file("任课表.xlsx");
    EXPECT_EQ(openers.desk.revealed, QStringList{saved});
    const SheetReadResult read = readFirstSheet(saved);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const AllocationTable shown = window->grid()->table();
    EXPECT_EQ(read.grid.row(1).mid(0, 5), shown.cells[1].mid(0, 5));
    // Columns 0 and 1 hold the name and the total, so the subject number is the column less one:
    // column 14 is 任教科目13.
    EXPECT_EQ(read.grid.text(0, 14), s("任教科目13"));
    EXPECT_EQ(read.grid.text(1, 4), s("一年级(1)班 书法(兼) 2 节"));

    // The class view goes out as it is shown, and stays shown.
    click("按钮5");
    // This name already ends in .xlsx and is read back unchanged below, so the extension is not
    // added twice.
    prompts.expectSaveFile(file("班级任课.xlsx"), Filter).expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    click("按钮7");
    const SheetReadResult classes = readFirstSheet(file("班级任课.xlsx"));
    EXPECT_EQ(classes.grid.row(0), window->grid()->table().cells[0]);
    EXPECT_EQ(classes.grid.text(2, 3), s("李四"));
    EXPECT_TRUE(state.assignments.gClassAllocationViewShown);
}

TEST_F(AllocationWorkbookWindowTest, NoticesSaveFirstAskWhenIncompleteAndReadTheTeacherView)
{
    open();
    window->grid()->setText(3, 2, s("二年级(1)班 语文 7 节"));
    window->grid()->setText(3, 1, s("7"));
    // The cells above are written directly, not through an editing command, so the test supplies
    // the teacher's total and the change flag itself.
    state.assignments.gAllocationModified = true;
    // 29 + 7 assigned of 40: saved, then asked.
    prompts.expectQuestion(QStringLiteral("课程未分配完毕，确定要打印任课通知吗？"), false, MessageIcon::Information);
    click("任课通知");
    // Stored although the answer was No: the question concerns the printing, not the save.
    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("王五")), s("7|二年级(1)班 语文 7 节,"));
    EXPECT_FALSE(state.assignments.gAllocationModified);
    EXPECT_EQ(openers.notices, 0);

    // From the class view, Yes: the notices read the teacher view.
    click("按钮5");
    prompts.expectQuestion(QStringLiteral("课程未分配完毕，确定要打印任课通知吗？"), true, MessageIcon::Information);
    click("任课通知");
    EXPECT_EQ(openers.notices, 1);
    EXPECT_EQ(openers.noticeParent, window.data());
    EXPECT_FALSE(state.assignments.gClassAllocationViewShown);
    EXPECT_EQ(openers.noticeTable.cells[3].mid(0, 3), (QStringList{s("王五"), s("7"), s("二年级(1)班 语文 7 节")}));
}

TEST_F(AllocationWorkbookWindowTest, NoticesOfACompleteAllocationOpenAtOnceAndALockKeepsChanges)
{
    QString complete = SchoolSections + TeacherSectionText;
    complete.replace(s("课时总数=40"), s("课时总数=29"));
    // With 29 periods assigned out of a total of 29 nothing is left over, so no question is
    // scripted before the notices open.
    complete.replace(s("教师数=3"), s("已安排节数=29\r\n教师数=3"));
    open(complete);
    // 打印所选 of the notices takes the grid's current row.
    window->grid()->setCurrentCell(2, 3);
    click("任课通知");
    EXPECT_EQ(openers.notices, 1);
    EXPECT_EQ(openers.noticeRow, 2);

    const QString before = DocumentText(path);
    window->grid()->setText(3, 2, s("二年级(1)班 语文 7 节"));
    state.assignments.gAllocationModified = true;
    lock();
    prompts.expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click("任课通知");
    // Still the one call from before the lock: when the changes cannot be saved, the notices do
    // not open, and the changes stay pending in the grid.
    EXPECT_EQ(openers.notices, 1);
    EXPECT_EQ(DocumentText(path), before);
    EXPECT_TRUE(state.assignments.gAllocationModified);
}

} // namespace
