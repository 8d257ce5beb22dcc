/*
 * Works the attendance window, the statistics window and the password command through their own
 * controls, against a small school document and a database file on disk. A test queues the
 * expected dialogs in order, opens a window through its menu handler, then chooses and clicks by
 * object name. Results are checked in the grid and labels, in the table by SQL, and in exported or
 * printed files. The connection object outlives a window, so reopening on the same one asks for no
 * password, while a new connection plays the part of a restarted program.
 */
#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceStatisticsWindow.h"
#include "attendance/AttendanceWindow.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"
#include "platform/WorkbookReader.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/PdfPrinting.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::control;
using kelvor::test::readBytes;
using kelvor::test::ScriptedPrompts;
namespace text = kelvor::attendancetext;

namespace {

// The fixed clock stands on this date, so a new window opens on it and its filter covers it.
const QDate Monday(2024, 3, 4);

// The timetable view as the attendance windows see it: what they asked of it, in order.
struct RecordingViewLink final : AttendanceViewLink {
    // Tests compare the whole list, so an extra call or a changed order fails. Clear it first when
    // only the next step matters.
    QStringList calls;
    void showTeacherView() override { calls << QStringLiteral("open"); }
    void showTeacher(const QString &name) override { calls << QStringLiteral("show ") + name; }
    void closeTimetableView() override { calls << QStringLiteral("close"); }
    void raiseTimetableView() override { calls << QStringLiteral("raise"); }
};

// Loads the school for each test and holds what an attendance window is given. The helpers look up
// the window currently shown, so they may be called only while there is one.
class AttendanceWindowTest : public kelvor::test::HomeTest {
protected:
    void SetUp() override
    {
        doc = kelvor::test::WriteSchoolDocument(QStringLiteral("测试学校"), SmallSchoolSpec());
        state.session.gStartupFinished = true;
        // Loading gets prompts of its own with nothing scripted, which keeps it apart from the
        // dialogs that a test queues.
        ScriptedPrompts silent;
        LoadDocument(state, silent, host);
        // If the document did not load, the test body does not run.
        ASSERT_EQ(state.document.gDocumentPath, doc.path);
    }
    // Removes a window that a test left open while the members handed to it still exist, since
    // they are destroyed only after TearDown. After a test that closed its window the pointer is
    // null, and deleting null does nothing.
    void TearDown() override { delete test::ShownWindow<AttendanceWindow>(); }

    AttendanceContext context(Prompts &prompts, AttendanceConnection &connection)
    {
        // The connection is a parameter so that a test can pass a fresh one over the same state
        // and document, which acts as a restart.
        return AttendanceContext{state.document, state.structure, state.grid, prompts, host, clock, desktop, printing, connection, viewLink, kept, gates};
    }

