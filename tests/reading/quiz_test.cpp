// The listening quiz without a window: which cells are asked and which answer them, a round's
// draws from a seeded source, its answers, replays, score and most-missed kana, and what it
// leaves in the memory that weights later rounds.
#include "reading/quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "reading/reader.h"

namespace {

// A cell that sounds unlike clip k (for a wrong answer).
int OtherThan(int k) { return QuizSound(k) == 0 ? 5 : 0; }

// Answers every question of round right at once, except those for which miss(i) holds: those
// are answered wrong once, then right.
template <typename Miss>
void Play(QuizRound& round, Miss miss) {
    for (int i = 0; !round.IsOver(); ++i) {
        ASSERT_LT(i, round.Length());  // a round that never ends fails here
        if (miss(i)) {
            ASSERT_EQ(round.Answer(OtherThan(round.Asked())), QuizAnswer::Wrong);
        }
        ASSERT_EQ(round.Answer(round.Asked()), QuizAnswer::Right);
        round.Next();
    }
}

// How often clip is asked in n rounds drawn from memory with a source seeded with seed.
int TimesAsked(const QuizMemory& memory, int clip, int n, unsigned seed) {
    std::mt19937 random(seed);
    int times = 0;
    for (int r = 0; r < n; ++r) {
        const QuizRound round(memory, random);
        for (int i = 0; i < round.Length(); ++i) times += round.Question(i) == clip;
    }
    return times;
}

TEST(QuizSounds, CellsThatSoundTheSameAreOneSound) {
    const struct {
        int clip;
        int sound;
    } cases[] = {
        {0, 0},
        {1, 1},
        {3, 3},
        {4, 4},
        {35, 35},
        {36, 1},
        {37, 37},
        {38, 3},
        {46, 4},
        {45, 45},
        {47, 47},
        {11, 11},
        {48, -1},
        {-1, -1},
        // The natural-voicing clips: a clip that repeats another's recording is its sound.
        {49, -1},  // the pause of small tsu
        {50, 50},
        {56, 56},
        {61, 56},
        {62, 57},
        {75, 67},
        {99, 99},
        {126, 65},
        {129, 69},
        {135, 135},
        {136, -1},
        {1000, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(QuizSound(c.clip), c.sound) << "clip " << c.clip;
}

TEST(QuizSounds, ARoundAsksTheFirstCellOfEachSound) {
    const std::span<const int> choices = QuizChoices();
    EXPECT_EQ(choices.size(), 45u);
    EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end()));
    std::set<int> sounds;
    for (int k = 0; k < SOUND_QUESTION; ++k) sounds.insert(QuizSound(k));
    EXPECT_EQ(std::set<int>(choices.begin(), choices.end()), sounds);
    for (int notAsked : {36, 38, 46})
        EXPECT_EQ(std::count(choices.begin(), choices.end(), notAsked), 0) << notAsked;
}

TEST(QuizRound, DrawsTwentyChoicesNeverTheSameTwiceInARowAndTheSameForTheSameSeed) {
    const QuizMemory memory;
    const std::span<const int> choices = QuizChoices();
    std::mt19937 a(7), b(7), c(8);
    const QuizRound first(memory, a), again(memory, b), other(memory, c);
    ASSERT_EQ(first.Length(), QUIZ_ROUND_LENGTH);
    std::vector<int> drawn, drawnAgain, drawnOther;
    for (int i = 0; i < first.Length(); ++i) {
        EXPECT_NE(std::find(choices.begin(), choices.end(), first.Question(i)), choices.end());
        if (i > 0) {
            EXPECT_NE(first.Question(i), first.Question(i - 1)) << "question " << i;
        }
        drawn.push_back(first.Question(i));
        drawnAgain.push_back(again.Question(i));
        drawnOther.push_back(other.Question(i));
    }
    EXPECT_EQ(drawn, drawnAgain);
    EXPECT_NE(drawn, drawnOther);
    // The source moves on: the next round from it is another one.
    const QuizRound second(memory, a);
    std::vector<int> drawnSecond;
    for (int i = 0; i < second.Length(); ++i) drawnSecond.push_back(second.Question(i));
    EXPECT_NE(drawn, drawnSecond);
}

TEST(QuizRound, ARightAnswerWaitsForNextAndAWrongOneKeepsTheKanaAsked) {
    std::mt19937 random(1);
    QuizRound round(QuizMemory{}, random, 2);
    const int first = round.Asked();
    EXPECT_EQ(round.Answer(OtherThan(first)), QuizAnswer::Wrong);
    EXPECT_EQ(round.Asked(), first);
    EXPECT_FALSE(round.IsAnswered());
    EXPECT_EQ(round.Answer(first), QuizAnswer::Right);
    EXPECT_TRUE(round.IsAnswered());
    // Until Next, further clicks answer nothing.
    EXPECT_EQ(round.Answer(first), QuizAnswer::Ignored);
    EXPECT_EQ(round.Answer(OtherThan(first)), QuizAnswer::Ignored);
    EXPECT_EQ(round.Index(), 0);
    round.Next();
    EXPECT_EQ(round.Index(), 1);
    EXPECT_EQ(round.Asked(), round.Question(1));
    // Next without a right answer stays.
    round.Next();
    EXPECT_EQ(round.Index(), 1);
    // Neither the question sound nor a cell off the chart is an answer.
    for (int notACell : {48, -1, 49, 1000}) EXPECT_EQ(round.Answer(notACell), QuizAnswer::Ignored);
    EXPECT_EQ(round.Answer(round.Asked()), QuizAnswer::Right);
    round.Next();
    EXPECT_TRUE(round.IsOver());
    EXPECT_EQ(round.Asked(), -1);
    EXPECT_EQ(round.Answer(0), QuizAnswer::Ignored);
    EXPECT_EQ(round.Score(), 1);
}

TEST(QuizRound, EitherCellOfASoundAnswersIt) {
    // い, え and お are made likely so that the round asks them.
    QuizMemory memory;
    for (int k : {1, 3, 4}) memory.misses[static_cast<std::size_t>(k)] = QUIZ_MAX_MISSES;
    const std::map<int, int> twin = {{1, 36}, {3, 38}, {4, 46}};
    std::mt19937 random(3);
    QuizRound round(memory, random);
    std::set<int> answeredByTwin;
    while (!round.IsOver()) {
        const int asked = round.Asked();
        if (const auto t = twin.find(asked); t != twin.end()) {
            // や (35) and わ (45) sit beside the twins but are not them.
            EXPECT_EQ(round.Answer(asked == 4 ? 45 : 35), QuizAnswer::Wrong);
            EXPECT_EQ(round.Answer(t->second), QuizAnswer::Right) << "asked " << asked;
            answeredByTwin.insert(asked);
        } else {
            EXPECT_EQ(round.Answer(asked), QuizAnswer::Right);
        }
        round.Next();
    }
    EXPECT_EQ(answeredByTwin, (std::set<int>{1, 3, 4}));
}

TEST(QuizRound, OverOtherCellsItAsksTheirSoundsAndCellsOfOneRecordingAnswerEachOther) {
    // Cells as on a chart of natural clips: だ ぢ づ で ど, and ば, ヴァ, ぶ, ヴ; ヴァ repeats
    // ば, ヴ ぶ, ぢ and づ じ and ず (not among these cells, but their sounds); the pause has none.
    const std::vector<int> cells = {60, 61, 62, 63, 64, 65, 126, 67, 75, SOUND_PAUSE};
    EXPECT_EQ(QuizChoicesOf(cells), (std::vector<int>{60, 56, 57, 63, 64, 65, 67}));
    std::mt19937 random(12);
    QuizRound round(QuizMemory{}, cells, random);
    const std::map<int, int> twin = {{56, 61}, {57, 62}, {65, 126}, {67, 75}};
    const std::vector<int> choices = QuizChoicesOf(cells);
    int byTwin = 0;
    while (!round.IsOver()) {
        const int clip = round.Asked();
        EXPECT_NE(std::find(choices.begin(), choices.end(), clip), choices.end()) << clip;
        EXPECT_EQ(round.Answer(clip == 60 ? 63 : 60), QuizAnswer::Wrong);
        const auto t = twin.find(clip);
        byTwin += t != twin.end();
        EXPECT_EQ(round.Answer(t != twin.end() ? t->second : clip), QuizAnswer::Right) << clip;
        round.Next();
    }
    EXPECT_GE(byTwin, 4) << "the seed should ask several sounds of two cells";
    EXPECT_EQ(QuizRound(QuizMemory{}, std::vector<int>{}, random).Length(), 0);
}

// A round drawn elsewhere asks each clip's sound in the order given; a clip of no cell's sound
// (あ's, the pause) is left out, and its answers and score work as in a drawn round.
TEST(QuizRound, GivenQuestionsAreAskedAsTheirSoundsInTurn) {
    const std::vector<int> cells = {60, 61, 62, 63, 64, 65, 126, 67, 75, SOUND_PAUSE};
    const std::vector<int> questions = {61, 60, 0, 75, 126, SOUND_PAUSE, 63};
    QuizRound round(cells, questions);
    ASSERT_EQ(round.Length(), 5);
    const std::vector<int> sounds = {56, 60, 67, 65, 63};
    for (int i = 0; i < round.Length(); ++i) EXPECT_EQ(round.Question(i), sounds[i]) << i;
    EXPECT_EQ(round.Answer(60), QuizAnswer::Wrong);
    EXPECT_EQ(round.Answer(61), QuizAnswer::Right) << "ぢ's cell answers じ's sound";
    round.Next();
    EXPECT_EQ(round.Answer(60), QuizAnswer::Right);
    round.Next();
    EXPECT_EQ(round.Score(), 1);
    EXPECT_EQ(round.Missed(), (std::vector<int>{56}));
    EXPECT_EQ(QuizRound(cells, std::vector<int>{}).Length(), 0);
}

TEST(QuizRound, RepliesAreCountedOnlyWhileAQuestionWaits) {
    std::mt19937 random(5);
    QuizRound round(QuizMemory{}, random, 1);
    EXPECT_TRUE(round.Replay());
    EXPECT_TRUE(round.Replay());
    round.Answer(OtherThan(round.Asked()));
    EXPECT_TRUE(round.Replay());
    round.Answer(round.Asked());
    EXPECT_FALSE(round.Replay());  // answered: the next kana comes
    round.Next();
    EXPECT_FALSE(round.Replay());  // over
    EXPECT_EQ(round.Replays(), 3);
    EXPECT_EQ(round.Score(), 0);  // replays do not score, the wrong answer did
}

TEST(QuizRound, ScoreCountsFirstAnswersAndMostMissedIsTheKanaMissedInMostQuestions) {
    // One kana made likely enough to come several times.
    QuizMemory memory;
    memory.misses[10] = QUIZ_MAX_MISSES;
    std::mt19937 random(11);
    QuizRound round(memory, random);
    std::vector<int> asked;
    for (int i = 0; i < round.Length(); ++i) asked.push_back(round.Question(i));
    const int times10 = static_cast<int>(std::count(asked.begin(), asked.end(), 10));
    ASSERT_GE(times10, 2) << "the seed should ask さ more than once";
    // Every さ is missed, and before them the first question that is not さ.
    const int firstOther = static_cast<int>(
        std::find_if(asked.begin(), asked.end(), [](int k) { return k != 10; }) - asked.begin());
    Play(round, [&](int i) { return asked[static_cast<std::size_t>(i)] == 10 || i == firstOther; });
    EXPECT_EQ(round.Score(), QUIZ_ROUND_LENGTH - times10 - 1);
    EXPECT_EQ(round.Misses(10), times10);
    EXPECT_EQ(round.Misses(asked[static_cast<std::size_t>(firstOther)]), 1);
    EXPECT_EQ(round.MostMissed(), 10);
}

TEST(QuizRound, MostMissedOfEquallyMissedKanaIsTheOneMissedFirstAndNoneWithoutMisses) {
    std::mt19937 random(2);
    QuizRound clean(QuizMemory{}, random);
    Play(clean, [](int) { return false; });
    EXPECT_EQ(clean.Score(), QUIZ_ROUND_LENGTH);
    EXPECT_EQ(clean.MostMissed(), -1);

    QuizRound round(QuizMemory{}, random);
    // Two questions of different kana, each asked once in the round, missed in turn.
    std::map<int, int> times;
    for (int i = 0; i < round.Length(); ++i) ++times[round.Question(i)];
    std::vector<int> once;
    for (int i = 0; i < round.Length(); ++i)
        if (times[round.Question(i)] == 1) once.push_back(i);
    ASSERT_GE(once.size(), 2u);
    Play(round, [&](int i) { return i == once[0] || i == once[1]; });
    EXPECT_EQ(round.MostMissed(), round.Question(once[0]));
}

TEST(QuizRound, RecordRaisesTheMissesOfMissedKanaHalvesThoseOfKanaKnownAndKeepsTheBest) {
    std::mt19937 random(4);
    QuizRound round(QuizMemory{}, random);
    std::vector<int> asked;
    for (int i = 0; i < round.Length(); ++i) asked.push_back(round.Question(i));
    const auto times = [&](int k) {
        return static_cast<int>(std::count(asked.begin(), asked.end(), k));
    };
    const int missed = asked[0];
    const int capped = asked[1];
    const int known = *std::find_if(asked.begin(), asked.end(),
                                    [&](int k) { return k != missed && k != capped; });
    const int notAsked = *std::find_if(QuizChoices().begin(), QuizChoices().end(),
                                       [&](int k) { return times(k) == 0; });
    QuizMemory memory;
    memory.misses[static_cast<std::size_t>(missed)] = 2;
    memory.misses[static_cast<std::size_t>(capped)] = QUIZ_MAX_MISSES - 1;
    memory.misses[static_cast<std::size_t>(known)] = 5;
    memory.misses[static_cast<std::size_t>(notAsked)] = 3;
    memory.best = QUIZ_ROUND_LENGTH;
    Play(round, [&](int i) {
        return asked[static_cast<std::size_t>(i)] == missed ||
               asked[static_cast<std::size_t>(i)] == capped;
    });
    const int score = round.Score();
    ASSERT_EQ(score, QUIZ_ROUND_LENGTH - times(missed) - times(capped));

    QuizMemory after = memory;
    EXPECT_FALSE(round.Record(after));
    const auto misses = [&](int k) { return after.misses[static_cast<std::size_t>(k)]; };
    EXPECT_EQ(misses(missed), std::min(2 + times(missed), QUIZ_MAX_MISSES));
    EXPECT_EQ(misses(capped), QUIZ_MAX_MISSES);
    EXPECT_EQ(misses(known), 2);  // halved once for the round, however often it came
    EXPECT_EQ(misses(notAsked), 3);
    EXPECT_EQ(after.best, QUIZ_ROUND_LENGTH);

    // A better round becomes the best.
    memory.best = score - 1;
    after = memory;
    EXPECT_TRUE(round.Record(after));
    EXPECT_EQ(after.best, score);
}

TEST(QuizRound, AStoppedRoundRecordsItsMissesButNoBest) {
    std::mt19937 random(6);
    QuizRound round(QuizMemory{}, random);
    const int first = round.Question(0);
    round.Answer(OtherThan(first));
    round.Answer(first);
    round.Next();
    // The second question is asked, not answered; the round is stopped here.
    QuizMemory after;
    EXPECT_FALSE(round.Record(after));
    EXPECT_EQ(after.misses[static_cast<std::size_t>(first)], 1);
    EXPECT_EQ(after.best, 0);
    int total = 0;
    for (int m : after.misses) total += m;
    EXPECT_EQ(total, 1);
}

TEST(QuizMemory, WeightIsOnePlusMissesWithinTheirRange) {
    QuizMemory memory;
    memory.misses[0] = 0;
    memory.misses[1] = 3;
    memory.misses[2] = -4;   // a bad stored value
    memory.misses[3] = 100;  // too
    EXPECT_EQ(memory.Weight(0), 1);
    EXPECT_EQ(memory.Weight(1), 4);
    EXPECT_EQ(memory.Weight(2), 1);
    EXPECT_EQ(memory.Weight(3), 1 + QUIZ_MAX_MISSES);
    EXPECT_EQ(memory.Weight(48), 0);  // the question sound is never asked
    EXPECT_EQ(memory.Weight(49), 0);  // nor the pause
}

TEST(QuizWeighting, AKanaIsAskedInProportionToItsWeight) {
    // Over 300 rounds (6000 questions) of a fixed seed: ち at weight 5 against つ at weight 1.
    QuizMemory memory;
    memory.misses[16] = 4;
    const double ratio =
        static_cast<double>(TimesAsked(memory, 16, 300, 21)) / TimesAsked(memory, 17, 300, 21);
    EXPECT_GT(ratio, 4.0);
    EXPECT_LT(ratio, 6.0);
}

TEST(QuizWeighting, AKanaMissedInARoundComesBackMoreOftenInLaterRounds) {
    QuizMemory memory;
    std::mt19937 random(9);
    QuizRound round(memory, random);
    const int missed = round.Question(0);
    Play(round, [&](int i) { return i == 0; });
    QuizMemory after = memory;
    round.Record(after);
    // Missed once; that it was known when it came again in the same round does not halve it.
    int again = 0;
    for (int i = 1; i < round.Length(); ++i) again += round.Question(i) == missed;
    EXPECT_GE(again, 1) << "the seed should ask the missed kana again in the round";
    EXPECT_EQ(after.Weight(missed), 2);
    const int before = TimesAsked(memory, missed, 300, 33);
    const int later = TimesAsked(after, missed, 300, 33);
    EXPECT_GT(later, before * 3 / 2)
        << "asked " << before << " times before, " << later << " after the miss";

    // Answered right in the next round, it decays back.
    QuizMemory learnt = after;
    for (int r = 0; learnt.Weight(missed) > 1; ++r) {
        ASSERT_LT(r, 50);
        QuizRound next(learnt, random);
        Play(next, [](int) { return false; });
        next.Record(learnt);
    }
    EXPECT_EQ(learnt.misses[static_cast<std::size_t>(missed)], 0);
}

}  // namespace

namespace {

TEST(QuizMissedTest, EveryKanaMissedIsListedOnceInTheOrderFirstMissed) {
    QuizMemory memory;
    std::mt19937 random(11);
    QuizRound round(memory, random, 6);
    std::vector<int> expected;
    for (int i = 0; !round.IsOver(); ++i) {
        ASSERT_LT(i, round.Length());
        const int asked = round.Asked();
        if (i % 2 == 0) {
            ASSERT_EQ(round.Answer(QuizSound(asked) == 0 ? 5 : 0), QuizAnswer::Wrong);
            if (std::find(expected.begin(), expected.end(), asked) == expected.end())
                expected.push_back(asked);
        }
        ASSERT_EQ(round.Answer(asked), QuizAnswer::Right);
        round.Next();
    }
    EXPECT_EQ(round.Missed(), expected);
    EXPECT_FALSE(expected.empty());
    EXPECT_TRUE(QuizRound(memory, random, 3).Missed().empty());
}

}  // namespace
