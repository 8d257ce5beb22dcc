/*
 * Checks that the attendance window and the teacher view work as a pair: they open together, the
 * view follows the absent teacher, and closing the view closes the attendance window unless its
 * rows cannot be saved. SetUp loads a written school document and collects teachers with Monday
 * lessons; the tests then act through menus and controls and compare the lessons offered for cover
 * with the view's Monday column. Prompts are queued before the action that raises them, because
 * the prompt double answers from that queue.
 */
#include "ProgramFixture.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceEntry.h"
#include "attendance/AttendanceWindow.h"
#include "document/DocumentLoader.h"
#include "platform/Database.h"
#include "support/Controls.h"
#include "support/SchoolFixture.h"
#include "support/XdgHome.h"
#include "timetable/MasterGridView.h"
#include "views/TimetableViewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;
namespace text = kelvor::attendancetext;

namespace {

// The program's clock reads Sunday 1 September 2024; the entries are made for the Monday after.
const QDate Monday(2024, 9, 2);

// The attendance window beside the teacher view, through the program's menus and both windows'
// controls.
class AttendanceViewLinkTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        // Menu items are triggered by the tests, so the commands are bound before anything else.
        wiring.bindCommands();
        doc = WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
        state.document.gDocumentPath = doc.path;
        LoadDocument(state, prompts, window);
        ASSERT_FALSE(state.structure.gGradeTable.isEmpty());
        // Empty attendance rows mean that no leave is recorded yet, so the list holds what each
        // teacher gives on Monday by the master grid alone. Two teachers are needed because the
        // first test switches from one to another.
        const AttendanceWeek week = AttendanceWeek::read(state.document, state.structure, state.grid);
        for (const QString &teacher : doc.school.teachers)
            if (!ListLessonsToCover(week, teacher, Monday, AttendanceRows()).isEmpty())
                teachers << teacher;
        ASSERT_GE(teachers.size(), 2) << "two teachers with lessons on Monday";
    }

    void trigger(const char *path) { window.menuItem(QString::fromUtf8(path))->trigger(); }
    // 考勤/登记考勤 on a school whose attendance file is still to be made (no password).
    AttendanceWindow *registerAttendance()
    {
        // The question belongs to the creation of the file. A second registration in the same test
        // finds the file and must not expect it.
        if (!QFileInfo::exists(AttendanceDatabasePath(state.document)))
            prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), false, MessageIcon::Information);
        trigger("考勤/登记考勤");
        return test::ShownWindow<AttendanceWindow>();
    }
    template <class T>
    T *attendance(const char *name) const
    {
        // Looks the window up at each call, since tests close and reopen it; the window has to be
        // open, as the pointer is dereferenced.
        return FindControl<T>(*test::ShownWindow<AttendanceWindow>(), name);
    }
    template <class T>
    T *view(const char *name) const
    {
        return FindControl<T>(*test::ShownWindow<TimetableViewWindow>(), name);
    }
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand. A failed ASSERT leaves this helper only, and the calling test goes on.
    void choose(const char *name, const QString &item)
    {
        auto *box = attendance<QComboBox>(name);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // A whole-day 事假 of the teacher on Monday, not saved.
    void addLeave(const QString &teacher)
    {
        // The 2 is the day of the month of Monday, 2 September.
        choose("代课_日框", QStringLiteral("2"));
        choose("请假人", teacher);
        QTest::mouseClick(attendance<QPushButton>("添加"), Qt::LeftButton);
        ASSERT_EQ(attendance<QTableWidget>("高级表格1")->rowCount(), 2);
    }
    // The lessons the teacher view shows on Monday, as lessons to cover.
    QStringList mondayOfView() const
    {
        // Column 1 is Monday, and the noon row follows the morning periods, so later rows are one
        // ahead of their period: with 4 morning periods row 4 is period 4, row 5 is noon and row 6
        // is period 5. A cell without the two parts divided by a blank line holds no lesson and is
        // passed over. The parts go to LessonToCoverText in reverse order.
        const QAbstractItemModel *grid = test::ShownWindow<TimetableViewWindow>()->grid()->model();
        const int morning = state.structure.gMaxDailyPeriods.MorningPeriods;
        QStringList lessons;
        for (int r = 1; r < grid->rowCount(); ++r) {
            const QStringList parts = grid->index(r, 1).data().toString().split(QStringLiteral("\n\n"));
            if (parts.size() == 2 && r != morning + 1)
                lessons << LessonToCoverText(r <= morning ? r : r - 1, parts[1], parts[0]);
        }
        return lessons;
    }
    QStringList lessonsToCover() const
    {
        QStringList items;
        const auto *list = attendance<QListWidget>("要代的课列表框");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // Closes the modal window that the next command shows, keeping its caption.
    void closeNextModal()
    {
        // Has to be called before the command: a modal window keeps the command from returning,
        // and the timer fires inside that window's event loop. If no modal window is up by then,
        // modalTitle stays as it was.
        QTimer::singleShot(0, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modalTitle = modal->windowTitle();
                modal->close();
            }
        });
    }

    XdgHome xdg;
    SchoolDocument doc;
    QStringList teachers;
    QString modalTitle;
};

