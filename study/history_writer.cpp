/*
 * Passes answers from the caller's thread to one background thread that alone uses the store.
 * Record queues an answer and wakes that thread, which opens the store, carries earlier progress
 * over and then writes the queue in order. One mutex guards the queue, flags, count and callback,
 * and it is released around the store's calls.
 */
#include "study/history_writer.h"

#include <QtGlobal>
#include <chrono>

HistoryWriter::HistoryWriter(QString path, std::optional<CarriedProgress> carried)
    : m_path(std::move(path)), m_carried(std::move(carried)), m_thread([this] { Run(); }) {}

HistoryWriter::~HistoryWriter() {
    Flush(5000);
    {
        std::lock_guard lock(m_mutex);
        // Run leaves its loop only when the queue is empty, so the join also waits for answers
        // still queued after the flush timed out.
        m_bStop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HistoryWriter::Record(const StudyAnswer& answer) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(answer);
    }
    m_wake.notify_all();
}

bool HistoryWriter::Flush(int nMilliseconds) {
    std::unique_lock lock(m_mutex);
    // An empty queue alone proves little: the store may still be opening, or the last answer may
    // be popped but not yet written.
    return m_idle.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                           [this] { return m_bOpened && m_queue.empty() && !m_bBusy; });
}

int HistoryWriter::Written() const {
    std::lock_guard lock(m_mutex);
    return m_nWritten;
}

QString HistoryWriter::Problem() const {
    std::lock_guard lock(m_mutex);
    return m_problem;
}

void HistoryWriter::SetOnWritten(std::function<void(int)> onWritten) {
    std::lock_guard lock(m_mutex);
    m_onWritten = std::move(onWritten);
}

void HistoryWriter::Run() {
    HistoryStore store;
    const QString problem = store.Open(m_path);
    if (!problem.isEmpty()) qWarning("%s", qUtf8Printable(problem));
    if (m_carried) store.CarryOver(*m_carried);
    std::unique_lock lock(m_mutex);
    m_problem = problem;
    m_bOpened = true;
    m_idle.notify_all();
    for (;;) {
        m_wake.wait(lock, [this] { return m_bStop || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, with nothing left to write
        const StudyAnswer answer = std::move(m_queue.front());
        m_queue.pop_front();
        m_bBusy = true;
        lock.unlock();
        const bool written = store.Record(answer);
        lock.lock();
        m_bBusy = false;
        if (written) {
            ++m_nWritten;
            // Called with m_mutex held, so the callback must not call this writer's locking
            // methods, such as Written or Flush.
            if (m_onWritten) m_onWritten(m_nWritten);
        } else if (!m_bWriteFailed && problem.isEmpty()) {
            // Once, not per answer (a full disk fails every write): the answers go unsaved.
            m_bWriteFailed = true;
            qWarning("The study history %s could not be written: answers are not kept.",
                     qUtf8Printable(m_path));
        }
        if (m_queue.empty()) m_idle.notify_all();
    }
}
