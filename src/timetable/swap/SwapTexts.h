/*
 * Fixed texts and part numbers for lesson swapping: hints, and the pieces of the sentence that
 * explains a blocked cell.
 */
#pragma once

#include "document/LockState.h"

#include <QString>

namespace kelvor::swaptext {

// Status bar hints of the master grid.
inline const QString FixedLessonHint = QStringLiteral("提示:褐绿色背景的为手排课,不能调整");
inline const QString RightClickHint = QStringLiteral("提示:点击鼠标右键打开班级课表");
inline const QString SwapHint = QStringLiteral("提示:绿色格子的课可以与蓝色格子的课对调");
// A reference, so the text is kept once in lockstate and both names give the same string.
inline const QString &LockedHint = lockstate::GridLockedHint;
inline const QString CountHead = QStringLiteral("本节课有 ");
inline const QString CountUnit = QStringLiteral(" 节");

// The explanation of a blocked cell.
inline const QString ConditionPrefix = QStringLiteral("根据设置的条件,");
inline const QString RefusalTail = QStringLiteral("所以不能调换!");
// Differs from RefusalTail by its leading comma, so the text before it must not end with one.
inline const QString ViewRefusalTail = QStringLiteral(",所以不能调换!");

constexpr int HintPart = 3;
constexpr int RightClickPart = 4;
constexpr int CountPart = 0;

} // namespace kelvor::swaptext
