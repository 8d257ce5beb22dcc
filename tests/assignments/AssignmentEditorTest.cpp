#include "EditingFixture.h"

#include "assignments/AssignmentChoices.h"
#include "assignments/AssignmentEditorWindow.h"
#include "assignments/CheckLists.h"

#include "platform/GridColumnFit.h"
#include "setup/GroupWindows.h"
#include "document/LessonRules.h"
#include "document/TimetableSave.h"
#include "support/DecliningPrompts.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Groups: 语文组 (张三, 王五) and 数学组 (李四).
const QString Groups = QStringLiteral(
    "[分组设置]\r\n老师组=语文组,数学组,\r\n"
    "[老师分组]\r\n语文组=张三,王五,\r\n数学组=李四,\r\n");

class AssignmentEditorTest : public EditingTest {
protected:
    void openEditor(const QString &text = SchoolSections + FewAssignments + Groups)
    {
        open(text);
        editor = editing->openEditorWindow(false);
        ASSERT_NE(editor, nullptr);
    }
    QListWidget *list(const char *name) const { return control<QListWidget>(*editor, u8(name)); }
    QStringList texts(const char *name) const { return ListTexts(*list(name)); }
    QStringList ticked(const char *name) const { return TickedTexts(*list(name)); }
    QString text(const char *name) const
    {
        if (auto *edit = editor->findChild<QLineEdit *>(u8(name)))
            return edit->text();
        return control<QLabel>(*editor, u8(name))->text();
    }
    int indexOf(const char *listName, const char *item) const
    {
        return int(texts(listName).indexOf(u8(item)));
    }
    void tick(const char *listName, const char *item, bool on = true)
    {
        const int i = indexOf(listName, item);
        ASSERT_GE(i, 0) << item;
        list(listName)->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void highlight(const char *listName, const char *item)
    {
        const int i = indexOf(listName, item);
        ASSERT_GE(i, 0) << item;
        list(listName)->setCurrentRow(i);
    }
    // A left click where a user clicks: on the item's text, or on its check box.
    enum class Spot { Text, CheckBox };
    void clickItem(const char *listName, const char *item, Spot spot = Spot::Text)
    {
        const int i = indexOf(listName, item);
        ASSERT_GE(i, 0) << item;
        QListWidget *l = list(listName);
        editor->show();
        const QRect place = l->visualItemRect(l->item(i));
        const QPoint at = spot == Spot::Text ? place.center()
                                             : QPoint(place.left() + 10, place.center().y());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    void pickTeacher(const char *name) { clickItem("老师列表框", name); }
    void add() { control<QAbstractButton>(*editor, u8("按钮1"))->click(); }
    void editorMenu(const char *menuName, const char *item)
    {
        control<QAction>(*control<QMenu>(*editor, u8(menuName)), u8(item))->trigger();
    }

    // A document whose week holds 张三's six 语文 lessons of 一年级(1)班 and 李四's five 数学
    // lessons of 一年级(2)班, saved.
    void storeAWeek()
    {
        path = WriteDocument(u8("学校"), SchoolSections + FewAssignments + Groups);
        OpenDocumentIn(state, path);
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
        for (int p = 1; p <= 6; ++p)
            place(p, 1, 1, "语文", "张三");
        for (int p = 1; p <= 5; ++p)
            place(p, 2, 1, "数学", "李四");
        state.document.gDocumentModified = true;
        ASSERT_TRUE(SaveTimetable(state, prompts, host));
    }
    // The allocation window on the prompts and gates given, and 张三's first assignment deleted
    // in 编辑任课: its lessons leave the week.
    void deleteZhangsChineseInTheEditor(Prompts &shown, DocumentGates &shownGates)
    {
        window = OpenCourseAllocation(AllocationContextOf(state, shown, host, openers, shownGates));
        ASSERT_FALSE(window.isNull());
        editing = window->findChild<AllocationEditing *>();
        editor = editing->openEditorWindow(false);
        ASSERT_NE(editor, nullptr);
        pickTeacher("张三");
        list("列表框4")->setCurrentRow(0);
        QTest::keyClick(list("列表框4"), Qt::Key_Delete);
    }

    AssignmentEditorWindow *editor = nullptr;
};

TEST_F(AssignmentEditorTest, OpensWithTheClassesTeachersAndCounters)
{
    openEditor();
    EXPECT_EQ(editor->windowTitle(), u8("编辑任课"));
    EXPECT_EQ(editor->size(), QSize(479, 458));
    EXPECT_EQ(texts("班级列表框"), (QStringList{u8("兼职"), u8("一年级(1)班"), u8("一年级(2)班"), u8("二年级(1)班")}));
    EXPECT_EQ(texts("老师列表框"), (QStringList{u8("张三"), u8("李四"), u8("王五")}));
    EXPECT_EQ(text("标签11"), u8("0/4"));
    EXPECT_EQ(text("标签12"), u8("0/0"));
    EXPECT_EQ(text("标签13"), u8("0/3"));
    EXPECT_EQ(text("标签8"), u8("0"));
    EXPECT_EQ(list("列表框4")->toolTip(), u8("右键菜单可选择删除"));
    delete window.data();

    // Without part-time subjects there is no "兼职".
    QString school = SchoolSections;
    school.replace(u8("兼职=书法,\r\n"), QString());
    openEditor(school + FewAssignments);
    EXPECT_EQ(texts("班级列表框").first(), u8("一年级(1)班"));
    EXPECT_EQ(text("标签11"), u8("0/3"));
}

TEST_F(AssignmentEditorTest, SelectingATeacherListsHisItemsAndMovesTheGridCursor)
{
    QString teachers = FewAssignments;
    teachers.replace(u8("张三=9|一年级(1)班 语文 6 节,兼职 书法 3 节,"),
                     u8("张三=15|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,兼职 书法 3 节,"));
    openEditor(SchoolSections + teachers);
    pickTeacher("张三");
    EXPECT_EQ(text("标签7"), u8("张三"));
    EXPECT_EQ(text("标签8"), u8("15"));
    EXPECT_EQ(texts("列表框4"), (QStringList{u8("一年级(1)班 语文 6 节"), u8("一年级(2)班 语文 6 节"),
                                            u8("兼职 书法(兼) 3 节")}));
    EXPECT_EQ(text("标签10"), u8("张三老师的任课如下(共 15 节,其中兼职 3 节):"));
    EXPECT_EQ(text("标签13"), u8("1/3"));
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 2);

    pickTeacher("李四");
    EXPECT_EQ(text("标签10"), u8("李四老师的任课如下(共 5 节):"));
    EXPECT_EQ(state.assignments.gNextFreeRow, 2);

    // The grid keeps the window in step: a cursor move selects the row's teacher, a click
    // lists his items.
    at(3, 4);
    EXPECT_EQ(list("老师列表框")->currentItem()->text(), u8("王五"));
    EXPECT_EQ(text("标签7"), u8("王五"));
    EXPECT_EQ(text("标签8"), u8("0"));
    EXPECT_EQ(texts("列表框4").size(), 1); // still 李四's single item
    emit grid()->cellClicked(3, 4);
    EXPECT_TRUE(texts("列表框4").isEmpty());
    EXPECT_EQ(text("标签10"), u8("王五老师的任课如下(要删除点击右键):"));
}

TEST_F(AssignmentEditorTest, OnlyOpenSubjectsAreOffered)
{
    openEditor();
    // With no class ticked, the highlighted class shows its open subjects.
    highlight("班级列表框", "一年级(1)班");
    EXPECT_EQ(texts("科目列表框"), QStringList{u8("书法")});
    highlight("班级列表框", "二年级(1)班");
    EXPECT_EQ(texts("科目列表框"), (QStringList{u8("语文"), u8("数学")}));
    EXPECT_EQ(text("标签12"), u8("0/0"));

    struct Case {
        QList<const char *> classes;
        QStringList offered;
    };
    const Case cases[] = {
        {{"一年级(2)班"}, {u8("语文"), u8("数学"), u8("书法")}},
        {{"一年级(1)班", "一年级(2)班"}, {u8("书法")}},
        {{"一年级(2)班", "二年级(1)班"}, {u8("语文"), u8("数学")}},
        {{"兼职"}, {}}, // 兼职 书法 has its teacher
    };
    for (const Case &c : cases) {
        for (const char *label : c.classes)
            tick("班级列表框", label);
        EXPECT_EQ(texts("科目列表框"), c.offered) << c.classes.first();
        EXPECT_EQ(text("标签12"), u8("0/") + QString::number(c.offered.size()));
        editor->setPopupList(list("班级列表框"));
        editorMenu("选择", "全不选");
    }
}

TEST_F(AssignmentEditorTest, TickRulesKeepManyClassesWithOneSubjectOrOneClassWithMany)
{
    openEditor();
    tick("班级列表框", "一年级(2)班");
    tick("科目列表框", "语文");
    tick("科目列表框", "数学");
    EXPECT_EQ(ticked("科目列表框"), (QStringList{u8("语文"), u8("数学")}));
    EXPECT_EQ(text("标签12"), u8("2/3"));

    // Two subjects ticked: the class list allows one class only.
    tick("班级列表框", "二年级(1)班");
    EXPECT_EQ(ticked("班级列表框"), QStringList{u8("二年级(1)班")});
    EXPECT_EQ(text("标签11"), u8("1/4"));

    // Two classes: the subject list allows one subject only.
    editor->setPopupList(list("班级列表框"));
    editorMenu("选择", "全不选");
    tick("班级列表框", "一年级(2)班");
    tick("班级列表框", "二年级(1)班");
    EXPECT_EQ(ticked("班级列表框"), (QStringList{u8("一年级(2)班"), u8("二年级(1)班")}));
    tick("科目列表框", "语文");
    tick("科目列表框", "数学");
    EXPECT_EQ(ticked("科目列表框"), QStringList{u8("数学")});
    EXPECT_EQ(text("标签12"), u8("1/2"));

    // Highlighting a subject in that mode ticks it alone and shows the periods.
    highlight("科目列表框", "语文");
    EXPECT_EQ(ticked("科目列表框"), QStringList{u8("语文")});
    EXPECT_EQ(text("编辑框1"), u8("13")); // 6 in 一年级(2)班 + 7 in 二年级(1)班
    EXPECT_EQ(text("编辑框2"), QString()); // not one class
    EXPECT_EQ(text("标签16"), u8("语文"));

    // 全选 on the subjects with two classes ticked unticks the classes.
    editor->setPopupList(list("科目列表框"));
    editorMenu("选择", "全选");
    EXPECT_EQ(ticked("班级列表框"), QStringList());
    EXPECT_EQ(text("标签11"), u8("0/4"));

    // 全选 on the classes runs the class rules.
    editor->setPopupList(list("班级列表框"));
    editorMenu("选择", "全选");
    EXPECT_EQ(text("标签11"), u8("4/4"));
    EXPECT_TRUE(texts("科目列表框").isEmpty());
    editorMenu("选择", "反选");
    EXPECT_EQ(text("标签11"), u8("0/4"));

    tick("班级列表框", "一年级(2)班");
    highlight("科目列表框", "数学");
    EXPECT_EQ(text("编辑框2"), u8("5"));
}

TEST_F(AssignmentEditorTest, ClickingACheckBoxTicksAndShowsThePeriods)
{
    openEditor();
    clickItem("班级列表框", "一年级(2)班", Spot::CheckBox);
    EXPECT_EQ(ticked("班级列表框"), QStringList{u8("一年级(2)班")});
    clickItem("科目列表框", "数学", Spot::CheckBox);
    EXPECT_EQ(ticked("科目列表框"), QStringList{u8("数学")});
    EXPECT_EQ(text("编辑框2"), u8("5"));
    EXPECT_EQ(text("编辑框1"), u8("5"));
    EXPECT_EQ(text("标签16"), u8("数学"));
    clickItem("科目列表框", "语文", Spot::CheckBox);
    EXPECT_EQ(text("编辑框2"), u8("6"));
    EXPECT_EQ(text("编辑框1"), u8("11"));
    clickItem("科目列表框", "数学", Spot::CheckBox);
    EXPECT_EQ(ticked("科目列表框"), QStringList{u8("语文")});
    EXPECT_EQ(text("编辑框1"), u8("6"));
    EXPECT_EQ(text("标签16"), u8("数学"));

    // Clicks add the ticked pairs to the clicked teacher.
    pickTeacher("王五");
    EXPECT_EQ(text("标签7"), u8("王五"));
    EXPECT_EQ(text("标签13"), u8("3/3"));
    add();
    EXPECT_EQ(texts("列表框4"), QStringList{u8("一年级(2)班 语文 6 节")});
}

TEST_F(AssignmentEditorTest, AddingWritesConsecutiveCellsOfTheSelectedTeachersRow)
{
    openEditor();
    prompts.expectMessage(QStringLiteral("请选择任课老师!"));
    add();
    pickTeacher("王五");
    prompts.expectMessage(QStringLiteral("请勾选班级!"));
    add();
    tick("班级列表框", "一年级(2)班");
    prompts.expectMessage(QStringLiteral("请勾选任教的科目!"));
    add();

    // Stale free-cell globals do not send the items into another row.
    state.assignments.gNextFreeRow = 1;
    state.assignments.gNextFreeColumn = 4;
    tick("科目列表框", "语文");
    tick("科目列表框", "数学");
    tick("科目列表框", "书法");
    add();
    EXPECT_EQ(row(3).mid(0, 6), (QStringList{u8("王五"), u8("13"), u8("一年级(2)班 语文 6 节"), u8("一年级(2)班 数学 5 节"),
                                            u8("一年级(2)班 书法(兼) 2 节"), QString()}));
    EXPECT_EQ(row(1).mid(0, 5), (QStringList{u8("张三"), u8("9"), u8("一年级(1)班 语文 6 节"),
                                            u8("兼职 书法(兼) 3 节"), QString()}));
    EXPECT_EQ(texts("列表框4"), (QStringList{u8("一年级(2)班 语文 6 节"), u8("一年级(2)班 数学 5 节"),
                                            u8("一年级(2)班 书法(兼) 2 节")}));
    EXPECT_TRUE(texts("科目列表框").isEmpty());
    EXPECT_EQ(ticked("班级列表框"), QStringList());
    EXPECT_EQ(text("标签8"), u8("13"));
    EXPECT_EQ(text("标签10"), u8("王五老师的任课如下(共 13 节,其中兼职 2 节):"));
    EXPECT_TRUE(state.assignments.gAssignedPairs.endsWith(u8(",一年级(2)班语文,一年级(2)班数学,一年级(2)班书法,")));
    EXPECT_EQ(state.assignments.gNextFreeColumn, 5);
    EXPECT_TRUE(state.assignments.gAllocationModified);
    EXPECT_EQ(label("标签2"), u8("总节数:27\r\n兼职:5\r\n上课:22"));

    // The pairs are taken now: ticking the class again offers nothing but 二年级 ones.
    tick("班级列表框", "一年级(2)班");
    EXPECT_TRUE(texts("科目列表框").isEmpty());

    // A teacher of a group who has no row gets nothing.
    editor->fillTeacherList({u8("赵六")});
    pickTeacher("赵六");
    tick("班级列表框", "一年级(2)班", false);
    tick("班级列表框", "二年级(1)班");
    tick("科目列表框", "语文");
    prompts.expectMessage(QStringLiteral("任课表中没有这位老师,请先在老师设置中添加!"));
    add();
    EXPECT_EQ(texts("科目列表框"), (QStringList{u8("语文"), u8("数学")}));
}

TEST_F(AssignmentEditorTest, AFullRowGetsANewColumn)
{
    // The longest record (张三's two items) sets the columns.
    openEditor(SchoolSections + FewAssignments + u8("[老师最多任教科目数]\r\n最多任教科目数=1\r\n"));
    ASSERT_EQ(grid()->columnCount(), 4);
    pickTeacher("王五");
    tick("班级列表框", "一年级(2)班");
    tick("科目列表框", "语文");
    tick("科目列表框", "数学");
    tick("科目列表框", "书法");
    add();
    ASSERT_EQ(grid()->columnCount(), 5);
    EXPECT_EQ(cell(0, 4), u8("任教科目3"));
    EXPECT_EQ(row(3), (QStringList{u8("王五"), u8("13"), u8("一年级(2)班 语文 6 节"), u8("一年级(2)班 数学 5 节"),
                                   u8("一年级(2)班 书法(兼) 2 节")}));
    // The grid is fitted to its texts.
    EXPECT_EQ(grid()->columnWidth(4), FittedColumnWidth(u8("一年级(2)班 书法(兼) 2 节")));
    EXPECT_EQ(grid()->columnWidth(0), FittedColumnWidth(u8("教师姓名")));

    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click("任课_保存");
    EXPECT_EQ(DocumentValue(path, u8("老师最多任教科目数"), u8("最多任教科目数")), u8("3"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("王五")),
              u8("13|一年级(2)班 语文 6 节,一年级(2)班 数学 5 节,一年级(2)班 书法 2 节,"));
}

TEST_F(AssignmentEditorTest, DeletingAndReassigningKeepsEveryLessonOnce)
{
    openEditor();
    for (int d = 1; d <= 3; ++d)
        place(1, d, 1, "语文", "张三");
    pickTeacher("张三");
    list("列表框4")->setCurrentRow(0);
    EXPECT_EQ(grid()->currentColumn(), 2);
    QTest::keyClick(list("列表框4"), Qt::Key_Delete);
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(lesson(1, d, 1), QString());
    EXPECT_EQ(state.assignments.gDeletedLessons, u8("一年级(1)班 语文 3 节,"));
    EXPECT_EQ(unplaced("张三"), u8("-"));
    EXPECT_EQ(host.status.value(2), u8("已排:0节 未排:3节"));
    EXPECT_TRUE(state.assignments.gAllocationChangedGrid);
    EXPECT_EQ(texts("列表框4"), QStringList{u8("兼职 书法(兼) 3 节")});
    EXPECT_EQ(list("列表框4")->currentRow(), 0); // the item now in its place
    EXPECT_EQ(row(1), (QStringList{u8("张三"), u8("3"), u8("兼职 书法(兼) 3 节")}));
    EXPECT_EQ(text("标签10"), u8("张三老师的任课如下(共 3 节,其中兼职 3 节):"));

    // Given to 王五: the lessons wait in his entry; taken from him before they are placed:
    // back to the list; given to 李四: his, once.
    pickTeacher("王五");
    tick("班级列表框", "一年级(1)班");
    tick("科目列表框", "语文");
    add();
    EXPECT_EQ(unplaced("王五"), u8("一年级(1)班 语文 3 节"));
    EXPECT_EQ(state.assignments.gDeletedLessons, QString());
    list("列表框4")->setCurrentRow(0);
    editorMenu("删除", "删除此任课");
    EXPECT_EQ(unplaced("王五"), u8("-"));
    EXPECT_EQ(state.assignments.gDeletedLessons, u8("一年级(1)班 语文 3 节,"));
    EXPECT_TRUE(texts("列表框4").isEmpty());
    pickTeacher("李四");
    tick("班级列表框", "一年级(1)班");
    tick("科目列表框", "语文");
    add();
    EXPECT_EQ(unplaced("李四"), u8("一年级(1)班 语文 3 节"));
    EXPECT_EQ(unplaced("王五"), u8("-"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 3);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);

    // Deleted in the grid instead, the waiting lessons stay with 李四 and the pair carries
    // nothing to its next teacher.
    at(2, 3);
    menu("删除所选任课");
    EXPECT_EQ(unplaced("李四"), u8("一年级(1)班 语文 3 节"));
    pickTeacher("王五");
    tick("班级列表框", "一年级(1)班");
    tick("科目列表框", "语文");
    add();
    EXPECT_EQ(unplaced("王五"), u8("-"));

    // The save keeps the list and the buffer together.
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click("任课_保存");
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("被删除的课")), QString());
    EXPECT_EQ(DocumentValue(path, u8("未排课程"), u8("李四")), u8("一年级(1)班 语文 3 节"));
}