    // Opens the window, creating the database with the password (empty: none).
    AttendanceWindow *openNew(const QString &password = {})
    {
        // The answer follows the argument: with a password it is yes and two equal inputs come
        // next, without one it is no and no input follows. This question belongs to creating the
        // file, so a test whose database already exists calls OnRegisterAttendance directly.
        prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), !password.isEmpty(), MessageIcon::Information);
        if (!password.isEmpty()) {
            prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), password, true)
                .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), password, true);
        }
        OnRegisterAttendance(context(prompts, connection), nullptr);
        return test::ShownWindow<AttendanceWindow>();
    }

    template <class T>
    T *get(const char *name) const
    {
        // Dereferences the shown window, so a test checks that it opened before it reaches for a
        // control.
        return control<T>(*test::ShownWindow<AttendanceWindow>(), QString::fromUtf8(name));
    }
    void choose(const char *name, const QString &item)
    {
        auto *box = get<QComboBox>(name);
        const int index = box->findText(item);
        // The text must be one of the box's entries. A failure here returns from this helper only,
        // and the calling test goes on.
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to reach handlers connected to it.
        emit box->activated(index);
    }
    void click(const char *name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString label(const char *name) const { return get<QLabel>(name)->text(); }
    QString cell(int row, int column) const
    {
        // A cell without an item and a position outside the grid both read as empty text.
        const QTableWidgetItem *item = get<QTableWidget>("高级表格1")->item(row, column);
        return item ? item->text() : QString();
    }
    // Counts the header, which is row 0 of the grid itself: 1 means no records, and a leave with
    // its substitute makes 3.
    int gridRows() const { return get<QTableWidget>("高级表格1")->rowCount(); }
    // Every cell text of the grid, row by row.
    QStringList gridTexts() const
    {
        QStringList texts;
        for (int r = 0; r < gridRows(); ++r)
            for (int c = 0; c < get<QTableWidget>("高级表格1")->columnCount(); ++c)
                texts << cell(r, c);
        return texts;
    }
    // Deletes the row of the teacher through 删除.
    void deleteRowOf(const QString &teacher)
    {
        // Starts below the header row. The teacher must have exactly one record, because one row
        // is deleted and none may be left in the table.
        int row = 1;
        while (row < gridRows() && cell(row, 0) != teacher)
            ++row;
        ASSERT_LT(row, gridRows()) << teacher.toStdString();
        // The current cell decides which record 删除 acts on.
        get<QTableWidget>("高级表格1")->setCurrentCell(row, 0);
        prompts.expectQuestion(QStringLiteral("要删除此记录吗?"), true, MessageIcon::Information);
        click("删除");
        // The record must be gone from the table at once, without a click on 代课_保存.
        EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录 WHERE 姓名 = ?"), {teacher}).toInt(), 0);
    }

    // The first teacher with a lesson on Monday.
    QString teacherWithLessons() const
    {
        // Asks the program's own list of lessons to cover, with no records entered yet. The answer
        // depends only on the loaded timetable, so repeated calls in a test name the same teacher.
        // It is empty if nobody teaches on that day.
        const AttendanceWeek week = AttendanceWeek::read(state.document, state.structure, state.grid);
        for (const QString &teacher : doc.school.teachers)
            if (!ListLessonsToCover(week, teacher, Monday, AttendanceRows()).isEmpty())
                return teacher;
        return {};
    }

    // A leave with a substitute for the teacher's first lesson of the chosen day.
    void addLeaveWithSubstitute(const QString &teacher)
    {
        // The order matters: the lesson list belongs to the teacher chosen here, and a substitute
        // is chosen for the selected lesson. Each list must have an entry before its first row is
        // taken.
        choose("请假人", teacher);
        auto *lessons = get<QListWidget>("要代的课列表框");
        ASSERT_GT(lessons->count(), 0);
        lessons->setCurrentRow(0);
        auto *substitutes = get<QListWidget>("代课人列表框");
        ASSERT_GT(substitutes->count(), 0);
        substitutes->setCurrentRow(0);
        // The chosen name has to reach the edit field before 添加. The click then adds two rows, the
        // leave of the teacher and the lesson covered by the substitute.
        ASSERT_EQ(get<QLineEdit>("编辑框1")->text(), substitutes->item(0)->text());
        click("添加");
    }

    kelvor::test::XdgHome xdg;
    kelvor::test::SchoolDocument doc;
    AppState state;
    kelvor::test::RecordingHost host;
    FixedClock clock{QDateTime(Monday, QTime(8, 0))};
    kelvor::test::RecordingDesktop desktop;
    // The home folder belongs to the base class, so it exists by the time this member asks it for
    // a path.
    kelvor::test::PdfPrinting printing{home.file(QStringLiteral("打印.pdf"))};
    ScriptedPrompts prompts;
    // Holds the open database beyond the life of a window. Tests also query it directly to see
    // what was really saved.
    AttendanceConnection connection;
    RecordingViewLink viewLink;
    // A QPointer turns null by itself when the window is deleted, so it does not dangle after a
    // close.
    QPointer<AttendanceWindow> kept;
    // Built from state, prompts and host, so it is declared after them: members are constructed in
    // the order of declaration.
    kelvor::test::StateGates gates{state, prompts, host};
};

