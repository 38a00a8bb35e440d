/*
 * Turns a template's font name, point size and zoom into a pixel-sized QFont, measures it, and
 * converts dialog-unit rectangles by that measurement. Zoom acts only through the font, so a
 * changed font must be measured again.
 */
#include "framework/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

QString FontFamily(const QString& faceName) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(faceName)) return faceName;
    const QString sameMetrics = QStringLiteral("IPAPGothic");
    if (families.contains(sameMetrics)) return sameMetrics;
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty()) return japanese.front();
    return QFont().family();
}

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // Widened to 64 bits so the product cannot overflow; c must be positive. 7 * 9 / 4 gives (63 +
    // 2) / 4 = 16.
    const long long p = static_cast<long long>(a) * b;
    const long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(q);
}

}  // namespace

QFont DialogFont(const char* faceName, int pointSize, int nZoomPercent) {
    QFont font(FontFamily(QString::fromUtf8(faceName)));
    // Sized in pixels, as the point size gives them on the screen's logical resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    // 9 points at 96 dpi give 12 pixels, and zoom 150 makes that 18; setPixelSize needs at least
    // 1.
    font.setPixelSize(std::max(1, MulDiv(MulDiv(pointSize, dpi, 72), nZoomPercent, 100)));
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Adding half of 52 rounds to nearest: 338 gives 364 / 52 = 7.
    return DialogBaseUnits{(width + 26) / 52, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
                 MulDiv(cy, units.cy, 8));
}
