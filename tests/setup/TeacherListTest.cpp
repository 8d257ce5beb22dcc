/*
 * Drives the teacher settings window through its controls and checks both what it shows and what
 * it leaves in the document. A test calls school() to load a document, writes further keys if it
 * needs them, then calls open() to build the window. Expected prompts and handlers for modal
 * windows are registered before the click that raises them. Results are read back with stored(),
 * which goes to the document rather than to the window. The later tests follow the steps between
 * the school, teacher and subject windows and the copying of teacher settings from another
 * document.
 */
#include "TeacherWindowFixture.h"

#include "document/DocumentStore.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/ProgramFolder.h"
#include "setup/HeadTeachers.h"
#include "setup/SchoolSettingsWindow.h"
#include "setup/TeacherList.h"
#include "setup/TeacherSettingsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// The window puts the removed names in front of this text, joined by 、, so the paste tests build
// their messages as names + RepeatText.
const QString RepeatText = QStringLiteral(
    "老师名字有重复,只能保留重复名字中的一个，若却有重复姓名的老师，请对重名进行区别处理!");
const QString MarksMessage = QStringLiteral("老师姓名不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行");

class TeacherWindowTest : public SetupWindowTest {
protected:
    // A school whose document holds the teachers given (or the generated ones).
    void school(const std::optional<QStringList> &teachers = std::nullopt)
    {
        // An empty list is not the same as no list: QStringList{} stores a school without
        // teachers, while std::nullopt keeps the generated ones. Each call sets path anew, so
        // stored() then reads the new document.
        path = loadSchool(SmallSchoolSpec()).path;
        if (teachers)
            StoreTeacherList(path, *teachers, true);
    }

    // Opening again replaces the window, and the new one is built before the old one is deleted.
    // Pointers taken from list() or nameBox() before the call must not be used after it.
    void open()
    {
        window = std::make_unique<TeacherSettingsWindow>(context);
        window->show();
    }

    // Reads from the document on disk, so a change that reached the list widget but was not saved
    // shows up as a difference.
    QString stored(const QString &key)
    {
        return ReadDocumentValue(path, ProgramDocumentPassword(), sections::Teachers, key);
    }
    QListWidget *list() { return control<QListWidget>(*window, QStringLiteral("选择列表框1")); }
    QLineEdit *nameBox() { return control<QLineEdit>(*window, QStringLiteral("编辑框1")); }
    // The text is "position/total" with positions from 1, for example 2/3 for row 1 of three
    // teachers. It is empty in a newly opened window and has position 0 after a paste.
    QString counter() { return control<QLabel>(*window, QStringLiteral("标签4"))->text(); }
    QPushButton *button(const char *name) { return control<QPushButton>(*window, QString::fromUtf8(name)); }
    QAction *menuItem(const char *name) { return control<QAction>(*window->listMenu(), QString::fromUtf8(name)); }

    void add(const QString &name)
    {
        nameBox()->setText(name);
        button("按钮7")->click();
    }

    void tick(int row) { list()->item(row)->setCheckState(Qt::Checked); }

    // Needs school() first, because the class labels are made from the grade table in state.
    // ASSERT_TRUE leaves this helper alone when the commit fails; the calling test is marked as
    // failed but runs on.
    void giveEveryClassAHeadTeacher()
    {
        DocumentBatch batch(path, ProgramDocumentPassword());
        for (const QString &label : ClassLabels({QStringLiteral("一年级"), QStringLiteral("二年级")}, state.structure.gGradeTable))
            batch.write(teachersections::ClassTeacherSection, HeadTeacherKey(label), QStringLiteral("甲"));
        ASSERT_TRUE(batch.commit());
    }

    QString path;
    // Destroyed before the members of the base class, since members of a derived class go first;
    // the context that the window was built with comes from there.
    std::unique_ptr<TeacherSettingsWindow> window;
};

