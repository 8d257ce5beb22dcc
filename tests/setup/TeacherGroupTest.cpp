/*
 * Tests teacher groups from three sides: the group controls of the teacher window, the window that
 * edits the group names, and the pop-up that fills a teacher list with a group's members. The
 * names are one comma-terminated list in the document, and the members of a group are another such
 * list under a key named after the group. Because the two are stored apart, a name can exist
 * without members and members can outlive their name, which several tests rely on. Tests write
 * groups to the document before they open a window on it.
 */
#include "TeacherWindowFixture.h"

#include "setup/GroupWindows.h"
#include "setup/TeacherGroups.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest/QTest>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList texts(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList texts(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class TeacherGroupTest : public TeacherWindowFixture {
protected:
    QComboBox *chooser() { return in<QComboBox>("组合框1"); }
    QListWidget *members() { return in<QListWidget>("列表框1"); }
    QString groupNames() { return read(teachersections::GroupSection, teachersections::GroupNamesKey); }
    QString membersOf(const char *group) { return read(teachersections::GroupMembersSection, s(group)); }
    // QComboBox emits activated when a user picks an entry, not when setCurrentIndex is called, so
    // the signal is sent by hand to make the window react as it would to a real choice.
    void choose(int index)
    {
        chooser()->setCurrentIndex(index);
        emit chooser()->activated(index);
    }
    // Replaces the whole stored list of names; the text needs a comma after the last name too, as
    // in "甲组,乙组,".
    void groups(const char *names)
    {
        write(teachersections::GroupSection, teachersections::GroupNamesKey, s(names));
    }
    void lock() { state.document.gTimetableLocked = true; }
};

TEST_F(TeacherGroupTest, AddingTheTickedTeachersMakesTheGroupAndRepeatsMembers)
{
    open();
    EXPECT_EQ(chooser()->currentText(), QString()) << "no group chosen at opening";
    chooser()->setEditText(s("语文组"));
    tick(0);
    tick(1);
    in("按钮1")->click();
    EXPECT_EQ(groupNames(), s("语文组,"));
    EXPECT_EQ(membersOf("语文组"), s("张三,李张三,"));
    EXPECT_EQ(texts(chooser()), (QStringList{s("语文组")}));
    EXPECT_EQ(texts(members()), (QStringList{s("张三"), s("李张三")}));

    in("按钮1")->click(); // the ticks stay: the two are added again
    EXPECT_EQ(membersOf("语文组"), s("张三,李张三,张三,李张三,"));
    EXPECT_EQ(members()->count(), 4);
    EXPECT_EQ(groupNames(), s("语文组,"));

    // A new group with nobody ticked: the group only, no member key.
    window->uncheckAllTeachers();
    chooser()->setEditText(s("数学组"));
    in("按钮1")->click();
    EXPECT_EQ(groupNames(), s("语文组,数学组,"));
    EXPECT_EQ(members()->count(), 0);
    // Reading the key would give an empty string whether it is absent or empty, so the raw
    // document text is searched for it.
    EXPECT_FALSE(DocumentTextOf(path).contains(s("数学组=")));
}

TEST_F(TeacherGroupTest, AddingNeedsAGroupNameThatListsCanHold)
{
    open();
    tick(0);
    prompts.expectMessage(s("请填入或选择组别!"), MessageIcon::Information);
    in("按钮1")->click();
    // A comma separates the stored names, so 文,理 would come back as two groups.
    chooser()->setEditText(s("文,理"));
    prompts.expectMessage(s("组别名不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行"));
    in("按钮1")->click();
    EXPECT_EQ(groupNames(), QString());
}

TEST_F(TeacherGroupTest, RemovingAMemberTakesEveryWholeEntryOfTheName)
{
    groups("语文组,数学组,");
    write(teachersections::GroupMembersSection, s("语文组"), s("张三,李张三,张三,"));
    write(teachersections::GroupMembersSection, s("数学组"), s("张三,"));
    lock(); // 删除>> works on a locked timetable
    open();
    choose(0);
    EXPECT_EQ(texts(members()), (QStringList{s("张三"), s("李张三"), s("张三")}));

    in("按钮3")->click(); // nothing selected: nothing happens
    EXPECT_EQ(membersOf("语文组"), s("张三,李张三,张三,"));

    members()->setCurrentRow(2);
    in("按钮3")->click();
    // Both 张三 entries go although one row was selected. The comparison is by whole entry: cutting
    // out the text "张三," wherever it occurs would also have damaged 李张三 and left 李.
    EXPECT_EQ(membersOf("语文组"), s("李张三,"));
    EXPECT_EQ(texts(members()), (QStringList{s("李张三")}));
    EXPECT_EQ(membersOf("数学组"), s("张三,"));
}

TEST_F(TeacherGroupTest, ClearingEmptiesOneGroupAndKeepsIt)
{
    groups("语文组,数学组,");
    write(teachersections::GroupMembersSection, s("语文组"), s("张三,"));
    write(teachersections::GroupMembersSection, s("数学组"), s("王五,"));
    open();
    prompts.expectMessage(s("请填入或选择组别!"), MessageIcon::Information);
    in("按钮2")->click();
    choose(0);
    in("按钮2")->click();
    EXPECT_EQ(members()->count(), 0);
    EXPECT_EQ(membersOf("语文组"), QString());
    // Clearing leaves the key with an empty value, unlike a group created with nobody ticked,
    // which has no key at all.
    EXPECT_TRUE(DocumentTextOf(path).contains(s("\r\n语文组=\r\n")));
    EXPECT_EQ(membersOf("数学组"), s("王五,"));
    EXPECT_EQ(groupNames(), s("语文组,数学组,"));
}

