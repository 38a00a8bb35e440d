// Playback overhead: for each of the 49 clips, the wall time of PlayKanaSound over the clip's
// own length, side by side with paplay playing the same clip from a file, and with the ALSA
// output going to the same server through ALSA's PulseAudio plugin.
//
// Usage: playback_bench [--clear] [--slow] [ROUNDS]. Plays on PULSE_SERVER when it is set, else
// on a private pulseaudio with a null sink that it starts and stops itself. --clear and --slow
// play the clips of that voice (sound/kana_voice.h) instead of the default one.
//
// playback_bench --silent-server: instead, the time PlayKanaSound takes when the sound server
// accepts the connection and never answers (a socket of its own), at the first clip and after.
//
// playback_bench --per-process [ROUNDS]: one process per clip, as a script would play them:
// sorone-say --raw with the clip's kana against paplay with the clip's file, alternately, each
// timed from its start to its end; prints the medians of their times over the clip's length.
//
// playback_bench --first-click [RUNS]: a fresh process each run plays a clip 0.5 s (then, in
// other runs, 1 s and 2 s) after its start and again three times 0.5 s apart, as a learner clicks:
// with the output opened at the
// start (OpenKanaSoundOutputAhead, as the window does) and with it opened by the first clip;
// prints the medians of the first clip's time and the later clips' times, and their ratio.
// Between runs nothing plays on the server for a second, so each first clip meets an idle
// server.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/alsa_wave_output.h"
#include "platform/encoding.h"
#include "platform/resource.h"
#include "platform/wave_image.h"
#include "platform/wave_playback.h"
#include "reading/kana_table.h"
#include "sound/kana_sound.h"
#include "sound/kana_voice.h"
#include "tests/platform/private_pulse_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename F>
double Time(F&& f) {
    const auto start = Clock::now();
    f();
    return Seconds(Clock::now() - start);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Clip {
    const void* image = nullptr;
    std::size_t imageBytes = 0;
    WaveView wave;
    double seconds = 0;
    std::string file;  // the image written out for paplay
};

bool LoadClip(int k, const std::string& dir, Clip& clip) {
    char name[256];
    FormatClipName(name, sizeof name, k);
    HRSRC res = FindResourceA(nullptr, name, KanaVoiceResourceType(CurrentKanaVoice()));
    if (!res) return false;
    clip.image = LockResource(LoadResource(nullptr, res));
    clip.imageBytes = SizeofResource(nullptr, res);
    const std::optional<WaveView> wave = ParseWaveImage(clip.image, clip.imageBytes);
    if (!wave) return false;
    clip.wave = *wave;
    const WaveFormat& f = wave->format;
    clip.seconds = double(wave->size) / (f.samplesPerSec * f.channels * (f.bitsPerSample / 8));
    clip.file = dir + "/" + name + ".wav";
    FILE* out = std::fopen(clip.file.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(clip.image, 1, clip.imageBytes, out) == clip.imageBytes;
    return std::fclose(out) == 0 && written;
}

int SilentServer() {
    SilentPulseServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "playback_bench: %s\n", why.c_str());
        return 1;
    }
    std::printf("server: %s (accepts and never answers)\n", std::getenv("PULSE_SERVER"));
    BOOL played = FALSE;
    const double first = Time([&] { played = PlayKanaSound(0); });
    std::printf("first PlayKanaSound(0): %.3f s, %s; output: %s\n", first,
                played ? "played" : "not played", CurrentWaveOutput() ? "open" : "none");
    for (int i = 1; i <= 3; ++i) {
        const double t = Time([&] { played = PlayKanaSound(0); });
        std::printf("PlayKanaSound(0) #%d: %.3f s, %s\n", i + 1, t,
                    played ? "played" : "not played");
    }
    std::printf("connections the server accepted: %d\n", server.Accepted());
    return 0;
}

// The kana of the first row of the sound table that clip k voices, in UTF-8; empty for none.
std::string KanaOfClip(int k) {
    for (const KANA_SOUND& row : g_kanaSounds)
        if (row.clip == k) return Cp932ToUtf8(row.code);
    return {};
}

