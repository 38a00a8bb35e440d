// The study items, what a choice of rows, scripts and groups asks, and a round's draw from a seeded
// source: due kana first, then new ones, then the weakest.
#include "study/study_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "reading/natural_clips.h"

namespace {

TEST(StudyItemTest, CountsRowsAndClips) {
    std::map<std::pair<StudyScript, StudyGroup>, int> counts;
    for (const StudyItem& item : StudyItems()) ++counts[{item.script, item.group}];
    for (StudyScript script : {StudyScript::Hiragana, StudyScript::Katakana}) {
        EXPECT_EQ((counts[{script, StudyGroup::Basic}]), 46);
        EXPECT_EQ((counts[{script, StudyGroup::Voiced}]), 25);
        EXPECT_EQ((counts[{script, StudyGroup::Combined}]), 33);
    }
    const struct {
        const char* key;
        int row;
        int clip;
        StudyGroup group;
        const char* romaji;
    } cases[] = {
        {"あ", 0, 0, StudyGroup::Basic, "a"},          {"し", 2, 11, StudyGroup::Basic, "shi"},
        {"ヨ", 7, 39, StudyGroup::Basic, "yo"},        {"を", 9, 46, StudyGroup::Basic, "o"},
        {"ン", 9, 47, StudyGroup::Basic, "n"},         {"が", 1, 50, StudyGroup::Voiced, "ga"},
        {"ぢ", 3, 61, StudyGroup::Voiced, "ji"},       {"ポ", 5, 74, StudyGroup::Voiced, "po"},
        {"きゃ", 1, 76, StudyGroup::Combined, "kya"},  {"ジョ", 2, 0, StudyGroup::Combined, "jo"},
        {"ぴょ", 5, 108, StudyGroup::Combined, "pyo"},
    };
    for (const auto& c : cases) {
        const StudyItem* item = FindStudyItem(c.key);
        ASSERT_NE(item, nullptr) << c.key;
        EXPECT_EQ(item->row, c.row) << c.key;
        if (c.clip) {
            EXPECT_EQ(item->clip, c.clip) << c.key;
        }
        EXPECT_EQ(item->group, c.group) << c.key;
        EXPECT_EQ(item->romaji, c.romaji) << c.key;
    }
    EXPECT_EQ(FindStudyItem("ゔ"), nullptr);
    EXPECT_EQ(FindStudyItem("ファ"), nullptr);
    // The chart's cells: the や column's い and え are あ's.
    EXPECT_EQ(ChartClipItem(36)->key, "い");
    EXPECT_EQ(ChartClipItem(38)->key, "え");
    EXPECT_EQ(ChartClipItem(46)->key, "を");
    EXPECT_EQ(ChartClipItem(48), nullptr);
    EXPECT_EQ(ChartClipItem(-1), nullptr);
}

TEST(StudyChoiceTest, ThePoolHoldsOnlyWhatIsChosen) {
    StudyChoice both = StudyChoice::FirstFiveRows();
    both.katakana = true;
    StudyChoice voiced;
    voiced.basic = false;
    voiced.voiced = voiced.combined = true;
    voiced.rows = 1u << 1;  // か
    const struct {
        const char* name;
        StudyChoice choice;
        bool natural;
        std::size_t size;
    } cases[] = {
        {"default", StudyChoice{}, false, 46},
        {"default with natural voicing", StudyChoice{}, true, 46 + 25 + 33},
        {"first five rows", StudyChoice::FirstFiveRows(), false, 25},
        {"both scripts", both, false, 50},
        {"voiced and combined of か", voiced, true, 5 + 6},
        {"voiced without natural voicing", voiced, false, 0},
    };
    for (const auto& c : cases) {
        const auto pool = StudyPool(c.choice, c.natural);
        EXPECT_EQ(pool.size(), c.size) << c.name;
        for (const StudyItem* item : pool) {
            EXPECT_TRUE(c.choice.rows >> item->row & 1u) << c.name << " " << item->key;
            EXPECT_TRUE(item->script == StudyScript::Hiragana ? c.choice.hiragana
                                                              : c.choice.katakana)
                << c.name;
            const bool group = item->group == StudyGroup::Basic    ? c.choice.basic
                               : item->group == StudyGroup::Voiced ? c.choice.voiced
                                                                   : c.choice.combined;
            EXPECT_TRUE(group) << c.name << " " << item->key;
        }
    }
}

// The keys of a round.
std::vector<std::string> Keys(const std::vector<const StudyItem*>& round) {
    std::vector<std::string> keys;
    for (const StudyItem* item : round) keys.push_back(item->key);
    return keys;
}

TEST(StudyDrawTest, ARoundAsksOnlyThePoolEachOnceWhileItLasts) {
    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        std::mt19937 random(seed);
        const auto pool = StudyPool(StudyChoice::FirstFiveRows(), false);
        const auto round = DrawStudyRound(pool, StudySchedule{}, 100, 20, random);
        ASSERT_EQ(round.size(), 20u);
        std::set<std::string> keys;
        for (const StudyItem* item : round) {
            EXPECT_LT(item->row, 5) << item->key;
            EXPECT_EQ(item->script, StudyScript::Hiragana);
            keys.insert(item->key);
        }
        EXPECT_EQ(keys.size(), 20u) << "a kana asked twice while others wait";
        // All new: the first 20 of the pool, in a shuffled order.
        std::vector<std::string> first20;
        for (std::size_t i = 0; i < 20; ++i) first20.push_back(pool[i]->key);
        EXPECT_EQ(keys, std::set<std::string>(first20.begin(), first20.end()));
        EXPECT_NE(Keys(round), first20) << "seed " << seed;
    }
}

