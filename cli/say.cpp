#include "cli/say.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/say_options.h"
#include "cli/shell_quote.h"
#include "cli/streamed_reading.h"
#include "cli/wav_file_writer.h"
#include "framework/cstring.h"
#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "platform/text_file.h"
#include "reading/natural_reader.h"
#include "reading/reader.h"
#include "sound/kana_sound.h"
#include "sound/kana_voice.h"
#include "version.h"

namespace {

using Clock = std::chrono::steady_clock;

// Hosts the reader as the window does: the queue and position, and a reading timer that ticks
// at once and then every READ_INTERVAL, and never holds more than one tick pending behind a long
// clip. The queue comes in pieces: the reader reads each as far as it can without coming near its
// end, where a character could go on into the next piece; what it has read is let go.
class SayReader final : public IReaderHost, public QueueSink {
public:
    enum class Mode { Play, PrintClips, Collect };

    SayReader(Mode mode, bool natural, std::FILE* out)
        : m_mode(mode), m_bNatural(natural), m_out(out) {}

    void Add(std::string_view text, const std::vector<std::ptrdiff_t>& particles) override {
        if (m_nPos >= kLetGo) LetGoOfWhatWasRead();
        const std::ptrdiff_t base = m_strQueue.GetLength();
        for (const std::ptrdiff_t at : particles) m_natural.particles.push_back(base + at);
        m_strQueue.Append(text.data(), text.size());
        Tick(false);
    }

    // The queue so far ends on a whole character, a line's text: it is read to its end now,
    // rather than kept until more comes, and the reader, stopped there, starts again on the next
    // piece as the window's reader starts on a new text.
    void Flush() override {
        Tick(true);
        m_bTimer = true;
    }

