// Logs when sound starts at a sink: records the monitor source in 1 ms
// blocks and prints one line per onset (the first loud sample after at
// least 40 ms of quiet), as microseconds of the realtime clock, less the
// recording stream's latency, so a shell can match it against $EPOCHREALTIME.
// With a second file, each hole in a sound (1 to 39 ms of quiet between loud
// blocks: a sound broken by an underrun) goes there as a line of the same
// clock.
//   rondu_onset_log MONITOR_SOURCE [GAPS_FILE]     (until killed)
#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return std::fprintf(stderr, "usage: %s MONITOR_SOURCE [GAPS_FILE]\n", argv[0]), 2;
    std::FILE* gaps = argc == 3 ? std::fopen(argv[2], "w") : nullptr;
    if (gaps) std::setvbuf(gaps, nullptr, _IOLBF, 0);
    constexpr int rate = 48000;
    constexpr int block = rate / 1000;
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
    while (pa_simple_read(stream, samples.data(), samples.size() * 2, &error) == 0) {
        const auto now = std::chrono::system_clock::now();
        int loud = -1;
        for (int i = 0; i < block && loud < 0; ++i)
            if (std::abs(samples[i]) > 300) loud = i;
        if (loud < 0) {
            ++quietBlocks;
            continue;
        }
        if (quietBlocks > 0 && quietBlocks < 40 && gaps) {
            const long long us = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
            std::fprintf(gaps, "%lld\n", us);
        }
        if (quietBlocks >= 40) {
            const pa_usec_t latency = pa_simple_get_latency(stream, &error);
            const long long after = static_cast<long long>(block - loud) * 1000000 / rate;
            const long long us =
                std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
            std::printf("%lld\n", us - static_cast<long long>(latency) - after);
        }
        quietBlocks = 0;
    }
    pa_simple_free(stream);
    return 0;
}
