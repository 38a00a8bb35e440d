#pragma once
// The window's way into the history: answers are handed over at once and written by a thread
// of their own, so that the next question never waits for the disk. The thread opens the store
// (moving a damaged file aside, study/history_store.h) before its first write and prints the
// store's line of warning, if any, once.
//
//   HistoryWriter writer(HistoryStore::DefaultPath());
//   writer.Record(answer);  // returns at once
//   writer.Flush(2000);     // for tests and at exit: waits until every answer is written

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "study/history_store.h"
#include "study/study_answer.h"

class HistoryWriter : public IAnswerSink {
public:
    // carried: what the settings held, carried over into the store once (if never before).
    explicit HistoryWriter(QString path, std::optional<CarriedProgress> carried = std::nullopt);
    // Writes what is still queued (for up to a few seconds), then stops the thread.
    ~HistoryWriter() override;
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    void Record(const StudyAnswer& answer) override;
    // Waits up to nMilliseconds until the store is open and every answer recorded so far is
    // written (or failed); returns whether that happened in time.
    bool Flush(int nMilliseconds);
    // Answers committed to the file so far.
    int Written() const;
    // The store's line of warning from opening it (empty: none, or not opened yet).
    QString Problem() const;
    // For tests: runs after each answer is committed, on the writer's thread.
    void SetOnWritten(std::function<void(int nWritten)> onWritten);

private:
    void Run();

    const QString m_path;
    const std::optional<CarriedProgress> m_carried;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // an answer is queued, or the writer is to stop
    std::condition_variable m_idle;  // the queue is empty and nothing is being written
    std::deque<StudyAnswer> m_queue;
    bool m_bOpened = false;
    bool m_bBusy = false;
    bool m_bStop = false;
    bool m_bWriteFailed = false;  // a write failed and it was said
    int m_nWritten = 0;
    QString m_problem;
    std::function<void(int)> m_onWritten;
    std::thread m_thread;  // last: started once the rest is set up
};
