// What every menu item and toolbar entry answers first, run once with no document open and
// once on a locked timetable: the first thing it says (a message, a question, an input prompt
// or a file dialog's title) and the first window it opens. A command that loses one of its
// checks answers with something else and fails its row.
#include "app/CommandRuns.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LockState.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"
#include "shell/MainWindow.h"
#include "shell/MenuTree.h"
#include "support/SchoolFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace Qt::StringLiterals;

namespace {

// Records the object name of every window shown (a pop-up menu by its title) and closes a
// modal one as soon as it shows.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(QWidget *mainWindow) : mainWindow_(mainWindow) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget != mainWindow_ && widget->windowType() != Qt::ToolTip) {
                if (auto *menu = qobject_cast<QMenu *>(widget))
                    shown << QStringLiteral("菜单 ") + menu->title();
                else
                    shown << widget->objectName();
            }
        }
        return false;
    }

private:
    QWidget *mainWindow_;
    test::ModalCloser closer_;
};

enum class Start { NoDocument, LockedDocument };

struct Answered {
    QString said;   // the first thing said; empty when nothing was
    QString window; // the object name of the first window shown; empty when none
    bool operator==(const Answered &) const = default;
};

// The program, at its start with no document or with a locked one loaded.
struct Program : test::DecliningProgram {
    explicit Program(Start start)
    {
        prompts.recordDialogTitles = true;
        if (start == Start::LockedDocument) {
            const auto doc = test::WriteSchoolDocument(QStringLiteral("锁定的学校"), SmallSchoolSpec());
            WriteDocumentValue(doc.path, ProgramDocumentPassword(), lockstate::Section, lockstate::LockedKey,
                               settings::True);
            state.document.gDocumentPath = doc.path;
            LoadDocument(state, prompts, window);
            prompts.shown.clear();
        }
    }

    // Runs a menu item ("设置/科目信息") or a toolbar entry ("工具条/科目").
    Answered run(const QString &entry)
    {
        WindowWatch watch(&window);
        static const QString toolbar = QStringLiteral("工具条/");
        if (entry.startsWith(toolbar)) {
            const QString caption = entry.mid(toolbar.size());
            const QList<ToolbarEntrySpec> &entries = ToolbarEntries();
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i].kind != ToolbarKind::Separator && entries[i].caption == caption)
                    window.toolbarEntry(i)->trigger();
        } else {
            QAction *item = window.menuItem(entry);
            if (!item)
                return {u"no such item"_s, {}};
            item->trigger();
        }
        QCoreApplication::processEvents();
        return {prompts.shown.value(0), watch.shown.value(0)};
    }
};

// Every menu item and toolbar entry but the two that end the program.
QStringList everyEntry()
{
    QStringList entries;
    {
        Program program(Start::NoDocument);
        entries = program.window.menuItemPaths();
    }
    entries.removeAll(u"文件/退出"_s);
    entries.removeAll(u"托盘/退出程序"_s);
    for (const ToolbarEntrySpec &entry : ToolbarEntries())
        if (entry.kind != ToolbarKind::Separator)
            entries << u"工具条/"_s + entry.caption;
    return entries;
}

const QString NoDocument = u"请先创建课表文件,并按提示设置好相关信息!"_s;
const QString Locked = u"课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"_s;
const QString NoVideos = u"没有下载视频帮助,现在要下载吗?"_s;

struct GateCase {
    QString entry;
    Answered withoutDocument;
    Answered onLocked;
};

void PrintTo(const GateCase &c, std::ostream *os)
{
    *os << c.entry.toStdString();
}

void PrintTo(const Answered &a, std::ostream *os)
{
    *os << "said \"" << a.said.toStdString() << "\", window \"" << a.window.toStdString() << '"';
}

