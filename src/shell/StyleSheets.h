#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

namespace kelvor {

// The twenty interface styles are Qt style sheets compiled into the program (styles.qrc).
// Their colours are written as #rrggbb so that a hue shift can recolour them; a comment
// line "palette: Role #rrggbb, …" at the top of each gives the palette that goes with it.

// Makes the compiled-in sheets reachable; false when one of the twenty is missing.
bool LoadStyleResources();

// The resource path of the sheet chosen by a 风格类型 value: "风格1" … "风格20" each their
// own, except "风格12", which shares the sheet of "风格18"; any other text, the empty text
// included, the default sheet. Compared exactly and whole.
QString StyleResourceFor(const QString &styleType);

// The twenty resource paths, the default sheet last.
QStringList AllStyleResources();

// The text of a sheet; empty when the resource is missing.
QString ReadStyleSheet(const QString &resource);

// Shifts a colour's hue by `hue` degrees and adds `saturation` and `brightness` to its
// saturation and value (0 to 255, clamped). Greys keep their hue-less grey.
QColor ShiftColour(const QColor &colour, int hue, int saturation = 0, int brightness = 0);

// Every #rrggbb of a sheet shifted by ShiftColour; everything else unchanged.
QString ShiftStyleSheet(const QString &sheet, int hue, int saturation = 0, int brightness = 0);

// The palette named in a sheet's "palette:" line, over `base` (roles it does not name keep
// their colours), shifted by ShiftColour.
QPalette PaletteOfStyleSheet(const QString &sheet, const QPalette &base, int hue = 0,
                             int saturation = 0, int brightness = 0);

} // namespace kelvor
