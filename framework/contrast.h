#pragma once
// Text contrast of coloured faces (the lit cell, a quiz answer's green and red, a pressed
// switch), by the relative luminance of sRGB colours: a ratio from 1 (the same colour) to 21
// (black on white). Text reads easily on a face from 4.5:1 up.

#include <QColor>

inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour to write on face: preferred when it has at least kReadableContrast on it, else
// black or white, whichever stands out more (one of them always reaches 4.5:1). The face
// keeps its colour, so a desktop's highlight stays the desktop's.
QColor ReadableTextOn(const QColor& face, const QColor& preferred);
