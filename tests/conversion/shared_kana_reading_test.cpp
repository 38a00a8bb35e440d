// The program's shared engine and its warm-up: conversions on several threads while the warm-up
// opens the engine and reads its sentences read as the engine reads afterwards, on one engine;
// a warm-up ended at once leaves the engine as usable. Under CTest each case runs in a process
// of its own, so the racing case opens the engine for the first time.

#include "conversion/shared_kana_reading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"

namespace {

const std::vector<std::string> kSentences = {
    "今日は良い天気ですね", "二日間で八本の木を植えた",
    "時々雨が降る",         "旧約聖書は四つの部分に分けられる",
    "十分後に三十分休む",   "爆睡して牛丼を食べた",
};

TEST(SharedKanaReading, ConversionsRacingTheWarmUpReadAsAfterIt) {
    constexpr int kThreads = 4;
    std::vector<std::vector<std::string>> readings(kThreads);
    std::vector<const KanaReadingEngine*> engines(kThreads, nullptr);
    std::atomic<bool> go{false};
    {
        KanaReadingWarmUp warmUp;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                while (!go) std::this_thread::yield();
                engines[t] = SharedKanaReadingEngine();
                if (!engines[t]) return;
                for (int round = 0; round < 3; ++round)
                    for (const std::string& s : kSentences)
                        readings[t].push_back(engines[t]->Read(s));
            });
        }
        go = true;
        for (std::thread& thread : threads) thread.join();
        warmUp.Wait();
        EXPECT_GT(warmUp.SentencesRead(), 0);
    }

    const KanaReadingEngine* engine = SharedKanaReadingEngine();
    ASSERT_NE(nullptr, engine) << "no dictionary installed";
    std::vector<std::string> expected;
    for (int round = 0; round < 3; ++round)
        for (const std::string& s : kSentences) expected.push_back(engine->Read(s));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(engine, engines[t]) << "thread " << t;
        EXPECT_EQ(expected, readings[t]) << "thread " << t;
    }
    for (const std::string& reading : expected) EXPECT_FALSE(HoldsKanji(reading)) << reading;
}

TEST(SharedKanaReading, WarmUpEndedAtOnceLeavesTheEngineUsable) {
    { KanaReadingWarmUp warmUp; }
    const KanaReadingEngine* engine = SharedKanaReadingEngine();
    ASSERT_NE(nullptr, engine) << "no dictionary installed";
    EXPECT_EQ("にほんご", engine->Read("日本語"));
}

}  // namespace