// 保存设置 after a deletion that took lessons out of the grid writes the assignments, the
// timetable and 被删除的课 in one rewrite. Under a disk that takes any size up to the new
// document's, the document is the old one, byte for byte, until the limit lets the whole new
// one in; both hold every lesson, placed or waiting.
TEST_F(AssignmentEditorTest, TheAllocationSaveIsWrittenWholeOrNotAtAll)
{
    ASSERT_NO_FATAL_FAILURE(storeAWeek());
    const QByteArray before = readBytes(path);
    const QString oldText = DocumentText(path);
    const auto lessonsIn = [](const QString &document) {
        AppState loaded;
        loaded.document.gDocumentPath = document;
        loaded.session.gStartupFinished = true;
        ScriptedPrompts quiet;
        RecordingHost elsewhere;
        LoadDocument(loaded, quiet, elsewhere);
        return std::pair{PlacedLessonCount(loaded.grid.gMasterGrid), loaded.scheduler.gUnplacedLessonCount};
    };
    EXPECT_EQ(lessonsIn(path), std::pair(11, 0));

    DecliningPrompts shown;
    StateGates shownGates{state, shown, host};
    ASSERT_NO_FATAL_FAILURE(deleteZhangsChineseInTheEditor(shown, shownGates));
    ASSERT_EQ(state.assignments.gDeletedLessons, u8("一年级(1)班 语文 6 节,"));
    ASSERT_TRUE(state.assignments.gAllocationChangedGrid);

    const QString failed =
        u8("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large");
    qint64 limit = std::max<qint64>(1, before.size() - 400);
    for (; limit < before.size() + 4000; ++limit) {
        shown.shown.clear();
        {
            FileSizeLimit full{rlim_t(limit)};
            click("任课_保存");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (shown.shown != QStringList{failed})
            break;
        ASSERT_EQ(readBytes(path), before) << limit;
        ASSERT_FALSE(window.isNull()) << "the window stays with its changes";
        ASSERT_TRUE(state.assignments.gAllocationModified);
        ASSERT_TRUE(state.assignments.gAllocationChangedGrid);
    }
    EXPECT_EQ(shown.shown, QStringList{u8("保存完毕!")});
    EXPECT_EQ(QFileInfo(path).size(), limit) << "written as soon as the whole document fits";
    EXPECT_NE(DocumentText(path), oldText);
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("被删除的课")), u8("一年级(1)班 语文 6 节,"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("张三")), u8("3|兼职 书法 3 节,"));
    EXPECT_FALSE(DocumentValue(path, u8("课程表"), u8("已排课表")).contains(u8("张三")));
    EXPECT_EQ(lessonsIn(path), std::pair(5, 6));
    delete window.data(); // before the prompts it was given
}

