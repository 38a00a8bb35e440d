// The reading drill's round without a window: one answer per question, the score so far, the
// questions answered, and every kana missed listed once.
#include "study/drill_round.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order and the repeats of the keys, which the missed list below depends on.
std::vector<const StudyItem*> Items(std::initializer_list<const char*> keys) {
    std::vector<const StudyItem*> items;
    for (const char* key : keys) items.push_back(FindStudyItem(key));
    return items;
}

// し is asked twice, answered right as "SI" and later wrong as "chi", so it still counts as missed.
// The missed list follows the order of the misses: カ from the second question, then し from the
// third.
TEST(DrillRoundTest, ARoundOfAnswers) {
    DrillRound round(Items({"し", "カ", "し", "ん", "きゃ"}));
    ASSERT_EQ(round.Length(), 5);
    const struct {
        const char* typed;
        DrillAnswer answer;
        int score;
    } steps[] = {
        {"SI", DrillAnswer::Right, 1},  {"ga", DrillAnswer::Wrong, 1},
        {"chi", DrillAnswer::Wrong, 1}, {"nn", DrillAnswer::Right, 2},
        {"kya", DrillAnswer::Right, 3},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(round.Index(), i);
        EXPECT_EQ(round.Answered(), i);
        EXPECT_EQ(round.Answer(steps[i].typed), steps[i].answer) << i;
        // The ignored answer must leave no trace: the score and the count checked next are those
        // of the first answer.
        EXPECT_EQ(round.Answer("anything"), DrillAnswer::Ignored) << "one answer per question";
        EXPECT_EQ(round.Score(), steps[i].score);
        EXPECT_EQ(round.Answered(), i + 1);
        round.Next();
    }
    // The fifth Next moves past the last question, so nothing is asked and no answer is taken.
    EXPECT_TRUE(round.IsOver());
    EXPECT_EQ(round.Asked(), nullptr);
    EXPECT_EQ(round.Answer("a"), DrillAnswer::Ignored);
    ASSERT_EQ(round.Missed().size(), 2u);
    EXPECT_EQ(round.Missed()[0]->key, "カ");
    EXPECT_EQ(round.Missed()[1]->key, "し");
}

TEST(DrillRoundTest, NextWaitsForAnAnswer) {
    DrillRound round(Items({"あ", "い"}));
    // No answer has been given yet, so this call must leave the round on question 0.
    round.Next();
    EXPECT_EQ(round.Index(), 0);
    EXPECT_EQ(round.Answer("a"), DrillAnswer::Right);
    round.Next();
    EXPECT_EQ(round.Asked()->key, "い");
    EXPECT_TRUE(round.Missed().empty());
    // A round without questions is over from the start.
    EXPECT_TRUE(DrillRound({}).IsOver());
}

}  // namespace
