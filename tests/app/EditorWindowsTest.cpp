// The editing windows and their document, through the program's menus: a close question
// answered 是 whose save does not happen keeps the window open with its edits.
#include "ProgramFixture.h"

#include "assignments/AllocationGrid.h"
#include "assignments/CourseAllocationWindow.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionsWindow.h"
#include "setup/SchoolSettingsWindow.h"
#include "setup/SubjectSettingsWindow.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/SchoolFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets windows closed with WA_DeleteOnClose go.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows that ask before their unsaved edits are lost.
enum class Editor { School, Teachers, Subjects, Allocation, Conditions };
// How the save after 是 does not happen.
enum class Refusal { OwnCheck, Locked, FullDisk };

const char *nameOf(Editor editor)
{
    switch (editor) {
    case Editor::School:
        return "school";
    case Editor::Teachers:
        return "teachers";
    case Editor::Subjects:
        return "subjects";
    case Editor::Allocation:
        return "allocation";
    case Editor::Conditions:
        return "conditions";
    }
    return "";
}

const char *nameOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::OwnCheck:
        return "its_check";
    case Refusal::Locked:
        return "locked";
    case Refusal::FullDisk:
        return "full_disk";
    }
    return "";
}

const QString LockedSave = s("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。");

class EditorWindowsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        wiring.bindCommands();
        path = LoadSchoolDocument(state, prompts, window).path;
        window.show();
    }
    void TearDown() override
    {
        for (QWidget *open : QApplication::topLevelWidgets())
            if (open != &window && (qobject_cast<CourseAllocationWindow *>(open)
                                    || qobject_cast<SubjectSettingsWindow *>(open)))
                delete open;
        flushDeletes();
    }

    void run(const QString &menu) { window.menuItem(menu)->trigger(); }

    // Opens the editor through its menu item and runs `body` on it while it is open; a modal
    // window runs it inside its own loop (and is ended without questions when the body left it
    // open, so that a failing case cannot hang).
    void withEditor(Editor editor, const std::function<void(QWidget &)> &body)
    {
        static const std::map<Editor, const char *> menus = {
            {Editor::School, "设置/学校信息"},   {Editor::Teachers, "设置/教师信息"},
            {Editor::Subjects, "设置/科目信息"}, {Editor::Allocation, "设置/分配课程"},
            {Editor::Conditions, "设置/限制条件"}};
        const QString menu = s(menus.at(editor));
        if (editor == Editor::Subjects || editor == Editor::Allocation) {
            run(menu);
            QWidget *open = editor == Editor::Subjects ? static_cast<QWidget *>(ShownWindow<SubjectSettingsWindow>())
                                                       : FindAllocationWindow(wiring.allocationWindow());
            ASSERT_NE(open, nullptr);
            body(*open);
            return;
        }
        QTimer::singleShot(0, [&body] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            body(*modal);
            if (modal->isVisible())
                modal->QDialog::done(QDialog::Rejected);
        });
        run(menu);
    }

    QString path;
};

// ---- What each editor is edited with, shows and asks ----

void edit(Editor editor, QWidget &open)
{
    switch (editor) {
    case Editor::School:
        FindControl<QLineEdit>(open, "编辑框1")->setText(s("新城小学"));
        return;
    case Editor::Teachers:
        FindControl<QListWidget>(open, "选择列表框1")->setCurrentRow(0);
        FindControl<QLineEdit>(open, "编辑框1")->setText(s("新名字"));
        FindControl<QPushButton>(open, "按钮10")->click();
        return;
    case Editor::Subjects:
        dynamic_cast<SubjectSettingsWindow &>(open).editCell(2, 3, s("4"));
        return;
    case Editor::Allocation: {
        auto &allocation = dynamic_cast<CourseAllocationWindow &>(open);
        allocation.grid()->setCurrentCell(1, 2);
        allocation.menuItem(CourseAllocationWindow::MenuItem::DeleteSelected)->trigger();
        return;
    }
    case Editor::Conditions:
        FindControl<ConditionGrid>(open, "高级表格1")
            ->appendConditionRow({s("语文"), s("排在前"), s("3"), s("是"), s("2")});
        dynamic_cast<ConditionsWindow &>(open).markModified();
        return;
    }
}

// What the window shows of the edit.
QString shown(Editor editor, QWidget &open)
{
    switch (editor) {
    case Editor::School:
        return FindControl<QLineEdit>(open, "编辑框1")->text();
    case Editor::Teachers:
        return FindControl<QListWidget>(open, "选择列表框1")->item(0)->text();
    case Editor::Subjects:
        return dynamic_cast<SubjectSettingsWindow &>(open).table()->item(2, 3)->text();
    case Editor::Allocation: {
        const AllocationGrid *grid = dynamic_cast<CourseAllocationWindow &>(open).grid();
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << grid->text(1, c);
        return row.join(u'|');
    }
    case Editor::Conditions:
        return QString::number(FindControl<ConditionGrid>(open, "高级表格1")->conditionRowCount());
    }
    return {};
}

bool modified(Editor editor, QWidget &open, const AppState &state)
{
    switch (editor) {
    case Editor::School:
        return dynamic_cast<SchoolSettingsWindow &>(open).modified();
    case Editor::Teachers:
        return state.teachers.gTeacherNamesChanged;
    case Editor::Subjects:
        return dynamic_cast<SubjectSettingsWindow &>(open).grid().gSubjectSettingsModified;
    case Editor::Allocation:
        return state.assignments.gAllocationModified;
    case Editor::Conditions:
        return state.constraints.gConditionsModified;
    }
    return false;
}

