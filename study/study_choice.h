#pragma once
// What a round asks, chosen before it starts: which rows of the chart (あ to わ), which script,
// which groups of kana (basic, voiced, combined) and how many questions. The default is every
// row in hiragana, every group, 20 questions: today's listening quiz over the chart.
//
// The voiced and combined kana are asked only with natural voicing on, since only its clips
// voice them (so by default the drill asks them only then); a choice of those alone with it off
// asks nothing.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "study/scheduler.h"
#include "study/study_item.h"

inline constexpr int STUDY_LENGTHS[] = {10, 20, 50};
// The length of STUDY_LENGTHS nearest to n (the shorter of two as near).
int NearestStudyLength(int n);

struct StudyChoice {
    std::uint32_t rows = (1u << STUDY_ROW_COUNT) - 1;  // bit r: row r (0 あ ... 9 わ)
    bool hiragana = true;
    bool katakana = false;
    bool basic = true;
    bool voiced = true;  // asked only with natural voicing on (see above)
    bool combined = true;
    int length = 20;  // one of STUDY_LENGTHS

    bool operator==(const StudyChoice&) const = default;

    // The presets: the first five rows (あ to な), every row.
    static StudyChoice FirstFiveRows();
    static StudyChoice AllRows();
};

// The items choice asks, in StudyItems()'s order.
std::vector<const StudyItem*> StudyPool(const StudyChoice& choice, bool bNaturalVoicing);

// A round of length questions over pool: the kana due first (the longest overdue first), then
// new ones (in pool's order, so the chart is learnt from its start), then the weakest of the
// rest (lowest ease, then most missed); each kana once while the pool lasts, then again in the
// same order. The picks are asked in an order shuffled by random, never the same kana twice in a
// row when the pool has two or more. Empty when pool is.
std::vector<const StudyItem*> DrawStudyRound(std::span<const StudyItem* const> pool,
                                             const StudySchedule& schedule, int today, int length,
                                             std::mt19937& random);
