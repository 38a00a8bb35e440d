#pragma once
// The chart tinted by how well each kana is known (study/scheduler.h's Mastery): a colour per
// level from the Okabe-Ito palette, which readers with any common colour-vision deficiency tell
// apart, each light enough that black text on it has a contrast of at least 4.5:1. New kana
// keep the plain button. The legend names each colour.

#include <QColor>
#include <QCoreApplication>
#include <QString>

#include "framework/contrast.h"  // ContrastRatio, by which the tints are chosen
#include "study/scheduler.h"

class ChartView;

// The tint of level (an invalid colour for Mastery::New: no tint).
QColor MasteryColor(Mastery level);
// The level's name for the legend: "New", "Learning", "Familiar", "Known", "Mastered".
QString MasteryName(Mastery level);

// Tints each cell of view whose clip (cellClips[i], -1 for none) voices a kana of schedule by
// that kana's level (in katakana when bKatakana), or clears every tint when bOn is false.
void TintChart(ChartView& view, const std::vector<int>& cellClips, const StudySchedule& schedule,
               bool bKatakana, bool bOn);