// Runs a program to its end; its wall time in seconds, or -1 when it failed.
double TimeProcess(const std::vector<std::string>& argv) {
    int status = -1;
    const double t = Time([&] {
        if (auto p = ChildProcess::Start(argv)) status = p->Wait();
    });
    return status == 0 ? t : -1;
}

// Where the command's clips are written out for paplay: a folder of its own, removed at the end.
class ClipFolder {
public:
    ClipFolder() {
        char pattern[] = "/tmp/sorone-bench-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~ClipFolder() {
        for (const std::string& f : files_) std::remove(f.c_str());
        if (!path_.empty()) std::remove(path_.c_str());
    }
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    // Loads clip k and writes its file; false when it is missing or cannot be written.
    bool Load(int k, Clip& clip) {
        if (path_.empty() || !LoadClip(k, path_, clip)) return false;
        files_.push_back(clip.file);
        return true;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

int PerProcess(int rounds) {
    if (!ProgramOnPath("paplay")) {
        std::fprintf(stderr, "playback_bench: paplay is not installed\n");
        return 1;
    }
    ClipFolder folder;
    std::vector<double> ours, paplay;
    std::printf("%5s %5s %6s %8s %8s %8s\n", "round", "clip", "kana", "length", "sorone-say",
                "paplay");
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < KANA_CLIP_COUNT; ++k) {
            const std::string kana = KanaOfClip(k);
            Clip c;
            if (kana.empty() || !folder.Load(k, c)) continue;
            const double ts = TimeProcess({SORONE_SAY_PATH, "--raw", kana});
            const double tp = TimeProcess({"paplay", c.file});
            if (ts < 0 || tp < 0) {
                std::fprintf(stderr, "playback_bench: clip %d: sorone-say or paplay failed\n", k);
                return 1;
            }
            ours.push_back(ts / c.seconds);
            paplay.push_back(tp / c.seconds);
            std::printf("%5d %5d %6s %8.3f %8.3f %8.3f\n", r, k, kana.c_str(), c.seconds, ts, tp);
        }
    }
    const double a = Median(ours), b = Median(paplay);
    std::printf("median time over length: sorone-say %.3f, paplay %.3f, ratio %.3f (goal <= 1.1)\n",
                a, b, b > 0 ? a / b : 0);
    return 0;
}

// One run of --first-click: prints "<first clip s> <median of the later clips s>".
int FirstClickChild(bool ahead, double delay) {
    const auto start = Clock::now();
    if (ahead) OpenKanaSoundOutputAhead();
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay)));
    const double first = Time([] { PlayKanaSound(0); });
    std::vector<double> later;
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        later.push_back(Time([] { PlayKanaSound(0); }));
    }
    std::printf("%.6f %.6f\n", first, Median(later));
    return CurrentWaveOutput() ? 0 : 1;
}

