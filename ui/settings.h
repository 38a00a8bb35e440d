#pragma once
// The program's settings, kept by QSettings in the desktop's config folder (organisation
// "sorone", application "sorone": ~/.config/sorone/sorone.conf). Every key and its default is
// written once, in settings.cpp; each setting has a typed getter and setter here. A value that
// is missing or out of range reads as the default.
//
// To add a setting: one entry in the key table of settings.cpp and one getter/setter pair below,
// in the section of the feature that owns it.

#include <QSettings>
#include <array>

#include "reading/quiz.h"
#include "ui/settings_file.h"

class SoroneSettings {
public:
    SoroneSettings();
    // For tests: the settings in the file at path.
    explicit SoroneSettings(const QString& path);

    // The window's zoom in percent of the template's size (zoom.h gives the steps).
    int Zoom() const;
    void SetZoom(int nPercent);

    // Natural voicing: the reader's natural mode and its clips (off: the chart's 47 recordings).
    bool NaturalVoicing() const;
    void SetNaturalVoicing(bool bOn);

    // Lighting the chart while reading: the cell of the clip being voiced is lit and the box
    // marks what is being read (on by default).
    bool LightChart() const;
    void SetLightChart(bool bOn);
    // The chart's labels: in katakana (off: hiragana, as the template has them).
    bool KatakanaView() const;
    void SetKatakanaView(bool bOn);
    // Small romaji under each kana on the chart's buttons.
    bool Romaji() const;
    void SetRomaji(bool bOn);

    // The listening quiz: the misses by clip that weight its draws (reading/quiz.h; each 0 to
    // QUIZ_MAX_MISSES, all 0 at first), and the best score of a round (0 to QUIZ_ROUND_LENGTH)
    // over the chart and over the chart of the natural-voicing sounds.
    std::array<int, QUIZ_CLIP_COUNT> QuizMisses() const;
    void SetQuizMisses(const std::array<int, QUIZ_CLIP_COUNT>& misses);
    int QuizBest() const;
    void SetQuizBest(int nScore);
    int QuizNaturalBest() const;
    void SetQuizNaturalBest(int nScore);

    // -- further settings go here, one pair per key --

private:
    SettingsFile m_file;  // checked before m_settings opens it
    QSettings m_settings;
};
