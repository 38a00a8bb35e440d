#include "ui/read_aloud_conversion.h"

#include <QEventLoop>
#include <QMetaObject>
#include <future>
#include <memory>

#include "platform/reverse_conversion.h"

ReadAloudConversion::ReadAloudConversion()
    : m_convert([](HWND hWnd, const std::string& text, ReverseConversionSegments* source) {
          Result r;
          r.found = GetFirstReverseConversionByLines(hWnd, text, r.candidate);
          // The first line's words, ready for the reading's first tick; the others follow
          // as the reading comes to them.
          if (source && r.found) source->LineAt(r.candidate, 0);
          return r;
      }) {}

std::optional<ReadAloudConversion::Result> ReadAloudConversion::Run(
    HWND hWnd, const std::string& text, ReverseConversionSegments* source) {
    const unsigned generation = ++m_generation;
    m_lastRun = generation;
    ++m_running;
    QEventLoop loop;
    // The worker wakes the loop through the loop's own thread's queue.
    std::future<Result> result =
        std::async(std::launch::async, [&loop, convert = m_convert, hWnd, text, source] {
            Result r = convert(hWnd, text, source);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            return r;
        });
    // A conversion that was quick is done before the loop has run once.
    if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) loop.exec();
    Result r = result.get();
    --m_running;
    if (generation != m_generation) return std::nullopt;
    return r;
}
