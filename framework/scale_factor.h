#pragma once
// QT_SCALE_FACTOR, checked before the Qt application starts: Qt takes any number it parses, and
// a negative factor makes it paint into a backing store of negative size and crash. A value that
// is not a finite number above zero is taken out of the environment with one line on stderr, and
// the window is shown at the desktop's own scale.

// Whether text is a scale factor Qt can show a window at: a finite decimal number above zero,
// with nothing after it.
bool IsUsableScaleFactor(const char* text);

// Takes an unusable QT_SCALE_FACTOR out of the environment, saying so in one line; false when
// it did.
bool DropUnusableScaleFactor();
