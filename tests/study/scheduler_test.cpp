// SM-2 over simulated days: the interval, ease and due day after each answer of a sequence, which
// answers are reviews, the grades by time taken, and the mastery levels.
#include "study/scheduler.h"

#include <gtest/gtest.h>

namespace {

// The first three fields are the answer given, the other four the card expected after it. After a
// review the due day is the day of the answer plus the interval, as in 7 + 16 = 23. A right answer
// before the due day is no review and leaves all four as they were.
struct Step {
    int day;
    bool right;
    int msTaken;
    // The card after the answer.
    int repetitions;
    int interval;
    // This is the ease after the answer, while the new interval is worked out with the ease before
    // it: on day 7 of the first case 6 is multiplied by 2.7, not by 2.8, and 16.2 is rounded to
    // 16.
    double ease;
    int due;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Each step's expected card worked out by hand from SM-2: ease moves by +0.1 (q 5), 0 (q 4),
// -0.14 (q 3), -0.32 (q 2).
const Case kCases[] = {
    {"right fast each time it is due",
     {{0, true, 1000, 1, 1, 2.6, 1},
      {1, true, 1000, 2, 6, 2.7, 7},
      {7, true, 1000, 3, 16, 2.8, 23},     // 6 * 2.7 = 16.2
      {23, true, 1000, 4, 45, 2.9, 68}}},  // 16 * 2.8 = 44.8
    {"right at an ordinary pace keeps the ease",
     {{0, true, 5000, 1, 1, 2.5, 1},
      {1, true, -1, 2, 6, 2.5, 7},
      {7, true, 10000, 3, 15, 2.5, 22}}},
    {"slow answers lower the ease",
     {{0, true, 20000, 1, 1, 2.36, 1},
      {1, true, 20000, 2, 6, 2.22, 7},
      {7, true, 20000, 3, 13, 2.08, 20}}},  // 6 * 2.22 = 13.32
    {"a wrong answer starts again from one day",
     {{0, true, 1000, 1, 1, 2.6, 1},
      {1, true, 1000, 2, 6, 2.7, 7},
      {7, false, 1000, 0, 1, 2.38, 8},
      {8, true, 1000, 1, 1, 2.48, 9},
      {9, true, 1000, 2, 6, 2.58, 15}}},
    {"missed twice the same day lapses once",
     {{0, false, 1000, 0, 1, 2.18, 1},
      {0, false, 1000, 0, 1, 2.18, 1},
      {0, true, 1000, 0, 1, 2.18, 1},
      {1, true, 1000, 1, 1, 2.28, 2}}},
    {"right before it is due changes nothing",
     {{0, true, 1000, 1, 1, 2.6, 1},
      {1, true, 1000, 2, 6, 2.7, 7},
      {3, true, 1000, 2, 6, 2.7, 7},
      {6, true, 1000, 2, 6, 2.7, 7},
      {10, true, 1000, 3, 16, 2.8, 26}}},  // late: counted from the day it is answered
    {"wrong before it is due is a lapse",
     {{0, true, 1000, 1, 1, 2.6, 1},
      {1, true, 1000, 2, 6, 2.7, 7},
      {3, false, 1000, 0, 1, 2.38, 4}}},
    {"the ease never falls below 1.3",
     {{0, false, 1000, 0, 1, 2.18, 1},
      {1, false, 1000, 0, 1, 1.86, 2},
      {2, false, 1000, 0, 1, 1.54, 3},
      {3, false, 1000, 0, 1, 1.3, 4},
      {4, false, 1000, 0, 1, 1.3, 5},
      {5, true, 20000, 1, 1, 1.3, 6}}},
};

// Each case runs on a fresh schedule and is checked after every step, so an error shows at the
// step where it starts and not only in the final card.
TEST(SchedulerTest, IntervalsOverSimulatedDays) {
    for (const Case& c : kCases) {
        StudySchedule schedule;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            schedule.Apply("か", s.day, s.right, s.msTaken);
            const StudyCard card = schedule.Card("か");
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i));
            EXPECT_EQ(card.repetitions, s.repetitions);
            EXPECT_EQ(card.interval, s.interval);
            // Steps such as 0.1 and 0.14 have no exact binary form, so the sums are compared
            // within a small margin.
            EXPECT_NEAR(card.ease, s.ease, 1e-9);
            EXPECT_EQ(card.due, s.due);
            // Every answer is counted, even one that changes nothing else on the card.
            EXPECT_EQ(card.answers, static_cast<int>(i) + 1);
        }
    }
}