TEST_F(AttendanceWindowTest, ALeaveWithASubstituteIsSavedAndShownAgainAfterARestart)
{
    AttendanceWindow *window = openNew(QStringLiteral("kq"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("考勤及代课安排"));
    EXPECT_EQ(label("代课_周"), QStringLiteral("星期一"));
    EXPECT_EQ(get<QComboBox>("代课_年框")->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(gridRows(), 1) << "the header row only";
    EXPECT_EQ(cell(0, 6), QStringLiteral("单位（节）"));
    // Nothing has been entered yet. The button becomes enabled with the first added row and is
    // disabled again by a successful save.
    EXPECT_FALSE(get<QPushButton>("代课_保存")->isEnabled());

    const QString teacher = teacherWithLessons();
    ASSERT_FALSE(teacher.isEmpty());
    addLeaveWithSubstitute(teacher);
    // The teacher view opened first and shows the absent teacher.
    EXPECT_EQ(viewLink.calls, (QStringList{QStringLiteral("open"), QStringLiteral("raise"),
                                           QStringLiteral("show ") + teacher}));
    ASSERT_EQ(gridRows(), 3);
    EXPECT_EQ(cell(1, 0), teacher);
    EXPECT_EQ(cell(1, 3), QStringLiteral("事假"));
    // No type or part of the day was chosen, so the leave takes the defaults 事假 and 整天.
    EXPECT_EQ(cell(1, 5), QStringLiteral("整天"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("代课"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("2024年3月4日"));
    EXPECT_EQ(get<QTableWidget>("高级表格1")->item(2, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(label("总人数"), QStringLiteral("2"));
    EXPECT_EQ(label("选择位置1"), QStringLiteral("1"));
    EXPECT_TRUE(get<QPushButton>("代课_保存")->isEnabled());
    click("代课_保存");
    EXPECT_FALSE(get<QPushButton>("代课_保存")->isEnabled());
    // Rows may come back in another order, so teacher and detail text are joined for each row and
    // both lists are sorted before they are compared.
    QStringList shown = {cell(1, 0) + cell(1, 4), cell(2, 0) + cell(2, 4)};
    window->close();
    // Lets a deletion that waits for the event loop happen before the restart is played.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);

    // After a restart the file asks for its password; a wrong one loses nothing.
    const QString path = AttendanceDatabasePath(state.document);
    // Taken after the window has closed, so the later comparison shows that a rejected password
    // leaves the file the same byte for byte.
    const QByteArray before = readBytes(path);
    // Has no open database yet, so the file's password is asked for again.
    AttendanceConnection restarted;
    prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("错"), true)
        .expectMessage(QStringLiteral("密码错误!"), MessageIcon::Information);
    OnRegisterAttendance(context(prompts, restarted), nullptr);
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_EQ(readBytes(path), before);

    // The connection that was refused can be used for a second try, and the existing file brings
    // no question about creating one.
    prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("kq"), true);
    OnRegisterAttendance(context(prompts, restarted), nullptr);
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    ASSERT_EQ(gridRows(), 3);
    QStringList reloaded = {cell(1, 0) + cell(1, 4), cell(2, 0) + cell(2, 4)};
    shown.sort();
    reloaded.sort();
    EXPECT_EQ(reloaded, shown);
}

// Unsaved rows meet a change of day, a new filter, a closing window and a document being left.
// Each of them asks first, and both answers are tried.
TEST_F(AttendanceWindowTest, UnsavedRowsAreNeverDroppedSilently)
{
    ASSERT_NE(openNew(), nullptr);
    const QString teacher = teacherWithLessons();
    addLeaveWithSubstitute(teacher);
    ASSERT_EQ(gridRows(), 3);

    // Another day: No drops the rows.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), false, MessageIcon::Question);
    choose("代课_日框", QStringLiteral("5"));
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(label("代课_周"), QStringLiteral("星期二"));

    // The filter: Yes saves them first.
    choose("代课_日框", QStringLiteral("4"));
    addLeaveWithSubstitute(teacher);
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question);
    click("按钮1");
    EXPECT_EQ(gridRows(), 3);
    // The leave and the covered lesson were written before the filter read the table again, which
    // is why the grid still shows both.
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 2);

    // Closing with a save that fails keeps the window open with its rows.
    choose("请假人", teacher);
    // A leave without a substitute adds a single row, so two saved records, this one and the
    // header make 4.
    choose("请假类型", QStringLiteral("病假"));
    click("添加");
    ASSERT_EQ(gridRows(), 4);
    {
        // A second connection removes the table, so the window's next insert fails with the
        // database's own error. The block closes that connection before the window tries to save.
        Database other;
        ASSERT_TRUE(other.open(AttendanceDatabasePath(state.document), QString()));
        ASSERT_TRUE(other.execute(QStringLiteral("DROP TABLE 考勤记录")));
    }
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question)
        .expectMessage(QStringLiteral("考勤记录保存失败,未能写入:") + AttendanceDatabasePath(state.document)
                           + QStringLiteral("\nno such table: 考勤记录"),
                       MessageIcon::Warning);
    // The answer is to save, and as saving fails the close is refused. Otherwise the row that was
    // not written would be lost.
    test::ShownWindow<AttendanceWindow>()->close();
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_EQ(gridRows(), 4);

    // Leaving the document asks too; No lets it go.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), false, MessageIcon::Question);
    // True means that the document may be left. After a No the table is not needed any more, so
    // its absence does not get in the way.
    EXPECT_TRUE(CloseAttendanceWindowBeforeLeaving(kept));
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
}

TEST_F(AttendanceWindowTest, DeletingTheSecondRowDeletesExactlyItsRecord)
{
    ASSERT_NE(openNew(), nullptr);
    addLeaveWithSubstitute(teacherWithLessons());
    click("代课_保存");
    ASSERT_EQ(gridRows(), 3);
    // The item of the first record, the one that must survive. This local hides the fixture member
    // of the same name.
    const QString kept = cell(1, 3);
    auto *grid = get<QTableWidget>("高级表格1");
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(label("选择位置"), QStringLiteral("2"));
    prompts.expectQuestion(QStringLiteral("要删除此记录吗?"), true, MessageIcon::Information);
    click("删除");
    EXPECT_EQ(gridRows(), 2);
    // group_concat joins the items of all remaining records, so equality with a single item shows
    // both that one record is left and which one.
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT group_concat(项目) FROM 考勤记录")).toString(),
              kept);
    EXPECT_EQ(label("总人数"), QStringLiteral("1"));
    EXPECT_EQ(label("选择位置1"), QStringLiteral("0"));
}

