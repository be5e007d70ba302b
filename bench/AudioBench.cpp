// Prints what the media commands cost: the caller's time per command, and
// the delay from "play" to the sound's first sample reaching the sink, as
// heard on the sink's monitor. Run it under scripts/desktop-session (or
// scripts/bench-sound). Figures only; nothing here passes or fails.
//   rondu_audio_bench [TRIALS]
//   rondu_audio_bench --typing SECONDS   plays as fast typing does, for the
//     underrun count while the machine is busy (run a build beside it)
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "linux/audio/AudioFixtures.h"
#include "bench/TimeFigures.h"
#include "audio/MediaCommands.h"
#include "audio/OutputBackends.h"

using namespace rondu::test::audio;
using Clock = std::chrono::steady_clock;

namespace {

// Reads the monitor in 1 ms blocks and notes when the first loud sample
// after a request was captured (arrival time less the stream's latency).
class OnsetWatch {
public:
    explicit OnsetWatch(const char* source) {
        pa_sample_spec spec{PA_SAMPLE_S16LE, kRecordRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(msToFrames(1) * 2);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "rondu-bench", PA_STREAM_RECORD, source, "onset", &spec, nullptr, &attr,
                                &error);
        if (stream_) thread_ = std::thread([this] { run(); });
    }
    ~OnsetWatch() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (stream_) pa_simple_free(stream_);
    }
    bool ok() const { return stream_ != nullptr; }
    // Notes the first loud block, or with forSilence the first quiet one.
    void arm(bool forSilence = false) {
        std::lock_guard lock(mutex_);
        onset_.reset();
        forSilence_ = forSilence;
        armed_ = true;
    }
    std::optional<Clock::time_point> onset() {
        std::lock_guard lock(mutex_);
        return onset_;
    }
    Clock::time_point arrival() {
        std::lock_guard lock(mutex_);
        return arrival_;
    }
    bool quiet() const { return quiet_; }

private:
    void run() {
        std::vector<std::int16_t> block(msToFrames(1));
        int error = 0;
        while (!stop_ && pa_simple_read(stream_, block.data(), block.size() * 2, &error) == 0) {
            const auto arrived = Clock::now();
            const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
            auto loud = std::find_if(block.begin(), block.end(), [](std::int16_t x) { return std::abs(x) > 300; });
            quiet_ = loud == block.end();
            std::lock_guard lock(mutex_);
            if (!armed_ || (loud == block.end()) != forSilence_) continue;
            const auto after = forSilence_ ? 0.0 : static_cast<double>(block.end() - loud) / kRecordRate;
            onset_ = arrived - std::chrono::microseconds(latency) -
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(after));
            arrival_ = arrived;
            armed_ = false;
        }
    }
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, quiet_{true};
    std::mutex mutex_;
    bool armed_ = false, forSilence_ = false;
    std::optional<Clock::time_point> onset_;
    Clock::time_point arrival_;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void print(const char* what, std::vector<double> values) { rondu::bench::printTimes(what, std::move(values), 44); }