TEST_F(TeacherWindowTest, OpensWithTheStoredListAndGroups)
{
    school(QStringList{"甲", "乙", "丙"});
    EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), teachersections::GroupSection,
                       teachersections::GroupNamesKey, QStringLiteral("语文组,数学组,")));
    open();
    EXPECT_EQ(RoomUnderControls(*window), 12) << "no empty band under the buttons";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("老师设置"));
    EXPECT_EQ(window->teachers(), (QStringList{"甲", "乙", "丙"}));
    EXPECT_EQ(window->ticks(), (QList<bool>{false, false, false}));
    EXPECT_EQ(counter(), QString());
    auto *groups = control<QComboBox>(*window, QStringLiteral("组合框1"));
    EXPECT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->itemText(1), QStringLiteral("数学组"));
    EXPECT_EQ(button("删除老师")->toolTip(), QStringLiteral("删除左侧列表中勾选的老师"));

    QStringList items;
    for (QAction *action : window->listMenu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"全选", "反选", "全部取消", "粘贴名单", "删除", "上移", "下移"}));

    list()->setCurrentRow(1);
    EXPECT_EQ(counter(), QStringLiteral("2/3"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("乙"));
}

TEST_F(TeacherWindowTest, AddingChecksTheNameAndAppendsToTheStoredList)
{
    // Names are compared whole and untrimmed: 甲 may join 甲乙, and "甲 " with a blank counts as
    // different from 甲. A name of blanks alone is still treated as empty. The emoji contains none
    // of the refused marks and is caught by a separate check for characters that the document
    // cannot store.
    const struct {
        const char *what;
        QStringList before;
        QString name;
        QString message; // empty: added
    } cases[] = {
        {"part of a longer name", {"甲乙"}, QStringLiteral("甲"), {}},
        {"same name", {"甲"}, QStringLiteral("甲"), QStringLiteral("姓名有重复,不能添加!")},
        {"trailing blank", {"甲"}, QStringLiteral("甲 "), {}},
        {"empty", {"甲"}, QString(), QStringLiteral("请填入老师姓名!")},
        {"blanks only", {"甲"}, QStringLiteral("  "), QStringLiteral("请填入老师姓名!")},
        {"comma", {}, QStringLiteral("甲,乙"), MarksMessage},
        {"bar", {}, QStringLiteral("甲|乙"), MarksMessage},
        {"at", {}, QStringLiteral("甲@乙"), MarksMessage},
        {"enumeration comma", {}, QStringLiteral("甲、乙"), MarksMessage},
        {"bracket", {}, QStringLiteral("[甲]"), MarksMessage},
        {"not storable", {}, QStringLiteral("甲😀"), QStringLiteral("老师姓名含有不能保存的字符!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        school(c.before);
        open();
        if (!c.message.isEmpty())
            prompts.expectMessage(c.message);
        add(c.name);
        EXPECT_TRUE(prompts.allShown());
        const QStringList expected = c.message.isEmpty() ? c.before + QStringList{c.name} : c.before;
        EXPECT_EQ(window->teachers(), expected);
        // Checked for refused names as well: list and count in the document must then still match
        // the list before the attempt.
        EXPECT_EQ(stored(sections::TeacherListKey), TeacherNameListText(expected));
        EXPECT_EQ(stored(sections::TeacherCountKey), QString::number(expected.size()));
        if (c.message.isEmpty()) {
            EXPECT_EQ(list()->currentRow(), expected.size() - 1);
            EXPECT_EQ(nameBox()->text(), QString());
            // arg() replaces both %1, so two teachers give "2/2": the new teacher is last and
            // selected.
            EXPECT_EQ(counter(), QStringLiteral("%1/%1").arg(expected.size()));
        }
    }
}

TEST_F(TeacherWindowTest, EnterInTheNameBoxAdds)
{
    school(QStringList{});
    open();
    nameBox()->setText(QStringLiteral("王老师"));
    // In a dialog, Enter would normally press a default button. Here it has to add the name and
    // leave the window open.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_EQ(window->teachers(), (QStringList{"王老师"}));
    EXPECT_TRUE(window->isVisible()) << "Enter presses no button of the window";
}

TEST_F(TeacherWindowTest, PastingAppendsLinesAndRemovesRepeats)
{
    // The first occurrence of a name stays and later ones are removed, so a teacher already listed
    // wins over a pasted one. The message names each removed entry, grouped by name: A B A B A
    // loses two A and one B and reports "A、A、B", not the order of the paste. A line feed alone
    // ends a line too, the last line needs no line end, and empty lines are skipped without a
    // message. A line with refused marks is reported and left out while the others are added.
    const struct {
        const char *what;
        QStringList before;
        QString clipboard;
        QStringList messages;
        QStringList after;
    } cases[] = {
        {"repeat in the paste", {}, QStringLiteral("甲\r\n乙\r\n甲\r\n"), {QStringLiteral("甲") + RepeatText}, {"甲", "乙"}},
        {"A B A B A", {}, QStringLiteral("A\r\nB\r\nA\r\nB\r\nA\r\n"), {QStringLiteral("A、A、B") + RepeatText}, {"A", "B"}},
        {"line feeds only", {"丙"}, QStringLiteral("甲\n乙\n"), {}, {"丙", "甲", "乙"}},
        {"already listed", {"甲", "乙"}, QStringLiteral("丙\r\n甲\r\n"), {QStringLiteral("甲") + RepeatText}, {"甲", "乙", "丙"}},
        {"three equal and one more", {}, QStringLiteral("甲\r\n甲\r\n甲\r\n乙\r\n"), {QStringLiteral("甲、甲") + RepeatText}, {"甲", "乙"}},
        {"marks refused", {}, QStringLiteral("甲\r\n乙;丙\r\n\r\n丁"),
         {QStringLiteral("以下名单未添加,老师姓名不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行,也不能含有不能保存的字符:\r\n乙;丙")},
         {"甲", "丁"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        school(c.before);
        open();
        clipboard.setText(c.clipboard);
        // Sets the paste item according to the clipboard. The test triggers the item without
        // opening the menu, so it has to make this call itself.
        window->prepareTeacherListMenu();
        ASSERT_TRUE(menuItem("粘贴名单")->isEnabled());
        for (const QString &message : c.messages)
            prompts.expectMessage(message, MessageIcon::Information);
        menuItem("粘贴名单")->trigger();
        EXPECT_TRUE(prompts.allShown());
        EXPECT_EQ(window->teachers(), c.after);
        EXPECT_EQ(stored(sections::TeacherListKey), TeacherNameListText(c.after));
        EXPECT_EQ(stored(sections::TeacherCountKey), QString::number(c.after.size()));
        EXPECT_EQ(counter(), QStringLiteral("0/%1").arg(c.after.size()));
        // Pasting empties the clipboard, so the same list cannot be added a second time by
        // accident; the second menu check below depends on it.
        EXPECT_EQ(clipboard.text(), QString());
        window->prepareTeacherListMenu();
        EXPECT_FALSE(menuItem("粘贴名单")->isEnabled()) << "nothing left to paste";
    }
}

TEST_F(TeacherWindowTest, PasteKeepsTheTicksOfTheTeachersThatStay)
{
    school(QStringList{"甲", "乙"});
    open();
    tick(1);
    clipboard.setText(QStringLiteral("甲\r\n丙\r\n"));
    prompts.expectMessage(QStringLiteral("甲") + RepeatText, MessageIcon::Information);
    window->onPasteTeacherNames();
    EXPECT_EQ(window->teachers(), (QStringList{"甲", "乙", "丙"}));
    // The pasted 甲 is dropped as a repeat, so the rows of 甲 and 乙 do not shift. 乙 keeps its tick
    // and the new 丙 starts without one.
    EXPECT_EQ(window->ticks(), (QList<bool>{false, true, false}));
}

TEST_F(TeacherWindowTest, MovesExchangeNamesAndWrapAround)
{
    // A move between neighbours exchanges the names but leaves the ticks at their positions: with
    // 乙 ticked in row 1, moving it up gives 乙 甲 丙 and the tick is now on 甲. A move past either end
    // takes the teacher to the other end and shifts the rest by one, and there the ticks travel
    // with the names: 甲 moved up from the top gives 乙 丙 甲 with 乙 still ticked, now in row 0.
    const struct {
        const char *what;
        int selected;
        bool up;
        QStringList after;
        int selectedAfter;
        QList<bool> ticksAfter; // 乙 (position 1) ticked before
    } cases[] = {
        {"up from the top", 0, true, {"乙", "丙", "甲"}, 2, {true, false, false}},
        {"up from the middle", 1, true, {"乙", "甲", "丙"}, 0, {false, true, false}},
        {"down from the bottom", 2, false, {"丙", "甲", "乙"}, 0, {false, false, true}},
        {"down from the top", 0, false, {"乙", "甲", "丙"}, 1, {false, true, false}},
        {"down from the middle: the tick stays", 1, false, {"甲", "丙", "乙"}, 2, {false, true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        school(QStringList{"甲", "乙", "丙"});
        // A count that does not fit the three teachers shows whether a move writes this key: a
        // rewrite would turn 9 into 3.
        EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), sections::Teachers, sections::TeacherCountKey,
                           QStringLiteral("9")));
        open();
        tick(1);
        list()->setCurrentRow(c.selected);
        menuItem(c.up ? "上移" : "下移")->trigger();
        EXPECT_EQ(window->teachers(), c.after);
        EXPECT_EQ(list()->currentRow(), c.selectedAfter);
        EXPECT_EQ(window->ticks(), c.ticksAfter);
        EXPECT_EQ(stored(sections::TeacherListKey), TeacherNameListText(c.after));
        EXPECT_EQ(stored(sections::TeacherCountKey), QStringLiteral("9")) << "a move leaves the count alone";
    }
}

// With one teacher the top is also the bottom, so the wrap-around has nowhere to go and list and
// tick must stay. Without a current row there is nobody to move, even with two teachers listed.
TEST_F(TeacherWindowTest, MovesNeedTwoTeachersAndASelection)
{
    school(QStringList{"甲"});
    open();
    tick(0);
    list()->setCurrentRow(0);
    window->moveTeacherUp();
    window->moveTeacherDown();
    EXPECT_EQ(window->teachers(), (QStringList{"甲"}));
    EXPECT_EQ(window->ticks(), (QList<bool>{true}));

    school(QStringList{"甲", "乙"});
    open();
    list()->setCurrentRow(-1);
    window->moveTeacherUp();
    EXPECT_EQ(window->teachers(), (QStringList{"甲", "乙"}));
}

TEST_F(TeacherWindowTest, UpAndDownKeysMoveTheTeacherInThisWindowOnly)
{
    school(QStringList{"甲", "乙", "丙"});
    open();
    // The keys are meant for the active window, so the test makes this one active before sending
    // them and later activates another to show that its keys have no effect here.
    QApplication::setActiveWindow(window.get());
    list()->setFocus();
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(window->teachers(), (QStringList{"乙", "甲", "丙"}));
    // The key goes to the name box, not the list, and still moves the selected teacher. The
    // selection followed 乙 to row 0, so Down takes it back to row 1 and restores the first order.
    QTest::keyClick(nameBox(), Qt::Key_Down);
    EXPECT_EQ(window->teachers(), (QStringList{"甲", "乙", "丙"}));
    EXPECT_EQ(list()->currentRow(), 1);

    // Another window of the program does not move teachers.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTest::keyClick(&other, Qt::Key_Up);
    EXPECT_EQ(window->teachers(), (QStringList{"甲", "乙", "丙"}));
}

TEST_F(TeacherWindowTest, TicksOfAllItems)
{
    school(QStringList{"甲", "乙", "丙"});
    open();
    tick(1);
    menuItem("反选")->trigger();
    EXPECT_EQ(window->ticks(), (QList<bool>{true, false, true}));
    menuItem("全选")->trigger();
    EXPECT_EQ(window->ticks(), (QList<bool>{true, true, true}));
    menuItem("全部取消")->trigger();
    EXPECT_EQ(window->ticks(), (QList<bool>{false, false, false}));
    // Ticks belong to the window alone; changing them leaves the stored list as it was.
    EXPECT_EQ(stored(sections::TeacherListKey), QStringLiteral("甲,乙,丙,"));
}

// 按钮6 leads on to the subjects but first needs at least one teacher. If head teachers are missing
// it asks: yes opens the head teacher window and afterwards stays here, no closes the window with
// nextStep() set to Subject. The caller reads nextStep() to learn which window comes next.
TEST_F(TeacherWindowTest, NextAsksForHeadTeachersAndLeadsToTheSubjects)
{
    school(QStringList{});
    open();
    prompts.expectMessage(QStringLiteral("请先在左侧添加好老师!"), MessageIcon::Information);
    button("按钮6")->click();
    EXPECT_TRUE(window->isVisible());

    add(QStringLiteral("甲"));
    const QString question = QStringLiteral("未设置班主任,要现在设置吗?");
    prompts.expectQuestion(question, true);
    QString opened;
    closeNextModal(opened);
    button("按钮6")->click();
    EXPECT_EQ(opened, QStringLiteral("班主任"));
    EXPECT_TRUE(window->isVisible());

    prompts.expectQuestion(question, false);
    button("按钮6")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->nextStep(), SetupStep::Subject);

    // With every class given a head teacher nothing is asked.
    giveEveryClassAHeadTeacher();
    open();
    button("按钮6")->click();
    EXPECT_EQ(window->nextStep(), SetupStep::Subject);
}

TEST_F(TeacherWindowTest, ClassesWithoutHeadTeacherAreListedInOrder)
{
    school(QStringList{"甲"});
    EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), teachersections::ClassTeacherSection,
                       QStringLiteral("一年级(2)班班主任教师"), QStringLiteral("甲")));
    QString classes;
    // The function returns 1 although three classes are listed in its output argument, so the
    // result must not be taken for the number of missing head teachers. One of the four classes
    // has a head teacher here.
    EXPECT_EQ(ListClassesWithoutHeadTeacher(path, state.structure.gGradeTable, classes), 1);
    EXPECT_EQ(classes, QStringLiteral("一年级(1)班、一年级(3)班、二年级(1)班"));
}

