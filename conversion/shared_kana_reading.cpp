#include "conversion/shared_kana_reading.h"

#include <sys/resource.h>

#include <memory>

#include "conversion/kana_reading.h"

namespace {

// Everyday sentences: particles, common verbs and adjectives in several forms, numbers with
// counters, katakana and a kanji compound, so that the dictionary pages of the commonest words
// and of their connections are read once.
constexpr const char* kEverydaySentences[] = {
    "今日は良い天気ですね。",
    "私は毎朝七時に起きて、駅まで歩いて行きます。",
    "昨日友達と新しい店でコーヒーを二杯飲みました。",
    "この本はとても面白かったので、もう一度読みたい。",
    "日本語を勉強している学生が三人います。",
};

// The engine, opened by whichever thread asks first (a function-local static: the others wait
// for that opening).
const KanaReadingEngine* OpenedEngine() {
    static const std::unique_ptr<KanaReadingEngine> engine =
        KanaReadingEngine::OpenFirst(KanaReadingEngine::DefaultChoices());
    return engine.get();
}

// The page faults of the calling thread so far that had to wait for the disk.
long DiskFaults() {
    struct rusage usage {};
    return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_majflt : 0;
}

}  // namespace

const KanaReadingEngine* SharedKanaReadingEngine() { return OpenedEngine(); }

KanaReadingWarmUp::KanaReadingWarmUp() : m_thread([this] { Run(); }) {}

KanaReadingWarmUp::~KanaReadingWarmUp() {
    m_stop = true;
    Wait();
}

void KanaReadingWarmUp::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void KanaReadingWarmUp::Run() {
    const KanaReadingEngine* engine = OpenedEngine();
    if (!engine) return;
    // Their readings are not needed: reading them brings in the pages they touch. When the
    // first one finds all its pages in the page cache, so will the others (the files are
    // warm): they are left out, and a warm start costs the CPU of one sentence.
    for (const char* sentence : kEverydaySentences) {
        if (m_stop) return;
        const long faults = DiskFaults();
        engine->Read(sentence);
        ++m_sentences;
        if (DiskFaults() == faults) return;
    }
}
