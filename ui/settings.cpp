#include "ui/settings.h"

#include "ui/zoom.h"

namespace {

// The keys and their defaults, written once.
namespace key {
constexpr const char* kZoom = "window/zoom";
constexpr const char* kNaturalVoicing = "reading/natural";
constexpr const char* kLightChart = "reading/light_chart";
constexpr const char* kKatakanaView = "chart/katakana";
constexpr const char* kRomaji = "chart/romaji";
}  // namespace key

namespace fallback {
constexpr int kZoom = kZoomDefault;
constexpr bool kNaturalVoicing = false;
constexpr bool kLightChart = true;
constexpr bool kKatakanaView = false;
constexpr bool kRomaji = false;
}  // namespace fallback

// Only a stored true or false counts; anything else is the default.
bool ReadBool(const QSettings& settings, const char* key, bool fallback) {
    const QString text = settings.value(key, fallback).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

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

bool SoroneSettings::NaturalVoicing() const {
    return ReadBool(m_settings, key::kNaturalVoicing, fallback::kNaturalVoicing);
}

void SoroneSettings::SetNaturalVoicing(bool bOn) { m_settings.setValue(key::kNaturalVoicing, bOn); }

bool SoroneSettings::LightChart() const {
    return ReadBool(m_settings, key::kLightChart, fallback::kLightChart);
}

void SoroneSettings::SetLightChart(bool bOn) { m_settings.setValue(key::kLightChart, bOn); }

bool SoroneSettings::KatakanaView() const {
    return ReadBool(m_settings, key::kKatakanaView, fallback::kKatakanaView);
}

void SoroneSettings::SetKatakanaView(bool bOn) { m_settings.setValue(key::kKatakanaView, bOn); }

bool SoroneSettings::Romaji() const {
    return ReadBool(m_settings, key::kRomaji, fallback::kRomaji);
}

void SoroneSettings::SetRomaji(bool bOn) { m_settings.setValue(key::kRomaji, bOn); }