struct PasswordChangeCase {
    const char *name;
    // Empty stands for removing the password, which also means that it is not typed a second time.
    QString newPassword;
};

// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes.
void PrintTo(const PasswordChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds the parameter through WithParamInterface because the fixture already derives from a test
// class, and TestWithParam would bring in a second one.
class AttendancePasswordChangeTest : public AttendanceWindowTest,
                                     public testing::WithParamInterface<PasswordChangeCase> {};

// 取消考勤密码 with the window open: the window goes first through its unsaved-rows question,
// and afterwards a deletion reaches exactly the record chosen.
TEST_P(AttendancePasswordChangeTest, TheWindowClosesFirstAndEveryRecordKeepsItsPlace)
{
    const PasswordChangeCase &c = GetParam();
    ASSERT_NE(openNew(QStringLiteral("旧")), nullptr);
    // Written straight to the table and dated on the clock's day, so that the default filter shows
    // them once 按钮1 reads the table.
    for (const char *name : {"甲", "乙", "丙", "丁"})
        ASSERT_TRUE(connection.database().execute(
            QStringLiteral("INSERT INTO 考勤记录 (姓名, 日期, 星期, 项目, 详细情况, 所属午别, 单位（节）, 单位（次）, 单位（天）) "
                           "VALUES (?, '2024-03-04', '星期一', '事假', '共1天', '整天', 0, 0, 1)"),
            {QString::fromUtf8(name)}));
    click("按钮1");
    ASSERT_EQ(gridRows(), 5);
    // Leaves a gap between 甲 and 丙. If rewriting the file for the new password closed that gap, a
    // row place remembered from before would point at the wrong record.
    deleteRowOf(QStringLiteral("乙"));
    // Two unsaved rows give the command something to ask about. The answer No drops them, so they
    // must not show up in the reopened grid.
    addLeaveWithSubstitute(teacherWithLessons());

    // The window's question comes before the old password, as the window has to be gone before the
    // file's password changes.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), false, MessageIcon::Question)
        .expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("旧"), true)
        .expectInput(QString(), QStringLiteral("请输入新密码:"), c.newPassword, true);
    if (!c.newPassword.isEmpty())
        prompts.expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), c.newPassword, true);
    prompts.expectMessage(QStringLiteral("修改Access密码成功"), MessageIcon::Information)
        .expectMessage(QStringLiteral("密码已经修改!"), MessageIcon::Information);
    OnCancelAttendancePasswordMenu(context(prompts, connection));
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    QApplication::processEvents();

    // The same connection goes on working after the change, so no password input is scripted here.
    OnRegisterAttendance(context(prompts, connection), nullptr);
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    // The header with 甲, 丙 and 丁. Places are read anew, and deleting 丙 must not hit a neighbour.
    ASSERT_EQ(gridRows(), 4);
    deleteRowOf(QStringLiteral("丙"));
    // A separate connection shows that the file itself now opens with the new password, not just
    // the connection that changed it.
    Database reopened;
    ASSERT_TRUE(reopened.open(AttendanceDatabasePath(state.document), c.newPassword));
    // The inner query fixes the order before the names are joined: four records without 乙 and 丙
    // leave 甲,丁.
    EXPECT_EQ(reopened.queryValue(QStringLiteral("SELECT group_concat(姓名) FROM (SELECT 姓名 FROM 考勤记录 ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("甲,丁"));
}

INSTANTIATE_TEST_SUITE_P(Directions, AttendancePasswordChangeTest, testing::Values(
    PasswordChangeCase{.name = "removed", .newPassword = QString()},
    PasswordChangeCase{.name = "changed", .newPassword = QStringLiteral("新")}));

// Without a password there is nothing to change: the command says so and leaves the open
// window alone, its unsaved rows with it.
TEST_F(AttendanceWindowTest, WithoutAPasswordTheOpenWindowKeepsItsUnsavedRows)
{
    AttendanceWindow *window = openNew();
    ASSERT_NE(window, nullptr);
    const QString teacher = teacherWithLessons();
    addLeaveWithSubstitute(teacher);
    ASSERT_GE(gridRows(), 2);
    ASSERT_EQ(cell(1, 0), teacher);
    ASSERT_TRUE(get<QPushButton>("代课_保存")->isEnabled());
    // A copy of every cell, so that a changed text is noticed as well as a missing row.
    const QStringList shown = gridTexts();

    // The message is the only dialog expected: no question about unsaved rows and no password
    // input.
    prompts.expectMessage(QStringLiteral("考勤数据库没有设置过密码!"), MessageIcon::Information);
    OnCancelAttendancePasswordMenu(context(prompts, connection));
    EXPECT_TRUE(prompts.allShown());
    QApplication::processEvents();

    // The same pointer shows that the window stayed open and was not closed and built again.
    ASSERT_EQ(test::ShownWindow<AttendanceWindow>(), window);
    EXPECT_EQ(gridTexts(), shown);
    EXPECT_TRUE(get<QPushButton>("代课_保存")->isEnabled());
    // The rows are still waiting: kept in the grid, but not saved behind the user's back either.
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 0);
}

// A password change that cannot be written (a full disk) says so and changes nothing: the
// file opens with the old password with every record, also after the window, opened again on
// the same connection, has saved more.
TEST_F(AttendanceWindowTest, APasswordChangeOnAFullDiskKeepsTheOldPasswordForLaterSaves)
{
    ASSERT_NE(openNew(QStringLiteral("旧")), nullptr);
    // These go directly to the table and not through the window, so closing it raises no question
    // about unsaved rows.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(connection.database().execute(
            QStringLiteral("INSERT INTO 考勤记录 (姓名, 日期, 星期, 项目, 详细情况, 所属午别, 单位（节）, 单位（次）, 单位（天）) "
                           "VALUES ('甲', '2024-03-01', '星期五', '事假', '共1天', '整天', 0, 0, 1)")));
    const QString path = AttendanceDatabasePath(state.document);
    // The state that the failed change has to leave behind, compared byte for byte.
    const QByteArray before = readBytes(path);

    prompts.expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("旧"), true)
        .expectInput(QString(), QStringLiteral("请输入新密码:"), QStringLiteral("新"), true)
        .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), QStringLiteral("新"), true)
        .expectMessage(QStringLiteral("修改Access密码失败"), MessageIcon::Critical);
    {
        // The limit holds only inside this block. It must be gone before the window saves again
        // further down.
        test::FileSizeLimit full(2048);
        OnCancelAttendancePasswordMenu(context(prompts, connection));
    }
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(readBytes(path), before);
    QApplication::processEvents();

    // No password is asked for: the connection must still work with the old key after the failure,
    // or the next save would go wrong.
    OnRegisterAttendance(context(prompts, connection), nullptr);
    ASSERT_NE(test::ShownWindow<AttendanceWindow>(), nullptr);
    addLeaveWithSubstitute(teacherWithLessons());
    click("代课_保存");
    EXPECT_FALSE(get<QPushButton>("代课_保存")->isEnabled());

    Database reopened;
    // Both passwords are tried, since a later save under the new key would leave a file that the
    // old password no longer opens.
    EXPECT_FALSE(reopened.open(path, QStringLiteral("新")));
    ASSERT_TRUE(reopened.open(path, QStringLiteral("旧"))) << reopened.errorText().toStdString();
    // The 50 records from before and the two rows saved afterwards, the leave and the covered
    // lesson.
    EXPECT_EQ(reopened.queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 52);
}

