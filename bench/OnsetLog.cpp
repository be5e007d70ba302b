// Logs when sound starts at a sink: records the monitor source in 1 ms
// blocks and prints one line per onset (the first loud sample after at
// least 40 ms of quiet), as microseconds of the realtime clock, less the
// recording stream's latency, so a shell can match it against $EPOCHREALTIME.
// With a second file, each hole in a sound (1 to 39 ms of quiet between loud
// blocks: a sound broken by an underrun) goes there as a line of the same
// clock, as its block arrived.
// With --by-count an onset is dated by its count instead: the earliest of
// (arrival − samples since the onset / rate) over the blocks of the next
// 300 ms, which also sees past a moment this process had to wait for a core.
// PipeWire hands a monitor over one graph cycle at a time, so when a
// read returns says only when its cycle was delivered, and the latency it
// reports does not undo that. Nothing is taken off for the monitor's own
// delivery, and a cycle the graph skipped makes the date later, never
// earlier: the figure is an upper bound.
//   rondu_onset_log [--by-count] MONITOR_SOURCE [GAPS_FILE]     (until killed)
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

int main(int argc, char** argv) {
    const bool byCount = argc > 1 && std::strcmp(argv[1], "--by-count") == 0;
    if (byCount) --argc, ++argv;
    if (argc != 2 && argc != 3)
        return std::fprintf(stderr, "usage: %s [--by-count] MONITOR_SOURCE [GAPS_FILE]\n", argv[0]), 2;
    std::FILE* gaps = argc == 3 ? std::fopen(argv[2], "w") : nullptr;
    if (gaps) std::setvbuf(gaps, nullptr, _IOLBF, 0);
    constexpr int rate = 48000;
    constexpr int block = rate / 1000;
    constexpr long long horizon = 300 * block;
    pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = block * 2;
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "rondu-onset-log", PA_STREAM_RECORD, argv[1], "onsets", &spec,
                                      nullptr, &attr, &error);
    if (!stream) return std::fprintf(stderr, "onset-log: %s\n", pa_strerror(error)), 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::int16_t> samples(block);
    int quietBlocks = 1000;
    long long recorded = 0;  // samples, this block included
    struct Onset {
        long long at;  // its sample
        long long us = LLONG_MAX;
    };
    std::deque<Onset> dating;
    while (pa_simple_read(stream, samples.data(), samples.size() * 2, &error) == 0) {
        const auto now = std::chrono::system_clock::now();
        const long long nowUs = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
        recorded += block;
        int loud = -1;
        for (int i = 0; i < block && loud < 0; ++i)
            if (std::abs(samples[i]) > 300) loud = i;
        if (loud >= 0 && quietBlocks >= 40) {
            if (byCount) {
                dating.push_back({recorded - block + loud});
            } else {
                const pa_usec_t latency = pa_simple_get_latency(stream, &error);
                const long long after = static_cast<long long>(block - loud) * 1000000 / rate;
                std::printf("%lld\n", nowUs - static_cast<long long>(latency) - after);
            }
        }
        for (auto& onset : dating) onset.us = std::min(onset.us, nowUs - (recorded - onset.at) * 1000000 / rate);
        for (; !dating.empty() && recorded - dating.front().at >= horizon; dating.pop_front())
            std::printf("%lld\n", dating.front().us);
        if (loud < 0) {
            ++quietBlocks;
            continue;
        }
        if (quietBlocks > 0 && quietBlocks < 40 && gaps) std::fprintf(gaps, "%lld\n", nowUs);
        quietBlocks = 0;
    }
    pa_simple_free(stream);
    return 0;
}
