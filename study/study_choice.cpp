#include "study/study_choice.h"

#include <algorithm>
#include <sstream>

StudyChoice StudyChoice::FirstFiveRows() {
    StudyChoice choice;
    choice.rows = (1u << 5) - 1;
    return choice;
}

StudyChoice StudyChoice::AllRows() { return StudyChoice{}; }

std::string StudyChoice::ToText() const {
    std::string scripts = std::string(hiragana ? "h" : "") + (katakana ? "k" : "");
    std::string groups =
        std::string(basic ? "b" : "") + (voiced ? "v" : "") + (combined ? "c" : "");
    return "rows=" + std::to_string(rows) + " scripts=" + scripts + " groups=" + groups +
           " length=" + std::to_string(length);
}

StudyChoice StudyChoice::FromText(const std::string& text) {
    StudyChoice choice;
    choice.hiragana = choice.katakana = choice.basic = choice.voiced = choice.combined = false;
    std::istringstream in(text);
    std::string word;
    int seen = 0;
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) return {};
        const std::string name = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        if (name == "rows" || name == "length") {
            if (value.empty() || value.size() > 6 ||
                !std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return {};
            const int n = std::stoi(value);
            if (name == "rows") {
                if (n <= 0 || n >= 1 << STUDY_ROW_COUNT) return {};
                choice.rows = static_cast<std::uint32_t>(n);
            } else {
                if (std::find(std::begin(STUDY_LENGTHS), std::end(STUDY_LENGTHS), n) ==
                    std::end(STUDY_LENGTHS))
                    return {};
                choice.length = n;
            }
        } else if (name == "scripts") {
            for (char c : value) {
                if (c == 'h')
                    choice.hiragana = true;
                else if (c == 'k')
                    choice.katakana = true;
                else
                    return {};
            }
        } else if (name == "groups") {
            for (char c : value) {
                if (c == 'b')
                    choice.basic = true;
                else if (c == 'v')
                    choice.voiced = true;
                else if (c == 'c')
                    choice.combined = true;
                else
                    return {};
            }
        } else {
            return {};
        }
        ++seen;
    }
    if (seen != 4 || !(choice.hiragana || choice.katakana) ||
        !(choice.basic || choice.voiced || choice.combined))
        return {};
    return choice;
}

std::vector<const StudyItem*> StudyPool(const StudyChoice& choice, bool bNaturalVoicing) {
    std::vector<const StudyItem*> pool;
    for (const StudyItem& item : StudyItems()) {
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
    if (order.empty()) return round;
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
            std::swap(round[i], round[j]);
            if (fits(i, round[i]) && fits(j, round[j])) break;
            std::swap(round[i], round[j]);
        }
    }
    return round;
}
