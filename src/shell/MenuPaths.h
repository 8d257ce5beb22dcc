/*
 * Holds the string keys that tie the menu tree, the toolbar and the commands together. MenuItems()
 * turns each path into a tree entry, ToolbarEntries() reuses some of them as the command behind a
 * button, and MenuItemCaption() cuts the caption from the last piece. One string is therefore key,
 * place in the tree and caption at once, so editing its text moves or renames the item wherever
 * the constant is used. Being inline, each constant is one object shared by all units that include
 * the header.
 */
#pragma once

#include <QString>

namespace kelvor::menupath {

// Every menu item a command is bound to, by its path: the top-level menu, the submenus and
// the caption joined by "/". The menu tree is built from these and the commands are bound
// to them; a path is written here and nowhere else.

inline const QString FileNew = QStringLiteral("文件/新建");
// The slash is the divider, so a caption cannot contain one: "文件/打开" is the item 打开 of the menu
// 文件.
inline const QString FileOpen = QStringLiteral("文件/打开");
inline const QString FileSave = QStringLiteral("文件/保存");
inline const QString FileSaveAs = QStringLiteral("文件/另存为");
inline const QString FileSetPassword = QStringLiteral("文件/设置密码");
inline const QString FileClearPassword = QStringLiteral("文件/清除密码");
inline const QString FileLockTimetable = QStringLiteral("文件/锁定课表");
inline const QString FileCancelAttendancePassword = QStringLiteral("文件/取消考勤密码");
inline const QString FileChooseDocument = QStringLiteral("文件/选择当前课表文件");
inline const QString FileSavePlainText = QStringLiteral("文件/保存文件明文格式");
inline const QString FileSaveEnciphered = QStringLiteral("文件/保存为加密格式");
inline const QString FileExit = QStringLiteral("文件/退出");
inline const QString SetupSchool = QStringLiteral("设置/学校信息");
inline const QString SetupTeachers = QStringLiteral("设置/教师信息");
inline const QString SetupSubjects = QStringLiteral("设置/科目信息");
inline const QString SetupAllocation = QStringLiteral("设置/分配课程");
inline const QString SetupConditions = QStringLiteral("设置/限制条件");
// Listed as checkable in MenuItems(), and also the command of toolbar entry 11, which can show a
// pressed state.
inline const QString SetupNoLessonMarking = QStringLiteral("设置/设置不排的节次");
// Three pieces place an item in a submenu: menu 设置, submenu 删除, caption 科目设置信息. The items of one
// submenu share its prefix, so the prefix has to be spelt alike in each of them.
inline const QString DeleteSubjectSettings = QStringLiteral("设置/删除/科目设置信息");
inline const QString DeleteAssignments = QStringLiteral("设置/删除/教师任课信息");
inline const QString DeleteConditions = QStringLiteral("设置/删除/限制条件设置");
inline const QString DeleteNoLessonMarks = QStringLiteral("设置/删除/不排节次设置");
inline const QString ExtractTeachers = QStringLiteral("设置/从文件提取/老师设置数据");
inline const QString ExtractSubjects = QStringLiteral("设置/从文件提取/科目设置数据");
inline const QString ExtractConditions = QStringLiteral("设置/从文件提取/条件设置信息");
inline const QString ExtractAssignments = QStringLiteral("设置/从文件提取/课程分配信息");
inline const QString SetupSystemOptions = QStringLiteral("设置/系统选项");
inline const QString TimetableFixedLessons = QStringLiteral("课表/人工排固定课");
inline const QString TimetableAutoSchedule = QStringLiteral("课表/自动排课");
// A different key from CheckClashingLessons: this item sits in the visible menu 课表, the other in
// the hidden menu 检查.
inline const QString TimetableCheckClashes = QStringLiteral("课表/检查冲撞");
inline const QString TimetableOpenClassView = QStringLiteral("课表/打开班级课表");
inline const QString TimetableOpenTeacherView = QStringLiteral("课表/打开老师课表");
inline const QString ClearScheduleCache = QStringLiteral("课表/临时清除/排课缓存");
inline const QString ClearAutoPlaced = QStringLiteral("课表/临时清除/自动排的课");
inline const QString ClearFixedLessons = QStringLiteral("课表/临时清除/人工排的固定课");
inline const QString ClearAllPlaced = QStringLiteral("课表/临时清除/所有排好的课");
// Two pieces only, so this is a direct item of 课表, beside the submenu 临时清除 and not inside it.
inline const QString TimetableDeletePlaced = QStringLiteral("课表/永久删除排好的课");
inline const QString TimetableDeleteSwapLog = QStringLiteral("课表/删除调课记录");
// Toolbar entry 3 runs this same path, but asks for a document first.
inline const QString PrintMasterTimetable = QStringLiteral("课表/打印/打印总课表");
inline const QString ExportAllTimetables = QStringLiteral("课表/导出/所有课表");
inline const QString ExportChangedTimetables = QStringLiteral("课表/导出/调整的课表");
inline const QString ExportWebTables = QStringLiteral("课表/导出/网页表格文件");
inline const QString TimetablePasteMaster = QStringLiteral("课表/粘贴总表");
inline const QString ViewLessonCounts = QStringLiteral("查看/排课节数信息");
inline const QString ViewSubjectLessons = QStringLiteral("查看/指定科目课程");
// TopMenus() marks 检查 as hidden; its items are reached through the pop-up of toolbar entry 14.
inline const QString CheckClashingLessons = QStringLiteral("检查/冲撞的课程");
inline const QString CheckDailyLimits = QStringLiteral("检查/一天超过设置的课程");
inline const QString DisplayWelcomePage = QStringLiteral("显示/欢迎页");
// Checkable like SetupNoLessonMarking; toolbar entry 23 mirrors it with a pressed state.
inline const QString DisplayFlipHeader = QStringLiteral("显示/表头换向");
inline const QString DisplayMasterGrid = QStringLiteral("显示/总课表");
// Toolbar entry 24 carries this path under its own kind, Zoom, because the button also has to
// follow the zoom caption.
inline const QString DisplayZoom = QStringLiteral("显示/缩放总表以全部显示");
// The menu 考勤 is in the menu bar and is also popped up by toolbar entry 21.
inline const QString AttendanceRegister = QStringLiteral("考勤/登记考勤");
inline const QString AttendanceQuery = QStringLiteral("考勤/查询统计考勤");
inline const QString HelpAbout = QStringLiteral("帮助/关于");
inline const QString HelpManual = QStringLiteral("帮助/使用说明");
inline const QString TutorialSchool = QStringLiteral("帮助/视频教程/学校设置");
inline const QString TutorialSubjects = QStringLiteral("帮助/视频教程/科目设置");
inline const QString TutorialAssignments = QStringLiteral("帮助/视频教程/任课设置");
inline const QString TutorialHeadTeachers = QStringLiteral("帮助/视频教程/班主任设置");
inline const QString TutorialConditions = QStringLiteral("帮助/视频教程/条件设置");
inline const QString TutorialNoLessons = QStringLiteral("帮助/视频教程/不排与预排设置");
inline const QString TutorialScheduling = QStringLiteral("帮助/视频教程/自动排课与调整");
inline const QString TutorialAttendance = QStringLiteral("帮助/视频教程/日常考勤登记");
// 人工菜单, 托盘 and 填充 are hidden top-level menus, so the items from here to the end serve pop-up
// menus.
inline const QString FixedCopyLeft = QStringLiteral("人工菜单/向左复制格式");
inline const QString FixedCopyRight = QStringLiteral("人工菜单/向右复制格式");
inline const QString FixedCopyUp = QStringLiteral("人工菜单/向上复制格式");
inline const QString FixedCopyDown = QStringLiteral("人工菜单/向下复制格式");
// Separate from HelpAbout: a command bound to one path is not thereby bound to the other.
inline const QString TrayAbout = QStringLiteral("托盘/关于软件");
inline const QString TrayExit = QStringLiteral("托盘/退出程序");
inline const QString FillRight = QStringLiteral("填充/向右填充");
inline const QString FillLeft = QStringLiteral("填充/向左填充");

} // namespace kelvor::menupath
