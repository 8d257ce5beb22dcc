#include "shell/MenuTree.h"

namespace kelvor {

const QList<TopMenuSpec> &TopMenus()
{
    static const QList<TopMenuSpec> menus = {
        {QStringLiteral("文件")},           {QStringLiteral("设置")},
        {QStringLiteral("课表")},           {QStringLiteral("查看")},
        {QStringLiteral("检查"), true},     {QStringLiteral("显示")},
        {QStringLiteral("考勤")},           {QStringLiteral("帮助")},
        {QStringLiteral("人工菜单"), true}, {QStringLiteral("托盘"), true},
        {QStringLiteral("填充"), true},
    };
    return menus;
}

const QList<MenuItemSpec> &MenuItems()
{
    auto item = [](const char *path) { return MenuItemSpec{QString::fromUtf8(path)}; };
    auto checkable = [](const char *path) { return MenuItemSpec{QString::fromUtf8(path), false, true}; };
    static const QList<MenuItemSpec> items = {
        item("文件/新建"),
        item("文件/打开"),
        item("文件/保存"),
        item("文件/另存为"),
        item("文件/-"),
        item("文件/设置密码"),
        item("文件/清除密码"),
        item("文件/锁定课表"),
        item("文件/取消考勤密码"),
        item("文件/-"),
        item("文件/选择当前课表文件"),
        item("文件/保存文件明文格式"),
        item("文件/保存为加密格式"),
        item("文件/-"),
        item("文件/退出"),

        item("设置/学校信息"),
        item("设置/教师信息"),
        item("设置/科目信息"),
        item("设置/分配课程"),
        item("设置/限制条件"),
        item("设置/-"),
        checkable("设置/设置不排的节次"),
        item("设置/-"),
        item("设置/删除/科目设置信息"),
        item("设置/删除/教师任课信息"),
        item("设置/删除/限制条件设置"),
        item("设置/删除/不排节次设置"),
        item("设置/从文件提取/老师设置数据"),
        item("设置/从文件提取/科目设置数据"),
        item("设置/从文件提取/条件设置信息"),
        item("设置/从文件提取/课程分配信息"),
        item("设置/-"),
        item("设置/系统选项"),

        item("课表/人工排固定课"),
        item("课表/自动排课"),
        item("课表/检查冲撞"),
        item("课表/-"),
        item("课表/打开班级课表"),
        item("课表/打开老师课表"),
        item("课表/-"),
        item("课表/临时清除/排课缓存"),
        item("课表/临时清除/自动排的课"),
        item("课表/临时清除/人工排的固定课"),
        item("课表/临时清除/所有排好的课"),
        item("课表/永久删除排好的课"),
        item("课表/删除调课记录"),
        item("课表/-"),
        item("课表/打印/打印总课表"),
        item("课表/导出/所有课表"),
        item("课表/导出/调整的课表"),
        item("课表/导出/网页表格文件"),
        item("课表/粘贴总表"),

        item("查看/排课节数信息"),
        item("查看/指定科目课程"),

        item("检查/冲撞的课程"),
        item("检查/一天超过设置的课程"),

        item("显示/欢迎页"),
        checkable("显示/表头换向"),
        item("显示/总课表"),
        item("显示/缩放总表以全部显示"),

        item("考勤/登记考勤"),
        item("考勤/查询统计考勤"),

        item("帮助/关于"),
        item("帮助/使用说明"),
        item("帮助/视频教程/学校设置"),
        item("帮助/视频教程/科目设置"),
        item("帮助/视频教程/任课设置"),
        item("帮助/视频教程/班主任设置"),
        item("帮助/视频教程/条件设置"),
        item("帮助/视频教程/不排与预排设置"),
        item("帮助/视频教程/自动排课与调整"),
        item("帮助/视频教程/日常考勤登记"),

        item("人工菜单/向左复制格式"),
        item("人工菜单/向右复制格式"),
        item("人工菜单/向上复制格式"),
        item("人工菜单/向下复制格式"),

        item("托盘/关于软件"),
        item("托盘/退出程序"),

        item("填充/向右填充"),
        item("填充/向左填充"),
    };
    return items;
}

QString MenuItemCaption(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

const QList<ToolbarEntrySpec> &ToolbarEntries()
{
    using K = ToolbarKind;
    auto entry = [](const char *caption, const char *tip, K kind, const char *command = "") {
        return ToolbarEntrySpec{QString::fromUtf8(caption), QString::fromUtf8(tip), kind,
                                QString::fromUtf8(command)};
    };
    static const QList<ToolbarEntrySpec> entries = {
        entry("新建", "创建新的课表文件", K::Command, "文件/新建"),
        entry("打开", "打开已有的课表文件", K::Command, "文件/打开"),
        entry("保存", "保存为课表文件", K::Command, "文件/保存"),
        entry("打印", "打印总课表", K::CommandAfterDocument, "课表/打印/打印总课表"),
        entry("", "", K::Separator),
        entry("学校", "设置学校、班级和上课节数等", K::CommandAfterDocument, "设置/学校信息"),
        entry("老师", "设置老师和班主任", K::Command, "设置/教师信息"),
        entry("科目", "设置教学科目和周课时数", K::CommandAfterDocument, "设置/科目信息"),
        entry("分课", "给每位老师分配课程任务", K::CommandAfterDocument, "设置/分配课程"),
        entry("条件", "设置排课的限制条件", K::CommandAfterDocument, "设置/限制条件"),
        entry("", "", K::Separator),
        entry("设不排", "在总课表上设置不排课的节次(不是必须的)", K::CommandAfterDocument,
              "设置/设置不排的节次"),
        entry("固定课", "人工预排部分指定的课程(不是必须的)", K::CommandAfterDocument,
              "课表/人工排固定课"),
        entry("自动排", "电脑自动排课(人工预排的课不受影响)", K::Command, "课表/自动排课"),
        entry("检查", "检查总表是否冲撞或是否符合设置的条件", K::CheckMenu),
        entry("", "", K::Separator),
        entry("班级表", "在班级表里可以调整课表", K::CommandAfterDocument, "课表/打开班级课表"),
        entry("教师表", "打开教师课表", K::CommandAfterDocument, "课表/打开老师课表"),
        entry("总课表", "查看总课表", K::GridPage),
        entry("导出", "将总课表、班级课表、教师课表导出电子表格", K::CommandAfterDocument,
              "课表/导出/所有课表"),
        ToolbarEntrySpec{{}, {}, K::Separator, {}, true},
        entry("考勤", "登记请假和安排代课", K::AttendanceMenu),
        entry("欢迎页", "显示本软件欢迎页面", K::WelcomePage),
        entry("换表头", "切换总课表表头的方向", K::CommandAfterDocument, "显示/表头换向"),
        entry("缩放", "缩小或放大总课表", K::Zoom, "显示/缩放总表以全部显示"),
        entry("", "", K::Separator),
        entry("帮助", "软件使用说明", K::Command, "帮助/使用说明"),
    };
    return entries;
}

bool IsPressableToolbarEntry(int index)
{
    return index == 11 || index == 12 || index == 23 || index == 24;
}

} // namespace kelvor
