#include "framework/scale_factor.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

bool IsUsableScaleFactor(const char* text) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const double factor = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(factor) && factor > 0;
}

bool DropUnusableScaleFactor() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    // Unset or empty: Qt uses no factor of its own.
    if (!value || !*value || IsUsableScaleFactor(value)) return true;
    std::string shown(value);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::fprintf(stderr, "%s: QT_SCALE_FACTOR=%s is not a number above zero; it is ignored\n",
                 program_invocation_short_name, shown.c_str());
    std::fflush(stderr);
    ::unsetenv("QT_SCALE_FACTOR");
    return false;
}
