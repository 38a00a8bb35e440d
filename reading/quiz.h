#pragma once
// The listening quiz over a chart's kana, without any window: a round of questions, each a
// kana the learner hears and answers by picking a cell of the chart; the score; and what the
// quiz remembers between rounds (how often each kana was missed, the best score).
//
//   QuizMemory memory = ...;            // from the settings
//   std::mt19937 random(seed);
//   QuizRound round(memory, random);    // over the chart; the round's kana are drawn here
//   play(round.Asked());
//   switch (round.Answer(clicked)) {    // Right: round.Next(), then play the next kana
//       ...                             // Wrong: the same kana stays asked
//   }
//   round.Record(memory);               // once over (or stopped): misses and best score
//
// Cells and sounds. The chart's cells are clips 0 to 47. Cells that sound the same are one
// sound to the quiz: the や column's い and え (clips 36, 38) sound as the あ column's (1, 3),
// and を (46) is read "o" as お (4) is. A round asks only the first cell of each sound, and
// either cell of a sound answers it. A round can also be over other cells, such as those of the
// chart of the natural-voicing clips (reading/natural_clips.h), where a clip that repeats
// another's recording (ぢ and じ, ヴァ and ば) is that clip's sound.
//
// Weighting. Each sound is drawn with weight 1 + its misses. A round adds to a sound's misses
// the number of its questions that were missed (answered wrong at least once), up to
// QUIZ_MAX_MISSES; a round in which the sound was asked and never missed halves them. So kana
// missed before come back more often in later rounds, and less as they are
// learnt. The same kana is never asked twice in a row.

#include <array>
#include <random>
#include <span>
#include <vector>

#include "reading/natural_clips.h"

inline constexpr int QUIZ_ROUND_LENGTH = 20;
inline constexpr int QUIZ_CLIP_COUNT = NATURAL_CLIP_END;  // every clip, the chart's and the rest
inline constexpr int QUIZ_MAX_MISSES = 9;

// The sound of the cell that plays clip nClip. For the chart's kana the first clip of the chart
// that sounds the same (1 for 36, 3 for 38, 4 for 46, nClip itself for the others); for a
// natural-voicing kana the sound of the clip whose recording it repeats, else nClip. -1 for
// the question sound, the pause of small tsu and out of range.
int QuizSound(int nClip);

// The clips a round over the chart asks, in the chart's order: the first cell of each sound.
std::span<const int> QuizChoices();
// The clips a round over cells playing cellClips asks: the sound of each (cells with none
// left out), each sound once, in the order of the cells.
std::vector<int> QuizChoicesOf(std::span<const int> cellClips);

// What the quiz keeps between rounds (the settings store it).
struct QuizMemory {
    // Misses by clip (a sound's entry), 0 to QUIZ_MAX_MISSES.
    std::array<int, QUIZ_CLIP_COUNT> misses{};
    int best = 0;  // the best score of a round, 0 to QUIZ_ROUND_LENGTH

    // How likely clip nClip is to be asked, relative to the others: 1 + its misses.
    int Weight(int nClip) const;
};

enum class QuizAnswer {
    Right,    // the question is answered; Next() moves on
    Wrong,    // the question stays asked
    Ignored,  // not a cell of the chart's kana, or no question is waiting for an answer
};

class QuizRound {
public:
    // Draws the round's nLength kana from memory's weights with random, which is used only
    // here (a round is the same for the same memory and the same state of random): over the
    // chart, or over the cells playing cellClips (QuizChoicesOf; at least two sounds).
    QuizRound(const QuizMemory& memory, std::mt19937& random, int nLength = QUIZ_ROUND_LENGTH);
    QuizRound(const QuizMemory& memory, std::span<const int> cellClips, std::mt19937& random,
              int nLength = QUIZ_ROUND_LENGTH);
    // A round drawn elsewhere (a study schedule's order): it asks the sound of each clip of
    // questions in turn, over the cells playing cellClips; a clip whose sound no cell plays is
    // left out.
    QuizRound(std::span<const int> cellClips, std::span<const int> questions);

    int Length() const { return static_cast<int>(m_questions.size()); }
    // The question being asked or just answered, from 0; Length() once the round is over.
    int Index() const { return m_nIndex; }
    bool IsOver() const { return m_nIndex >= Length(); }
    // The clip of question i (0 to Length() - 1), whether asked yet or not.
    int Question(int i) const { return m_questions[static_cast<std::size_t>(i)].clip; }
    // The clip being asked, -1 once the round is over.
    int Asked() const { return IsOver() ? -1 : Question(m_nIndex); }
    // The question being asked has been answered right and waits for Next().
    bool IsAnswered() const { return !IsOver() && m_questions[Slot()].answered; }

    // The learner picked cell nClip for the question being asked.
    QuizAnswer Answer(int nClip);
    // After a right answer: moves to the next question, or ends the round after the last.
    void Next();
    // The learner asked to hear the kana again: counted while a question waits for an answer;
    // returns whether it was.
    bool Replay();

    int Replays() const { return m_nReplays; }
    // Questions answered right at the first answer.
    int Score() const;
    // How many of this round's questions of nClip's sound were missed.
    int Misses(int nClip) const;
    // The clip missed in most questions of the round (of two equally missed, the one missed
    // first); -1 when none was missed.
    int MostMissed() const;
    // Every clip missed in the round, once each, in the order first missed.
    std::vector<int> Missed() const;

    // Writes the round into memory: the misses of the questions answered so far (see the
    // weighting above; a sound answered right later in the round it was missed in is not
    // halved), and the score as the best when the round is over and beats it.
    // Returns whether the score is a new best. Call once per round.
    bool Record(QuizMemory& memory) const;

private:
    struct Item {
        int clip;
        int wrong = 0;  // wrong answers given to it
        bool answered = false;
    };
    std::size_t Slot() const { return static_cast<std::size_t>(m_nIndex); }

    std::vector<int> m_choices;
    std::vector<Item> m_questions;
    int m_nIndex = 0;
    int m_nReplays = 0;
};