    void End() override {
        Tick(true);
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
    // Bytes kept unread past the position while more of the queue may come: a tick reads a
    // character, or a mora of a kana and a small kana (4 bytes at most), and this is more.
    static constexpr std::ptrdiff_t kLookAhead = 8;
    // Bytes read that are let go of at once: each piece is read up to its last few bytes, so
    // that only those are moved when the read ones go.
    static constexpr std::ptrdiff_t kLetGo = 4 * 1024;

    // Ticks while the queue holds more than kLookAhead bytes past the position; at its end,
    // until the reader stops.
    void Tick(bool atEnd) {
        const auto period =
            std::chrono::milliseconds(KanaVoiceInterval(READ_INTERVAL, CurrentKanaVoice()));
        if (!m_bStarted) {
            // The first tick comes at once: there is no clip before it to wait for.
            m_due = Clock::now();
            m_bStarted = true;
        }
        while (m_bTimer && (atEnd || m_strQueue.GetLength() - m_nPos > kLookAhead)) {
            if (m_mode == Mode::Play) std::this_thread::sleep_until(m_due);
            if (m_bNatural)
                NaturalReaderTick(TIMER_READ, m_strQueue, m_nPos, m_natural, *this);
            else
                ReaderTick(TIMER_READ, m_strQueue, m_nPos, *this);
            // The next tick is one period after the last; one missed while a clip played is
            // delivered at once, and any more are dropped.
            m_due += period;
            const auto now = Clock::now();
            while (m_due + period <= now) m_due += period;
        }
    }

    // Takes the bytes before the position out of the queue, and moves what points into it.
    void LetGoOfWhatWasRead() {
        const std::ptrdiff_t n = m_nPos;
        m_strQueue.str().erase(0, static_cast<std::size_t>(n));
        m_nPos = 0;
        if (m_natural.moraEnd >= 0) m_natural.moraEnd -= n;
        auto& particles = m_natural.particles;
        const auto kept = std::lower_bound(particles.begin(), particles.end(), n);
        particles.erase(particles.begin(), kept);
        for (std::ptrdiff_t& at : particles) at -= n;
    }

    Mode m_mode;
    bool m_bNatural;
    NaturalReaderState m_natural;
    std::FILE* m_out;
    CString m_strQueue;
    std::ptrdiff_t m_nPos = 0;
    bool m_bTimer = true;
    bool m_bStarted = false;
    Clock::time_point m_due;
    bool m_bFirst = true;
};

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Makes the queue, as the window's text box and dropped files would fill it, into sink: the
// reading of the text (with files and no text, only the files), then each file's text. Returns
// the exit status so far: 1 when a file could not be read whole.
int MakeQueue(const SayOptions& opt, std::FILE* in, std::FILE* err, QueueSink& sink) {
    if (!opt.text.empty() || opt.files.empty()) {
        bool any = false;
        if (opt.text.empty()) {
            TextLines lines(in, true, true);
            any = AddReadingOfLines(lines, opt.raw, opt.natural, sink);
        } else if (std::string joined = JoinText(opt.text); !joined.empty()) {
            // The arguments' text as it stands, a line at a time.
            const std::unique_ptr<std::FILE, FileCloser> text(
                fmemopen(joined.data(), joined.size(), "r"));
            if (!text) throw std::bad_alloc();
            TextLines lines(text.get(), false);
            any = AddReadingOfLines(lines, opt.raw, opt.natural, sink);
        }
        // An empty text reads as "?", as the window reads an empty text box.
        if (!any) sink.Add("?", {});
    }

    int status = 0;
    // A file's text in pieces of a few KB, however much one read of it takes.
    const std::function<void(std::string_view)> add = [&sink](std::string_view text) {
        constexpr std::size_t kPiece = 4 * 1024;
        for (std::size_t at = 0; at < text.size(); at += kPiece)
            sink.Add(text.substr(at, kPiece), {});
    };
    for (const std::string& path : opt.files) {
        const TextAppendResult appended = StreamTextFile(path.c_str(), add);
        if (appended.tooLarge) {
            std::fprintf(err, "sorone-say: only the first GiB of %s is read\n",
                         QuoteForMessage(path).c_str());
            status = 1;
        } else if (!appended.ok) {
            std::fprintf(err, "sorone-say: cannot read %s: %s\n", QuoteForMessage(path).c_str(),
                         appended.reason);
            status = 1;
        }
    }
    sink.End();
    return status;
}

// Everything RunSay does but catching memory's running out and checking standard output.
int Say(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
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

    SetKanaVoice({opt.clear, opt.slow});

    // The queue goes to its reader as it is made.
    if (opt.reading) {
        ReadingPrinter printer(out);
        return MakeQueue(opt, in, err, printer);
    }
    if (opt.wavPath.empty()) {
        SayReader reader(opt.clips ? SayReader::Mode::PrintClips : SayReader::Mode::Play,
                         opt.natural, out);
        return MakeQueue(opt, in, err, reader);
    }

    // The file's rate is the clear voice's own, so that its clips go in sample for sample.
    static_assert(WavFileWriter::kRate == kClearVoiceRate);
    WavFileWriter wav;
    int status = 0;
    if (wav.Open(opt.wavPath)) {
        ScopedWaveOutput scoped(&wav);
        SayReader reader(SayReader::Mode::Collect, opt.natural, out);
        status = MakeQueue(opt, in, err, reader);
    }
    switch (wav.Finish()) {
        case WavFileWriter::Status::Ok:
            return status;
        case WavFileWriter::Status::TooLarge:
            std::fprintf(err,
                         "sorone-say: the reading is longer than a WAV file can hold (4 GiB)\n");
            return 1;
        case WavFileWriter::Status::CannotWrite:
            break;
    }
    std::fprintf(err, "sorone-say: cannot write %s: %s\n", QuoteForMessage(opt.wavPath).c_str(),
                 std::strerror(wav.error()));
    return 1;
}

}  // namespace

int RunSay(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    int status;
    try {
        status = Say(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        std::fputs("sorone-say: out of memory\n", err);
        return 1;
    }
    // What went to standard output must have got there.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "sorone-say: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return status;
}
