/*
 * Keeps one card per kana and moves its due day as answers arrive. Apply counts every answer, but
 * passes only those that qualify as reviews to Review, which changes the interval and ease. Cards
 * depend on the order of answers, so a history must be replayed oldest first.
 */
#include "study/scheduler.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinEase = 1.3;

void Review(StudyCard& card, int day, int quality) {
    if (quality >= 3) {
        if (card.repetitions == 0)
            card.interval = 1;
        else if (card.repetitions == 1)
            card.interval = 6;
        else
            card.interval = static_cast<int>(std::lround(card.interval * card.ease));
        ++card.repetitions;
    } else {
        card.repetitions = 0;
        card.interval = 1;
        card.lastLapse = day;
    }
    // Quality 5 adds 0.1 to the ease, 4 leaves it about level, 3 takes 0.14 and 2 takes 0.32. The
    // interval above used the ease from before this change.
    const int d = 5 - quality;
    card.ease = std::max(kMinEase, card.ease + 0.1 - d * (0.08 + d * 0.02));
    card.lastReview = day;
    card.due = day + card.interval;
}

}  // namespace

// Right reviews at ease 2.5 give 1, 6 and 15 days: Learning, Familiar, Known. One lapse returns
// any card to Learning.
Mastery MasteryOf(const StudyCard& card) {
    if (card.IsNew()) return Mastery::New;
    if (card.interval <= 1) return Mastery::Learning;
    if (card.interval <= 6) return Mastery::Familiar;
    if (card.interval <= 20) return Mastery::Known;
    return Mastery::Mastered;
}

int AnswerQuality(bool right, int msTaken) {
    if (!right) return 2;
    if (msTaken < 0) return 4;
    if (msTaken <= 3000) return 5;
    if (msTaken <= 10000) return 4;
    return 3;
}

void StudySchedule::Apply(const std::string& kana, int day, bool right, int msTaken) {
    StudyCard& card = m_cards[kana];
    ++card.answers;
    if (!right) ++card.wrong;
    const bool review = card.IsNew() || (right ? card.due <= day : card.lastLapse != day);
    if (review) Review(card, day, AnswerQuality(right, msTaken));
}

void StudySchedule::ApplyAll(std::span<const StudyAnswer> answers) {
    for (const StudyAnswer& a : answers) Apply(a.kana, LocalStudyDay(a.at), a.right, a.msTaken);
}

StudyCard StudySchedule::Card(const std::string& kana) const {
    const auto it = m_cards.find(kana);
    return it == m_cards.end() ? StudyCard{} : it->second;
}