TEST_F(AttendanceWindowTest, ADayPastTheMonthsEndIsItsLastDay)
{
    ASSERT_NE(openNew(), nullptr);
    choose("代课_月框", QStringLiteral("2"));
    // February 2024 has 29 days, yet the box still offers 31. The choice is taken back to 29,
    // which was a Thursday. No question comes up, as the grid holds no unsaved rows.
    choose("代课_日框", QStringLiteral("31"));
    EXPECT_EQ(get<QComboBox>("代课_日框")->currentText(), QStringLiteral("29"));
    EXPECT_EQ(label("代课_周"), QStringLiteral("星期四"));
    choose("请假人", doc.school.teachers.first());
    click("添加");
    click("代课_保存");
    // The corrected day is also what gets stored, as ISO text in the table, while the grid shows
    // the same date in Chinese form.
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT 日期 FROM 考勤记录")).toString(),
              QStringLiteral("2024-02-29"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("2024年2月29日"));
}

TEST_F(AttendanceWindowTest, NoPlacedWeekIsSaidAndTheWindowOpensAllTheSame)
{
    // Empties the timetable value in the document file after SetUp has loaded it, so the window
    // must notice the change when it opens.
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), QStringLiteral("课程表"),
                                 QStringLiteral("已排课表"), QString()),
              1);
    // Queued before openNew adds its own question, because this message comes first.
    prompts.expectMessage(QStringLiteral("课表未排好，考勤中不能安排代课！"));
    EXPECT_NE(openNew(), nullptr);
    // 登记考勤 again brings the same window to the front.
    AttendanceWindow *first = test::ShownWindow<AttendanceWindow>();
    // No further dialog is scripted: with the window already open there is nothing to create and
    // nothing to ask.
    OnRegisterAttendance(context(prompts, connection), nullptr);
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), first);
    EXPECT_EQ(viewLink.calls, (QStringList{QStringLiteral("open"), QStringLiteral("raise")}))
        << "the view is not built anew";
}

} // namespace

