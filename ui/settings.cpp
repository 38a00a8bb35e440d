#include "ui/settings.h"

#include <QStringList>
#include <algorithm>

#include "ui/zoom.h"

namespace {

// The keys and their defaults, written once.
namespace key {
constexpr const char* kZoom = "window/zoom";
constexpr const char* kNaturalVoicing = "reading/natural";
constexpr const char* kLightChart = "reading/light_chart";
constexpr const char* kKatakanaView = "chart/katakana";
constexpr const char* kRomaji = "chart/romaji";
constexpr const char* kQuizMisses = "quiz/misses";  // QUIZ_CLIP_COUNT numbers, space-separated
constexpr const char* kQuizBest = "quiz/best";
constexpr const char* kQuizNaturalBest = "quiz/natural_best";
}  // namespace key

namespace fallback {
constexpr int kZoom = kZoomDefault;
constexpr bool kNaturalVoicing = false;
constexpr bool kLightChart = true;
constexpr bool kKatakanaView = false;
constexpr bool kRomaji = false;
constexpr int kQuizMisses = 0;  // each
constexpr int kQuizBest = 0;
constexpr int kQuizNaturalBest = 0;
}  // namespace fallback

// Only a stored true or false counts; anything else is the default.
bool ReadBool(const QSettings& settings, const char* key, bool fallback) {
    const QString text = settings.value(key, fallback).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

// A score of a round, 0 to QUIZ_ROUND_LENGTH, else fallback.
int ReadScore(const QSettings& settings, const char* key, int fallback) {
    bool ok = false;
    const int n = settings.value(key, fallback).toInt(&ok);
    return ok && n >= 0 && n <= QUIZ_ROUND_LENGTH ? n : fallback;
}

}  // namespace

SoroneSettings::SoroneSettings()
    : SoroneSettings(SettingsFile::UserPath(QStringLiteral("sorone"), QStringLiteral("sorone"))) {}

SoroneSettings::SoroneSettings(const QString& path)
    : m_file(path), m_settings(m_file.Path(), QSettings::IniFormat) {}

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

std::array<int, QUIZ_CLIP_COUNT> SoroneSettings::QuizMisses() const {
    std::array<int, QUIZ_CLIP_COUNT> misses;
    misses.fill(fallback::kQuizMisses);
    const QStringList stored =
        m_settings.value(key::kQuizMisses).toString().split(u' ', Qt::SkipEmptyParts);
    // A list of another length is not this chart's: all of it reads as the default.
    if (stored.size() != QUIZ_CLIP_COUNT) return misses;
    for (int k = 0; k < QUIZ_CLIP_COUNT; ++k) {
        bool ok = false;
        const int n = stored[k].toInt(&ok);
        if (ok && n >= 0 && n <= QUIZ_MAX_MISSES) misses[static_cast<std::size_t>(k)] = n;
    }
    return misses;
}

void SoroneSettings::SetQuizMisses(const std::array<int, QUIZ_CLIP_COUNT>& misses) {
    QStringList stored;
    for (int n : misses) stored.push_back(QString::number(std::clamp(n, 0, QUIZ_MAX_MISSES)));
    m_settings.setValue(key::kQuizMisses, stored.join(u' '));
}

int SoroneSettings::QuizBest() const {
    return ReadScore(m_settings, key::kQuizBest, fallback::kQuizBest);
}

void SoroneSettings::SetQuizBest(int nScore) {
    m_settings.setValue(key::kQuizBest, std::clamp(nScore, 0, QUIZ_ROUND_LENGTH));
}

int SoroneSettings::QuizNaturalBest() const {
    return ReadScore(m_settings, key::kQuizNaturalBest, fallback::kQuizNaturalBest);
}

void SoroneSettings::SetQuizNaturalBest(int nScore) {
    m_settings.setValue(key::kQuizNaturalBest, std::clamp(nScore, 0, QUIZ_ROUND_LENGTH));
}
