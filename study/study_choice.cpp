/*
 * Turns a learner's choice into the questions of a round. StudyPool filters the chart's items by
 * row, script and group; DrawStudyRound ranks that pool by the schedule, fills the round from the
 * top and shuffles it. Both return pointers to existing items and own none of them.
 */
#include "study/study_choice.h"

#include <algorithm>
#include <cstdlib>

int NearestStudyLength(int n) {
    int best = STUDY_LENGTHS[0];
    // The strict comparison keeps the earlier, shorter length on a tie: 15 gives 10 and 35 gives
    // 20.
    for (int length : STUDY_LENGTHS)
        if (std::abs(static_cast<long>(length) - n) < std::abs(static_cast<long>(best) - n))
            best = length;
    return best;
}

StudyChoice StudyChoice::FirstFiveRows() {
    StudyChoice choice;
    // The value 31 sets bits 0 to 4; script, groups and length keep their defaults.
    choice.rows = (1u << 5) - 1;
    return choice;
}

StudyChoice StudyChoice::AllRows() { return StudyChoice{}; }

std::vector<const StudyItem*> StudyPool(const StudyChoice& choice, bool bNaturalVoicing) {
    std::vector<const StudyItem*> pool;
    for (const StudyItem& item : StudyItems()) {
        // The shift binds before the mask: with rows 31, row 4 leaves 1 and is kept, while row 5
        // leaves 0 and is skipped.
        if (!(choice.rows >> item.row & 1u)) continue;
        if (item.script == StudyScript::Hiragana ? !choice.hiragana : !choice.katakana) continue;
        const bool group = item.group == StudyGroup::Basic    ? choice.basic
                           : item.group == StudyGroup::Voiced ? choice.voiced && bNaturalVoicing
                                                              : choice.combined && bNaturalVoicing;
        if (group) pool.push_back(&item);
    }
    return pool;
}

std::vector<const StudyItem*> DrawStudyRound(std::span<const StudyItem* const> pool,
                                             const StudySchedule& schedule, int today, int length,
                                             std::mt19937& random) {
    std::vector<const StudyItem*> due, fresh, rest;
    for (const StudyItem* item : pool) {
        const StudyCard card = schedule.Card(item->key);
        (card.IsNew() ? fresh : card.IsDue(today) ? due : rest).push_back(item);
    }
    // Equal ranks keep a random order, not the pool's.
    std::shuffle(due.begin(), due.end(), random);
    // The new kana are not shuffled, so they keep the pool's order.
    std::shuffle(rest.begin(), rest.end(), random);
    std::stable_sort(due.begin(), due.end(), [&](auto* a, auto* b) {
        return schedule.Card(a->key).due < schedule.Card(b->key).due;
    });
    std::stable_sort(rest.begin(), rest.end(), [&](auto* a, auto* b) {
        const StudyCard ca = schedule.Card(a->key), cb = schedule.Card(b->key);
        if (ca.ease != cb.ease) return ca.ease < cb.ease;
        return ca.wrong > cb.wrong;
    });
    std::vector<const StudyItem*> order = due;
    order.insert(order.end(), fresh.begin(), fresh.end());
    order.insert(order.end(), rest.begin(), rest.end());
    std::vector<const StudyItem*> round;
    // Without this return the modulo below would divide by zero.
    if (order.empty()) return round;
    // Wrapping round favours the top ranks: 3 kana in 10 questions are asked 4, 3 and 3 times. A
    // length of zero or less gives an empty round.
    for (int i = 0; i < length; ++i)
        round.push_back(order[static_cast<std::size_t>(i) % order.size()]);
    std::shuffle(round.begin(), round.end(), random);
    // The same kana twice in a row (a pool shorter than the round): swap the second with the
    // first pick elsewhere for which the swap leaves neither place next to its own kana.
    for (std::size_t i = 1; i < round.size(); ++i) {
        if (round[i] != round[i - 1]) continue;
        for (std::size_t j = 0; j < round.size(); ++j) {
            const auto fits = [&](std::size_t at, const StudyItem* item) {
                return (at == 0 || round[at - 1] != item) &&
                       (at + 1 >= round.size() || round[at + 1] != item);
            };
            if (j == i || round[j] == round[i]) continue;
            // The swap is made before it is tested, because when i and j are neighbours each
            // changes what the other stands next to. A A B becomes A B A, which passes; a swap
            // that fails is undone. With a single kana in the pool no swap is tried and the
            // repeats stay.
            std::swap(round[i], round[j]);
            if (fits(i, round[i]) && fits(j, round[j])) break;
            std::swap(round[i], round[j]);
        }
    }
    return round;
}