int FirstClick(const char* self, int runs) {
    for (const char* delay : {"0.5", "1.0", "2.0"}) {
        std::printf("clip 0 played %s s after the start, then three times 0.5 s apart\n", delay);
        for (const bool ahead : {true, false}) {
            std::vector<double> firsts, laters;
            for (int i = 0; i < runs; ++i) {
                std::this_thread::sleep_for(std::chrono::seconds(1));  // the server idles
                const std::optional<std::string> out = RunAndCapture(
                    {self, "--first-click-child", ahead ? "ahead" : "at-first-clip", delay});
                double first = 0, later = 0;
                if (!out || std::sscanf(out->c_str(), "%lf %lf", &first, &later) != 2) {
                    std::fprintf(stderr, "playback_bench: a run failed (no sound output?)\n");
                    return 1;
                }
                firsts.push_back(first);
                laters.push_back(later);
            }
            const double f = Median(firsts), l = Median(laters);
            std::printf(
                "output opened %-22s first click %.3f s, later clicks %.3f s, ratio %.2f "
                "(max first %.3f s)\n",
                ahead ? "at the start:" : "by the first click:", f, l, l > 0 ? f / l : 0,
                *std::max_element(firsts.begin(), firsts.end()));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--silent-server") return SilentServer();
    if (argc > 3 && std::string(argv[1]) == "--first-click-child")
        return FirstClickChild(std::string(argv[2]) == "ahead", std::atof(argv[3]));
    const bool perProcess = argc > 1 && std::string(argv[1]) == "--per-process";
    const bool firstClick = argc > 1 && std::string(argv[1]) == "--first-click";
    // A private server unless one is named; every mode plays into it.
    PrivatePulseServer server;
    if (!std::getenv("PULSE_SERVER")) {
        std::string why;
        if (!server.Start(&why)) {
            std::fprintf(stderr, "playback_bench: no PulseAudio server: %s\n", why.c_str());
            return 1;
        }
    }
    if (perProcess || firstClick) {
        std::printf("server: %s\n", std::getenv("PULSE_SERVER"));
        const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : (perProcess ? 1 : 5);
        if (perProcess) return PerProcess(n);
        return FirstClick(std::filesystem::read_symlink("/proc/self/exe").c_str(), n);
    }
    int rounds = 1;
    KanaVoice voice;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clear")
            voice.clear = true;
        else if (a == "--slow")
            voice.slow = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    SetKanaVoice(voice);
    std::printf("server: %s\nvoice: %s\n", std::getenv("PULSE_SERVER"),
                KanaVoiceResourceType(voice));
    const bool havePaplay = ProgramOnPath("paplay");

    char dirPattern[] = "/tmp/sorone-bench-XXXXXX";
    if (!mkdtemp(dirPattern)) return 1;
    const std::string dir = dirPattern;
    std::vector<Clip> clips(KANA_CLIP_COUNT);
    for (int k = 0; k < KANA_CLIP_COUNT; ++k) {
        if (!LoadClip(k, dir, clips[std::size_t(k)])) {
            std::fprintf(stderr, "playback_bench: clip %d is missing or malformed\n", k);
            return 1;
        }
    }

    // The output is chosen and opened by the first play; that play is shown on its own.
    const double first = Time([] { PlayKanaSound(0); });
    std::printf("first PlayKanaSound(0), which opens the output: %.3f s for a %.3f s clip\n", first,
                clips[0].seconds);
    if (!CurrentWaveOutput()) {
        std::fprintf(stderr, "playback_bench: no sound output could be opened\n");
        return 1;
    }
    std::unique_ptr<WaveOutput> alsa = OpenAlsaWaveOutput("pulse");
    if (alsa) {
        const Clip& c = clips[0];
        alsa->Play(c.wave.format, c.wave.data, c.wave.size);  // the first play is not counted
    }

    std::vector<double> ours, paplay, viaAlsa;
    std::printf("%5s %5s %8s %8s %7s %8s %7s %8s %7s\n", "round", "clip", "length", "sorone",
                "ratio", "paplay", "ratio", "alsa", "ratio");
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < KANA_CLIP_COUNT; ++k) {
            const Clip& c = clips[std::size_t(k)];
            const double t = Time([k] { PlayKanaSound(k); });
            ours.push_back(t / c.seconds);
            double tp = 0;
            if (havePaplay) {
                tp = Time([&] {
                    if (auto p = ChildProcess::Start({"paplay", c.file})) p->Wait();
                });
                paplay.push_back(tp / c.seconds);
            }
            double ta = 0;
            if (alsa) {
                ta = Time([&] { alsa->Play(c.wave.format, c.wave.data, c.wave.size); });
                viaAlsa.push_back(ta / c.seconds);
            }
            std::printf("%5d %5d %8.3f %8.3f %7.3f %8.3f %7.3f %8.3f %7.3f\n", r, k, c.seconds, t,
                        t / c.seconds, tp, havePaplay ? tp / c.seconds : 0, ta,
                        alsa ? ta / c.seconds : 0);
        }
    }
    std::printf("median ratio: sorone %.3f", Median(ours));
    if (havePaplay) std::printf(", paplay %.3f", Median(paplay));
    if (alsa) std::printf(", alsa (PulseAudio plugin) %.3f", Median(viaAlsa));
    std::printf("\n");
    std::printf("max ratio: sorone %.3f\n", *std::max_element(ours.begin(), ours.end()));

    alsa.reset();
    for (const Clip& c : clips) std::remove(c.file.c_str());
    std::remove(dir.c_str());
    return 0;
}