// 打印通知 stores the changes as 保存设置 does: a deletion that took lessons out of the week goes
// into the document with the timetable it changed and 被删除的课, never the assignments alone.
TEST_F(AssignmentEditorTest, TheNoticesStoreTheChangesWithTheTimetableTheyChanged)
{
    ASSERT_NO_FATAL_FAILURE(storeAWeek());

    DecliningPrompts shown;
    StateGates shownGates{state, shown, host};
    ASSERT_NO_FATAL_FAILURE(deleteZhangsChineseInTheEditor(shown, shownGates));
    ASSERT_TRUE(state.assignments.gAllocationChangedGrid);

    click("任课通知");
    EXPECT_EQ(shown.shown, QStringList{u8("课程未分配完毕，确定要打印任课通知吗？")}) << "no 保存完毕! before the notices";
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("张三")), u8("3|兼职 书法 3 节,"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("被删除的课")), u8("一年级(1)班 语文 6 节,"));
    EXPECT_FALSE(DocumentValue(path, u8("课程表"), u8("已排课表")).contains(u8("张三")));
    EXPECT_FALSE(state.assignments.gAllocationModified);
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
    delete window.data(); // before the prompts it was given
}

// The edit-assignment window works on the teacher view: every command that shows the class
// view closes it, the template export too (its file dialog cancelled here).
TEST_F(AssignmentEditorTest, TheClassViewClosesTheEditorWhicheverCommandShowsIt)
{
    openEditor();
    editor->show();
    ASSERT_TRUE(editor->isVisible());
    prompts.expectSaveFile(QString());
    menu("导出任课模板空表");
    EXPECT_TRUE(state.assignments.gClassAllocationViewShown);
    EXPECT_EQ(editing->editorWindow(), nullptr);
}

