// The road an officer walks with a new timetable: 新建, the school, the teachers, the subjects,
// the allocation window, a template filled in a spreadsheet, the import and the notices.
#include "AssignmentFixture.h"
#include "WorkbookScripts.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AssignmentWorkbook.h"
#include "assignments/CourseAllocationWindow.h"
#include "assignments/SubjectSettingsReader.h"
#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "setup/SetupWindows.h"
#include "support/Controls.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The zero-delay timer fires once an event loop runs, which for a blocking dialog is the dialog's
// own loop, so the step has to be queued before the call that opens the dialog. Without an active
// modal window the assertion fails and returns from the lambda, leaving the step unrun.
void onNextModal(std::function<void(QWidget &)> step)
{
    QTimer::singleShot(0, [step] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(*modal);
    });
}

// A text missing from the box records a fatal failure and returns from this helper alone; the
// calling step goes on.
void choose(QWidget &window, const char *name, const QString &text)
{
    auto *box = control<QComboBox>(window, s(name));
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so slots listening to
    // it would miss the change without this line.
    emit box->activated(index);
}

struct NoticeOpeners : AllocationOpeners {
    void openTeachingNotices(QWidget *, const AllocationTable &teacherView) override
    {
        notices << teacherView;
    }
    void openConditionsWindow() override { ++conditions; }
    QList<AllocationTable> notices;
    int conditions = 0;
};

// The subject window lives in its own part of the program; here its 下一步 is stood in for:
// the subjects and weekly periods it would store, then the allocation window it opens.
struct RoadOpeners : SetupOpeners {
    RoadOpeners(AppState &state, Prompts &prompts, DocumentHost &host, AllocationOpeners &openers)
        : state(state), prompts(prompts), host(host), allocationOpeners(openers)
    {
    }
    void openSubjectSettings(QWidget *) override
    {
        // The batch is committed before the window opens, so that the subjects and periods are
        // already in the document. If the commit fails, the assertion returns and no window is
        // opened.
        DocumentBatch batch(state.gDocumentPath, ProgramDocumentPassword());
        using namespace subjectread;
        batch.write(SubjectSection, SubjectCountKey, s("2"));
        batch.write(SubjectSection, s("科目1"), s("语文"));
        batch.write(SubjectSection, s("科目2"), s("数学"));
        // Three classes with 6 periods of 语文 and 5 of 数学 each make 3 × 11 = 33, the figure a
        // complete allocation has to reach.
        batch.write(SubjectSection, TotalPeriodsKey, s("33"));
        for (const char *key : {"七年级语文节数", "八年级语文节数"})
            batch.write(WeeklyPeriodsSection, s(key), s("6"));
        for (const char *key : {"七年级数学节数", "八年级数学节数"})
            batch.write(WeeklyPeriodsSection, s(key), s("5"));
        ASSERT_TRUE(batch.commit());
        ShowCourseAllocation(state, prompts, host, allocationOpeners);
    }
    AppState &state;
    Prompts &prompts;
    DocumentHost &host;
    AllocationOpeners &allocationOpeners;
};