TEST(StudyDrawTest, DueFirstThenNewThenWeakest) {
    StudyChoice choice;
    choice.rows = 1u << 1;  // か き く け こ
    const auto pool = StudyPool(choice, false);
    ASSERT_EQ(pool.size(), 5u);
    StudySchedule schedule;
    schedule.Apply("か", 0, true, 1000);   // due on day 1
    schedule.Apply("き", 0, false, 1000);  // due on day 1, weak
    schedule.Apply("く", 9, true, 1000);   // due on day 10
    schedule.Apply("け", 9, false, 1000);  // due on day 10, weakest of those not due
    // On day 5: か and き are due; こ is new; く and け are not due, け the weaker.
    const struct {
        int length;
        std::set<std::string> asked;
    } cases[] = {
        {2, {"か", "き"}},
        {3, {"か", "き", "こ"}},
        {4, {"か", "き", "こ", "け"}},
        {5, {"か", "き", "く", "け", "こ"}},
    };
    for (std::uint32_t seed : {5u, 6u}) {
        for (const auto& c : cases) {
            std::mt19937 random(seed);
            const auto keys = Keys(DrawStudyRound(pool, schedule, 5, c.length, random));
            EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), c.asked) << c.length;
            EXPECT_EQ(keys.size(), static_cast<std::size_t>(c.length));
        }
    }
}

TEST(StudyDrawTest, ALongerRoundThanThePoolRepeatsButNeverTwiceInARow) {
    StudyChoice choice;
    choice.rows = 1u << 7;  // や ゆ よ
    const auto pool = StudyPool(choice, false);
    ASSERT_EQ(pool.size(), 3u);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        std::mt19937 random(seed);
        const auto round = DrawStudyRound(pool, StudySchedule{}, 0, 50, random);
        ASSERT_EQ(round.size(), 50u);
        std::map<std::string, int> counts;
        for (std::size_t i = 0; i < round.size(); ++i) {
            ++counts[round[i]->key];
            if (i > 0) {
                EXPECT_NE(round[i], round[i - 1]) << "seed " << seed << " at " << i;
            }
        }
        EXPECT_EQ(counts, (std::map<std::string, int>{{"や", 17}, {"ゆ", 17}, {"よ", 16}}));
    }
    std::mt19937 random(1);
    EXPECT_TRUE(DrawStudyRound({}, StudySchedule{}, 0, 20, random).empty());
}

TEST(StudyDrawTest, TheSameSeedDrawsTheSameRound) {
    const auto pool = StudyPool(StudyChoice{}, false);
    std::mt19937 a(42), b(42), c(43);
    const auto first = Keys(DrawStudyRound(pool, StudySchedule{}, 0, 20, a));
    EXPECT_EQ(first, Keys(DrawStudyRound(pool, StudySchedule{}, 0, 20, b)));
    EXPECT_NE(first, Keys(DrawStudyRound(pool, StudySchedule{}, 0, 20, c)));
}

}  // namespace