TEST_F(AssignmentEditorTest, DeletingTheLastItemSelectsTheNewLast)
{
    openEditor();
    pickTeacher("张三");
    list("列表框4")->setCurrentRow(1);
    editorMenu("删除", "删除此任课");
    EXPECT_EQ(texts("列表框4"), QStringList{u8("一年级(1)班 语文 6 节")});
    EXPECT_EQ(list("列表框4")->currentRow(), 0);
    EXPECT_EQ(grid()->currentColumn(), 2);
    editorMenu("删除", "删除此任课");
    EXPECT_TRUE(texts("列表框4").isEmpty());
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{u8("张三"), u8("0"), QString()}));
    EXPECT_EQ(state.assignments.gAssignedPairs, u8("一年级(1)班数学,"));
    EXPECT_EQ(text("标签10"), u8("张三老师的任课如下(共 0 节):"));
    // Nothing selected: nothing happens.
    editorMenu("删除", "删除此任课");
    EXPECT_EQ(cell(2, 2), u8("一年级(1)班 数学 5 节"));
}

TEST_F(AssignmentEditorTest, MovingAnItemMovesItsCellAndMarksTheChange)
{
    openEditor();
    pickTeacher("张三");
    control<QAbstractButton>(*editor, u8("按钮3"))->click(); // nothing selected
    EXPECT_EQ(cell(1, 2), u8("一年级(1)班 语文 6 节"));
    list("列表框4")->setCurrentRow(0);
    control<QAbstractButton>(*editor, u8("按钮3"))->click();
    EXPECT_EQ(texts("列表框4"), (QStringList{u8("兼职 书法(兼) 3 节"), u8("一年级(1)班 语文 6 节")}));
    EXPECT_EQ(cell(1, 2), u8("兼职 书法(兼) 3 节"));
    EXPECT_EQ(cell(1, 3), u8("一年级(1)班 语文 6 节"));
    EXPECT_EQ(list("列表框4")->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 3);
    EXPECT_EQ(cell(1, 1), u8("9"));
    EXPECT_TRUE(state.assignments.gAllocationModified);
    control<QAbstractButton>(*editor, u8("按钮3"))->click(); // the last stays
    control<QAbstractButton>(*editor, u8("按钮2"))->click();
    EXPECT_EQ(cell(1, 2), u8("一年级(1)班 语文 6 节"));
}