// The close question of the window, with its icon.
std::pair<QString, MessageIcon> closeQuestion(Editor editor);

// Each closing of the window asks its questions: the teacher window first offers the head
// teachers the generated school lacks (否).
void expectClosing(ScriptedPrompts &prompts, Editor editor, bool save)
{
    if (editor == Editor::Teachers)
        prompts.expectQuestion(s("一年级(1)班、一年级(2)班、一年级(3)班、二年级(1)班未设置班主任,要现在设置吗?"), false);
    const auto [question, icon] = closeQuestion(editor);
    prompts.expectQuestion(question, save, icon);
}

std::pair<QString, MessageIcon> closeQuestion(Editor editor)
{
    switch (editor) {
    case Editor::School:
        return {s("学校信息已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), MessageIcon::None};
    case Editor::Teachers:
        return {s("老师姓名已经被修改,是否保存?"), MessageIcon::None};
    case Editor::Subjects:
        return {s("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), MessageIcon::Information};
    case Editor::Allocation:
        return {s("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), MessageIcon::None};
    case Editor::Conditions:
        return {s("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), MessageIcon::Information};
    }
    return {};
}

// Makes the window's own check refuse what it holds.
void breakOwnCheck(Editor editor, QWidget &open)
{
    switch (editor) {
    case Editor::School:
        FindControl<QTableWidget>(open, "高级表格1")->item(1, 1)->setText(s("abc"));
        return;
    case Editor::Subjects:
        // 一年级 then has more periods a week than its fifteen.
        dynamic_cast<SubjectSettingsWindow &>(open).editCell(1, 3, s("9"));
        return;
    default:
        FAIL() << nameOf(editor) << " has no check of its own";
    }
}

// ---- A close question answered 是 whose save does not happen ----

struct RefusedCloseCase {
    Editor editor = Editor::School;
    Refusal refusal = Refusal::Locked;
    QString message; // what the refused or failed save says
    MessageIcon icon = MessageIcon::Information;
};

void PrintTo(const RefusedCloseCase &c, std::ostream *os)
{
    *os << nameOf(c.editor) << "_" << nameOf(c.refusal);
}

class RefusedCloseTest : public EditorWindowsTest, public ::testing::WithParamInterface<RefusedCloseCase> {};

// The window stays open with its edits and its modified flag; 否 then closes it, and the
// document on disk is the one there was before the window opened.
TEST_P(RefusedCloseTest, KeepsTheWindowWithItsEditsUntilNo)
{
    const RefusedCloseCase &c = GetParam();
    const QByteArray before = fileBytes(path);
    bool closedAtNo = false;
    withEditor(c.editor, [&](QWidget &open) {
        edit(c.editor, open);
        if (c.refusal == Refusal::OwnCheck)
            breakOwnCheck(c.editor, open);
        if (c.refusal == Refusal::Locked)
            state.document.gTimetableLocked = true;
        const QString edited = shown(c.editor, open);
        expectClosing(prompts, c.editor, true);
        prompts.expectMessage(c.message, c.icon);
        {
            std::optional<FileSizeLimit> full;
            if (c.refusal == Refusal::FullDisk)
                full.emplace(512);
            open.close();
        }
        EXPECT_TRUE(prompts.allShown());
        EXPECT_TRUE(open.isVisible());
        EXPECT_EQ(shown(c.editor, open), edited);
        EXPECT_TRUE(modified(c.editor, open, state));

        expectClosing(prompts, c.editor, false);
        open.close();
        closedAtNo = !open.isVisible();
    });
    flushDeletes();
    EXPECT_TRUE(closedAtNo);
    EXPECT_EQ(fileBytes(path), before);
}

const QString TimetableNotWritten = s("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, RefusedCloseTest,
    ::testing::Values(
        RefusedCloseCase{.editor = Editor::School, .refusal = Refusal::OwnCheck,
                         .message = s("一年级的班数只能是0到99!")},
        RefusedCloseCase{.editor = Editor::School, .refusal = Refusal::Locked, .message = LockedSave},
        RefusedCloseCase{.editor = Editor::School, .refusal = Refusal::FullDisk,
                         .message = s("学校设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!")},
        RefusedCloseCase{.editor = Editor::Teachers, .refusal = Refusal::FullDisk,
                         .message = TimetableNotWritten + s("\nFile too large"), .icon = MessageIcon::Warning},
        RefusedCloseCase{.editor = Editor::Subjects, .refusal = Refusal::OwnCheck,
                         .message = s("周总课时数不能超过一周上课的总节数,表格中周课时总数为红色的年级课时量不对,请检查。")},
        RefusedCloseCase{.editor = Editor::Subjects, .refusal = Refusal::Locked, .message = LockedSave},
        RefusedCloseCase{.editor = Editor::Subjects, .refusal = Refusal::FullDisk,
                         .message = s("科目设置未能保存,课表文件不能写入!")},
        RefusedCloseCase{.editor = Editor::Allocation, .refusal = Refusal::Locked, .message = LockedSave},
        RefusedCloseCase{.editor = Editor::Allocation, .refusal = Refusal::FullDisk,
                         .message = s("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large"),
                         .icon = MessageIcon::Warning},
        RefusedCloseCase{.editor = Editor::Conditions, .refusal = Refusal::Locked, .message = LockedSave},
        RefusedCloseCase{.editor = Editor::Conditions, .refusal = Refusal::FullDisk,
                         .message = s("条件设置未能保存,课表文件不能写入!"), .icon = MessageIcon::Warning}));

} // namespace