namespace {

// Builds on the attendance window's fixture, so records entered there reach the statistics through
// the same connection.
class AttendanceStatisticsWindowTest : public AttendanceWindowTest {
protected:
    // Saves a leave with a substitute for today through the attendance window, then closes it.
    void recordToday()
    {
        ASSERT_NE(openNew(), nullptr);
        addLeaveWithSubstitute(teacherWithLessons());
        click("代课_保存");
        // Everything was saved just before, so closing asks nothing.
        test::ShownWindow<AttendanceWindow>()->close();
    }
    // Reads a grid handed to it, whereas cell() is tied to the attendance window, which is closed
    // in these tests.
    static QString text(const QTableWidget &grid, int row, int column)
    {
        const QTableWidgetItem *item = grid.item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(AttendanceStatisticsWindowTest, ShowsTodaysTotalsAndExportsThem)
{
    recordToday();
    // Built on the stack and not shown modally, so the test can go on working its controls.
    AttendanceStatisticsWindow window(context(prompts, connection));
    ASSERT_TRUE(window.connected());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("考勤查询与统计"));
    auto *grid = control<QTableWidget>(window, QStringLiteral("高级表格1"));
    const int teachers = int(doc.school.teachers.size());
    // One row for each teacher, with the titles above and the total row below.
    ASSERT_EQ(grid->rowCount(), teachers + 2);
    // Counts teachers, so neither the titles nor the total row is included.
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("总人数"))->text(), QString::number(teachers));
    EXPECT_EQ(text(*grid, teachers + 1, 0), QStringLiteral("合  计"));
    EXPECT_EQ(text(*grid, teachers + 1, 2), QStringLiteral("1")) << "one lesson covered";
    EXPECT_EQ(text(*grid, 1, 1), QStringLiteral("2024-3-4至2024-3-4"));
    // The total row is not a teacher and gives position 0, while a teacher's row gives its own
    // number.
    grid->setCurrentCell(teachers + 1, 0);
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("选择位置"))->text(), QStringLiteral("0"));
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("选择位置"))->text(), QStringLiteral("2"));

    // One teacher: that row and the total row.
    auto *teacher = control<QComboBox>(window, QStringLiteral("请假人"));
    teacher->setCurrentText(teacherWithLessons());
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("按钮1")), Qt::LeftButton);
    // Titles, the chosen teacher and the total.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("总人数"))->text(), QStringLiteral("1"));

    const QString path = home.file(QStringLiteral("统计.xlsx"));
    prompts.expectSaveFile(path, QStringLiteral("*.xlsx|*.xlsx"))
        .expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("按钮2")), Qt::LeftButton);
    EXPECT_EQ(desktop.revealed, QStringList{path});
    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok());
    // Starts at row 0, so the titles are compared along with the counts.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_EQ(sheet.grid.text(r, c), text(*grid, r, c)) << r << "," << c;

    // 打印清单: the summary of the teacher shown.
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("按钮3")), Qt::LeftButton);
    ASSERT_EQ(printing.files().size(), 1);
    // pdftotext guesses blanks from gaps; the characters are what count.
    QString summary = kelvor::test::PdfText(printing.files().first());
    summary.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(summary.startsWith(QStringLiteral("考勤汇总(2024年3月4日至2024年3月4日)"))) << summary.toStdString();
    // The leave belongs to this teacher but the covered lesson belongs to the substitute, who is
    // filtered out. The line and the total therefore both name the leave alone.
    EXPECT_TRUE(summary.contains(teacherWithLessons() + QStringLiteral(":事假1天"))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral("合计:事假1天"))) << summary.toStdString();
}

