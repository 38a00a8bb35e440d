#pragma once
// The reading drill without any window: a kana is shown, the learner types its romaji
// (study/romaji_answer.h). Each question takes one answer: right or wrong, the round then moves
// on with Next() (the window first plays the kana's clip, and after a wrong answer shows its
// romaji).
//
//   DrillRound round(DrawStudyRound(pool, schedule, today, 20, random));
//   show(round.Asked()->kana);
//   round.Answer(typed);   // DrillAnswer::Right or Wrong
//   round.Next();          // the next kana, or IsOver()

#include <string_view>
#include <vector>

#include "study/study_item.h"

enum class DrillAnswer {
    Right,
    Wrong,
    Ignored,  // the round is over, or the question was answered and waits for Next()
};

class DrillRound {
public:
    explicit DrillRound(std::vector<const StudyItem*> questions);

    int Length() const { return static_cast<int>(m_questions.size()); }
    // The question being asked or just answered, from 0; Length() once over.
    int Index() const { return m_nIndex; }
    bool IsOver() const { return m_nIndex >= Length(); }
    // The item asked, null once over.
    const StudyItem* Asked() const;
    bool IsAnswered() const;

    DrillAnswer Answer(std::string_view typed);
    // After an answer: the next question, or the end of the round.
    void Next();

    // Right answers so far.
    int Score() const { return m_nScore; }
    // The questions answered so far.
    int Answered() const { return m_nIndex + (IsAnswered() ? 1 : 0); }
    // Every kana answered wrong in this round, once each, in the order first missed.
    std::vector<const StudyItem*> Missed() const;

private:
    std::vector<const StudyItem*> m_questions;
    std::vector<signed char> m_right;  // per question: -1 not answered, 0 wrong, 1 right
    int m_nIndex = 0;
    int m_nScore = 0;
};
