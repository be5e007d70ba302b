// Tells which pure tones a recording holds, in order: reads raw signed
// 16-bit mono samples, measures each named tone in 20 ms windows (Goertzel),
// and prints one line per run of windows where a tone stands out:
//   NAME START_MS END_MS
//   rondu_tone_track RECORDING.raw RATE NAME=HERTZ...
// With --sounds, one line per sound instead, a sound being the loud
// milliseconds (a sample past 300) with less than 40 ms of quiet between
// them, as the onset recorder of the benchmarks hears them:
//   START_MS END_MS HERTZ RMS PEAK CLIPPED HOLES
//   rondu_tone_track --sounds RECORDING.raw RATE
// HERTZ the median of its 20 ms windows' own, each from their upward zero
// crossings (a window across a jump in Wine's feed is one of few); RMS (its first and last 40 ms left out, fades and edges) and PEAK as
// shares of full scale; CLIPPED the samples at full scale; HOLES the runs of
// 1 to 39 quiet milliseconds inside it (the feed ran dry: a broken sound).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Tone {
    std::string name;
    double hertz;
};

// Amplitude of one frequency in a block of samples.
double amplitude(const std::int16_t* samples, std::size_t count, double hertz, double rate) {
    const double w = 2 * M_PI * hertz / rate, coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1, s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

std::vector<std::int16_t> readSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return samples;
}

// Frequency of the samples [from, to) from their first and last upward zero
// crossings, each placed between its two samples; 0 with fewer than two.
double crossingHertz(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double at = static_cast<double>(i - 1) + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    return crossings < 2 ? 0 : (crossings - 1) * rate / (last - first);
}

int sounds(const std::vector<std::int16_t>& s, double rate) {
    constexpr int kLoud = 300, kApart = 40, kEdgeMs = 40, kWindowMs = 20;
    const std::size_t block = static_cast<std::size_t>(rate / 1000);
    const std::size_t blocks = s.size() / block;
    auto loud = [&](std::size_t b) {
        for (std::size_t i = b * block; i < (b + 1) * block; ++i)
            if (std::abs(s[i]) > kLoud) return true;
        return false;
    };
    std::size_t b = 0;
    while (b < blocks) {
        if (!loud(b)) {
            ++b;
            continue;
        }
        // One sound: from this loud block to the last one before kApart quiet ones.
        const std::size_t start = b;
        std::size_t end = b + 1;
        int holes = 0;
        std::vector<double> windows;
        for (std::size_t quiet = 0, loudRun = 1; end < blocks && quiet < kApart; ++end) {
            if (loud(end)) {
                if (quiet > 0) ++holes, loudRun = 0;
                quiet = 0;
                if (++loudRun % kWindowMs == 0)
                    windows.push_back(crossingHertz(s, (end + 1 - kWindowMs) * block, (end + 1) * block, rate));
            } else {
                ++quiet;
            }
        }
        std::sort(windows.begin(), windows.end());
        const double hertz = windows.empty() ? 0 : windows[windows.size() / 2];
        while (end > start + 1 && !loud(end - 1)) --end;
        double sum = 0, peak = 0;
        std::size_t count = 0, clipped = 0;
        const std::size_t edge = end - start > 3 * kEdgeMs ? kEdgeMs : 0;
        for (std::size_t i = start * block; i < end * block; ++i) {
            const double v = std::abs(static_cast<double>(s[i]));
            peak = std::max(peak, v);
            if (v >= 32767) ++clipped;
            if (i >= (start + edge) * block && i < (end - edge) * block) sum += v * v, ++count;
        }
        std::printf("%zu %zu %.2f %.5f %.5f %zu %d\n", start, end, hertz,
                    std::sqrt(sum / std::max<std::size_t>(count, 1)) / 32768, peak / 32768, clipped, holes);
        b = end;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--sounds") return sounds(readSamples(argv[2]), std::atof(argv[3]));
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RECORDING.raw RATE NAME=HERTZ... | --sounds RECORDING.raw RATE\n", argv[0]);
        return 2;
    }
    const std::vector<std::int16_t> samples = readSamples(argv[1]);
    const double rate = std::atof(argv[2]);
    std::vector<Tone> tones;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        tones.push_back({arg.substr(0, eq), std::atof(arg.c_str() + eq + 1)});
    }

    // A tone counts where it is loud and clearly louder than every other.
    constexpr double kMinimum = 500;  // of 32767
    const std::size_t window = static_cast<std::size_t>(rate / 50);
    int current = -1;
    double start = 0;
    auto close = [&](double end) {
        if (current >= 0) std::printf("%s %.0f %.0f\n", tones[current].name.c_str(), start, end);
    };
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        int best = -1;
        double loudest = 0, second = 0;
        for (std::size_t t = 0; t < tones.size(); ++t) {
            const double a = amplitude(&samples[at], window, tones[t].hertz, rate);
            if (a > loudest) second = loudest, loudest = a, best = static_cast<int>(t);
            else second = std::max(second, a);
        }
        if (loudest < kMinimum || loudest < 3 * second) best = -1;
        const double ms = 1000.0 * static_cast<double>(at) / rate;
        if (best != current) {
            close(ms);
            current = best, start = ms;
        }
    }
    close(1000.0 * static_cast<double>(samples.size()) / rate);
    return 0;
}
