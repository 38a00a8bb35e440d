#include "cli/say.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/print_line.h"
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
// clip.
class SayReader final : public IReaderHost {
public:
    enum class Mode { Play, PrintClips, Collect };

    SayReader(Mode mode, bool natural, std::FILE* out)
        : m_mode(mode), m_bNatural(natural), m_out(out) {}

    // Reads text, which it takes over rather than copies (a queue may be as big as memory);
    // particles are the natural reader's particle offsets in it.
    void Read(CString&& text, std::vector<std::ptrdiff_t> particles) {
        m_strQueue = std::move(text);
        m_nPos = 0;
        m_natural = NaturalReaderState{};
        m_natural.particles = std::move(particles);
        m_bTimer = true;
        const auto period =
            std::chrono::milliseconds(KanaVoiceInterval(READ_INTERVAL, CurrentKanaVoice()));
        // The first tick comes at once: there is no clip before it to wait for.
        auto due = Clock::now();
        while (m_bTimer) {
            if (m_mode == Mode::Play) std::this_thread::sleep_until(due);
            if (m_bNatural)
                NaturalReaderTick(TIMER_READ, m_strQueue, m_nPos, m_natural, *this);
            else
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
    bool m_bNatural;
    NaturalReaderState m_natural;
    std::FILE* m_out;
    CString m_strQueue;
    std::ptrdiff_t m_nPos = 0;
    bool m_bTimer = false;
    bool m_bFirst = true;
};

// Standard input as the text box would hold it: its NUL bytes are left out, as a dropped file's
// are, and the line end of its last line (LF or CR LF) is not part of the text.
std::string ReadStandardInput(std::FILE* in) {
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        for (const char c : std::string_view(buf, n))
            if (c != '\0') s.push_back(c);
    }
    if (s.ends_with('\n')) s.pop_back();
    if (s.ends_with('\r')) s.pop_back();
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

    // The reading of standard input alone is printed as it is read.
    if (opt.reading && opt.text.empty() && opt.files.empty() &&
        PrintReadingOfLines(in, out, opt.raw))
        return 0;

    // The text, as the window's text box would hold it; with files and no text, only the files.
    CString queue;
    std::vector<std::ptrdiff_t> particles;  // of the converted text, for natural voicing
    if (!opt.text.empty() || opt.files.empty()) {
        const std::string utf8 = opt.text.empty() ? ReadStandardInput(in) : JoinText(opt.text);
        const std::string text = Utf8ToCp932(utf8);
        queue = text.empty() ? CString("?") : CString(text);
        // The reading of the text itself (not of the "?"), as the window's read-aloud does.
        std::string reading;
        if (!opt.raw && GetFirstReverseConversion(nullptr, text.c_str(), reading)) {
            queue = CString(reading);
            std::vector<ReadingSegment> segments;
            if (opt.natural && GetReverseConversionSegments(text.c_str(), segments))
                particles = ParticleOffsets(segments, queue.str());
        }
    }

    int status = 0;
    for (const std::string& path : opt.files) {
        const TextAppendResult appended = AppendTextFile(queue.str(), path.c_str());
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

    if (opt.reading) {
        PrintLine(out, Cp932ToUtf8(queue.str()));  // a failed write is told below
        return status;
    }

    if (opt.wavPath.empty()) {
        SayReader reader(opt.clips ? SayReader::Mode::PrintClips : SayReader::Mode::Play,
                         opt.natural, out);
        reader.Read(std::move(queue), std::move(particles));
        return status;
    }

    // The file's rate is the clear voice's own, so that its clips go in sample for sample.
    static_assert(WavFileWriter::kRate == kClearVoiceRate);
    WavFileWriter wav;
    if (wav.Open(opt.wavPath)) {
        ScopedWaveOutput scoped(&wav);
        SayReader reader(SayReader::Mode::Collect, opt.natural, out);
        reader.Read(std::move(queue), std::move(particles));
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
