#include "ui/dropped_files.h"

#include <memory>
#include <optional>
#include <utility>

DroppedFiles::DroppedFiles(Done done, TextReadOptions options)
    : m_done(std::move(done)), m_options(options) {
    m_options.progress = &m_progress;
    m_options.cancel = &m_cancel;
}

DroppedFiles::~DroppedFiles() {
    m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
}

void DroppedFiles::Add(std::string path) {
    if (!Busy() && m_waiting.empty()) {
        const std::optional<std::uint64_t> size = RegularFileSize(path.c_str());
        // Nothing to read, or little: at once. A size of 0 says nothing of a file of /proc.
        if (!size || (*size > 0 && *size <= kReadAtOnce)) {
            Read read{std::move(path), {}, {true, nullptr}};
            TextReadOptions options = m_options;
            options.progress = nullptr;
            options.cancel = nullptr;
            read.result = AppendTextFile(read.text, read.path.c_str(), options);
            m_done(std::move(read));
            return;
        }
    }
    m_waiting.push_back(std::move(path));
    if (!Busy()) StartNext();
}

void DroppedFiles::Cancel() {
    m_waiting.clear();
    if (!m_worker.joinable()) return;
    m_cancel = true;
    m_worker.join();  // the read stops within one block
    m_cancel = false;
    m_current.clear();
    ++m_generation;
}

DroppedFiles::Progress DroppedFiles::Current() const {
    if (!Busy()) return {};
    return {m_current, m_progress.load(), m_currentSize};
}

void DroppedFiles::StartNext() {
    if (m_waiting.empty()) return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_currentSize = RegularFileSize(m_current.c_str()).value_or(0);
    m_progress = 0;
    const std::uint64_t generation = ++m_generation;
    m_worker = std::thread([this, path = m_current, generation] {
        auto read = std::make_shared<Read>(Read{path, {}, {true, nullptr}});
        read->result = AppendTextFile(read->text, path.c_str(), m_options);
        if (read->result.cancelled) return;
        // Handed over on the window's thread; dropped there if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, read, generation] { Finish(generation, std::move(*read)); },
            Qt::QueuedConnection);
    });
}

void DroppedFiles::Finish(std::uint64_t generation, Read&& read) {
    // A read cancelled after it had finished is not handed over.
    if (generation != m_generation || !m_worker.joinable()) return;
    m_worker.join();
    m_current.clear();
    m_done(std::move(read));
    if (!Busy()) StartNext();
}
