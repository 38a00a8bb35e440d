// The program's shared engine and its warm-up: conversions on several threads while the warm-up
// opens the engine and loads its files read as the engine reads afterwards, on one engine; a
// warm-up ended at once leaves the engine as usable; the page-cache loader covers the files it
// can open and stops when told. Under CTest each case runs in a process of its own, so the
// racing case opens the engine for the first time.

#include "conversion/shared_kana_reading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"
#include "tests/conversion/temp_folder.h"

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
        EXPECT_GT(warmUp.BytesLoaded(), 0u);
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

TEST(SharedKanaReading, LoadIntoPageCacheCoversTheFilesItCanOpen) {
    TempFolder temp("sorone-page-cache");
    const std::string& dir = temp.Path();
    const std::size_t kSizes[] = {0, 10, (std::size_t{1} << 20) + 3};
    std::vector<std::string> files;
    std::uint64_t total = 0;
    for (std::size_t size : kSizes) {
        files.push_back(dir + "/file" + std::to_string(size));
        std::ofstream(files.back(), std::ios::binary) << std::string(size, 'x');
        total += size;
    }
    files.push_back(dir + "/missing");
    std::filesystem::create_directory(dir + "/folder");
    files.push_back(dir + "/folder");

    std::atomic<bool> stop{false};
    EXPECT_EQ(total, LoadIntoPageCache(files, stop));
    stop = true;
    EXPECT_EQ(0u, LoadIntoPageCache(files, stop));
}

}  // namespace