TEST_F(TeacherWindowTest, PreviousLeadsBackUnlessTheAllocationIsOpen)
{
    school(QStringList{"甲"});
    open();
    button("按钮5")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->nextStep(), SetupStep::School);

    // With the allocation window open the button still ends this window's turn, but nextStep() is
    // None, so the school window does not follow.
    openers.allocationOpen = true;
    open();
    button("按钮5")->click();
    EXPECT_EQ(window->nextStep(), SetupStep::None);
}

TEST_F(TeacherWindowTest, OpeningNeedsTheSchoolFirst)
{
    createNewDocument();
    // Creating a document has already opened the school settings once. The refused call below
    // opens them again after its message, which makes 2.
    ASSERT_EQ(host.schoolSettingsOpened, 1);
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"));
    OpenTeacherSettings(context);
    EXPECT_EQ(host.schoolSettingsOpened, 2);
}

TEST_F(TeacherWindowTest, TheSequenceGoesFromSchoolToTeachersToSubjects)
{
    school(QStringList{"甲"});
    // With head teachers missing, 下一步 would stop at a question and the chain of windows would not
    // run through.
    giveEveryClassAHeadTeacher();

    QStringList seen;
    // School → 下一步 → teachers → 上一步 → school → 下一步 → teachers → 下一步 → subjects.
    const auto next = [&seen](const char *button) {
        return [&seen, button](QWidget &w) {
            seen << w.windowTitle();
            control<QPushButton>(w, QString::fromUtf8(button))->click();
        };
    };
    // All of this runs inside the ShowSchoolSettingsWindow call below. Each handler presses its
    // button and then registers the handler for the following window. That is early enough,
    // because the next window can open only after the current handler has returned and its modal
    // loop has ended. Registering them all at the start would not tie a handler to its place in
    // the sequence.
    onNextModal([&](QWidget &w) {
        next("班级_下一步")(w);
        onNextModal([&](QWidget &w) {
            next("按钮5")(w);
            onNextModal([&](QWidget &w) {
                next("班级_下一步")(w);
                onNextModal(next("按钮6"));
            });
        });
    });
    ShowSchoolSettingsWindow(context);
    EXPECT_EQ(seen, (QStringList{"学校设置", "老师设置", "学校设置", "老师设置"}));
    EXPECT_EQ(openers.subjectOpened, 1);
}

