#pragma once
// The files dropped on the window, read one after the other in the order they came, each text
// handed to the window when it is read.
//
// A file that is known to be short (a regular file of at most kReadAtOnce bytes) is read at
// once, within Add, when no file before it is still being read: the window gets its text before
// the drop returns, as it always did. Any other file (a long one, or one whose size says
// nothing, as those of /proc) is read on a thread of its own, so that the window goes on
// answering and reading while it is read; its text is handed over on the window's thread when
// it is complete. Progress() tells how far the file being read has come.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/text_file.h"

class DroppedFiles : public QObject {
public:
    static constexpr std::uint64_t kReadAtOnce = std::uint64_t{4} << 20;

    // What became of one file, with its text (CP932, as AppendTextFile appends it).
    struct Read {
        std::string path;
        std::string text;
        TextAppendResult result;
    };
    // Called on the window's thread for each file, in the order they were added.
    using Done = std::function<void(Read&& read)>;

    explicit DroppedFiles(Done done, TextReadOptions options = {});
    ~DroppedFiles() override;
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    // Reads the file at path after those added before it.
    void Add(std::string path);
    // Forgets the files not yet read and stops the one being read: none of them is handed over.
    void Cancel();

    // Whether a file is being read in the background.
    bool Busy() const { return m_worker.joinable(); }
    // The file being read in the background: its path, the bytes read so far and its size
    // (0 when its size says nothing).
    struct Progress {
        std::string path;
        std::uint64_t read = 0;
        std::uint64_t size = 0;
    };
    Progress Current() const;

private:
    void StartNext();
    void Finish(std::uint64_t generation, Read&& read);

    Done m_done;
    TextReadOptions m_options;
    std::deque<std::string> m_waiting;  // added, not yet begun
    std::thread m_worker;
    std::string m_current;  // the path the worker reads
    std::uint64_t m_currentSize = 0;
    std::atomic<std::uint64_t> m_progress{0};
    std::atomic<bool> m_cancel{false};
    std::uint64_t m_generation = 0;  // of the read under way; a handed-over read of another
                                     // generation was cancelled
};