TEST_F(AttendanceStatisticsWindowTest, WithoutADatabaseTheTeachersAreListedAndNothingIsCreated)
{
    prompts.expectMessage(QStringLiteral("未进行考勤登记!"), MessageIcon::Information);
    AttendanceStatisticsWindow window(context(prompts, connection));
    // A missing attendance file is reported but does not count as a failed connection, so the
    // window stays usable.
    EXPECT_TRUE(window.connected());
    auto *grid = control<QTableWidget>(window, QStringLiteral("高级表格1"));
    EXPECT_EQ(grid->rowCount(), 1) << "titles only";
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("按钮1")), Qt::LeftButton);
    // The query lists all teachers even without a database, again with titles and total around
    // them.
    EXPECT_EQ(grid->rowCount(), int(doc.school.teachers.size()) + 2);
    // Looking at statistics must not create the file: that is left to registering attendance.
    EXPECT_FALSE(QFileInfo::exists(AttendanceDatabasePath(state.document)));
}

TEST_F(AttendanceStatisticsWindowTest, TheButtonAndTheMenuCloseTheAttendanceWindowFirst)
{
    ASSERT_NE(openNew(), nullptr);
    addLeaveWithSubstitute(teacherWithLessons());
    QString shownTitle;
    // The click below does not return while the statistics window is open modally. The timer is
    // set beforehand and fires inside that window's event loop, where it notes the title and
    // closes the window. If no modal window appears, the title stays empty and the check fails.
    QTimer::singleShot(0, [&shownTitle] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shownTitle = modal->windowTitle();
            modal->close();
        }
    });
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question);
    // Drops the calls made while opening and entering, so that only the effect of the button is
    // compared.
    viewLink.calls.clear();
    click("按钮2");
    EXPECT_EQ(shownTitle, QStringLiteral("考勤查询与统计"));
    EXPECT_EQ(test::ShownWindow<AttendanceWindow>(), nullptr);
    EXPECT_EQ(viewLink.calls, QStringList{QStringLiteral("close")}) << "the timetable view closes too";
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 2);

    // Through the menu: a wrong password closes nothing but the statistics window.
    AttendanceConnection restarted;
    // Gives the existing file a password from outside, then closes it, so that the restarted
    // connection has to ask.
    Database keyed;
    ASSERT_TRUE(keyed.open(AttendanceDatabasePath(state.document), QString()));
    ASSERT_TRUE(keyed.changeKey(QStringLiteral("k")));
    keyed.close();
    prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("x"), true)
        .expectMessage(QStringLiteral("密码错误!"), MessageIcon::Information);
    viewLink.calls.clear();
    // No timer is set this time, so the command has to return by itself after the wrong password.
    // The timetable view has been closed even so.
    OnQueryAttendanceMenu(context(prompts, restarted), nullptr);
    EXPECT_FALSE(restarted.database().isOpen());
    EXPECT_EQ(viewLink.calls, QStringList{QStringLiteral("close")});
}

