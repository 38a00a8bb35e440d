#pragma once
// Code points into a QString as they are, for the build-time tool that asks Qt for its
// normalization and for the tests that compare with Qt: by hand rather than through Qt's UTF-32
// decoder, which would drop a U+FEFF.

#include <QChar>
#include <QString>
#include <string_view>

inline QString QStringFromCodePoints(std::u32string_view points) {
    QString s;
    for (const char32_t c : points) {
        if (QChar::requiresSurrogates(c)) {
            s.append(QChar(QChar::highSurrogate(c)));
            s.append(QChar(QChar::lowSurrogate(c)));
        } else {
            s.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return s;
}
