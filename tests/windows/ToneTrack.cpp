// Tells which pure tones a recording holds, in order: reads raw signed
// 16-bit mono samples, measures each named tone in 20 ms windows (Goertzel),
// and prints one line per run of windows where a tone stands out:
//   NAME START_MS END_MS
//   rondu_tone_track RECORDING.raw RATE NAME=HERTZ...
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RECORDING.raw RATE NAME=HERTZ...\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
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
