#pragma once
// The program's one reading engine, and its warm-up for a window that converts on request.
//
// The engine is opened on first use with the first of KanaReadingEngine::DefaultChoices() that
// loads, and kept to the end: the dictionary is chosen once. With UniDic, the first conversion
// after the opening would read hundreds of megabytes of the dictionary's mapped files from the
// disk a page at a time; a warm-up opens the engine on a thread of its own and then reads the
// files through once, in large pieces, so that they are in the page cache when the first
// conversion comes. A conversion asked for while a warm-up runs waits for it to end, as the
// pieces come faster in order than the pages would out of order.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class KanaReadingEngine;

// The engine of the program; null (on this and every later call) when no dictionary could be
// loaded. Any thread may call it, and the engine's readings may be asked for on several threads
// at once. While a KanaReadingWarmUp is loading, the call waits for it.
const KanaReadingEngine* SharedKanaReadingEngine();

// Asks the kernel to read files into the page cache, a piece at a time, and returns how many
// bytes it covered. A file that cannot be opened is passed over; stop, looked at before each
// piece, ends the work early.
std::uint64_t LoadIntoPageCache(const std::vector<std::string>& files,
                                const std::atomic<bool>& stop);

class KanaReadingWarmUp {
public:
    // Starts the warm-up: the engine is opened and its files loaded (as
    // KanaReadingEngine::DictionaryFiles names them), then one word is read.
    KanaReadingWarmUp();
    // Ends the warm-up at its next piece of file and waits for its thread.
    ~KanaReadingWarmUp();
    KanaReadingWarmUp(const KanaReadingWarmUp&) = delete;
    KanaReadingWarmUp& operator=(const KanaReadingWarmUp&) = delete;

    // Waits until the warm-up has done all it does. Called by the object's owner only.
    void Wait();
    // The bytes of dictionary files the warm-up covered; final after Wait.
    std::uint64_t BytesLoaded() const { return m_bytes.load(); }

private:
    void Run();

    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_bytes{0};
    std::thread m_thread;  // last, so that it starts after the members it uses
};
