#include "ui/settings.h"

#include "ui/zoom.h"

namespace {

// The keys and their defaults, written once.
namespace key {
constexpr const char* kZoom = "window/zoom";
}  // namespace key

namespace fallback {
constexpr int kZoom = kZoomDefault;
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
