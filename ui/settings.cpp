#include "ui/settings.h"

SoroneSettings::SoroneSettings()
    : SoroneSettings(SettingsFile::UserPath(QStringLiteral("sorone"), QStringLiteral("sorone"))) {}

SoroneSettings::SoroneSettings(const QString& path)
    : m_file(path), m_settings(m_file.Path(), QSettings::IniFormat) {}

namespace settings_detail {

std::optional<bool> ParseBool(const QString& text) {
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> ParseInt(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace settings_detail
