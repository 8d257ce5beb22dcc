/*
 * Drives the head teacher window through its lists, box and button and checks the names it stores
 * in the document. Choosing a class shows its stored head teacher, choosing a teacher fills the
 * box, and the button stores the box text for the chosen class and steps both lists forward. The
 * window works on the school prepared by the fixture: four classes and the teachers 张三, 李张三 and
 * 王五. Expected messages are announced before the click that brings them up.
 */
#include "TeacherWindowFixture.h"

#include "setup/HeadTeacherWindow.h"

#include <QLabel>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class HeadTeacherWindowTest : public TeacherWindowFixture {
protected:
    void openHeadTeachers()
    {
        // A value the window should show has to be written before this call. Opening again
        // replaces the earlier window.
        heads = std::make_unique<HeadTeacherWindow>(context, nullptr);
        heads->show();
    }
    QListWidget *classes() { return control<QListWidget>(*heads, s("列表框1")); }
    QListWidget *teachers() { return control<QListWidget>(*heads, s("列表框2")); }
    QString box() { return control<QLineEdit>(*heads, s("编辑框1"))->text(); }
    QString label(const char *name) { return control<QLabel>(*heads, s(name))->text(); }
    void set() { control<QPushButton>(*heads, s("按钮1"))->click(); }
    // Reads the document rather than the window, so it shows what was really stored.
    QString headOf(int klass) { return read(teachersections::ClassTeacherSection, HeadTeacherKey(classLabels()[klass])); }

    std::unique_ptr<HeadTeacherWindow> heads;
};

TEST_F(HeadTeacherWindowTest, ListsClassesAndTeachersAndShowsAClassHeadTeacher)
{
    write(teachersections::ClassTeacherSection, HeadTeacherKey(s("一年级(2)班")), s("外聘老师"));
    openHeadTeachers();
    EXPECT_EQ(heads->windowTitle(), s("班主任"));
    ASSERT_EQ(classes()->count(), 4);
    EXPECT_EQ(classes()->item(3)->text(), s("二年级(1)班"));
    EXPECT_EQ(teachers()->count(), 3);
    EXPECT_EQ(classes()->currentRow(), -1);
    EXPECT_EQ(teachers()->currentRow(), -1);

    classes()->setCurrentRow(1); // a name that is not in the teacher list
    EXPECT_EQ(box(), s("外聘老师"));
    EXPECT_EQ(label("标签4"), s("一(2)班班主任:"));
    EXPECT_EQ(label("标签5"), s("外聘老师"));
    EXPECT_EQ(teachers()->currentRow(), -1);

    classes()->setCurrentRow(0);
    EXPECT_EQ(box(), s("王五"));
    EXPECT_EQ(teachers()->currentRow(), 2);
    EXPECT_EQ(label("标签5"), s("王五"));

    // Picking a teacher changes the box; nothing is stored until the button is clicked.
    teachers()->setCurrentRow(0);
    EXPECT_EQ(box(), s("张三"));
}

TEST_F(HeadTeacherWindowTest, SettingStepsToTheNextClassAndTeacher)
{
    openHeadTeachers();
    classes()->setCurrentRow(0);
    teachers()->setCurrentRow(0);
    set();
    EXPECT_EQ(headOf(0), s("张三"));
    EXPECT_EQ(label("标签4"), s("一年级(1)班:"));
    EXPECT_EQ(label("标签5"), s("张三"));
    // Both lists move on by one, and the box takes the next teacher's name instead of the next
    // class's stored head teacher. Repeated clicks thus assign teachers to classes in list order.
    EXPECT_EQ(classes()->currentRow(), 1);
    EXPECT_EQ(teachers()->currentRow(), 1);
    EXPECT_EQ(box(), s("李张三"));
    EXPECT_EQ(label("标签4"), s("一年级(1)班:")) << "stepping does not choose the class";

    set();
    set(); // the last teacher: the box stays empty
    // The second click stored 李张三 for class 2 and the third 王五 for class 3. No fourth teacher
    // follows, so the box is empty while the class list still moves on.
    EXPECT_EQ(headOf(1), s("李张三"));
    EXPECT_EQ(headOf(2), s("王五"));
    EXPECT_EQ(box(), QString());
    EXPECT_EQ(classes()->currentRow(), 3);

    set(); // an empty box clears the last class, which stays chosen
    EXPECT_EQ(headOf(3), QString());
    EXPECT_EQ(classes()->currentRow(), 3);
    QString missing;
    EXPECT_EQ(ListClassesWithoutHeadTeacher(path, state.structure.gGradeTable, missing), 1);
    EXPECT_EQ(missing, s("二年级(1)班"));
}

TEST_F(HeadTeacherWindowTest, SettingNeedsAClassAndAnUnlockedTimetable)
{
    openHeadTeachers();
    teachers()->setCurrentRow(0);
    prompts.expectMessage(s("请先在左边的班级列表里选择班级!"), MessageIcon::Information);
    set();
    // Locked while the window is already open, so the lock has to be looked up at the click.
    state.document.gTimetableLocked = true;
    classes()->setCurrentRow(0);
    teachers()->setCurrentRow(0);
    prompts.expectMessage(s("课表已经锁定，不能设置，若要设置，请执行 文件－解锁课表 。"), MessageIcon::Information);
    set();
    // Neither refused click stored anything: the head teacher is still the one from the fixture,
    // and no class lacks one.
    EXPECT_EQ(headOf(0), s("王五"));
    QString missing;
    EXPECT_EQ(ListClassesWithoutHeadTeacher(path, state.structure.gGradeTable, missing), 0);
    EXPECT_EQ(missing, QString());
}

TEST_F(HeadTeacherWindowTest, TheTeacherWindowOpensItOnlyWithTeachers)
{
    open();
    QString caption;
    // Arranged before the click, because a modal window holds up click() until it is closed.
    closeNextModal(caption);
    in("按钮8")->click();
    EXPECT_EQ(caption, s("班主任"));

    // The teacher window is opened again so that it reads the emptied list.
    StoreTeacherList(path, {}, true);
    open();
    prompts.expectMessage(s("请先在左侧添加好老师!"), MessageIcon::Information);
    in("按钮8")->click();
}

} // namespace
