#include "KeySoundMeasure.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "audio/RiffWave.h"
#include "platform/VirtualKeyNames.h"
#include "schemes/SchemeFileNames.h"

namespace keysound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWindowSeconds = 0.040;
constexpr double kLowHz = 300;
constexpr double kHighHz = 16000;
// The onset is where the sound first reaches a tenth of its peak (-20 dB):
// above a recording's room noise, below the first edge of any click.
constexpr double kOnsetOfPeak = 0.1;
constexpr double kTailOfPeak = 0.01;

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

Role roleOf(const std::string& stem) {
    if (stem.starts_with(rondu::schemes::baseName(rondu::schemes::kBellFile))) return Role::Bell;
    if (stem.find(rondu::schemes::kReleaseSuffix) != std::string::npos || (stem.size() > 2 && stem.compare(stem.size() - 2, 2, "-0") == 0))
        return Role::Release;
    return Role::Press;
}

bool ofTheMouse(const std::string& stem) {
    namespace keys = rondu::platform;
    constexpr std::string_view mouse = rondu::schemes::baseName(rondu::schemes::kMouseFile);
    for (std::string_view button : {mouse, keys::virtualKeyName(keys::VK_LBUTTON), keys::virtualKeyName(keys::VK_RBUTTON),
                                    keys::virtualKeyName(keys::VK_MBUTTON)})
        if (stem.compare(0, button.size(), button) == 0) return true;
    return false;
}

Wave readWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Any rate and channel count a file names, and a frame size it gets wrong:
    // the measure reads recordings of other programs too.
    rondu::audio::WaveBounds bounds;
    bounds.maxRate = UINT32_MAX;
    bounds.maxChannels = UINT16_MAX;
    bounds.exactBlockAlign = false;
    const rondu::audio::RiffFormat format = rondu::audio::readRiffFormat(bytes, bounds);
    if (format.fault == rondu::audio::WaveFault::NotRiff) throw std::runtime_error(path + ": not a WAVE file");
    const bool pcm16 = format.encoding == 1 && format.bits == 16;
    if (format.fault == rondu::audio::WaveFault::Encoding || (format.fault == rondu::audio::WaveFault::None && !pcm16))
        throw std::runtime_error(path + ": not 16-bit PCM");
    Wave wave;
    wave.rate = static_cast<int>(format.rate);
    const std::vector<float> samples = rondu::audio::readRiffSamples(bytes, format, format.frames);
    for (std::size_t at = 0; at < samples.size(); at += format.channels) {
        double sum = 0;
        for (unsigned c = 0; c < format.channels; ++c) sum += samples[at + c];
        wave.samples.push_back(sum / format.channels);
    }
    if (wave.rate <= 0 || wave.samples.empty()) throw std::runtime_error(path + ": no samples");
    return wave;
}

Figures measure(const Wave& wave) {
    const std::vector<double>& x = wave.samples;
    double peak = 0, energy = 0;
    for (double s : x) {
        peak = std::max(peak, std::abs(s));
        energy += s * s;
    }
    if (peak <= 0) return {};
    std::size_t onset = 0;
    while (std::abs(x[onset]) < kOnsetOfPeak * peak) ++onset;

    // A Hann window over the 40 ms, so a tone's power stays in its own bins
    // instead of leaking into the median; zero-padded to a power of two.
    const std::size_t length = static_cast<std::size_t>(std::lround(kWindowSeconds * wave.rate));
    std::size_t size = 1;
    while (size < length) size <<= 1;
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = 0; i < length && onset + i < x.size(); ++i)
        bins[i] = x[onset + i] * (0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(length)));
    fft(bins);

    std::vector<double> power;
    double logSum = 0, sum = 0, weighted = 0;
    for (std::size_t k = 0; k <= size / 2; ++k) {
        const double hz = static_cast<double>(k) * wave.rate / static_cast<double>(size);
        if (hz < kLowHz || hz > kHighHz) continue;
        const double p = std::norm(bins[k]) + 1e-30;
        power.push_back(p);
        logSum += std::log(p);
        sum += p;
        weighted += p * hz;
    }
    const double strongest = *std::max_element(power.begin(), power.end());
    std::nth_element(power.begin(), power.begin() + static_cast<std::ptrdiff_t>(power.size() / 2), power.end());
    const double median = power[power.size() / 2];
    Figures figures;
    figures.flatness = std::exp(logSum / static_cast<double>(power.size())) / (sum / static_cast<double>(power.size()));
    figures.peakOverMedianDb = 10 * std::log10(strongest / median);
    figures.centroidHz = weighted / sum;
    std::size_t tail = x.size() - 1;
    while (tail > onset && std::abs(x[tail]) < kTailOfPeak * peak) --tail;
    figures.lengthMs = 1000.0 * static_cast<double>(tail - onset) / wave.rate;
    figures.peakDb = 20 * std::log10(peak);
    figures.energyDb = 10 * std::log10(energy / wave.rate);
    return figures;
}

}  // namespace keysound
