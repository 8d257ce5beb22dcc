#pragma once

#include <QColor>

namespace kelvor {

// Colours are kept as COLORREF integers (0x00BBGGRR), as stored and compared throughout
// the program; they become QColor only where something is drawn.
using ColorRef = int;

constexpr ColorRef rgbRef(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

inline QColor toQColor(ColorRef ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline ColorRef fromQColor(const QColor &colour)
{
    return rgbRef(colour.red(), colour.green(), colour.blue());
}

namespace colours {
inline constexpr ColorRef White = 16777215;
inline constexpr ColorRef Black = 0;
inline constexpr ColorRef Red = 255;
inline constexpr ColorRef Blue = 16711680;
inline constexpr ColorRef Green = 65280;
inline constexpr ColorRef Yellow = 65535;
inline constexpr ColorRef Olive = 32896;
inline constexpr ColorRef NoLessonColour = 6316128;
inline constexpr ColorRef FixedLessonColour = 32896;
inline constexpr ColorRef SelectedLessonColour = 65280;
inline constexpr ColorRef SwapTargetColour = 16744576;
inline constexpr ColorRef BlockedColour = 65535;
inline constexpr ColorRef ClashColour = 16711935; // magenta: a lesson found in a clash
} // namespace colours

} // namespace kelvor