class AllocationRoadTest : public HomeTest {
protected:
    // The window was handed the fixture's state, prompts, host and openers, so it is deleted while
    // they still exist.
    void TearDown() override
    {
        if (CourseAllocationWindow *open = FindAllocationWindow())
            delete open;
        // Objects released with deleteLater wait for an event loop, and none is running here, so
        // their deferred deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    FixedClock clock{QDateTime(QDate(2025, 9, 1), QTime(9, 0))};
    MemoryClipboard clipboard;
    NoticeOpeners allocationOpeners;
    // Declared after the objects it refers to and before the context that refers to it. Members
    // are destroyed in reverse order, so these references do not outlive their targets.
    RoadOpeners setupOpeners{state, prompts, host, allocationOpeners};
    SetupContext context{state, prompts, host, clock, clipboard, setupOpeners};
};

TEST_F(AllocationRoadTest, FromANewDocumentToACompleteAllocationAndItsNotices)
{
    // 新建.
    state.gStartupFinished = true;
    prompts.expectInput(documenttext::NewDocumentTitle, documenttext::NewDocumentPrompt, s("新学年"));
    ASSERT_TRUE(NewDocument(state, prompts, host));
    const QString path = state.gDocumentPath;

    // The school: 初中 with 七年级 (two classes) and 八年级 (one); then the teachers 甲, 乙, 丙.
    onNextModal([&](QWidget &school) {
        choose(school, "组合框1", s("初中"));
        choose(school, "组合框2", s("2"));
        control<QLineEdit>(school, s("编辑框1"))->setText(s("城关中学"));
        control<QTableWidget>(school, s("高级表格1"))->item(1, 1)->setText(s("2"));
        // Queued before the click on 班级_下一步, which leads to the teachers' dialog and may not
        // return until that dialog is closed.
        onNextModal([&](QWidget &teachers) {
            for (const char *name : {"甲", "乙", "丙"}) {
                control<QLineEdit>(teachers, s("编辑框1"))->setText(s(name));
                control<QPushButton>(teachers, s("按钮7"))->click();
            }
            // Answering no lets the sequence go on to the subjects without head teachers; there
            // RoadOpeners stores the subjects and opens the allocation window.
            prompts.expectQuestion(s("未设置班主任,要现在设置吗?"), false);
            control<QPushButton>(teachers, s("按钮6"))->click();
        });
        control<QPushButton>(school, s("班级_下一步"))->click();
    });
    RunSetupSequence(context, SetupStep::School);

    // The subjects' 下一步 has opened the allocation window on the empty teacher view.
    CourseAllocationWindow *window = FindAllocationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->grid()->text(1, 0), s("甲"));
    EXPECT_EQ(window->grid()->text(1, 1), s("0"));

    // The template goes out, is filled in a spreadsheet and comes back.
    const QString templatePath = home.file(s("任课模板.xlsx"));
    prompts.expectSaveFile(templatePath).expectMessage(assignbook::ExportDone, MessageIcon::Information);
    control<QAction>(*window->allocationMenu(), s("导出任课模板空表"))->trigger();
    const QString filled = home.file(s("任课.xlsx"));
    // After the subject come the teachers of 七年级(1)班, 七年级(2)班 and 八年级(1)班. 数学 stands before 语文,
    // the reverse of the stored subject order, and the rows hold no periods: those have to come
    // from the document.
    FillWorkbookWithOpenpyxl(filled,
                             {{s("数学"), s("乙"), s("乙"), s("丙")},
                              {s("语文"), s("甲"), s("甲"), s("甲")}},
                             templatePath, 2);
    prompts.expectOpenFile(filled).expectMessage(assignbook::ImportDone, MessageIcon::Information);
    control<QAction>(*window->allocationMenu(), s("导入任课设置"))->trigger();

    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("教师名单")), s("甲,乙,丙,"));
    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("甲")),
              s("18|七年级(1)班 语文 6 节,七年级(2)班 语文 6 节,八年级(1)班 语文 6 节,"));
    // 甲 has 3 × 6 = 18 periods, 乙 2 × 5 = 10 and 丙 5, together 33.
    EXPECT_EQ(DocumentValue(path, s("教师任课设置"), s("已安排节数")), s("33"));

    // Everything is allocated: the notices open without a question; 下一步 leads on.
    control<QPushButton>(*window, s("任课通知"))->click();
    // The size is asserted because the next check indexes the list. Row 0 holds the headings, so
    // row 3 is the third teacher.
    ASSERT_EQ(allocationOpeners.notices.size(), 1);
    EXPECT_EQ(allocationOpeners.notices[0].cells[3].mid(0, 3),
              (QStringList{s("丙"), s("5"), s("八年级(1)班 数学 5 节")}));
    control<QPushButton>(*window, s("任课_下一步"))->click();
    EXPECT_EQ(allocationOpeners.conditions, 1);
}

} // namespace