TEST_F(AssignmentEditorTest, TeacherAndEveryAssignmentDeletesFromTheMenu)
{
    openEditor();
    place(1, 1, 1, "语文", "张三");
    place(1, 1, 2, "数学", "李四");
    pickTeacher("张三");
    editorMenu("删除", "删除该教师全部任课");
    EXPECT_TRUE(texts("列表框4").isEmpty());
    EXPECT_EQ(text("标签8"), u8("0"));
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{u8("张三"), u8("0"), QString()}));
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));

    pickTeacher("李四");
    prompts.expectQuestion(u8("确认要删除所有教师的任课吗?已经排入课表的课将移入未排课程。"), true, MessageIcon::Information);
    editorMenu("删除", "删除全部教师任课");
    EXPECT_TRUE(texts("列表框4").isEmpty());
    EXPECT_EQ(text("标签10"), u8("李四老师的任课如下(共 0 节):"));
    EXPECT_EQ(unplaced("李四"), u8("一年级(2)班 数学 1 节"));
    EXPECT_EQ(label("标签2"), u8("总节数:0\r\n兼职:0\r\n上课:0"));
}

TEST_F(AssignmentEditorTest, TheAutomaticGroupFilterShowsTheSubjectsGroup)
{
    openEditor();
    control<QAction>(*editor->teacherMenu(), u8("自动过滤分组"))->trigger();
    tick("班级列表框", "一年级(2)班");
    tick("科目列表框", "语文");
    EXPECT_EQ(texts("老师列表框"), (QStringList{u8("张三"), u8("王五")}));
    EXPECT_EQ(text("标签13"), u8("0/2"));
    tick("科目列表框", "语文", false);
    tick("科目列表框", "书法"); // no group has 书法 in its name: everybody
    EXPECT_EQ(texts("老师列表框"), (QStringList{u8("张三"), u8("李四"), u8("王五")}));

    // Without the check mark nothing is filtered; the menus fill the list too.
    control<QAction>(*editor->teacherMenu(), u8("自动过滤分组"))->trigger();
    tick("科目列表框", "数学");
    EXPECT_EQ(texts("老师列表框").size(), 3);
    // 过滤分组: the group pop-up over the teacher list; the pick fills the list.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<GroupPopupWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        auto *groups = popup->findChild<QListWidget *>(u8("列表框1"));
        ASSERT_EQ(groups->count(), 2);
        popup->onGroupPopupPick(groups->item(1));
    });
    editorMenu("老师组菜单", "过滤分组");
    EXPECT_EQ(texts("老师列表框"), QStringList{u8("李四")});
    editorMenu("老师组菜单", "显示全部老师");
    EXPECT_EQ(texts("老师列表框").size(), 3);
}

