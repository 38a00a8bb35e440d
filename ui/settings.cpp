#include "ui/settings.h"

#include "ui/zoom.h"

namespace {

// The keys and their defaults, written once.
namespace key {
constexpr const char* kZoom = "window/zoom";
constexpr const char* kNaturalVoicing = "reading/natural";
constexpr const char* kKatakanaView = "chart/katakana";
constexpr const char* kRomaji = "chart/romaji";
}  // namespace key

namespace fallback {
constexpr int kZoom = kZoomDefault;
constexpr bool kNaturalVoicing = false;
constexpr bool kKatakanaView = false;
constexpr bool kRomaji = false;
}  // namespace fallback

}  // namespace

SoroneSettings::SoroneSettings() : m_settings(QStringLiteral("sorone"), QStringLiteral("sorone")) {}

SoroneSettings::SoroneSettings(const QString& path) : m_settings(path, QSettings::IniFormat) {}

int SoroneSettings::Zoom() const {
    bool ok = false;
    const int n = m_settings.value(key::kZoom, fallback::kZoom).toInt(&ok);
    return ok ? NearestZoomStep(n) : fallback::kZoom;
}

void SoroneSettings::SetZoom(int nPercent) {
    m_settings.setValue(key::kZoom, NearestZoomStep(nPercent));
}

bool SoroneSettings::Flag(const char* pszKey, bool bDefault) const {
    // Only a stored true or false counts; anything else is the default.
    const QString text = m_settings.value(pszKey, bDefault).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return bDefault;
}

bool SoroneSettings::NaturalVoicing() const {
    return Flag(key::kNaturalVoicing, fallback::kNaturalVoicing);
}

void SoroneSettings::SetNaturalVoicing(bool bOn) { m_settings.setValue(key::kNaturalVoicing, bOn); }

bool SoroneSettings::KatakanaView() const {
    return Flag(key::kKatakanaView, fallback::kKatakanaView);
}

void SoroneSettings::SetKatakanaView(bool bOn) { m_settings.setValue(key::kKatakanaView, bOn); }

bool SoroneSettings::Romaji() const { return Flag(key::kRomaji, fallback::kRomaji); }

void SoroneSettings::SetRomaji(bool bOn) { m_settings.setValue(key::kRomaji, bOn); }
