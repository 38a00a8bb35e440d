#include "platform/pulse_wave_output.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How much the server holds ahead of the speaker: short, so that a clip is heard as soon as
// it is written and the sink's own buffer adds little to the server's account of its end.
constexpr pa_usec_t kTargetLatencyUsec = 30'000;

// The longest the server may take to answer one request on a connection that is up (a new
// stream, a timing query, a flush). A server that takes longer has hung.
constexpr auto kAnswerLimit = 1000ms;

// How long past its own length a clip is waited for while the server keeps answering but says
// its sink still holds it (a sink that nothing asked for less latency holds up to 2 s).
constexpr auto kSinkLatencyLimit = 2500ms;

// Queued beyond what the server asks for when writing, so that any clip goes in one write.
constexpr pa_usec_t kWriteAheadUsec = 1'000'000;

// How often a server whose queue is full is asked whether it still answers.
constexpr auto kRoomCheck = 200ms;

// Once the end of a clip is this close, it is slept to without asking the server again.
constexpr auto kFinalStretch = 25ms;

// The format a stream is first opened with, before any clip has been seen.
constexpr WaveFormat kFirstFormat{1, 22050, 16};

// What became of a request to the server.
enum class Outcome {
    kDone,
    kRefused,  // the server said no (a stream it would not open or ended, a clip not taken in time)
    kLost,     // the connection is gone
    kHung,     // no answer in time
};

pa_sample_spec SpecOf(const WaveFormat& format) {
    pa_sample_spec sampleSpec{};
    sampleSpec.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    sampleSpec.rate = static_cast<std::uint32_t>(format.samplesPerSec);
    sampleSpec.channels = static_cast<std::uint8_t>(format.channels);
    return sampleSpec;
}

Clock::duration Usec(pa_usec_t usec) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(usec));
}

// A connection to the server with a main loop of its own, run only inside the calls below and
// always with a deadline.
class Connection {
public:
    // Null when the server cannot be reached; *outcome says whether it refused or stayed
    // silent until the deadline.
    static std::unique_ptr<Connection> Open(Clock::time_point deadline, Outcome* outcome) {
        std::unique_ptr<Connection> c(new Connection);
        *outcome = Outcome::kLost;
        if (!c->loop_) return nullptr;
        c->context_ = pa_context_new(pa_mainloop_get_api(c->loop_), "sorone");
        if (!c->context_ ||
            pa_context_connect(c->context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            return nullptr;
        pa_context* context = c->context_;
        *outcome = c->RunUntil(
            [context] { return pa_context_get_state(context) == PA_CONTEXT_READY; }, deadline);
        if (*outcome != Outcome::kDone) return nullptr;
        return c;
    }

    ~Connection() {
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_mainloop_free(loop_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    pa_context* context() const { return context_; }

    bool Up() const { return PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); }

    // Runs the loop until done() holds (kDone), the connection fails (kLost) or the deadline
    // passes (kHung).
    template <typename Done>
    Outcome RunUntil(Done done, Clock::time_point deadline) {
        for (;;) {
            if (done()) return Outcome::kDone;
            if (!Up()) return Outcome::kLost;
            const Clock::time_point now = Clock::now();
            if (now >= deadline) return Outcome::kHung;
            const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - now);
            const int timeout = int(std::min<std::int64_t>(left.count(), INT_MAX));
            if (pa_mainloop_prepare(loop_, timeout) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0)
                return Outcome::kLost;
        }
    }

    // Lets the server's messages in until the given time; false when the connection failed.
    bool RunTo(Clock::time_point until) {
        return RunUntil([] { return false; }, until) == Outcome::kHung;
    }

    // Waits for a request's answer.
    Outcome Await(pa_operation* op, Clock::time_point deadline) {
        if (!op) return Up() ? Outcome::kRefused : Outcome::kLost;
        const Outcome outcome =
            RunUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, deadline);
        if (outcome != Outcome::kDone) pa_operation_cancel(op);
        pa_operation_unref(op);
        return outcome;
    }

    // Handles whatever the server sent while no clip was playing, without waiting; false when
    // the connection has gone meanwhile.
    bool CatchUp() {
        for (int i = 0; i < 64 && pa_mainloop_iterate(loop_, 0, nullptr) > 0; ++i) {
        }
        return Up();
    }

private:
    Connection() : loop_(pa_mainloop_new()) {}

    pa_mainloop* loop_;
    pa_context* context_ = nullptr;
};

struct StreamDeleter {
    void operator()(pa_stream* s) const {
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(s))) pa_stream_disconnect(s);
        pa_stream_unref(s);
    }
};
using StreamPtr = std::unique_ptr<pa_stream, StreamDeleter>;

