#pragma once
// The program's one reading engine, and its warm-up for a window that converts on request.
//
// The engine is opened on first use with the first of KanaReadingEngine::DefaultChoices() that
// loads, and kept to the end: the dictionary is chosen once. While the dictionary's files are
// not in the page cache, a conversion reads from the disk the pages its lookups touch (and only
// those: the engine's mappings are read at random, see conversion/mapped_file_advice.h). The
// warm-up opens the engine on a thread of its own and then reads a few everyday sentences, so
// that the pages most text needs are in the page cache when the first conversion comes, without
// reading the rest of the files; when the first sentence finds its pages in the page cache, the
// files are warm and the warm-up ends there. A conversion never waits for the warm-up: one asked
// for while it runs goes on beside it.

#include <atomic>
#include <thread>

class KanaReadingEngine;

// The engine of the program; null (on this and every later call) when no dictionary could be
// loaded. Any thread may call it, and the engine's readings may be asked for on several threads
// at once. While another thread is opening the engine, the call waits for that opening.
const KanaReadingEngine* SharedKanaReadingEngine();

class KanaReadingWarmUp {
public:
    // Starts the warm-up: the engine is opened, then the sentences are read.
    KanaReadingWarmUp();
    // Ends the warm-up after the sentence it is reading and waits for its thread.
    ~KanaReadingWarmUp();
    KanaReadingWarmUp(const KanaReadingWarmUp&) = delete;
    KanaReadingWarmUp& operator=(const KanaReadingWarmUp&) = delete;

    // Waits until the warm-up has done all it does. Called by the object's owner only.
    void Wait();
    // The sentences the warm-up has read; final after Wait (none without a dictionary, one when
    // the files were in the page cache).
    int SentencesRead() const { return m_sentences.load(); }

private:
    void Run();

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_sentences{0};
    std::thread m_thread;  // last, so that it starts after the members it uses
};
