#pragma once

#include <QString>

namespace kelvor {

// The lock of the timetable. The state is a flag of the document state; the file menu item
// 锁定课表 shows the caption that goes with it.
namespace lockstate {
// Shown while the timetable is unlocked (the item locks it).
inline const QString UnlockedCaption = QStringLiteral("锁定课表");
// Shown while the timetable is locked (the item unlocks it).
inline const QString LockedCaption = QStringLiteral("解锁课表");
// The caption of the item 锁定课表 for a lock state.
inline QString LockItemCaption(bool locked)
{
    return locked ? LockedCaption : UnlockedCaption;
}
// What every command that would change a locked timetable shows (information icon).
inline const QString LockedMessage =
    QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”");
// What the save buttons of the setting windows show while the timetable is locked.
inline const QString SaveLockedMessage =
    QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。");
// Status part 3 after a click or a grid command that a locked timetable refuses.
inline const QString GridLockedHint = QStringLiteral("提示:课表已经锁定,不能调整");

// Document section of the lock.
inline const QString Section = QStringLiteral("锁定课表");
inline const QString PasswordKey = QStringLiteral("密码");
inline const QString LockedKey = QStringLiteral("是否锁定");
} // namespace lockstate

} // namespace kelvor