// What each entry answers first. Without a document every command that works on one says so
// and offers a new one; the display, help and option items, the clearings of memory and the
// pop-up menus answer as they do with a document.
const GateCase Cases[] = {
    {u"文件/新建"_s, {u"请填入课表名称"_s}, {u"请填入课表名称"_s}},
    {u"文件/打开"_s, {u"打开课表"_s}, {u"打开课表"_s}},
    {u"文件/保存"_s, {NoDocument}, {Locked}},
    {u"文件/另存为"_s, {NoDocument}, {u"课表另存为"_s}},
    {u"文件/设置密码"_s, {NoDocument}, {u"请输入本课表的密码"_s}},
    {u"文件/清除密码"_s, {NoDocument}, {}},
    {u"文件/锁定课表"_s, {NoDocument}, {}},
    {u"文件/取消考勤密码"_s, {NoDocument}, {u"还没有建立考勤数据文件!"_s}},
    {u"文件/选择当前课表文件"_s, {}, {}},
    {u"文件/保存文件明文格式"_s, {NoDocument}, {}},
    {u"文件/保存为加密格式"_s, {NoDocument}, {}},
    {u"设置/学校信息"_s, {NoDocument}, {{}, u"SchoolSettingsWindow"_s}},
    {u"设置/教师信息"_s, {NoDocument}, {u"一年级(1)班、一年级(2)班、一年级(3)班、二年级(1)班未设置班主任,要现在设置吗?"_s, u"TeacherSettingsWindow"_s}},
    {u"设置/科目信息"_s, {NoDocument}, {{}, u"SubjectSettingsWindow"_s}},
    {u"设置/分配课程"_s, {NoDocument}, {{}, u"CourseAllocationWindow"_s}},
    {u"设置/限制条件"_s, {NoDocument}, {{}, u"ConditionsWindow"_s}},
    {u"设置/设置不排的节次"_s, {NoDocument}, {Locked}},
    {u"设置/删除/科目设置信息"_s, {NoDocument}, {Locked}},
    {u"设置/删除/教师任课信息"_s, {NoDocument}, {Locked}},
    {u"设置/删除/限制条件设置"_s, {NoDocument}, {Locked}},
    {u"设置/删除/不排节次设置"_s, {NoDocument}, {Locked}},
    {u"设置/从文件提取/老师设置数据"_s, {NoDocument}, {Locked}},
    {u"设置/从文件提取/科目设置数据"_s, {NoDocument}, {Locked}},
    {u"设置/从文件提取/条件设置信息"_s, {NoDocument}, {Locked}},
    {u"设置/从文件提取/课程分配信息"_s, {NoDocument}, {Locked}},
    {u"设置/系统选项"_s, {{}, u"SystemOptionsWindow"_s}, {{}, u"SystemOptionsWindow"_s}},
    {u"课表/人工排固定课"_s, {NoDocument}, {Locked}},
    {u"课表/自动排课"_s, {NoDocument}, {Locked}},
    {u"课表/检查冲撞"_s, {NoDocument}, {u"已经检查完毕,课程没有冲撞。"_s}},
    {u"课表/打开班级课表"_s, {NoDocument}, {{}, u"TimetableViewWindow"_s}},
    {u"课表/打开老师课表"_s, {NoDocument}, {{}, u"TimetableViewWindow"_s}},
    {u"课表/临时清除/排课缓存"_s, {}, {}},
    {u"课表/临时清除/自动排的课"_s, {}, {Locked}},
    {u"课表/临时清除/人工排的固定课"_s, {}, {Locked}},
    {u"课表/临时清除/所有排好的课"_s, {}, {Locked}},
    {u"课表/永久删除排好的课"_s, {NoDocument}, {Locked}},
    {u"课表/删除调课记录"_s, {NoDocument}, {u"删除调课记录后不能恢复,确定要删除吗?"_s}},
    {u"课表/打印/打印总课表"_s, {NoDocument}, {}},
    {u"课表/导出/所有课表"_s, {NoDocument}, {u"导出Excel"_s}},
    {u"课表/导出/调整的课表"_s, {NoDocument}, {u"导出Excel"_s}},
    {u"课表/导出/网页表格文件"_s, {u"没有排课不能导出!"_s}, {u"导出网页完毕!"_s}},
    {u"课表/粘贴总表"_s, {NoDocument}, {Locked}},
    {u"查看/排课节数信息"_s, {u"应排总节数(不算兼职折课): 0 节;\r\n已排节数: 0 节(固定课 0 节;自动排和手动调整课 0 节);\r\n未排节数: 0 节。"_s}, {u"应排总节数(不算兼职折课): 60 节;\r\n已排节数: 56 节(固定课 0 节;自动排和手动调整课 56 节);\r\n未排节数: 0 节。"_s}},
    {u"查看/指定科目课程"_s, {NoDocument}, {{}, u"过滤课程"_s}},
    {u"检查/冲撞的课程"_s, {NoDocument}, {u"已经检查完毕,课程没有冲撞。"_s}},
    {u"检查/一天超过设置的课程"_s, {NoDocument}, {u"检查完毕，一天内没有超过设置值的课程。"_s}},
    {u"显示/欢迎页"_s, {}, {}},
    {u"显示/表头换向"_s, {NoDocument}, {}},
    {u"显示/总课表"_s, {}, {}},
    {u"显示/缩放总表以全部显示"_s, {}, {}},
    {u"考勤/登记考勤"_s, {NoDocument}, {u"现在将创建考勤记录数据文件,要设置密码吗?"_s, u"TimetableViewWindow"_s}},
    {u"考勤/查询统计考勤"_s, {NoDocument}, {u"未进行考勤登记!"_s, u"AttendanceStatisticsWindow"_s}},
    {u"帮助/关于"_s, {{}, u"AboutWindow"_s}, {{}, u"AboutWindow"_s}},
    {u"帮助/使用说明"_s, {{}, u"HelpWindow"_s}, {{}, u"HelpWindow"_s}},
    {u"帮助/视频教程/学校设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/科目设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/任课设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/班主任设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/条件设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/不排与预排设置"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/自动排课与调整"_s, {NoVideos}, {NoVideos}},
    {u"帮助/视频教程/日常考勤登记"_s, {NoVideos}, {NoVideos}},
    {u"人工菜单/向左复制格式"_s, {}, {}},
    {u"人工菜单/向右复制格式"_s, {}, {}},
    {u"人工菜单/向上复制格式"_s, {}, {}},
    {u"人工菜单/向下复制格式"_s, {}, {}},
    {u"托盘/关于软件"_s, {{}, u"AboutWindow"_s}, {{}, u"AboutWindow"_s}},
    {u"填充/向右填充"_s, {}, {}},
    {u"填充/向左填充"_s, {}, {}},
    {u"工具条/新建"_s, {u"请填入课表名称"_s}, {u"请填入课表名称"_s}},
    {u"工具条/打开"_s, {u"打开课表"_s}, {u"打开课表"_s}},
    {u"工具条/保存"_s, {NoDocument}, {Locked}},
    {u"工具条/打印"_s, {NoDocument}, {}},
    {u"工具条/学校"_s, {NoDocument}, {{}, u"SchoolSettingsWindow"_s}},
    {u"工具条/老师"_s, {NoDocument}, {u"一年级(1)班、一年级(2)班、一年级(3)班、二年级(1)班未设置班主任,要现在设置吗?"_s, u"TeacherSettingsWindow"_s}},
    {u"工具条/科目"_s, {NoDocument}, {{}, u"SubjectSettingsWindow"_s}},
    {u"工具条/分课"_s, {NoDocument}, {{}, u"CourseAllocationWindow"_s}},
    {u"工具条/条件"_s, {NoDocument}, {{}, u"ConditionsWindow"_s}},
    {u"工具条/设不排"_s, {NoDocument}, {Locked}},
    {u"工具条/固定课"_s, {NoDocument}, {Locked}},
    {u"工具条/自动排"_s, {NoDocument}, {Locked}},
    {u"工具条/检查"_s, {NoDocument}, {{}, u"菜单 检查"_s}},
    {u"工具条/班级表"_s, {NoDocument}, {{}, u"TimetableViewWindow"_s}},
    {u"工具条/教师表"_s, {NoDocument}, {{}, u"TimetableViewWindow"_s}},
    {u"工具条/总课表"_s, {}, {}},
    {u"工具条/导出"_s, {NoDocument}, {u"导出Excel"_s}},
    {u"工具条/考勤"_s, {{}, u"菜单 考勤"_s}, {{}, u"菜单 考勤"_s}},
    {u"工具条/欢迎页"_s, {}, {}},
    {u"工具条/换表头"_s, {NoDocument}, {}},
    {u"工具条/缩放"_s, {}, {}},
    {u"工具条/帮助"_s, {{}, u"HelpWindow"_s}, {{}, u"HelpWindow"_s}},
};

class CommandGateTest : public testing::TestWithParam<GateCase> {};

} // namespace

TEST_P(CommandGateTest, WithoutADocument)
{
    Program program(Start::NoDocument);
    EXPECT_EQ(program.run(GetParam().entry), GetParam().withoutDocument);
    EXPECT_TRUE(program.state.document.gDocumentPath.isEmpty());
}

TEST_P(CommandGateTest, OnALockedTimetable)
{
    Program program(Start::LockedDocument);
    ASSERT_TRUE(program.state.document.gTimetableLocked);
    EXPECT_EQ(program.run(GetParam().entry), GetParam().onLocked);
}

INSTANTIATE_TEST_SUITE_P(Entries, CommandGateTest, testing::ValuesIn(Cases));

// A new menu item or toolbar entry needs its row.
TEST(CommandGateTable, HoldsEveryMenuItemAndToolbarEntry)
{
    QStringList rows;
    for (const GateCase &c : Cases)
        rows << c.entry;
    EXPECT_EQ(rows, everyEntry());
}