TEST_F(AttendanceWindowTest, TheRecordsGridIsExportedFromItsMenu)
{
    ASSERT_NE(openNew(), nullptr);
    addLeaveWithSubstitute(teacherWithLessons());
    const QString path = home.file(QStringLiteral("考勤表.xlsx"));
    // The chosen name has no extension, while the path revealed and read back ends in .xlsx.
    prompts.expectSaveFile(home.file(QStringLiteral("考勤表")), QStringLiteral("*.xlsx|*.xlsx"))
        .expectMessage(QStringLiteral("导出完成"), MessageIcon::Information);
    auto *item = test::ShownWindow<AttendanceWindow>()->findChild<QMenu *>(QStringLiteral("考勤菜单"))
                     ->findChild<QAction *>(QStringLiteral("导出本考勤表"));
    ASSERT_NE(item, nullptr);
    // Runs the command without opening the menu, which would wait for the user.
    item->trigger();
    EXPECT_EQ(desktop.revealed, QStringList{path});
    const SheetReadResult sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.ok());
    // Covers the header row and all nine columns. The rows are still unsaved, so the export takes
    // them from the grid and not from the table.
    for (int r = 0; r < gridRows(); ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(sheet.grid.text(r, c), cell(r, c)) << r << "," << c;
}

} // namespace

namespace {

TEST_F(AttendanceWindowTest, TheRecordsPrintUnderTheFiltersRange)
{
    ASSERT_NE(openNew(), nullptr);
    const QString teacher = teacherWithLessons();
    addLeaveWithSubstitute(teacher);
    // The title names the filter's range even after another day was chosen for entry.
    choose("代课_日框1", QStringLiteral("1"));
    click("代课_保存1");
    ASSERT_EQ(printing.files().size(), 1);
    EXPECT_EQ(printing.lastPage().title.text, QStringLiteral("2024-3-1至2024-3-4考勤记录"));
    EXPECT_EQ(printing.lastPage().title.pointSize, 30);
    EXPECT_EQ(printing.lastPage().marginLeft, 50);
    EXPECT_EQ(printing.lastPage().marginTop, 100);
    // The page settings above show what was handed to the printer. The text taken from the PDF
    // shows that title, column heading, teacher and date really arrived on the page.
    const QString printed = kelvor::test::PdfText(printing.files().first());
    EXPECT_TRUE(printed.contains(QStringLiteral("2024-3-1至2024-3-4考勤记录"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(teacher)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("单位（节）"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("2024年3月4日"))) << printed.toStdString();
}

} // namespace
