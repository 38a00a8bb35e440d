/*
 * Runs one round of questions as a small state machine: Answer() marks the current question once,
 * and Next() moves on only after that. m_right runs parallel to the questions and supplies both
 * the answered state and the missed list.
 */
#include "study/drill_round.h"

#include <algorithm>

#include "study/romaji_answer.h"

// m_questions is declared before m_right, so its size is read after the move has filled it.
DrillRound::DrillRound(std::vector<const StudyItem*> questions)
    : m_questions(std::move(questions)), m_right(m_questions.size(), -1) {}

const StudyItem* DrillRound::Asked() const {
    return IsOver() ? nullptr : m_questions[static_cast<std::size_t>(m_nIndex)];
}

bool DrillRound::IsAnswered() const {
    return !IsOver() && m_right[static_cast<std::size_t>(m_nIndex)] >= 0;
}

DrillAnswer DrillRound::Answer(std::string_view typed) {
    if (IsOver() || IsAnswered()) return DrillAnswer::Ignored;
    const bool right = IsAcceptedRomaji(Asked()->kana, typed);
    m_right[static_cast<std::size_t>(m_nIndex)] = right ? 1 : 0;
    if (right) ++m_nScore;
    return right ? DrillAnswer::Right : DrillAnswer::Wrong;
}

void DrillRound::Next() {
    if (IsAnswered()) ++m_nIndex;
}

// A question may recur in a round; the search by pointer keeps its first miss only.
std::vector<const StudyItem*> DrillRound::Missed() const {
    std::vector<const StudyItem*> missed;
    for (std::size_t i = 0; i < m_questions.size(); ++i)
        if (m_right[i] == 0 &&
            std::find(missed.begin(), missed.end(), m_questions[i]) == missed.end())
            missed.push_back(m_questions[i]);
    return missed;
}
