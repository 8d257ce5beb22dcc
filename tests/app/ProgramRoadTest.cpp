// The road an officer walks with a new timetable, through the program's own windows: 文件/新建,
// the school, the teachers, the subjects, the allocation window with a template filled in a
// spreadsheet and imported, the notices, the conditions, the automatic scheduling, the save
// and the document opened again.
#include "app/ProgramWiring.h"
#include "assignments/AllocationGrid.h"
#include "assignments/AssignmentWorkbook.h"
#include "assignments/CourseAllocationWindow.h"
#include "assignments/WorkbookScripts.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "output/TimetableExport.h"
#include "platform/WorkbookReader.h"
#include "setup/SubjectSettingsWindow.h"
#include "shell/MainWindow.h"
#include "support/Controls.h"
#include "support/PdfPrinting.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Runs `step` on the modal window that is about to open.
void onNextModal(std::function<void(QWidget &)> step)
{
    QTimer::singleShot(0, [step] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(*modal);
    });
}

void choose(QWidget &window, const char *name, const QString &text)
{
    auto *box = control<QComboBox>(window, s(name));
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class ProgramRoadTest : public HomeTest {
protected:
    void TearDown() override
    {
        if (CourseAllocationWindow *open = FindAllocationWindow(wiring))
            delete open;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppState state;
    ScriptedPrompts prompts;
    MemoryClipboard clipboard;
    test::PdfPrinting printing{home.file(QStringLiteral("总课表.pdf"))};
    FixedClock clock{QDateTime(QDate(2025, 9, 1), QTime(8, 0))};
    RecordingDesktop desktop;
    ProgramWiring wiring{state, {prompts, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &window = wiring.window();
};

TEST_F(ProgramRoadTest, FromANewDocumentToACompleteAllocation)
{
    wiring.bindCommands();
    state.session.gStartupFinished = true;

    // 学校设置: 初中 with 七年级 (two classes) and 八年级 (one).
    onNextModal([&](QWidget &school) {
        choose(school, "组合框1", s("初中"));
        choose(school, "组合框2", s("2"));
        control<QLineEdit>(school, s("编辑框1"))->setText(s("城关中学"));
        control<QTableWidget>(school, s("高级表格1"))->item(1, 1)->setText(s("2"));
        // 老师设置: 甲, 乙, 丙, no head teachers yet.
        onNextModal([&](QWidget &teachers) {
            for (const char *name : {"甲", "乙", "丙"}) {
                control<QLineEdit>(teachers, s("编辑框1"))->setText(s(name));
                control<QPushButton>(teachers, s("按钮7"))->click();
            }
            prompts.expectQuestion(s("未设置班主任,要现在设置吗?"), false);
            // 科目设置: 语文 6 and 数学 5 periods a week in both grades.
            onNextModal([&](QWidget &subjects) {
                auto &window = dynamic_cast<SubjectSettingsWindow &>(subjects);
                window.editCell(1, 3, s("6"));
                window.editCell(1, 4, s("6"));
                window.InsertSubjectRowAtEnd();
                window.editCell(2, 0, s("数学"));
                window.editCell(2, 3, s("5"));
                window.editCell(2, 4, s("5"));
                control<QPushButton>(subjects, s("科目_下一步"))->click();
            });
            control<QPushButton>(teachers, s("按钮6"))->click();
        });
        control<QPushButton>(school, s("班级_下一步"))->click();
    });
    prompts.expectInput(s("新建课表"), s("请填入课表名称"), s("新学年"));
    window.menuItem(s("文件/新建"))->trigger();
    const QString path = state.document.gDocumentPath;
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(ReadDocumentValue(path, ProgramDocumentPassword(), s("科目设置"), s("课时总数")), s("33"));

    // The subjects' 下一步 has opened the allocation window on the teacher view.
    CourseAllocationWindow *allocation = FindAllocationWindow(wiring);
    ASSERT_NE(allocation, nullptr);
    EXPECT_EQ(allocation->grid()->text(3, 0), s("丙"));

    // The template goes out, opens in the spreadsheet program, is filled there and comes back.
    const QString templatePath = home.file(s("任课模板.xlsx"));
    prompts.expectSaveFile(templatePath).expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    control<QAction>(*allocation->allocationMenu(), s("导出任课模板空表"))->trigger();
    EXPECT_EQ(desktop.opened, QStringList{templatePath});
    const QString filled = home.file(s("任课.xlsx"));
    FillWorkbookWithOpenpyxl(filled,
                             {{s("数学"), s("乙"), s("乙"), s("丙")}, {s("语文"), s("甲"), s("甲"), s("甲")}},
                             templatePath, 2);
    prompts.expectOpenFile(filled).expectMessage(QStringLiteral("导入完毕!"), MessageIcon::Information);
    control<QAction>(*allocation->allocationMenu(), s("导入任课设置"))->trigger();

    const auto teachers = [&](const char *key) {
        return ReadDocumentValue(path, ProgramDocumentPassword(), s("教师任课设置"), s(key));
    };
    EXPECT_EQ(teachers("甲"), s("18|七年级(1)班 语文 6 节,七年级(2)班 语文 6 节,八年级(1)班 语文 6 节,"));
    EXPECT_EQ(teachers("乙"), s("10|七年级(1)班 数学 5 节,七年级(2)班 数学 5 节,"));
    EXPECT_EQ(teachers("丙"), s("5|八年级(1)班 数学 5 节,"));
    EXPECT_EQ(teachers("已安排节数"), s("33"));

    // Everything is allocated: 打印通知 asks nothing and opens 打印任课通知, whose 打印 with
    // 全部打印 prints one notice page per teacher in grid order, signed with the school's name
    // and today's date.
    onNextModal([&](QWidget &notices) {
        EXPECT_EQ(notices.windowTitle(), s("打印任课通知"));
        control<QPushButton>(notices, s("打印通知"))->click();
    });
    control<QPushButton>(*allocation, s("任课通知"))->click();
    ASSERT_EQ(printing.files().size(), 1);
    // pdftotext breaks lines and guesses blanks: the characters count, pages end in a form feed.
    const QStringList pages = test::PdfText(printing.files().first())
                                  .remove(QRegularExpression(s("[ \\n]")))
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int row = 1; row <= 3; ++row) {
        const QString &page = pages[row - 1];
        const QString teacher = allocation->grid()->text(row, 0);
        EXPECT_TRUE(page.contains(teacher + s("老师："))) << page.toStdString();
        EXPECT_TRUE(page.contains(s("每周总课时") + allocation->grid()->text(row, 1) + s("节。")))
            << page.toStdString();
        EXPECT_TRUE(page.contains(s("城关中学"))) << page.toStdString();
        EXPECT_TRUE(page.contains(s("2025年9月1日"))) << page.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(allocation->grid()->text(1, 2).remove(QLatin1Char(' '))))
        << pages[0].toStdString();
    // 下一步 leads to the conditions.
    QString next;
    onNextModal([&](QWidget &conditions) {
        next = conditions.windowTitle();
        conditions.close();
    });
    control<QPushButton>(*allocation, s("任课_下一步"))->click();
    EXPECT_EQ(next, s("排课条件"));

    // 自动排课 places the week, 保存 writes it, and opening the document again brings it back.
    prompts.expectMessage(s("所有课程已经全部排完。如果质量不很满意,可以点击工具栏的\"班级表\"进行调整。"),
                          MessageIcon::Information);
    window.menuItem(s("课表/自动排课"))->trigger();
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 33);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    QStringList week;
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            week << state.grid.gMasterGrid.text(r, c);
    EXPECT_EQ(week.size() - week.count(QString()), 33);

    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    window.menuItem(s("文件/保存"))->trigger();
    EXPECT_FALSE(state.document.gDocumentModified);

    state.grid.gMasterGrid.clear();
    prompts.expectOpenFile(path, s("*.QKT|*.QKT"));
    window.menuItem(s("文件/打开"))->trigger();
    ASSERT_EQ(state.document.gDocumentPath, path);
    QStringList reloaded;
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            reloaded << state.grid.gMasterGrid.text(r, c);
    EXPECT_EQ(reloaded, week);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 33);

    // 打印 (toolbar entry 3) prints the master timetable to a PDF file; the grid stays in
    // DayColumnsLayout with the week as it was.
    window.toolbarEntry(3)->trigger();
    ASSERT_EQ(printing.files().size(), 2);
    const QString printed = test::PdfText(printing.files().last()).remove(QLatin1Char(' '));
    EXPECT_TRUE(printed.contains(s("城关中学总课表"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(s("七年级(2)班"))) << printed.toStdString();
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    QStringList afterPrint;
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            afterPrint << state.grid.gMasterGrid.text(r, c);
    EXPECT_EQ(afterPrint, week);

    // 导出 (toolbar entry 19) writes the workbook: a sheet per class, one per teacher of the
    // teacher list, 总课表 last; 调整的课表 with nothing adjusted writes 总课表 alone.
    prompts.expectSaveFile(home.file(s("城关课表")));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    window.toolbarEntry(19)->trigger();
    const QStringList listed = SplitNameList(
        ReadDocumentValue(path, ProgramDocumentPassword(), sections::Teachers, sections::TeacherListKey));
    ASSERT_FALSE(listed.isEmpty());
    const SheetNamesResult sheets = readSheetNames(home.file(s("城关课表.xlsx")));
    EXPECT_EQ(sheets.names, QStringList({s("七年级(1)班"), s("七年级(2)班"), s("八年级(1)班")}) + listed
                                + QStringList{s("总课表")})
        << sheets.error.toStdString();
    const SheetReadResult first = readSheet(home.file(s("城关课表.xlsx")), s("七年级(2)班"));
    EXPECT_EQ(first.grid.text(2, 0), s("班级:七年级(2)班"));
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(window.statusText(3), QStringLiteral("课表导出完成!"));

    prompts.expectSaveFile(home.file(s("调整.xlsx")));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    window.menuItem(s("课表/导出/调整的课表"))->trigger();
    EXPECT_EQ(readSheetNames(home.file(s("调整.xlsx"))).names, QStringList{s("总课表")});
}

} // namespace