// Dropping the window's changes: an item deleted from 张三 and given to 王五 in the editor,
// then given up by 否 to the save question.
enum class DroppedBy { CloseQuestion, ViewSwitch };

struct DroppedMoveCase {
    DroppedBy by = DroppedBy::CloseQuestion;
    // While the window was open, 李四's waiting lesson went into a cell the move had freed.
    bool cellTakenMeanwhile = false;
};

void PrintTo(const DroppedMoveCase &c, std::ostream *os)
{
    *os << (c.by == DroppedBy::CloseQuestion ? "close_question" : "view_switch")
        << (c.cellTakenMeanwhile ? "_cell_taken_meanwhile" : "");
}

class DroppedMoveTest : public AssignmentEditorTest, public ::testing::WithParamInterface<DroppedMoveCase> {
protected:
    // Every record of the buffer, as teacher=entry.
    QStringList buffer() const
    {
        QStringList records;
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            records << record.Teacher + u'=' + record.Subject;
        return records;
    }
};

// The lessons go back to the teacher the stored assignment names: into their cells, the fixed
// one fixed again, and those that waited wait again; a cell filled since keeps its lesson and
// the one it had waits instead.
TEST_P(DroppedMoveTest, TheWeekAndTheWaitingLessonsAreAsTheAssignmentsSay)
{
    const DroppedMoveCase &c = GetParam();
    openEditor();
    place(1, 1, 1, "语文", "张三");
    place(1, 2, 1, "语文", "张三");
    place(2, 3, 1, "语文", "张三");
    place(3, 4, 1, "语文", "张三");
    state.grid.gMasterGrid.setBackground(4, 10, 32896); // period 3 of day 4: fixed
    place(2, 1, 1, "数学", "李四");
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(u8("张三"), u8("一年级(1)班 语文 2 节")),
                                             BufferRecord(u8("李四"), u8("一年级(1)班 数学 4 节"))};
    RecountLessons(state.scheduler, state.grid, state.assignments);

    pickTeacher("张三");
    list("列表框4")->setCurrentRow(0);
    QTest::keyClick(list("列表框4"), Qt::Key_Delete);
    pickTeacher("王五");
    tick("班级列表框", "一年级(1)班");
    tick("科目列表框", "语文");
    add();
    ASSERT_EQ(lesson(1, 1, 1), QString());
    ASSERT_EQ(buffer(), (QStringList{u8("李四=一年级(1)班 数学 4 节"), u8("王五=一年级(1)班 语文 6 节")}));
    if (c.cellTakenMeanwhile) {
        ASSERT_TRUE(TakeUnplacedLesson(state.scheduler.gUnplacedLessonBuffer, u8("李四"), u8("一年级(1)班"),
                                       u8("数学")));
        place(1, 1, 1, "数学", "李四");
    }

    prompts.expectQuestion(u8("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false);
    if (c.by == DroppedBy::CloseQuestion) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    } else {
        click("按钮5");
        EXPECT_EQ(cell(0, 0), u8("科目"));
        EXPECT_EQ(cell(1, 1), u8("张三")); // 一年级(1)班 语文, as stored
    }
    EXPECT_TRUE(prompts.allShown());

    const QString chinese = u8("语文\r\n\r\n张三");
    EXPECT_EQ(lesson(1, 1, 1), c.cellTakenMeanwhile ? u8("数学\r\n\r\n李四") : chinese);
    EXPECT_EQ(lesson(1, 2, 1), chinese);
    EXPECT_EQ(lesson(2, 3, 1), chinese);
    EXPECT_EQ(lesson(3, 4, 1), chinese);
    EXPECT_EQ(state.grid.gMasterGrid.background(4, 10), 32896);
    EXPECT_EQ(lesson(2, 1, 1), u8("数学\r\n\r\n李四"));
    if (c.cellTakenMeanwhile) {
        EXPECT_EQ(buffer(), (QStringList{u8("张三=一年级(1)班 语文 3 节"), u8("李四=一年级(1)班 数学 3 节")}));
    } else {
        EXPECT_EQ(buffer(), (QStringList{u8("张三=一年级(1)班 语文 2 节"), u8("李四=一年级(1)班 数学 4 节")}));
    }
    EXPECT_EQ(host.status.value(2), u8("已排:5节 未排:6节"));
    EXPECT_EQ(state.assignments.gDeletedLessons, QString());
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("张三")), u8("9|一年级(1)班 语文 6 节,兼职 书法 3 节,"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("王五")), u8("0|"));
}

INSTANTIATE_TEST_SUITE_P(EditorMove, DroppedMoveTest,
                         ::testing::Values(DroppedMoveCase{.by = DroppedBy::CloseQuestion},
                                           DroppedMoveCase{.by = DroppedBy::ViewSwitch},
                                           DroppedMoveCase{.by = DroppedBy::CloseQuestion, .cellTakenMeanwhile = true}));

TEST(AssignmentChoicesTest, SummaryCaptionShowsPartTimeOnlyWhenThere)
{
    EXPECT_EQ(AssignmentSummaryCaption(u8("张三"), u8("15"), 3), u8("张三老师的任课如下(共 15 节,其中兼职 3 节):"));
    EXPECT_EQ(AssignmentSummaryCaption(u8("张三"), u8("12"), 0), u8("张三老师的任课如下(共 12 节):"));
}

} // namespace