TEST(SchedulerTest, GradesByRightnessAndTimeTaken) {
    // Both limits belong to the better grade: 3000 ms still gives 5 and 10000 ms still gives 4. A
    // time of -1 is graded as an ordinary pace, and a wrong answer gives 2 whatever its time.
    const struct {
        bool right;
        int ms;
        int quality;
    } cases[] = {{false, 500, 2}, {false, -1, 2},   {true, 0, 5},     {true, 3000, 5},
                 {true, 3001, 4}, {true, 10000, 4}, {true, 10001, 3}, {true, -1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(AnswerQuality(c.right, c.ms), c.quality) << c.right << " " << c.ms;
}

TEST(SchedulerTest, KanaAreScheduledApartAndDueByDay) {
    StudySchedule schedule;
    schedule.Apply("か", 10, true, 1000);
    schedule.Apply("カ", 10, false, 1000);
    // Asking for a kana never answered gives a new card that is not due. It must not add one to
    // the schedule either, since the count at the end is still 2.
    EXPECT_TRUE(schedule.Card("き").IsNew());
    EXPECT_FALSE(schedule.Card("き").IsDue(10));
    EXPECT_FALSE(schedule.Card("か").IsDue(10));
    // The due day itself counts as due: answered on day 10 with an interval of 1, the card is due
    // from day 11.
    EXPECT_TRUE(schedule.Card("か").IsDue(11));
    EXPECT_EQ(schedule.Card("カ").wrong, 1);
    EXPECT_EQ(schedule.Card("か").wrong, 0);
    EXPECT_EQ(schedule.Cards().size(), 2u);
}

TEST(SchedulerTest, MasteryFollowsTheInterval) {
    // Intervals on both sides of each limit: Familiar starts at 2 days, Known at 7 and Mastered at
    // 21.
    const struct {
        int interval;
        Mastery mastery;
    } cases[] = {{1, Mastery::Learning}, {2, Mastery::Familiar}, {6, Mastery::Familiar},
                 {7, Mastery::Known},    {20, Mastery::Known},   {21, Mastery::Mastered}};
    EXPECT_EQ(MasteryOf(StudyCard{}), Mastery::New);
    for (const auto& c : cases) {
        StudyCard card;
        // A card as constructed is New whatever the table says, so it is given a day of review
        // first.
        card.lastReview = 0;
        card.interval = c.interval;
        EXPECT_EQ(MasteryOf(card), c.mastery) << c.interval;
    }
}

TEST(SchedulerTest, AnswersApplyOnTheirLocalDay) {
    // Noon UTC on two days two apart: whatever the zone, the local days are two apart.
    const std::int64_t day = 86400000;
    const std::int64_t noon = 20000 * day + day / 2;
    const std::vector<StudyAnswer> answers = {
        {noon, StudyMode::Reading, "か", "ka", true, 1000},
        {noon + day, StudyMode::Writing, "か", "", true, 1000},
    };
    StudySchedule schedule;
    // The first answer makes the card due one day later, which is the day of the second, so that
    // one counts as a review and sets the interval to 6. Had both fallen on one local day, the
    // second would have changed nothing and repetitions would be 1.
    schedule.ApplyAll(answers);
    const StudyCard card = schedule.Card("か");
    EXPECT_EQ(card.repetitions, 2);  // the writing answer counts as a review too
    EXPECT_EQ(card.due, LocalStudyDay(noon) + 1 + 6);
}

}  // namespace
