#pragma once

#include <QList>
#include <QString>

namespace kelvor {

// The menu tree and the toolbar of the main window as data: the window builds its menus and
// buttons from these tables, and commands are bound to items by path.

// A top-level menu. Hidden menus never show in the menu bar; they serve as pop-up menus.
struct TopMenuSpec {
    QString name;
    bool hidden = false;
};

// An item, addressed by its path: the top-level menu, the submenus and the caption joined
// by "/" ("设置/删除/科目设置信息"). A path ending in "/-" is a separator line.
struct MenuItemSpec {
    QString path;
    bool hidden = false;
    bool checkable = false;
};

const QList<TopMenuSpec> &TopMenus();
// Every item in menu order, submenus' items inside their submenu's place.
const QList<MenuItemSpec> &MenuItems();

// The caption of an item: the last piece of its path.
QString MenuItemCaption(const QString &path);

// What a toolbar entry does when clicked.
enum class ToolbarKind {
    Separator,
    Command,               // runs the menu command named by `command`
    CommandAfterDocument,  // RequireDocument first, then the menu command
    CheckMenu,             // RequireDocument, the grid page, then the pop-up menu 检查
    GridPage,              // the grid page
    AttendanceMenu,        // the pop-up menu 考勤
    WelcomePage,           // the welcome page
    Zoom,                  // the zoom command, then button 24 follows the zoom caption
};

struct ToolbarEntrySpec {
    QString caption;
    QString tip;
    ToolbarKind kind = ToolbarKind::Separator;
    QString command; // menu path of the command it runs
    bool hidden = false;
};

// The 27 entries by index, 0 to 26.
const QList<ToolbarEntrySpec> &ToolbarEntries();

// Entries that show a pressed state: 11 marking mode, 12 fixed-lesson window, 23 flipped
// header, 24 zoomed.
bool IsPressableToolbarEntry(int index);

// Where the toolbar pops up its menus, relative to the window's top left corner.
constexpr int CheckMenuOffsetX = 590;
constexpr int AttendanceMenuOffsetX = 836;
constexpr int ToolbarMenuOffsetY = 94;

} // namespace kelvor
