// The editing windows and their document, through the program's menus: a close question
// answered 是 whose save does not happen keeps the window open with its edits, and the open
// editors are settled before the document is left.
#include "ProgramFixture.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AssignmentEditorWindow.h"
#include "assignments/AssignmentExtractionWindow.h"
#include "assignments/CourseAllocationWindow.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionsWindow.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"
#include "setup/SchoolSettingsWindow.h"
#include "setup/SubjectSettingsWindow.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/SchoolFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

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
        // An editor left open goes without its question (one may take another along).
        QList<QPointer<QWidget>> editors;
        for (QWidget *open : QApplication::topLevelWidgets())
            if (qobject_cast<CourseAllocationWindow *>(open) || qobject_cast<SubjectSettingsWindow *>(open))
                editors << open;
        for (const QPointer<QWidget> &open : editors)
            delete open.data();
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
            QWidget *open = shownEditor(editor);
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

    // The modeless editor (allocation or subjects) that is open, or nullptr.
    QWidget *shownEditor(Editor editor)
    {
        if (editor == Editor::Allocation)
            return FindAllocationWindow(wiring.allocationWindow());
        return ShownWindow<SubjectSettingsWindow>();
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

// What the allocation and subject windows say after a save.
void expectSaved(ScriptedPrompts &prompts, Editor editor)
{
    if (editor == Editor::Allocation)
        prompts.expectMessage(s("保存完毕!"), MessageIcon::Information);
    else
        prompts.expectMessage(s("已经保存"));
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

// ---- An editor writes only into its own document ----

// Another document put in place by a road that does not settle the editors: the editor's save
// says whose settings it holds and writes nowhere; the window stays until 否.
TEST_F(EditorWindowsTest, AnEditorNeverSavesIntoAnotherDocument)
{
    for (Editor editor : {Editor::Allocation, Editor::Subjects}) {
        SCOPED_TRACE(nameOf(editor));
        state.document.gDocumentPath = path;
        LoadDocument(state, prompts, window);
        withEditor(editor, [](QWidget &) {});
        QWidget *open = shownEditor(editor);
        ASSERT_NE(open, nullptr);
        edit(editor, *open);
        const QByteArray mine = fileBytes(path);

        const QString other = WriteSchoolDocument(s("另一个学校"), SmallSchoolSpec()).path;
        state.document.gDocumentPath = other;
        LoadDocument(state, prompts, window);
        ASSERT_EQ(state.document.gDocumentPath, other);
        const QByteArray theirs = fileBytes(other);

        prompts.expectMessage(s("窗口中的设置属于课表文件“%1”,它已不是当前打开的课表,设置没有保存。")
                                  .arg(QDir::toNativeSeparators(path)),
                              MessageIcon::Information);
        FindControl<QPushButton>(*open, editor == Editor::Allocation ? "任课_保存" : "科目_保存")->click();
        EXPECT_TRUE(prompts.allShown());
        EXPECT_TRUE(open->isVisible());
        EXPECT_EQ(fileBytes(other), theirs);
        EXPECT_EQ(fileBytes(path), mine);

        expectClosing(prompts, editor, false);
        open->close();
        EXPECT_FALSE(open->isVisible());
        flushDeletes();
    }
}

// 从文件提取/课程分配信息 asks the open allocation window first: a save of it that fails keeps
// the window with its edits, and the extraction does not start.
TEST_F(EditorWindowsTest, TheExtractionWaitsForTheAllocationWindowsSave)
{
    withEditor(Editor::Allocation, [&](QWidget &open) {
        edit(Editor::Allocation, open);
        const QString edited = shown(Editor::Allocation, open);
        expectClosing(prompts, Editor::Allocation, true);
        prompts.expectMessage(s("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large"),
                              MessageIcon::Warning);
        bool extractionShown = false;
        QTimer::singleShot(0, [&extractionShown] {
            if (auto *extraction = qobject_cast<AssignmentExtractionWindow *>(QApplication::activeModalWidget())) {
                extractionShown = true;
                extraction->reject();
            }
        });
        {
            FileSizeLimit full(512);
            run(s("设置/从文件提取/课程分配信息"));
        }
        EXPECT_TRUE(prompts.allShown());
        EXPECT_FALSE(extractionShown);
        EXPECT_TRUE(open.isVisible());
        EXPECT_EQ(shown(Editor::Allocation, open), edited);
        QCoreApplication::processEvents();
    });
}

// ---- Leaving the document with an editor open ----

// The ways a document is left, and 选择当前课表文件, which shows its file to be copied.
enum class Route { New, Open, CloseBox, FileExit, TrayExit, ChooseDocument };
// The answer to the editor's close question.
enum class Settle { Save, Drop, SaveFails };

struct LeavingCase {
    Editor editor = Editor::Allocation;
    Route route = Route::New;
    Settle settle = Settle::Save;
};

void PrintTo(const LeavingCase &c, std::ostream *os)
{
    static const char *const routes[] = {"new", "open", "close_box", "file_exit", "tray_exit", "choose_document"};
    static const char *const answers[] = {"yes", "no", "save_fails"};
    *os << nameOf(c.editor) << "_" << routes[static_cast<int>(c.route)] << "_"
        << answers[static_cast<int>(c.settle)];
}

class LeavingTest : public EditorWindowsTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    // What the editor's edit is about: the allocation's first item of its first teacher, or
    // the weekly periods of 数学 in 一年级.
    QString teacher;
    QString item;
};

// The editor asks its own question before the document goes: 是 writes its edit into the
// document it was opened on and the document is left; 否 drops the edit; a save that fails
// keeps the editor open with its edit and the document in place. No other document ever gets
// the editor's rows.
TEST_P(LeavingTest, SettlesTheEditorFirst)
{
    const LeavingCase &c = GetParam();
    const QString other = WriteSchoolDocument(s("另一个学校"), SmallSchoolSpec()).path;
    const QString created = QDir(timetableFolder()).filePath(s("新学期.QKT"));
    const QByteArray before = fileBytes(path);
    const QByteArray otherBefore = fileBytes(other);

    withEditor(c.editor, [](QWidget &) {});
    QWidget *editor = shownEditor(c.editor);
    ASSERT_NE(editor, nullptr);
    if (c.editor == Editor::Allocation) {
        const AllocationGrid *grid = dynamic_cast<CourseAllocationWindow *>(editor)->grid();
        teacher = grid->text(1, 0);
        item = grid->text(1, 2);
        ASSERT_FALSE(item.isEmpty());
    }
    edit(c.editor, *editor);
    const QString edited = shown(c.editor, *editor);

    const bool leaves = c.settle != Settle::SaveFails;
    if (c.route == Route::TrayExit)
        prompts.expectQuestion(s("确认要退出程序吗?"), true, MessageIcon::Information);
    expectClosing(prompts, c.editor, c.settle != Settle::Drop);
    if (c.settle == Settle::SaveFails)
        prompts.expectMessage(c.editor == Editor::Allocation
                                  ? s("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large")
                                  : s("科目设置未能保存,课表文件不能写入!"),
                              c.editor == Editor::Allocation ? MessageIcon::Warning : MessageIcon::Information);
    if (c.settle == Settle::Save)
        expectSaved(prompts, c.editor);
    // A deleted item took its lessons out of the grid: dropped, the grid is still changed.
    if (leaves && c.settle == Settle::Drop && c.editor == Editor::Allocation && c.route != Route::ChooseDocument) {
        if (c.route == Route::New || c.route == Route::Open)
            prompts.expectChoice(s("课表已经被修改，要保存吗?"), Answer::No, MessageIcon::Information);
        else
            prompts.expectQuestion(s("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
    }
    bool schoolWindowShown = false;
    if (leaves && c.route == Route::New) {
        prompts.expectInput(s("新建课表"), s("请填入课表名称"), s("新学期"));
        QTimer::singleShot(0, [&schoolWindowShown] {
            auto *school = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(school, nullptr);
            schoolWindowShown = school->windowTitle() == s("学校设置");
            school->reject();
        });
    }
    if (leaves && c.route == Route::Open)
        prompts.expectOpenFile(other);

    {
        std::optional<FileSizeLimit> full;
        if (c.settle == Settle::SaveFails)
            full.emplace(512);
        switch (c.route) {
        case Route::New:
            run(s("文件/新建"));
            break;
        case Route::Open:
            run(s("文件/打开"));
            break;
        case Route::CloseBox:
            window.close();
            break;
        case Route::FileExit:
            run(s("文件/退出"));
            break;
        case Route::TrayExit:
            run(s("托盘/退出程序"));
            break;
        case Route::ChooseDocument:
            run(s("文件/选择当前课表文件"));
            break;
        }
    }
    flushDeletes();
    EXPECT_TRUE(prompts.allShown());

    // What stays open.
    QWidget *still = shownEditor(c.editor);
    if (leaves) {
        EXPECT_EQ(still, nullptr);
    } else {
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(shown(c.editor, *still), edited);
        EXPECT_TRUE(modified(c.editor, *still, state));
    }
    switch (c.route) {
    case Route::New:
        EXPECT_EQ(state.document.gDocumentPath, leaves ? created : path);
        EXPECT_EQ(schoolWindowShown, leaves);
        break;
    case Route::Open:
        EXPECT_EQ(state.document.gDocumentPath, leaves ? other : path);
        break;
    case Route::ChooseDocument:
        EXPECT_EQ(state.document.gDocumentPath, path);
        EXPECT_TRUE(window.isVisible());
        break;
    default:
        EXPECT_EQ(window.isVisible(), !leaves);
        break;
    }

    // Which documents changed, and how.
    if (c.settle == Settle::Save) {
        if (c.editor == Editor::Allocation)
            EXPECT_FALSE(ReadDocumentValue(path, ProgramDocumentPassword(), s("教师任课设置"), teacher).contains(item));
        else
            EXPECT_EQ(ReadDocumentValue(path, ProgramDocumentPassword(), s("各科周课时设置"), s("一年级数学节数")), s("4"));
    } else {
        EXPECT_EQ(fileBytes(path), before);
    }
    EXPECT_EQ(fileBytes(other), otherBefore);
    if (c.route == Route::New && leaves) {
        const QString fresh = DocumentTextOf(created);
        ASSERT_FALSE(fresh.isEmpty());
        EXPECT_FALSE(fresh.contains(s("教师任课设置"))) << "the new document has no assignments";
        EXPECT_FALSE(fresh.contains(s("各科周课时设置"))) << "nor subjects";
    }
}

// Every editor, every way out, every answer.
std::vector<LeavingCase> everyLeaving()
{
    std::vector<LeavingCase> cases;
    for (Editor editor : {Editor::Allocation, Editor::Subjects})
        for (Route route : {Route::New, Route::Open, Route::CloseBox, Route::FileExit, Route::TrayExit,
                            Route::ChooseDocument})
            for (Settle settle : {Settle::Save, Settle::Drop, Settle::SaveFails})
                cases.push_back({.editor = editor, .route = route, .settle = settle});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothEditors, LeavingTest, ::testing::ValuesIn(everyLeaving()));

// ---- Commands that change the document while an editor holds edits ----

// What a saved document says, read from its text alone: the assignments, the lessons of the
// week and of 未排课程, the teacher list and the subjects' total.
struct SavedWeek {
    QString text;

    explicit SavedWeek(const QString &path) : text(DocumentTextOf(path)) {}

    QStringList sectionLines(const QString &section) const
    {
        QStringList lines;
        bool inside = false;
        for (const QString &line : text.split(s("\r\n"))) {
            if (line.startsWith(u'['))
                inside = line == u'[' + section + u']';
            else if (inside && line.contains(u'='))
                lines << line;
        }
        return lines;
    }
    QString value(const QString &section, const QString &key) const
    {
        for (const QString &line : sectionLines(section))
            if (line.section(u'=', 0, 0) == key)
                return line.section(u'=', 1);
        return {};
    }
    QStringList classLabels() const
    {
        QStringList labels;
        for (const QString &grade : value(s("班级设置"), s("年级名称")).split(u';', Qt::SkipEmptyParts)) {
            const int classes = value(s("班级设置"), grade + s("班级数")).toInt();
            for (int c = 1; c <= classes; ++c)
                labels << grade + u'(' + QString::number(c) + s(")班");
        }
        return labels;
    }
    // teacher|class|subject -> periods, of the items "class subject n 节" after "total|".
    static void addItems(std::map<QString, int> &into, const QString &teacher, const QString &items)
    {
        for (const QString &item : items.split(u',', Qt::SkipEmptyParts)) {
            const QStringList fields = item.split(u' ');
            if (fields.size() == 4)
                into[teacher + u'|' + fields[0] + u'|' + fields[1]] += fields[2].toInt();
        }
    }
};

// Every lesson of every assignment is in the week or in 未排课程, no lesson of the week has no
// assignment, every teacher named is in 教师名单, and 课时总数 is the weekly periods of the
// classes there are. One line per fault.
QStringList faultsOf(const SavedWeek &saved)
{
    QStringList faults;
    const QStringList teacherList = saved.value(s("教师任课设置"), s("教师名单")).split(u',', Qt::SkipEmptyParts);
    auto listed = [&](const QString &teacher, const QString &where) {
        for (const QString &one : teacher.split(s("、")))
            if (!teacherList.contains(one))
                faults << where + s(" names ") + one + s(", who is not in 教师名单");
    };

    std::map<QString, int> assigned;
    for (const QString &line : saved.sectionLines(s("教师任课设置"))) {
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        if (!value.contains(u'|'))
            continue;
        listed(key, s("教师任课设置"));
        SavedWeek::addItems(assigned, key, value.section(u'|', 1));
    }
    std::map<QString, int> placed;
    const QStringList labels = saved.classLabels();
    for (const QString &entry : saved.value(s("课程表"), s("已排课表")).split(u'|', Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(u',');
        if (fields.size() != 4 || labels.isEmpty())
            continue;
        const QString label = labels.value((fields[1].toInt() - 1) % labels.size());
        listed(fields[3], s("课程表"));
        placed[fields[3] + u'|' + label + u'|' + fields[2]] += 1;
    }
    std::map<QString, int> waiting;
    for (const QString &line : saved.sectionLines(s("未排课程"))) {
        const QString key = line.section(u'=', 0, 0);
        if (key == s("未排总节数"))
            continue;
        listed(key, s("未排课程"));
        SavedWeek::addItems(waiting, key, line.section(u'=', 1));
    }
    for (const auto &[lesson, periods] : assigned)
        if (placed[lesson] + waiting[lesson] != periods)
            faults << lesson + s(": assigned %1, in the week %2, waiting %3").arg(periods).arg(placed[lesson]).arg(waiting[lesson]);
    for (const auto &[lesson, count] : placed)
        if (count > 0 && assigned.count(lesson) == 0)
            faults << lesson + s(": %1 in the week without an assignment").arg(count);

    int total = 0;
    for (const QString &grade : saved.value(s("班级设置"), s("年级名称")).split(u';', Qt::SkipEmptyParts)) {
        const int classes = saved.value(s("班级设置"), grade + s("班级数")).toInt();
        for (const QString &line : saved.sectionLines(s("各科周课时设置")))
            if (line.startsWith(grade) && !line.startsWith(s("兼职")))
                total += classes * line.section(u'=', 1).toInt();
    }
    if (saved.value(s("科目设置"), s("课时总数")).toInt() != total)
        faults << s("课时总数 %1, the classes need %2").arg(saved.value(s("科目设置"), s("课时总数"))).arg(total);
    return faults;
}

// The commands that read the stored document and change it.
enum class Command { RenameTeacher, PasteWeek, AutoSchedule, FewerClasses };
// What the allocation window is edited with: the first teacher's first item deleted in the
// grid, or deleted in 编辑任课 and given to the second teacher there.
enum class AllocationEdit { DeleteItem, MoveItem };

struct ChangingCase {
    Editor editor = Editor::Allocation;
    Command command = Command::RenameTeacher;
    bool save = true; // the answer to the editor's question
    AllocationEdit allocationEdit = AllocationEdit::DeleteItem;
};

void PrintTo(const ChangingCase &c, std::ostream *os)
{
    static const char *const commands[] = {"teacher_rename", "paste", "auto_schedule", "fewer_classes"};
    *os << nameOf(c.editor) << (c.allocationEdit == AllocationEdit::MoveItem ? "_moved_item" : "") << "_"
        << commands[static_cast<int>(c.command)] << "_" << (c.save ? "yes" : "no");
}

class ChangingTest : public EditorWindowsTest, public ::testing::WithParamInterface<ChangingCase> {
protected:
    // The first teacher of 教师名单, whose first item the allocation deletes and whom the
    // teacher window renames.
    QString firstTeacher() const
    {
        return SavedWeek(path).value(s("教师任课设置"), s("教师名单")).section(u',', 0, 0);
    }
    // Deletes the first item of the teacher's row (删除所选任课).
    static void deleteFirstItemOf(CourseAllocationWindow &allocation, const QString &teacher)
    {
        int row = 1;
        while (row < allocation.grid()->rowCount() && allocation.grid()->text(row, 0) != teacher)
            ++row;
        ASSERT_LT(row, allocation.grid()->rowCount()) << teacher.toStdString();
        allocation.grid()->setCurrentCell(row, 2);
        allocation.menuItem(CourseAllocationWindow::MenuItem::DeleteSelected)->trigger();
    }
    // In 编辑任课: the teacher's first item is deleted and given to `to`.
    static void moveFirstItem(CourseAllocationWindow &allocation, const QString &from, const QString &to)
    {
        FindControl<QPushButton>(allocation, "按钮1")->click();
        auto *editor = allocation.findChild<AssignmentEditorWindow *>();
        ASSERT_NE(editor, nullptr);
        auto *teachers = FindControl<QListWidget>(*editor, "老师列表框");
        auto *items = FindControl<QListWidget>(*editor, "列表框4");
        const auto click = [](QListWidget *list, const QString &text) {
            const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        };
        const auto tick = [](QListWidget *list, const QString &text) {
            const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text.toStdString();
            found[0]->setCheckState(Qt::Checked);
        };
        click(teachers, from);
        ASSERT_GT(items->count(), 0);
        const QStringList item = items->item(0)->text().split(u' ');
        ASSERT_EQ(item.size(), 4);
        items->setCurrentRow(0);
        QTest::keyClick(items, Qt::Key_Delete);
        click(teachers, to);
        tick(FindControl<QListWidget>(*editor, "班级列表框"), item[0]);
        tick(FindControl<QListWidget>(*editor, "科目列表框"), item[1]);
        FindControl<QPushButton>(*editor, "按钮1")->click();
        ASSERT_EQ(items->item(items->count() - 1)->text(), item.join(u' '));
    }
    // The week's subjects in the layout 横向班级纵向节次, two lines per period.
    QString clipboardOfWeek() const
    {
        const MasterGrid &grid = state.grid.gMasterGrid;
        QStringList lines;
        for (int r = 2; r < grid.rowCount(); ++r) {
            QStringList fields;
            for (int c = 1; c < grid.columnCount(); ++c)
                fields << SplitLessonText(grid.text(r, c)).subject;
            lines << fields.join(u'\t') << QString();
        }
        return lines.join(s("\r\n")) + s("\r\n");
    }
};

// The editor settles before the command reads the document, whatever the answer; the saved
// document then agrees with itself.
TEST_P(ChangingTest, TheSavedDocumentAgreesWithItself)
{
    const ChangingCase &c = GetParam();
    ASSERT_TRUE(faultsOf(SavedWeek(path)).isEmpty()) << faultsOf(SavedWeek(path)).join(u'\n').toStdString();
    const QString teacher = firstTeacher();
    withEditor(c.editor, [](QWidget &) {});
    QWidget *editor = shownEditor(c.editor);
    ASSERT_NE(editor, nullptr);
    if (c.editor == Editor::Allocation && c.allocationEdit == AllocationEdit::MoveItem) {
        const QString second = SavedWeek(path).value(s("教师任课设置"), s("教师名单")).section(u',', 1, 1);
        moveFirstItem(*dynamic_cast<CourseAllocationWindow *>(editor), teacher, second);
        if (HasFatalFailure())
            return;
    } else if (c.editor == Editor::Allocation) {
        deleteFirstItemOf(*dynamic_cast<CourseAllocationWindow *>(editor), teacher);
    } else {
        edit(c.editor, *editor);
    }

    expectClosing(prompts, c.editor, c.save);
    if (c.save)
        expectSaved(prompts, c.editor);
    switch (c.command) {
    case Command::RenameTeacher:
        withEditor(Editor::Teachers, [&](QWidget &teachers) {
            edit(Editor::Teachers, teachers);
            expectClosing(prompts, Editor::Teachers, true);
            teachers.close();
        });
        break;
    case Command::PasteWeek:
        ASSERT_TRUE(WriteSetting(settings::ExportOptionsSection, settings::MasterExportLayoutKey,
                                 settings::ClassesAcrossPeriodsDown));
        clipboard.setText(clipboardOfWeek());
        prompts.expectMessage(s("粘贴完毕！"));
        run(s("课表/粘贴总表"));
        break;
    case Command::AutoSchedule:
        if (c.save && c.editor == Editor::Allocation && c.allocationEdit == AllocationEdit::DeleteItem)
            prompts.expectQuestion(s("要排入课表的课还有5节未分配完，要先把课程分配完吗？"), false,
                                   MessageIcon::Information);
        prompts.expectMessage(s("所有课程已经全部排完。如果质量不很满意,可以点击工具栏的\"班级表\"进行调整。"),
                              MessageIcon::Information);
        run(s("课表/自动排课"));
        break;
    case Command::FewerClasses:
        withEditor(Editor::School, [&](QWidget &school) {
            FindControl<QTableWidget>(school, "高级表格1")->item(1, 1)->setText(s("2"));
            if (state.document.gDocumentModified)
                prompts.expectQuestion(s("总课表有未保存的调整,要先保存吗?"), true, MessageIcon::Question);
            prompts.expectMessage(s("已经保存!"), MessageIcon::Information);
            FindControl<QPushButton>(school, "按钮4")->click();
            school.close();
        });
        break;
    }
    EXPECT_EQ(shownEditor(c.editor), nullptr);
    if (state.document.gDocumentModified) {
        prompts.expectMessage(s("已经保存!"), MessageIcon::Information);
        run(s("文件/保存"));
    }
    EXPECT_TRUE(prompts.allShown());
    const QStringList faults = faultsOf(SavedWeek(path));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A rename the teacher window left unsaved (否) is still queued when the allocation window
// saves: its rows go under the new name, as the queue renames the rest of the document.
TEST_F(ChangingTest, AnAllocationSaveWritesTeachersUnderTheirNewNames)
{
    const QString teacher = firstTeacher();
    withEditor(Editor::Teachers, [&](QWidget &teachers) {
        edit(Editor::Teachers, teachers);
        expectClosing(prompts, Editor::Teachers, false);
        teachers.close();
    });
    ASSERT_FALSE(state.document.gTeacherRenameQueue.isEmpty());

    withEditor(Editor::Allocation, [&](QWidget &open) {
        // The window shows the stored name.
        deleteFirstItemOf(dynamic_cast<CourseAllocationWindow &>(open), teacher);
        prompts.expectMessage(s("保存完毕!"), MessageIcon::Information);
        FindControl<QPushButton>(open, "任课_保存")->click();
    });
    if (state.document.gDocumentModified) {
        prompts.expectMessage(s("已经保存!"), MessageIcon::Information);
        run(s("文件/保存"));
    }
    const SavedWeek saved(path);
    EXPECT_TRUE(saved.value(s("教师任课设置"), teacher).isEmpty());
    EXPECT_FALSE(saved.value(s("教师任课设置"), s("新名字")).isEmpty());
    const QStringList faults = faultsOf(saved);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

std::vector<ChangingCase> everyChange()
{
    std::vector<ChangingCase> cases;
    for (Editor editor : {Editor::Allocation, Editor::Subjects})
        for (Command command : {Command::RenameTeacher, Command::PasteWeek, Command::AutoSchedule, Command::FewerClasses})
            for (bool save : {true, false})
                cases.push_back({.editor = editor, .command = command, .save = save});
    for (Command command : {Command::RenameTeacher, Command::PasteWeek, Command::AutoSchedule, Command::FewerClasses})
        for (bool save : {true, false})
            cases.push_back({.editor = Editor::Allocation,
                             .command = command,
                             .save = save,
                             .allocationEdit = AllocationEdit::MoveItem});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EditsHeld, ChangingTest, ::testing::ValuesIn(everyChange()));

} // namespace
