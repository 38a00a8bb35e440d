#pragma once
// Dialog units: a horizontal unit is a quarter of the template font's average character width
// (the width of "A" to "Z" and "a" to "z" over 52, rounded), a vertical unit an eighth of the
// font's height.

#include <QFont>
#include <QRect>

#include "framework/dialog_template.h"

struct DialogBaseUnits {
    int cx;  // average character width in pixels
    int cy;  // character height in pixels
};

// The template's font: its face by name where the desktop has it, else IPAPGothic (the same
// metrics), else any font for Japanese, at its point size on the screen's logical resolution,
// scaled by nZoomPercent (a zoomed dialog has a bigger font, and so bigger dialog units).
QFont DialogFont(const char* faceName, int pointSize, int nZoomPercent = 100);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units (x, y, width, height) in pixels.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);
