#include "conversion/shared_kana_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "conversion/kana_reading.h"

namespace {

// A piece small enough for the kernel to read all of it on one request.
constexpr off_t kPiece = off_t{1} << 20;

// The warm-ups loading now; conversions wait while there is any.
std::mutex g_warmUpMutex;
std::condition_variable g_warmUpEnded;
int g_warmUpsLoading = 0;

// The engine, opened by whichever thread asks first (a function-local static: the others wait
// for that opening).
const KanaReadingEngine* OpenedEngine() {
    static const std::unique_ptr<KanaReadingEngine> engine =
        KanaReadingEngine::OpenFirst(KanaReadingEngine::DefaultChoices());
    return engine.get();
}

void EndLoading() {
    {
        const std::lock_guard<std::mutex> lock(g_warmUpMutex);
        --g_warmUpsLoading;
    }
    g_warmUpEnded.notify_all();
}

// Brings one piece into the page cache: readahead where the file system has it, else a read.
void LoadPiece(int fd, off_t at, std::size_t length, std::vector<char>& buffer) {
    if (::readahead(fd, at, length) == 0) return;
    buffer.resize(static_cast<std::size_t>(kPiece));
    while (length > 0) {
        const ssize_t got = ::pread(fd, buffer.data(), length, at);
        if (got <= 0) return;
        at += got;
        length -= static_cast<std::size_t>(got);
    }
}

}  // namespace

const KanaReadingEngine* SharedKanaReadingEngine() {
    {
        std::unique_lock<std::mutex> lock(g_warmUpMutex);
        g_warmUpEnded.wait(lock, [] { return g_warmUpsLoading == 0; });
    }
    return OpenedEngine();
}

std::uint64_t LoadIntoPageCache(const std::vector<std::string>& files,
                                const std::atomic<bool>& stop) {
    std::uint64_t loaded = 0;
    std::vector<char> buffer;
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            for (off_t at = 0; at < st.st_size && !stop.load(); at += kPiece) {
                const off_t length = std::min(kPiece, st.st_size - at);
                LoadPiece(fd, at, static_cast<std::size_t>(length), buffer);
                loaded += static_cast<std::uint64_t>(length);
            }
        }
        ::close(fd);
    }
    return loaded;
}

KanaReadingWarmUp::KanaReadingWarmUp() {
    {
        const std::lock_guard<std::mutex> lock(g_warmUpMutex);
        ++g_warmUpsLoading;
    }
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        EndLoading();
        throw;
    }
}

KanaReadingWarmUp::~KanaReadingWarmUp() {
    m_stop = true;
    Wait();
}

void KanaReadingWarmUp::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void KanaReadingWarmUp::Run() {
    const KanaReadingEngine* engine = OpenedEngine();
    if (engine) m_bytes = LoadIntoPageCache(engine->DictionaryFiles(), m_stop);
    EndLoading();
    // The code and tables a reading goes through, once (its answer is not needed).
    if (engine && !m_stop) engine->Read("一日");
}