TEST_F(AttendanceViewLinkTest, RegisteringOpensTheTeacherViewWhichFollowsTheAbsentTeacher)
{
    ASSERT_NE(registerAttendance(), nullptr);
    // One menu command brings up both windows.
    ASSERT_NE(test::ShownWindow<TimetableViewWindow>(), nullptr);
    EXPECT_EQ(test::ShownWindow<TimetableViewWindow>()->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    EXPECT_EQ(view<QPushButton>("按钮1")->text(), QStringLiteral("安排代课"));

    choose("代课_日框", QStringLiteral("2"));
    // Two teachers in turn, so a view that stayed on the first one would fail at the second.
    for (const QString &teacher : teachers.mid(0, 2)) {
        choose("请假人", teacher);
        EXPECT_EQ(view<QComboBox>("组合框1")->currentText(), teacher);
        EXPECT_EQ(view<QLabel>("标签9")->text(), teacher);
        // The list comes from the master grid; the view shows the same Monday.
        EXPECT_EQ(lessonsToCover(), mondayOfView()) << teacher.toStdString();
        // Without this, two empty lists would pass the comparison above.
        EXPECT_FALSE(lessonsToCover().isEmpty());
    }
}

// A lesson taken out of the master grid after the window opened (a hand move in the view
// beside it) is no longer offered.
TEST_F(AttendanceViewLinkTest, TheLessonsAreTheMasterGridsOfTheMoment)
{
    ASSERT_NE(registerAttendance(), nullptr);
    choose("代课_日框", QStringLiteral("2"));
    const QString teacher = teachers.first();
    choose("请假人", teacher);
    const QStringList before = lessonsToCover();
    ASSERT_FALSE(before.isEmpty());
    const QString first = before.first();
    // The item's text gives the period, and its second word, between the first and second space,
    // is the class.
    const int period = LessonPeriod(first);
    const QString className = first.section(QLatin1Char(' '), 1, 1);
    // The search stops at the first column headed with the class, which is its column for Monday,
    // the first day.
    int column = 1;
    while (column < state.grid.gMasterGrid.columnCount() && state.grid.gMasterGrid.text(1, column) != className)
        ++column;
    ASSERT_LT(column, state.grid.gMasterGrid.columnCount());
    // The heading takes master row 1, so period 3, for example, is cleared in row 4.
    state.grid.gMasterGrid.setText(period + 1, column, QString());

    // Choosing the same teacher again makes the window build its list anew from the changed grid.
    choose("请假人", teacher);
    // Exactly the first lesson is gone; the others keep their order.
    EXPECT_EQ(lessonsToCover(), before.mid(1));
    EXPECT_EQ(lessonsToCover(), mondayOfView());
}

TEST_F(AttendanceViewLinkTest, TheViewsButtonOpensTheAttendanceWindowAndClosingTheViewClosesIt)
{
    // Here the view opens first, without the attendance window, the reverse of registering.
    trigger("课表/打开老师课表");
    ASSERT_NE(test::ShownWindow<TimetableViewWindow>(), nullptr);
    auto *substitutes = view<QPushButton>("按钮1");
    ASSERT_TRUE(substitutes->isEnabled());
    prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), false, MessageIcon::Information);
    QTest::mouseClick(substitutes, Qt::LeftButton);
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>()->windowTitle(), QStringLiteral("考勤及代课安排"));

    // Closing the attendance window alone leaves the view.
    test::ShownWindow<AttendanceWindow>()->close();
    // Lets events left pending by the close run before the windows are looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    ASSERT_TRUE(wiring.timetableViewOpen());

    // Closing the view closes the attendance window, asking about its unsaved rows.
    QTest::mouseClick(view<QPushButton>("按钮1"), Qt::LeftButton);
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    addLeave(teachers.first());
    // Answering no drops the unsaved row, and the window closes with the view.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), false, MessageIcon::Question);
    test::ShownWindow<TimetableViewWindow>()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(wiring.timetableViewOpen());
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    // Confirms that both queued questions were really asked.
    EXPECT_TRUE(prompts.allShown());
}