TEST_F(TeacherWindowTest, CopyTakesTeachersGroupsAndHeadTeachersFromAnotherDocument)
{
    // The source: another school with its own teachers, groups and head teachers.
    const QString source = WriteSchoolDocument(QStringLiteral("来源"), SmallSchoolSpec()).path;
    {
        // 理科 is named as a group but gets no member key, and one class alone has a head teacher.
        // These gaps show what the copy does with data that the source lacks.
        DocumentBatch b(source, ProgramDocumentPassword());
        b.write(sections::Teachers, sections::TeacherListKey, QStringLiteral("赵,钱,孙,"));
        b.write(sections::Teachers, sections::TeacherCountKey, QStringLiteral("3"));
        b.write(teachersections::GroupSection, teachersections::GroupNamesKey, QStringLiteral("文科,理科,"));
        b.write(teachersections::GroupMembersSection, QStringLiteral("文科"), QStringLiteral("赵,钱,"));
        b.write(teachersections::ClassTeacherSection, QStringLiteral("一年级(2)班班主任教师"), QStringLiteral("孙"));
        ASSERT_TRUE(b.commit());
    }
    school(QStringList{"甲"});
    EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), teachersections::GroupMembersSection,
                       QStringLiteral("理科"), QStringLiteral("甲,")));
    EXPECT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), teachersections::ClassTeacherSection,
                       QStringLiteral("一年级(1)班班主任教师"), QStringLiteral("甲")));

    // The question lists what is still missing after the copy: class 一年级(2) takes 孙 from the
    // source, 一年级(1) keeps 甲 from the target, and two of the four classes remain.
    prompts.expectOpenFile(source, QStringLiteral("*.QKT|*.QKT"))
        .expectMessage(QStringLiteral("提取教师设置数据完毕!"))
        .expectQuestion(QStringLiteral("一年级(3)班、二年级(1)班未设置班主任,要现在设置吗?"), false);
    onNextModal([&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("老师设置"));
        EXPECT_EQ(control<QListWidget>(w, QStringLiteral("选择列表框1"))->count(), 3);
        // The handler receives a plain QWidget, hence the cast to reach reject(). The copy
        // function returns only once this window has closed.
        static_cast<QDialog &>(w).reject();
    });
    CopyTeacherSettingsFromDocument(context);
    EXPECT_EQ(prompts.lastStartFolder(), timetableFolder());
    const auto read = [&](const QString &section, const QString &key) {
        return ReadDocumentValue(path, ProgramDocumentPassword(), section, key);
    };
    // The teacher list is replaced, so 甲 is gone from it, while groups and head teachers are
    // merged: keys that the source does not fill keep the target's values. 甲 therefore remains a
    // member of 理科 and head teacher of 一年级(1) without being in the list.
    EXPECT_EQ(stored(sections::TeacherListKey), QStringLiteral("赵,钱,孙,"));
    EXPECT_EQ(stored(sections::TeacherCountKey), QStringLiteral("3"));
    EXPECT_EQ(read(teachersections::GroupSection, teachersections::GroupNamesKey), QStringLiteral("文科,理科,"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, QStringLiteral("文科")), QStringLiteral("赵,钱,"));
    EXPECT_EQ(read(teachersections::GroupMembersSection, QStringLiteral("理科")), QStringLiteral("甲,"))
        << "a group the source leaves empty keeps its members";
    EXPECT_EQ(read(teachersections::ClassTeacherSection, QStringLiteral("一年级(2)班班主任教师")), QStringLiteral("孙"));
    EXPECT_EQ(read(teachersections::ClassTeacherSection, QStringLiteral("一年级(1)班班主任教师")), QStringLiteral("甲"));
}

TEST_F(TeacherWindowTest, CopyRefusals)
{
    school(QStringList{"甲"});
    const QString empty = WriteSchoolDocument(QStringLiteral("无老师"), SmallSchoolSpec()).path;
    // A generated school comes with teachers, so the list is emptied to get a source with nothing
    // to copy.
    EXPECT_TRUE(WriteDocumentValue(empty, ProgramDocumentPassword(), sections::Teachers, sections::TeacherListKey, QString()));
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path));

    prompts.expectOpenFile(empty).expectMessage(QStringLiteral("此课表文件没有设置老师名单"));
    CopyTeacherSettingsFromDocument(context);
    // An empty file name stands for a cancelled file choice; the copy ends there without a
    // message.
    prompts.expectOpenFile(QString());
    CopyTeacherSettingsFromDocument(context);
    state.document.gTimetableLocked = true;
    // No file choice is expected this time: the lock is checked before a source is asked for.
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    CopyTeacherSettingsFromDocument(context);
    EXPECT_EQ(stored(sections::TeacherListKey), QStringLiteral("甲,"));
}

} // namespace
