#include "cli/say.h"

#include <chrono>
#include <string>
#include <thread>

#include "cli/say_options.h"
#include "cli/wav_collector.h"
#include "framework/cstring.h"
#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "platform/text_file.h"
#include "reading/reader.h"
#include "sound/kana_sound.h"
#include "version.h"

namespace {

using Clock = std::chrono::steady_clock;

// Hosts the reader as the window does: the queue and position, and a reading timer that ticks
// every READ_INTERVAL and never holds more than one tick pending behind a long clip.
class SayReader final : public IReaderHost {
public:
    enum class Mode { Play, PrintClips, Collect };

    SayReader(Mode mode, std::FILE* out) : m_mode(mode), m_out(out) {}

    void Read(const CString& text) {
        m_strQueue = text;
        m_nPos = 0;
        m_bTimer = true;
        const auto period = std::chrono::milliseconds(READ_INTERVAL);
        auto due = Clock::now() + period;
        while (m_bTimer) {
            if (m_mode == Mode::Play) std::this_thread::sleep_until(due);
            ReaderTick(TIMER_READ, m_strQueue, m_nPos, *this);
            // The next tick is one period after the last; one missed while a clip played is
            // delivered at once, and any more are dropped.
            due += period;
            const auto now = Clock::now();
            while (due + period <= now) due += period;
        }
        if (m_mode == Mode::PrintClips) std::fputc('\n', m_out);
    }

    void PlayReaderClip(int nClip) override {
        if (m_mode == Mode::PrintClips) {
            std::fprintf(m_out, m_bFirst ? "%d" : " %d", nClip);
            m_bFirst = false;
        } else {
            PlayKanaSound(nClip);
        }
    }
    void StopReadTimer() override { m_bTimer = false; }

private:
    Mode m_mode;
    std::FILE* m_out;
    CString m_strQueue;
    int m_nPos = 0;
    bool m_bTimer = false;
    bool m_bFirst = true;
};

std::string ReadAll(std::FILE* in) {
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) s.append(buf, n);
    return s;
}

std::string JoinText(const std::vector<std::string>& parts) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) s += ' ';
        s += parts[i];
    }
    return s;
}

// Puts a WaveOutput in place of the sound output for the lifetime of this object; with null the
// sound output stays as it is.
class ScopedWaveOutput {
public:
    explicit ScopedWaveOutput(WaveOutput* o) : m_active(o) {
        if (m_active) SetWaveOutput(m_active);
    }
    ~ScopedWaveOutput() {
        if (m_active) SetWaveOutput(nullptr);
    }
    ScopedWaveOutput(const ScopedWaveOutput&) = delete;
    ScopedWaveOutput& operator=(const ScopedWaveOutput&) = delete;

private:
    WaveOutput* m_active;
};

}  // namespace

int RunSay(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    const ParseResult parsed = ParseSayOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(err, "sorone-say: %s (try 'sorone-say --help')\n", parsed.error.c_str());
        return 2;
    }
    const SayOptions& opt = parsed.options;
    if (opt.help) {
        std::fputs(kSayUsage, out);
        return 0;
    }
    if (opt.version) {
        std::fprintf(out, "sorone-say %s\n", SORONE_FILE_VERSION);
        const char* dictionary = ReverseConversionDictionary();
        std::fprintf(out, "readings: %s\n", dictionary ? dictionary : "none (no dictionary)");
        return 0;
    }

    // The text, as the window's text box would hold it; with files and no text, only the files.
    CString queue;
    if (!opt.text.empty() || opt.files.empty()) {
        std::string utf8 = opt.text.empty() ? ReadAll(in) : JoinText(opt.text);
        if (opt.text.empty()) {
            // A text from standard input ends with its last line's line feed, which is not read.
            while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
        }
        const std::string text = Utf8ToCp932(utf8);
        queue = text.empty() ? CString("?") : CString(text);
        // The reading of the text itself (not of the "?"), as the window's read-aloud does.
        std::string reading;
        if (!opt.raw && GetFirstReverseConversion(nullptr, text.c_str(), reading))
            queue = CString(reading);
    }

    int status = 0;
    for (const std::string& path : opt.files) {
        const TextAppendResult appended = AppendTextFile(queue.str(), path.c_str());
        if (!appended.ok) {
            std::fprintf(err, "sorone-say: cannot read '%s': %s\n", path.c_str(), appended.reason);
            status = 1;
        }
    }

    if (opt.reading) {
        std::fprintf(out, "%s\n", Cp932ToUtf8(queue.str()).c_str());
        return status;
    }

    WavCollector collector;
    const bool collect = !opt.wavPath.empty();
    ScopedWaveOutput scoped(collect ? &collector : nullptr);
    SayReader::Mode mode = opt.clips ? SayReader::Mode::PrintClips
                           : collect ? SayReader::Mode::Collect
                                     : SayReader::Mode::Play;
    SayReader reader(mode, out);
    reader.Read(queue);

    if (collect && !opt.clips && !collector.WriteFile(opt.wavPath)) {
        std::fprintf(err, "sorone-say: cannot write '%s'\n", opt.wavPath.c_str());
        return 1;
    }
    return status;
}