TEST_F(AttendanceViewLinkTest, ASaveThatFailsOnClosingTheViewKeepsTheAttendanceWindow)
{
    ASSERT_NE(registerAttendance(), nullptr);
    addLeave(teachers.first());
    // The records cannot be written: the rows stay, in the window that stays.
    const QString path = AttendanceDatabasePath(state.document);
    {
        // A second connection drops the table the rows are saved to, so the save must fail. It
        // lives in its own block and is gone before the view closes.
        Database other;
        ASSERT_TRUE(other.open(path, QString()));
        ASSERT_TRUE(other.execute(QStringLiteral("DROP TABLE 考勤记录")));
    }
    // Answering yes starts the save; the warning then carries the file's path and the database's
    // own error text.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question)
        .expectMessage(QStringLiteral("考勤记录保存失败,未能写入:") + path + QStringLiteral("\nno such table: 考勤记录"),
                       MessageIcon::Warning);
    test::ShownWindow<TimetableViewWindow>()->close();
    QCoreApplication::processEvents();
    // The view closes all the same. Only the attendance window stays, so the entered leave is not
    // lost.
    EXPECT_FALSE(wiring.timetableViewOpen());
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_TRUE(test::ShownWindow<AttendanceWindow>()->rows().hasUnsaved());
}

TEST_F(AttendanceViewLinkTest, TheStatisticsCommandsCloseTheViewAndTheAttendanceWindow)
{
    ASSERT_NE(registerAttendance(), nullptr);
    addLeave(teachers.first());
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question);
    // Armed before the click, because the click does not return until the statistics window is
    // closed.
    closeNextModal();
    QTest::mouseClick(attendance<QPushButton>("按钮2"), Qt::LeftButton);
    EXPECT_EQ(modalTitle, QStringLiteral("考勤查询与统计"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_FALSE(wiring.timetableViewOpen());

    // The menu item, with both open; then with the class view alone.
    ASSERT_NE(registerAttendance(), nullptr);
    // No leave is added in this round, so no question about saving is expected.
    ASSERT_TRUE(wiring.timetableViewOpen());
    // Cleared so that the caption kept from the first round cannot satisfy the next check.
    modalTitle.clear();
    closeNextModal();
    trigger("考勤/查询统计考勤");
    EXPECT_EQ(modalTitle, QStringLiteral("考勤查询与统计"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_FALSE(wiring.timetableViewOpen());

    // The class view closes as well, although no attendance window is open beside it.
    trigger("课表/打开班级课表");
    ASSERT_TRUE(wiring.timetableViewOpen());
    closeNextModal();
    trigger("考勤/查询统计考勤");
    EXPECT_FALSE(wiring.timetableViewOpen());
    EXPECT_TRUE(prompts.allShown());
}

TEST_F(AttendanceViewLinkTest, AViewBuiltAnewKeepsTheAttendanceWindowAndTheAbsentTeacherTurnsItToTheTeacher)
{
    ASSERT_NE(registerAttendance(), nullptr);
    // The class view takes the place of the teacher view that registering opened, and the
    // attendance window must outlive that change.
    trigger("课表/打开班级课表");
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr) << "the attendance window stays beside the new view";
    EXPECT_EQ(test::ShownWindow<TimetableViewWindow>()->windowTitle(), QStringLiteral("班级课表 查看、调整"));

    choose("代课_日框", QStringLiteral("2"));
    // Choosing the absent teacher has to switch the view from class to teacher mode, not only pick
    // a name in it.
    choose("请假人", teachers.last());
    EXPECT_EQ(test::ShownWindow<TimetableViewWindow>()->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    EXPECT_EQ(view<QPushButton>("按钮1")->text(), QStringLiteral("安排代课"));
    // The control keeps its name 下一班 in both modes; only its text changes.
    EXPECT_EQ(view<QPushButton>("下一班")->text(), QStringLiteral("后一位"));
    EXPECT_EQ(view<QComboBox>("组合框1")->currentText(), teachers.last());
    EXPECT_EQ(lessonsToCover(), mondayOfView());

    // The new view's close box closes the attendance window too.
    test::ShownWindow<TimetableViewWindow>()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
}

} // namespace