TEST_F(TeacherGroupTest, ALockedTimetableRefusesTheGroupChanges)
{
    groups("语文组,");
    lock();
    open();
    choose(0);
    tick(0);
    const QString locked = s("课表已经锁定，不能设置，若要设置，请执行 文件－解锁课表 。");
    // Adding, clearing and the group settings button are refused in this order; the third message
    // differs from the others by the word 分组.
    prompts.expectMessage(locked, MessageIcon::Information)
        .expectMessage(locked, MessageIcon::Information)
        .expectMessage(s("课表已经锁定，不能设置，若要设置分组，请执行 文件－解锁课表 。"), MessageIcon::Information);
    in("按钮1")->click();
    in("按钮2")->click();
    in("按钮4")->click();
    EXPECT_EQ(DocumentTextOf(path).contains(s("[老师分组]")), false);
}

TEST_F(TeacherGroupTest, SavingGroupNamesUpdatesTheChooserAndKeepsMembers)
{
    groups("甲组,乙组,丙组,");
    write(teachersections::GroupMembersSection, s("甲组"), s("张三,王五,"));
    open();
    QString caption;
    // The handler has to be in place before the click, since a modal window holds up click() until
    // it is closed.
    closeNextModal(caption);
    in("按钮4")->click();
    EXPECT_EQ(caption, s("分组设置"));

    // The window gets the chooser of the teacher window, so that saving can refill it with the new
    // names.
    GroupSettingsWindow settings(context, chooser(), window.get());
    settings.show();
    auto *names = control<QListWidget>(settings, s("列表框1"));
    auto *name = control<QLineEdit>(settings, s("编辑框1"));
    const auto press = [&settings](const char *button) { control<QPushButton>(settings, s(button))->click(); };
    EXPECT_EQ(texts(names), (QStringList{s("甲组"), s("乙组"), s("丙组")}));
    auto *nameLabel = control<QLabel>(settings, s("标签1"));
    EXPECT_EQ(nameLabel->text(), s("组别名:"));
    EXPECT_EQ(nameLabel->pos(), QPoint(10, 16)) << "level with the name box";
    EXPECT_EQ(name->geometry(), QRect(74, 16, 224, 24));
    name->setText(s("乙组"));
    press("按钮1"); // already listed
    name->clear();
    press("按钮1"); // empty
    name->setText(s("丁组"));
    press("按钮1");
    names->setCurrentRow(0);
    press("按钮2");
    // The repeated 乙组 and the empty name were ignored, 丁组 went to the end and 甲组 was deleted from
    // row 0.
    EXPECT_EQ(texts(names), (QStringList{s("乙组"), s("丙组"), s("丁组")}));
    EXPECT_EQ(groupNames(), s("甲组,乙组,丙组,")) << "nothing is stored before 保存";

    press("按钮4");
    EXPECT_EQ(groupNames(), s("乙组,丙组,丁组,"));
    EXPECT_EQ(texts(chooser()), (QStringList{s("乙组"), s("丙组"), s("丁组")}));
    EXPECT_EQ(membersOf("甲组"), s("张三,王五,")) << "a deleted group keeps its members";

    press("按钮3");
    EXPECT_EQ(names->count(), 0);
    settings.reject();
    EXPECT_EQ(groupNames(), s("乙组,丙组,丁组,")) << "closing without 保存 drops the changes";

    // 甲组 made again from the teacher window has its old members.
    chooser()->setEditText(s("甲组"));
    // Nobody is ticked, so this click adds the name alone and leaves the member key of 甲组 as it
    // was. The name is appended as the fourth, which is why index 3 is chosen next.
    in("按钮1")->click();
    EXPECT_EQ(groupNames(), s("乙组,丙组,丁组,甲组,"));
    choose(3);
    EXPECT_EQ(texts(members()), (QStringList{s("张三"), s("王五")}));
}

TEST_F(TeacherGroupTest, ThePopUpFillsATeacherListWithTheGroupPicked)
{
    // Declared before the pop-up that keeps a pointer to it, so it is destroyed after the pop-up.
    QListWidget teacherList;
    teacherList.addItems({s("原有")});
    prompts.expectMessage(s("未设置分组"));
    ShowGroupPopup(path, prompts, &teacherList, nullptr);
    EXPECT_EQ(texts(&teacherList), (QStringList{s("原有")}));

    groups("语文组,数学组,");
    write(teachersections::GroupMembersSection, s("数学组"), s("王五,张三,王五,"));
    GroupPopupWindow popup(path, &teacherList, nullptr);
    popup.show();
    auto *list = control<QListWidget>(popup, s("列表框1"));
    EXPECT_EQ(texts(list), (QStringList{s("语文组"), s("数学组")}));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Popup));
    emit list->itemEntered(list->item(1)); // the pointer over 数学组
    EXPECT_EQ(list->currentRow(), 1);
    const QRect place = list->visualItemRect(list->item(1));
    // Item views take mouse events on their viewport, and visualItemRect gives its position in
    // viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    // The group replaces the earlier content 原有, and the stored order and the repeated 王五 are
    // kept.
    EXPECT_EQ(texts(&teacherList), (QStringList{s("王五"), s("张三"), s("王五")}));
    EXPECT_FALSE(popup.isVisible());
}

} // namespace