Outcome OpenStream(Connection& connection, const WaveFormat& format, Clock::time_point deadline,
                   StreamPtr* stream) {
    const pa_sample_spec sampleSpec = SpecOf(format);
    if (!pa_sample_spec_valid(&sampleSpec)) return Outcome::kRefused;
    StreamPtr s(pa_stream_new(connection.context(), "kana", &sampleSpec, nullptr));
    if (!s) return Outcome::kRefused;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUsec, &sampleSpec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(s.get(), nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0)
        return Outcome::kRefused;
    pa_stream* raw = s.get();
    const Outcome outcome = connection.RunUntil(
        [raw] { return pa_stream_get_state(raw) != PA_STREAM_CREATING; }, deadline);
    if (outcome != Outcome::kDone) return outcome;
    if (pa_stream_get_state(raw) != PA_STREAM_READY) return Outcome::kRefused;
    *stream = std::move(s);
    return Outcome::kDone;
}

// Whether a request that failed at once failed because the connection went.
Outcome Failed(const Connection& connection) {
    return connection.Up() ? Outcome::kRefused : Outcome::kLost;
}

// Writes the samples (whole frames) to the stream, as much at once as the server will queue.
// Gives up the clip (kRefused) when the server, answering all the while, has not taken it all
// by the latest time.
Outcome Write(Connection& connection, pa_stream* s, const std::uint8_t* samples, std::size_t bytes,
              Clock::time_point latest) {
    const pa_sample_spec& sampleSpec = *pa_stream_get_sample_spec(s);
    const std::size_t frame = pa_frame_size(&sampleSpec);
    const std::size_t ahead = pa_usec_to_bytes(kWriteAheadUsec, &sampleSpec);
    while (bytes > 0) {
        const std::size_t room = pa_stream_writable_size(s);
        if (room == static_cast<std::size_t>(-1)) return Failed(connection);
        if (room == 0) {
            // The queue is full until the server has played what lies beyond its target,
            // which may take as long as its sink holds: meanwhile it must keep answering.
            const Clock::time_point now = Clock::now();
            if (now >= latest) return Outcome::kRefused;
            const Outcome alive = connection.Await(
                pa_stream_update_timing_info(s, nullptr, nullptr), now + kAnswerLimit);
            if (alive != Outcome::kDone) return alive;
            const Outcome outcome =
                connection.RunUntil([s] { return pa_stream_writable_size(s) != 0; },
                                    std::min(Clock::now() + kRoomCheck, latest));
            if (outcome == Outcome::kLost) return outcome;
            continue;
        }
        const std::size_t n = std::min(bytes, (room + ahead) / frame * frame);
        if (pa_stream_write(s, samples, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return Failed(connection);
        samples += n;
        bytes -= n;
    }
    return Outcome::kDone;
}

// Waits until the last sample written so far has been heard, by the server's own account: the
// bytes it has not yet taken from the stream plus what its sink holds ahead of the speaker, as
// of the moment it answered. This ends a clip within a few milliseconds of its last sample,
// where a drain is acknowledged only a sink period or two later.
Outcome WaitUntilHeard(Connection& connection, pa_stream* s, Clock::time_point latest) {
    const pa_sample_spec& sampleSpec = *pa_stream_get_sample_spec(s);
    std::optional<Clock::time_point> end;
    for (;;) {
        const Clock::time_point asked = Clock::now();
        if (asked >= latest) return Outcome::kDone;
        const Outcome outcome = connection.Await(pa_stream_update_timing_info(s, nullptr, nullptr),
                                                 asked + kAnswerLimit);
        if (outcome != Outcome::kDone) return outcome;
        if (pa_stream_get_state(s) != PA_STREAM_READY) return Failed(connection);
        const Clock::time_point answered = Clock::now();
        const pa_timing_info* info = pa_stream_get_timing_info(s);
        if (!info || info->read_index_corrupt || info->write_index_corrupt) {
            if (!connection.RunTo(std::min(answered + kFinalStretch, latest)))
                return Outcome::kLost;
            continue;
        }
        // When the server took its figures: its time stamp, kept within the round trip so
        // that a step of the wall clock cannot move it.
        const Clock::duration age = std::clamp<Clock::duration>(
            Usec(pa_timeval_age(&info->timestamp)), Clock::duration::zero(), answered - asked);
        const bool drained = info->read_index >= info->write_index;
        // Once the server has taken every byte, the latency its sink reports is that of what
        // follows; the estimate made while it still held some of the clip stands.
        if (!drained || !end) {
            const std::int64_t queued =
                std::max<std::int64_t>(0, info->write_index - info->read_index);
            end = answered - age + Usec(pa_bytes_to_usec(std::uint64_t(queued), &sampleSpec)) +
                  Usec(info->sink_usec);
        }
        if (drained || *end - answered <= kFinalStretch) {
            if (!connection.RunTo(std::min(*end, latest))) return Outcome::kLost;
            return Outcome::kDone;
        }
        if (!connection.RunTo(std::min(*end - kFinalStretch, latest))) return Outcome::kLost;
    }
}

class PulseWaveOutput final : public WaveOutput {
public:
    PulseWaveOutput(std::unique_ptr<Connection> connection, StreamPtr stream,
                    const WaveFormat& format, Clock::duration retryAfterHang)
        : connection_(std::move(connection)),
          stream_(std::move(stream)),
          format_(format),
          retryAfterHang_(retryAfterHang) {}

    // Leaves the server alone until retryAfterHang from now.
    void GiveUp() {
        Drop();
        hung_ = true;
        retryAt_ = Clock::now() + retryAfterHang_;
    }

    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override {
        const Clock::time_point start = Clock::now();
        // A server that stopped answering is asked again only once its time is up.
        if (hung_ && start < retryAt_) return false;
        hung_ = false;
        if (connection_ && !connection_->CatchUp()) Drop();  // the server went away
        if (!connection_) {
            Outcome outcome = Outcome::kLost;
            connection_ = Connection::Open(start + kAnswerLimit, &outcome);
            if (!connection_) return Settle(outcome);
        }
        if (!stream_ || format != format_) {
            // The new stream is opened before the old one goes: while a stream with a small
            // latency stays connected, the server keeps its sink's latency small, and a clip on
            // the new stream is heard at once rather than after the sink's idle buffer.
            StreamPtr reopened;
            const Outcome outcome =
                OpenStream(*connection_, format, Clock::now() + kAnswerLimit, &reopened);
            stream_ = std::move(reopened);
            if (outcome != Outcome::kDone) return Settle(outcome);
            format_ = format;
        }
        pa_stream* s = stream_.get();
        const pa_sample_spec& sampleSpec = *pa_stream_get_sample_spec(s);
        const Clock::duration length = Usec(pa_bytes_to_usec(bytes, &sampleSpec));
        const Clock::time_point latest = start + length + kSinkLatencyLimit;
        Outcome outcome = Write(*connection_, s, samples, bytes, latest);
        // A clip shorter than the prebuffer would wait for more; start it as it is.
        if (outcome == Outcome::kDone && bytes > 0 &&
            bytes < pa_stream_get_buffer_attr(s)->prebuf) {
            if (pa_operation* op = pa_stream_trigger(s, nullptr, nullptr)) pa_operation_unref(op);
        }
        if (outcome == Outcome::kDone) outcome = WaitUntilHeard(*connection_, s, latest);
        return Settle(outcome);
    }

    void Stop() override {
        if (!stream_) return;
        Settle(connection_->Await(pa_stream_flush(stream_.get(), nullptr, nullptr),
                                  Clock::now() + kAnswerLimit));
    }

private:
    // Keeps, reopens or gives up the connection after a request; true when it was done.
    bool Settle(Outcome outcome) {
        switch (outcome) {
            case Outcome::kDone:
                return true;
            case Outcome::kRefused:
                stream_.reset();
                return false;
            case Outcome::kLost:
                Drop();  // the next clip connects again
                return false;
            case Outcome::kHung:
                GiveUp();
                return false;
        }
        return false;
    }

    void Drop() {
        stream_.reset();
        connection_.reset();
    }

    // Declared in this order so that the stream goes before its connection.
    std::unique_ptr<Connection> connection_;
    StreamPtr stream_;
    WaveFormat format_;
    Clock::duration retryAfterHang_;
    bool hung_ = false;  // the server stopped answering: it is not waited on until retryAt_
    Clock::time_point retryAt_;
};

}  // namespace

std::unique_ptr<WaveOutput> OpenPulseWaveOutput(std::chrono::milliseconds connectLimit,
                                                bool* serverHung,
                                                std::chrono::milliseconds retryAfterHang) {
    const Clock::time_point deadline = Clock::now() + connectLimit;
    Outcome outcome = Outcome::kLost;
    std::unique_ptr<Connection> connection = Connection::Open(deadline, &outcome);
    StreamPtr stream;
    if (connection) outcome = OpenStream(*connection, kFirstFormat, deadline, &stream);
    if (serverHung) *serverHung = outcome == Outcome::kHung;
    if (outcome != Outcome::kDone) return nullptr;
    return std::make_unique<PulseWaveOutput>(std::move(connection), std::move(stream), kFirstFormat,
                                             retryAfterHang);
}

std::unique_ptr<WaveOutput> PulseWaveOutputToConnect(bool serverHung,
                                                     std::chrono::milliseconds retryAfterHang) {
    auto output =
        std::make_unique<PulseWaveOutput>(nullptr, StreamPtr(), kFirstFormat, retryAfterHang);
    if (serverHung) output->GiveUp();
    return output;
}