void waitQuiet(OnsetWatch& watch) {
    for (int i = 0; i < 2000 && !watch.quiet(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The output's count of streams run dry; none from an output without a server.
std::uint64_t underruns(rondu::audio::MediaCommands& media) {
    const rondu::audio::OutputFigures* figures = media.output().figures();
    return figures ? figures->underruns() : 0;
}

// What the server reports a moment after a play, once per sound.
struct ServerFigures {
    std::vector<double> sink, target, request, queued;
    void take(rondu::audio::MediaCommands& media) {
        media.send("play MyWav");
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        rondu::audio::OutputFigures* figures = media.output().figures();
        const auto t = figures ? figures->serverTiming() : rondu::audio::OutputFigures::ServerTiming{};
        if (t.sinkUsec < 0) return;
        sink.push_back(static_cast<double>(t.sinkUsec) / 1000);
        target.push_back(static_cast<double>(t.targetUsec) / 1000);
        request.push_back(static_cast<double>(t.requestUsec) / 1000);
        queued.push_back(static_cast<double>(t.queuedUsec) / 1000);
    }
    void print() const {
        ::print("  sink latency (timing info sink_usec)", sink);
        ::print("  stream buffer target granted (tlength)", target);
        ::print("  refill size granted (minreq)", request);
        ::print("  pa_stream_get_latency (fill-ahead incl.)", queued);
    }
};

// Key sounds at a fast typist's pace (40-160 ms apart), each cutting the one
// before, with now and then a long one left to play out.
int typing(int seconds) {
    TempDir dir;
    const auto shortFile = dir.path() / "short.wav", longFile = dir.path() / "long.wav";
    writeTone(shortFile, {.hz = 1000, .seconds = 0.12});
    writeTone(longFile, {.hz = 1000, .seconds = 1.5});
    rondu::audio::MediaCommands media{rondu::audio::chooseOutput()};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ServerFigures server;
    int plays = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    for (unsigned r = 1; Clock::now() < end; ++plays) {
        r = r * 1103515245u + 12345u;
        const bool longOne = (r >> 16) % 20 == 0;
        media.send("close MyWav");
        media.send("open " + (longOne ? longFile : shortFile).string() + " alias MyWav");
        if (plays % 25 == 0) {
            server.take(media);
        } else {
            media.send("play MyWav");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(longOne ? 1600 : 40 + (r >> 8) % 120));
    }
    std::printf("typing %d s: %d plays, %llu underruns (a stream ran dry before its sound ended)\n", seconds, plays,
                static_cast<unsigned long long>(underruns(media)));
    server.print();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--typing") return typing(std::atoi(argv[2]));
    const int trials = argc > 1 ? std::atoi(argv[1]) : 30;
    const char* monitor = std::getenv("RONDU_SINK_MONITOR");
    if (!monitor) return std::fprintf(stderr, "bench: no RONDU_SINK_MONITOR; run under scripts/desktop-session\n"), 2;
    OnsetWatch watch(monitor);
    if (!watch.ok()) return std::fprintf(stderr, "bench: cannot record %s\n", monitor), 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    TempDir dir;
    const auto file = dir.path() / "click.wav";
    writeTone(file, {.hz = 1000, .seconds = 0.12});
    const std::string open = "open " + file.string() + " type WAVEAudio alias MyWav";
    rondu::audio::MediaCommands media{rondu::audio::chooseOutput()};
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    std::vector<double> openCold, openWarm, playCall, closeCall, fromIdle, fromCorked, arrivals;
    auto timed = [&](const std::string& command, std::vector<double>& into) {
        auto start = Clock::now();
        media.send(command);
        into.push_back(ms(Clock::now() - start));
    };
    auto startLatency = [&](std::vector<double>& into) {
        watch.arm();
        auto start = Clock::now();
        media.send("play MyWav");
        playCall.push_back(ms(Clock::now() - start));
        for (int i = 0; i < 1000 && !watch.onset(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (auto onset = watch.onset()) {
            into.push_back(ms(*onset - start));
            arrivals.push_back(ms(watch.arrival() - start));
        }
    };

    for (int i = 0; i < trials; ++i) {
        // A new file each time: the cache is cold.
        const auto fresh = dir.path() / ("cold" + std::to_string(i) + ".wav");
        writeTone(fresh, {.hz = 1000, .seconds = 0.12});
        media.send("close MyWav");
        timed("open " + fresh.string() + " type WAVEAudio alias MyWav", openCold);
        timed("close MyWav", closeCall);
        timed(open, openWarm);
        waitQuiet(watch);
        startLatency(fromIdle);
    }
    const auto longFile = dir.path() / "long.wav";
    writeTone(longFile, {.hz = 1000, .seconds = 2});
    std::vector<double> toSilence;
    for (int i = 0; i < trials; ++i) {
        waitQuiet(watch);
        media.send("close MyWav");
        media.send("open " + longFile.string() + " type WAVEAudio alias MyWav");
        media.send("play MyWav");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        watch.arm(true);
        auto start = Clock::now();
        media.send("close MyWav");
        for (int k = 0; k < 1000 && !watch.onset(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (auto quiet = watch.onset()) toSilence.push_back(ms(*quiet - start));
    }
    for (int i = 0; i < std::max(3, trials / 6); ++i) {
        // After a pause long enough for the stream to be corked.
        media.send("close MyWav");
        media.send(open);
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        startLatency(fromCorked);
    }
    ServerFigures server;
    for (int i = 0; i < std::max(3, trials / 5); ++i) {
        waitQuiet(watch);
        media.send("close MyWav");
        media.send("open " + longFile.string() + " type WAVEAudio alias MyWav");
        server.take(media);
    }
    media.send("close MyWav");

    std::printf("caller's time per command\n");
    print("  open, first time (decode)", openCold);
    print("  open, cached", openWarm);
    print("  play", playCall);
    print("  close", closeCall);
    std::printf("play -> first sample at the sink (monitor, less its latency)\n");
    print("  sink quiet, stream ready", fromIdle);
    print("  sink quiet, stream corked after a pause", fromCorked);
    print("  both, as the monitor's block arrived here", arrivals);
    std::printf("close -> silence at the sink (fade included)\n");
    print("  while a sound plays", toSilence);
    std::printf("the server, while a sound plays\n");
    server.print();
    std::printf("  underruns (a stream ran dry before its sound ended): %llu\n",
                static_cast<unsigned long long>(underruns(media)));
    return 0;
}
