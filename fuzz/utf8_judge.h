#pragma once
// Whether bytes are valid UTF-8, judged by Qt's decoder: a check of the program's conversions
// that shares no code with them.

#include <QByteArrayView>
#include <QStringDecoder>
#include <string_view>

inline bool IsValidUtf8(std::string_view s) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded =
        decoder.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    return !decoder.hasError();
}
