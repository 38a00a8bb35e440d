#pragma once
// When each kana is due again, by SM-2 (Wozniak's SuperMemo 2 algorithm): a card per kana with a
// repetition count, an interval in days and an ease factor. SM-2 is chosen because it needs no
// trained parameters (FSRS's weights are fitted to a learner's long history, which a learner of
// 200 kana does not have yet), its whole state is three numbers that a test can follow by hand,
// and it is the scheduler flashcard learners know. Days are whole local days passed in by the
// caller (study/study_answer.h: LocalStudyDay): the engine reads no clock.
//
// An answer is graded as SM-2's quality 0 to 5: wrong 2; right in up to 3 s 5, in up to 10 s
// (or in a time not known) 4, slower 3. A grade of 3 or more on a review: the first interval is
// 1 day, the second 6, then the last times the ease (rounded); below 3 the repetitions start
// again with an interval of 1 day. The ease starts at 2.5, moves by
// 0.1 - (5 - q) * (0.08 + (5 - q) * 0.02) after each review (a wrong answer too, so a kana
// often missed comes back sooner for good), and never falls below 1.3.
//
// Which answers are reviews: the first answer to a new kana; a right answer on or after the day
// the kana is due; and a wrong answer on any day, except after a wrong answer the same day (a
// kana missed twice in a round lapses once). A right answer before the kana is due leaves its
// schedule as it is: learning ahead of time does not earn a longer interval.

#include <map>
#include <span>
#include <string>

#include "study/study_answer.h"

struct StudyCard {
    int repetitions = 0;  // right reviews in a row
    int interval = 0;     // days from the last review to the next
    double ease = 2.5;    // SM-2's E-factor
    int due = 0;          // the day it is due
    int lastReview = -1;  // the day of its last review, -1: never reviewed (new)
    int lastLapse = -1;   // the day of its last wrong review, -1: none
    int answers = 0;      // every answer, reviews or not
    int wrong = 0;        // every wrong answer

    bool IsNew() const { return lastReview < 0; }
    bool IsDue(int today) const { return !IsNew() && due <= today; }
};

// How well a kana is known, for the chart's tint: by its interval.
enum class Mastery {
    New,       // never answered
    Learning,  // interval up to 1 day (just seen or missed)
    Familiar,  // up to 6 days
    Known,     // up to 20 days
    Mastered,  // 21 days or more
};
inline constexpr int MASTERY_COUNT = 5;
Mastery MasteryOf(const StudyCard& card);

// SM-2's quality of an answer (see above).
int AnswerQuality(bool right, int msTaken);

class StudySchedule {
public:
    // Applies one answer, given on day, to kana's card.
    void Apply(const std::string& kana, int day, bool right, int msTaken);
    // Applies answers in the order given (the history's order), each on its local day.
    void ApplyAll(std::span<const StudyAnswer> answers);

    // Kana's card; a new card when it was never answered.
    StudyCard Card(const std::string& kana) const;
    const std::map<std::string, StudyCard>& Cards() const { return m_cards; }

private:
    std::map<std::string, StudyCard> m_cards;
};
