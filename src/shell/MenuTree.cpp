/*
 * Supplies the menus and the toolbar as constant tables for the window to build from. TopMenus()
 * gives the top-level menus, MenuItems() the entries whose paths start with one of those names,
 * and ToolbarEntries() the buttons, most of which point back to a menu path. Each table is built
 * on its first call and then shared by reference, so callers see the same unchanging list. Order
 * carries meaning throughout: menu items stand in display order, and toolbar entries are known by
 * their index.
 */
#include "shell/MenuTree.h"

#include "shell/MenuPaths.h"

namespace kelvor {

const QList<TopMenuSpec> &TopMenus()
{
    // The second value marks a menu as hidden, here 检查, 人工菜单, 托盘 and 填充. A name has to match the
    // first piece of its items' paths exactly, since nothing else links the two tables.
    static const QList<TopMenuSpec> menus = {
        {QStringLiteral("文件")},           {QStringLiteral("设置")},
        {QStringLiteral("课表")},           {QStringLiteral("查看")},
        {QStringLiteral("检查"), true},     {QStringLiteral("显示")},
        {QStringLiteral("考勤")},           {QStringLiteral("帮助")},
        {QStringLiteral("人工菜单"), true}, {QStringLiteral("托盘"), true},
        {QStringLiteral("填充"), true},
    };
    // The list is static, so the reference stays valid after the call.
    return menus;
}

const QList<MenuItemSpec> &MenuItems()
{
    // Three small builders keep the table readable; fields they leave out take the defaults of
    // MenuItemSpec, so a plain item is neither hidden nor checkable.
    auto item = [](const QString &path) { return MenuItemSpec{path}; };
    // Gives "文件/-" for 文件. Separators of one menu share the same path, so a path identifies an
    // item only if it is not a separator.
    auto separator = [](const char *menu) { return MenuItemSpec{QString::fromUtf8(menu) + QStringLiteral("/-")}; };
    // The false in the middle is `hidden`; it has to be given to reach `checkable`.
    auto checkable = [](const QString &path) { return MenuItemSpec{path, false, true}; };
    // Being local, the table is filled on the first call and not during static initialisation,
    // when the path constants it copies might not have been constructed yet. A separator belongs
    // to the place where it stands, so moving an item past one changes its visual group.
    static const QList<MenuItemSpec> items = {
        item(menupath::FileNew),
        item(menupath::FileOpen),
        item(menupath::FileSave),
        item(menupath::FileSaveAs),
        separator("文件"),
        item(menupath::FileSetPassword),
        item(menupath::FileClearPassword),
        item(menupath::FileLockTimetable),
        item(menupath::FileCancelAttendancePassword),
        separator("文件"),
        item(menupath::FileChooseDocument),
        item(menupath::FileSavePlainText),
        item(menupath::FileSaveEnciphered),
        separator("文件"),
        item(menupath::FileExit),

        item(menupath::SetupSchool),
        item(menupath::SetupTeachers),
        item(menupath::SetupSubjects),
        item(menupath::SetupAllocation),
        item(menupath::SetupConditions),
        separator("设置"),
        checkable(menupath::SetupNoLessonMarking),
        separator("设置"),
        item(menupath::DeleteSubjectSettings),
        item(menupath::DeleteAssignments),
        item(menupath::DeleteConditions),
        item(menupath::DeleteNoLessonMarks),
        item(menupath::ExtractTeachers),
        item(menupath::ExtractSubjects),
        item(menupath::ExtractConditions),
        item(menupath::ExtractAssignments),
        separator("设置"),
        item(menupath::SetupSystemOptions),

        item(menupath::TimetableFixedLessons),
        item(menupath::TimetableAutoSchedule),
        item(menupath::TimetableCheckClashes),
        separator("课表"),
        item(menupath::TimetableOpenClassView),
        item(menupath::TimetableOpenTeacherView),
        separator("课表"),
        item(menupath::ClearScheduleCache),
        item(menupath::ClearAutoPlaced),
        item(menupath::ClearFixedLessons),
        item(menupath::ClearAllPlaced),
        item(menupath::TimetableDeletePlaced),
        item(menupath::TimetableDeleteSwapLog),
        separator("课表"),
        item(menupath::PrintMasterTimetable),
        item(menupath::ExportAllTimetables),
        item(menupath::ExportChangedTimetables),
        item(menupath::ExportWebTables),
        item(menupath::TimetablePasteMaster),

        item(menupath::ViewLessonCounts),
        item(menupath::ViewSubjectLessons),

        item(menupath::CheckClashingLessons),
        item(menupath::CheckDailyLimits),

        item(menupath::DisplayWelcomePage),
        checkable(menupath::DisplayFlipHeader),
        item(menupath::DisplayMasterGrid),
        item(menupath::DisplayZoom),

        item(menupath::AttendanceRegister),
        item(menupath::AttendanceQuery),

        item(menupath::HelpAbout),
        item(menupath::HelpManual),
        item(menupath::TutorialSchool),
        item(menupath::TutorialSubjects),
        item(menupath::TutorialAssignments),
        item(menupath::TutorialHeadTeachers),
        item(menupath::TutorialConditions),
        item(menupath::TutorialNoLessons),
        item(menupath::TutorialScheduling),
        item(menupath::TutorialAttendance),

        item(menupath::FixedCopyLeft),
        item(menupath::FixedCopyRight),
        item(menupath::FixedCopyUp),
        item(menupath::FixedCopyDown),

        item(menupath::TrayAbout),
        item(menupath::TrayExit),

        item(menupath::FillRight),
        item(menupath::FillLeft),
    };
    return items;
}

QString MenuItemCaption(const QString &path)
{
    // Index -1 counts from the end: "设置/删除/科目设置信息" gives 科目设置信息, a separator gives "-", and a
    // string without a slash comes back whole.
    return path.section(QLatin1Char('/'), -1);
}

const QList<ToolbarEntrySpec> &ToolbarEntries()
{
    using K = ToolbarKind;
    // `command` stays empty for entries that run no menu command, such as separators, the pop-up
    // menus and the page buttons.
    auto entry = [](const char *caption, const char *tip, K kind, const QString &command = {}) {
        return ToolbarEntrySpec{QString::fromUtf8(caption), QString::fromUtf8(tip), kind, command};
    };
    // Positions count from 0 and separators count too, so 新建 is 0, the first separator 4 and 帮助
    // 26. IsPressableToolbarEntry and the colour groups of ToolbarIcon rely on these numbers;
    // adding or removing an entry shifts all that follow, and both must then change with it. The
    // hidden separator at 20 holds its place for the same reason: without it 考勤 would no longer be
    // 21.
    static const QList<ToolbarEntrySpec> entries = {
        entry("新建", "创建新的课表文件", K::Command, menupath::FileNew),
        entry("打开", "打开已有的课表文件", K::Command, menupath::FileOpen),
        entry("保存", "保存为课表文件", K::Command, menupath::FileSave),
        entry("打印", "打印总课表", K::CommandAfterDocument, menupath::PrintMasterTimetable),
        entry("", "", K::Separator),
        entry("学校", "设置学校、班级和上课节数等", K::CommandAfterDocument, menupath::SetupSchool),
        entry("老师", "设置老师和班主任", K::Command, menupath::SetupTeachers),
        entry("科目", "设置教学科目和周课时数", K::CommandAfterDocument, menupath::SetupSubjects),
        entry("分课", "给每位老师分配课程任务", K::CommandAfterDocument, menupath::SetupAllocation),
        entry("条件", "设置排课的限制条件", K::CommandAfterDocument, menupath::SetupConditions),
        entry("", "", K::Separator),
        entry("设不排", "在总课表上设置不排课的节次(不是必须的)", K::CommandAfterDocument,
              menupath::SetupNoLessonMarking),
        entry("固定课", "人工预排部分指定的课程(不是必须的)", K::CommandAfterDocument,
              menupath::TimetableFixedLessons),
        entry("自动排", "电脑自动排课(人工预排的课不受影响)", K::Command, menupath::TimetableAutoSchedule),
        entry("检查", "检查总表是否冲撞或是否符合设置的条件", K::CheckMenu),
        entry("", "", K::Separator),
        entry("班级表", "在班级表里可以调整课表", K::CommandAfterDocument, menupath::TimetableOpenClassView),
        entry("教师表", "打开教师课表", K::CommandAfterDocument, menupath::TimetableOpenTeacherView),
        entry("总课表", "查看总课表", K::GridPage),
        entry("导出", "将总课表、班级课表、教师课表导出电子表格", K::CommandAfterDocument,
              menupath::ExportAllTimetables),
        ToolbarEntrySpec{{}, {}, K::Separator, {}, true},
        entry("考勤", "登记请假和安排代课", K::AttendanceMenu),
        entry("欢迎页", "显示本软件欢迎页面", K::WelcomePage),
        entry("换表头", "切换总课表表头的方向", K::CommandAfterDocument, menupath::DisplayFlipHeader),
        entry("缩放", "缩小或放大总课表", K::Zoom, menupath::DisplayZoom),
        entry("", "", K::Separator),
        entry("帮助", "软件使用说明", K::Command, menupath::HelpManual),
    };
    return entries;
}

bool IsPressableToolbarEntry(int index)
{
    // These are positions in ToolbarEntries(): 设不排, 固定课, 换表头 and 缩放. An index outside the table
    // simply gives false.
    return index == 11 || index == 12 || index == 23 || index == 24;
}

} // namespace kelvor
