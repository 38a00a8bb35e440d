#pragma once
// The program's settings, kept by QSettings in the desktop's config folder (organisation
// "sorone", application "sorone": ~/.config/sorone/sorone.conf).
//
// Each setting is declared once, below, with its key, its type, its default and the values it
// may hold; SoroneSettings reads and writes any of them through one pair of accessors:
//
//     SoroneSettings().Get(setting::kRomaji)             // false unless turned on
//     SoroneSettings().Set(setting::kZoom, 150)
//
// A stored value that is missing, of another type or out of range reads as the default (an
// int setting with a snap reads as the nearest value it may hold); a value written is brought
// into range first. To add a setting: one declaration in the section of the feature that owns
// it. The types a setting may have are bool, int and IntList<N> (N numbers in one key).

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "reading/quiz.h"
#include "study/study_choice.h"
#include "ui/settings_file.h"
#include "ui/zoom.h"

// The numbers an int setting, or each number of a list, may hold.
struct SettingRange {
    int min = INT_MIN;
    int max = INT_MAX;
};

template <typename T>
struct Setting {
    const char* key;
    T fallback;
    SettingRange range{};
    // For an int: maps any number onto a value the setting may hold (instead of the range).
    int (*snap)(int) = nullptr;
};

// N numbers kept in one key, space-separated. A list of another length reads as the default;
// a number of it that is out of range reads as the default's number.
template <std::size_t N>
using IntList = std::array<int, N>;

namespace setting {

// The window's zoom in percent of the template's size (zoom.h gives the steps).
inline constexpr Setting<int> kZoom{"window/zoom", kZoomDefault, {}, &NearestZoomStep};

// Natural voicing: the reader's natural mode and its clips (off: the chart's 47 recordings).
inline constexpr Setting<bool> kNaturalVoicing{"reading/natural", false};
// Lighting the chart while reading: the cell of the clip being voiced is lit and the box marks
// what is being read.
inline constexpr Setting<bool> kLightChart{"reading/light_chart", true};

// The chart's labels in katakana (off: hiragana, as the template has them), and small romaji
// under each kana on the chart's buttons.
inline constexpr Setting<bool> kKatakanaView{"chart/katakana", false};
inline constexpr Setting<bool> kRomaji{"chart/romaji", false};

// The listening quiz: the misses by clip that weight its draws (reading/quiz.h), and the best
// score of a round over the chart and over the chart of the natural-voicing sounds.
inline constexpr Setting<IntList<QUIZ_CLIP_COUNT>> kQuizMisses{
    "quiz/misses", {}, {0, QUIZ_MAX_MISSES}};
inline constexpr Setting<int> kQuizBest{"quiz/best", 0, {0, QUIZ_ROUND_LENGTH}};
inline constexpr Setting<int> kQuizNaturalBest{"quiz/natural_best", 0, {0, QUIZ_ROUND_LENGTH}};

// Study: what a round asks (study/study_choice.h), remembered between rounds: the rows (bit r
// for row r, あ to わ), the scripts, the groups of kana and the round's length; and the chart
// tinted by how well each kana is known.
inline constexpr Setting<int> kStudyRows{
    "study/rows", (1 << STUDY_ROW_COUNT) - 1, {1, (1 << STUDY_ROW_COUNT) - 1}};
inline constexpr Setting<bool> kStudyHiragana{"study/hiragana", true};
inline constexpr Setting<bool> kStudyKatakana{"study/katakana", false};
inline constexpr Setting<bool> kStudyBasic{"study/basic", true};
inline constexpr Setting<bool> kStudyVoiced{"study/voiced", true};
inline constexpr Setting<bool> kStudyCombined{"study/combined", true};
inline constexpr Setting<int> kStudyLength{
    "study/length", QUIZ_ROUND_LENGTH, {}, &NearestStudyLength};
inline constexpr Setting<bool> kMasteryTint{"chart/mastery_tint", false};
// The voice of the clips (sound/kana_voice.h): the full-bandwidth clips, and the clips spoken
// slower (off: the program's own 8-bit clips at the normal speed).
inline constexpr Setting<bool> kClearVoice{"voice/clear", false};
inline constexpr Setting<bool> kSlowVoice{"voice/slow", false};

}  // namespace setting

class SoroneSettings {
public:
    SoroneSettings();
    // For tests: the settings in the file at path.
    explicit SoroneSettings(const QString& path);

    template <typename T>
    T Get(const Setting<T>& s) const;
    template <typename T>
    void Set(const Setting<T>& s, const T& value);

private:
    SettingsFile m_file;  // checked before m_settings opens it
    QSettings m_settings;
};

// -- how each type is read from its stored text and written back --

namespace settings_detail {

// Only a stored true or false counts.
std::optional<bool> ParseBool(const QString& text);
std::optional<int> ParseInt(const QString& text);

inline bool InRange(int n, SettingRange range) { return n >= range.min && n <= range.max; }

template <typename T>
struct Value;

template <>
struct Value<bool> {
    static std::optional<bool> Read(const QString& text, const Setting<bool>&) {
        return ParseBool(text);
    }
    static QVariant Write(bool b, const Setting<bool>&) { return b; }
};

template <>
struct Value<int> {
    static std::optional<int> Read(const QString& text, const Setting<int>& s) {
        const std::optional<int> n = ParseInt(text);
        if (!n) return std::nullopt;
        if (s.snap) return s.snap(*n);
        return InRange(*n, s.range) ? n : std::nullopt;
    }
    static QVariant Write(int n, const Setting<int>& s) {
        return s.snap ? s.snap(n) : std::clamp(n, s.range.min, s.range.max);
    }
};

template <std::size_t N>
struct Value<IntList<N>> {
    static std::optional<IntList<N>> Read(const QString& text, const Setting<IntList<N>>& s) {
        const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
        if (static_cast<std::size_t>(parts.size()) != N) return std::nullopt;
        IntList<N> list = s.fallback;
        for (std::size_t k = 0; k < N; ++k) {
            const std::optional<int> n = ParseInt(parts[static_cast<qsizetype>(k)]);
            if (n && InRange(*n, s.range)) list[k] = *n;
        }
        return list;
    }
    static QVariant Write(const IntList<N>& list, const Setting<IntList<N>>& s) {
        QStringList parts;
        for (int n : list)
            parts.push_back(QString::number(std::clamp(n, s.range.min, s.range.max)));
        return parts.join(u' ');
    }
};

}  // namespace settings_detail

template <typename T>
T SoroneSettings::Get(const Setting<T>& s) const {
    const QVariant stored = m_settings.value(QLatin1String(s.key));
    if (!stored.isValid()) return s.fallback;
    return settings_detail::Value<T>::Read(stored.toString(), s).value_or(s.fallback);
}

template <typename T>
void SoroneSettings::Set(const Setting<T>& s, const T& value) {
    m_settings.setValue(QLatin1String(s.key), settings_detail::Value<T>::Write(value, s));
}
