/*
 * Reduces clips to one representative per sound, builds a round of questions from those, and keeps
 * the answers until they are written back as weights for later rounds. QuizSound supplies the
 * common key: choices, questions, answers and the entries of the misses array use the clip it
 * returns, so clips that sound alike count as one. The constructors fix the questions; Answer
 * marks the current one, and Next moves on only after a right answer. Record leaves the round
 * unchanged, so calling it twice would add the same misses twice.
 */
#include "reading/quiz.h"

#include <algorithm>

#include "reading/reader.h"
#include "reading/romaji.h"

namespace {

// The clips of the chart's cells of kana: 0 to 47.
const std::vector<int>& ChartCells() {
    static const std::vector<int> cells = [] {
        std::vector<int> v;
        for (int k = 0; k < SOUND_QUESTION; ++k) v.push_back(k);
        return v;
    }();
    return cells;
}

const std::vector<int>& ChartChoices() {
    static const std::vector<int> choices = QuizChoicesOf(ChartCells());
    return choices;
}

// One of choices drawn with weights, never the clip nNot.
int Draw(std::span<const int> choices, const std::vector<int>& weights, int nNot,
         std::mt19937& random) {
    // The weight of nNot is left out of the total and skipped in the walk below. With weights 1,
    // 4, 2 and the second clip barred, total is 3: pick 0 gives the first clip, picks 1 and 2 the
    // third.
    int total = 0;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] != nNot) total += weights[i];
    // A sole choice equal to nNot leaves total at 0, which would give the distribution the invalid
    // range 0 to -1; that choice is returned again instead.
    if (total <= 0) return choices.front();
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == nNot) continue;
        if (pick < weights[i]) return choices[i];
        pick -= weights[i];
    }
    return choices.back();  // not reached: the picks add up to total
}

}  // namespace

int QuizSound(int nClip) {
    if (nClip < 0 || nClip >= QUIZ_CLIP_COUNT || nClip == SOUND_QUESTION || nClip == SOUND_PAUSE)
        return -1;
    if (nClip >= NATURAL_CLIP_FIRST) {
        const int copyOf = g_naturalClips[nClip - NATURAL_CLIP_FIRST].copyOf;
        // The recursion carries a copy of a chart clip on to the first chart clip of that sound. A
        // clip naming itself ends here, but a longer cycle in the table would never end.
        return copyOf >= 0 && copyOf != nClip ? QuizSound(copyOf) : nClip;
    }
    const std::string_view sound = ClipRomaji(nClip);
    for (int k = 0; k < nClip; ++k)
        if (ClipRomaji(k) == sound) return k;
    return nClip;
}

std::span<const int> QuizChoices() { return ChartChoices(); }

std::vector<int> QuizChoicesOf(std::span<const int> cellClips) {
    std::vector<int> choices;
    for (int clip : cellClips) {
        const int sound = QuizSound(clip);
        if (sound >= 0 && std::find(choices.begin(), choices.end(), sound) == choices.end())
            choices.push_back(sound);
    }
    return choices;
}

int QuizMemory::Weight(int nClip) const {
    if (QuizSound(nClip) < 0) return 0;
    // The 1 keeps sounds without misses in the draw, and the clamp bounds whatever memory holds,
    // so weights run from 1 to 10.
    return 1 + std::clamp(misses[static_cast<std::size_t>(nClip)], 0, QUIZ_MAX_MISSES);
}

QuizRound::QuizRound(const QuizMemory& memory, std::mt19937& random, int nLength)
    : QuizRound(memory, ChartCells(), random, nLength) {}

QuizRound::QuizRound(const QuizMemory& memory, std::span<const int> cellClips, std::mt19937& random,
                     int nLength)
    : m_choices(QuizChoicesOf(cellClips)) {
    // Draw needs at least one choice; without any, the round has no questions and is over from the
    // start.
    if (m_choices.empty()) return;
    std::vector<int> weights;
    for (int clip : m_choices) weights.push_back(memory.Weight(clip));
    int previous = -1;
    for (int i = 0; i < std::max(nLength, 0); ++i) {
        previous = Draw(m_choices, weights, previous, random);
        m_questions.push_back(Item{previous});
    }
}

QuizRound::QuizRound(std::span<const int> cellClips, std::span<const int> questions)
    : m_choices(QuizChoicesOf(cellClips)) {
    for (int clip : questions) {
        const int sound = QuizSound(clip);
        if (sound >= 0 && std::find(m_choices.begin(), m_choices.end(), sound) != m_choices.end())
            m_questions.push_back(Item{sound});
    }
}

QuizAnswer QuizRound::Answer(int nClip) {
    const int sound = QuizSound(nClip);
    // IsOver is tested before Slot() is used as an index. A clip without a sound is ignored rather
    // than counted as a wrong answer.
    if (IsOver() || IsAnswered() || sound < 0) return QuizAnswer::Ignored;
    Item& q = m_questions[Slot()];
    if (sound == q.clip) {
        q.answered = true;
        return QuizAnswer::Right;
    }
    ++q.wrong;
    return QuizAnswer::Wrong;
}

void QuizRound::Next() {
    // IsAnswered is false past the last question, so the index stops at Length().
    if (IsAnswered()) ++m_nIndex;
}

bool QuizRound::Replay() {
    if (IsOver() || IsAnswered()) return false;
    ++m_nReplays;
    return true;
}

int QuizRound::Score() const {
    return static_cast<int>(std::count_if(m_questions.begin(), m_questions.end(),
                                          [](auto& q) { return q.answered && q.wrong == 0; }));
}

int QuizRound::Misses(int nClip) const {
    const int sound = QuizSound(nClip);
    return static_cast<int>(std::count_if(m_questions.begin(), m_questions.end(),
                                          [&](auto& q) { return q.clip == sound && q.wrong > 0; }));
}

int QuizRound::MostMissed() const {
    int most = -1;
    int mostMisses = 0;
    for (const Item& q : m_questions) {
        const int n = q.wrong > 0 ? Misses(q.clip) : 0;
        // The strict comparison keeps the earlier question's clip on a tie.
        if (n > mostMisses) {
            most = q.clip;
            mostMisses = n;
        }
    }
    return most;
}

std::vector<int> QuizRound::Missed() const {
    std::vector<int> missed;
    for (const Item& q : m_questions)
        if (q.wrong > 0 && std::find(missed.begin(), missed.end(), q.clip) == missed.end())
            missed.push_back(q.clip);
    return missed;
}

bool QuizRound::Record(QuizMemory& memory) const {
    for (int clip : m_choices) {
        bool known = false;
        for (const Item& q : m_questions)
            if (q.clip == clip && q.answered && q.wrong == 0) known = true;
        int& misses = memory.misses[static_cast<std::size_t>(clip)];
        misses = std::clamp(misses, 0, QUIZ_MAX_MISSES);
        // A miss outweighs a right answer to the same sound elsewhere in the round. Stored 8 with
        // 2 missed questions becomes 9, the cap; stored 5 with none missed and one known becomes
        // 2. Sounds not asked keep their count.
        if (const int missed = Misses(clip); missed > 0)
            misses = std::min(misses + missed, QUIZ_MAX_MISSES);
        else if (known)
            misses /= 2;
    }
    // A round stopped early has already updated the misses above but cannot set the best score;
    // equalling the best is not a new best.
    if (!IsOver() || Score() <= memory.best) return false;
    memory.best = Score();
    return true;
}
