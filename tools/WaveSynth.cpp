// Makes the key sounds of a bundled scheme from a text recipe: decaying
// sine partials and filtered noise bursts, summed, shaped with raised-cosine
// edges so no sound starts or ends with a click, and scaled to a fixed peak.
// Plain C++ so it builds on any host; the output is 16-bit PCM mono WAVE.
//
// usage: rondu_wavesynth RECIPE OUTPUT_FOLDER
//
// Recipe lines ('#' starts a comment):
//   rate HZ                 sample rate of every sound (44100 or 48000)
//   peak DB                 loudest sample of each sound, in dBFS
//   sound NAME              starts a sound; writes NAME.wav. The five press
//                           sounds (letter space enter backspace bell) are
//                           needed; their releases (letter-up ...) may follow,
//                           and a mouse button's press and release (mouse,
//                           mouse-up)
//   length MS | attack MS | release MS | gain DB   (of the current sound)
//   variants N PERCENT      also writes NAME-2.wav ... NAME-N.wav (N <= 9):
//                           other noise, every frequency moved by up to
//                           PERCENT up or down, so no two presses are alike
//   tone HZ AMP DECAY_MS [glide HZ] [at MS]
//   noise AMP DECAY_MS [band HZ Q | lowpass HZ | highpass HZ] [at MS]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/WaveWriter.h"
#include "schemes/SchemeFileNames.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace schemes = rondu::schemes;
constexpr int kMaxVariants = schemes::kLastVariant;
// Where each variant's frequencies sit, as a share of the recipe's PERCENT:
// the first is the recipe itself, the rest spread out to both sides.
constexpr std::array<double, kMaxVariants> kVariantShift = {0, 1, -1, 0.5, -0.5, 0.75, -0.75, 0.25, -0.25};
// Short enough to keep up with fast typing, long enough to be heard.
constexpr double kMinLengthMs = 30;
constexpr double kMaxLengthMs = 250;
// Headroom so that resampling and mixing downstream never clip.
constexpr double kMaxPeakDb = -3;

struct Layer {
    bool noise = false;
    double frequency = 0;  // tone: start frequency; noise: filter frequency (0: unfiltered)
    double glideTo = 0;    // tone only; 0: no glide
    double amplitude = 0;
    double decayMs = 1;
    double atMs = 0;
    enum class Kind { Band, Lowpass, Highpass } kind = Kind::Band;
    double q = 0.707;
};

struct Sound {
    std::string name;
    double lengthMs = 0;
    double attackMs = 1;
    double releaseMs = 5;
    double gainDb = 0;
    int variants = 1;
    double variantPercent = 0;
    std::vector<Layer> layers;
};

struct Recipe {
    int rate = 44100;
    double peakDb = -4;
    std::vector<Sound> sounds;
};

// A recipe names a sound by its file's name without ".wav".
std::string nameOf(const schemes::SchemeFile& file) {
    return std::string(schemes::baseName(schemes::schemeFileName(file)));
}

// The name of the release of a press file's sound.
std::string releaseOf(std::string_view pressFile) {
    return nameOf({.base = schemes::baseName(pressFile), .release = true});
}

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

double number(std::istringstream& in, const std::string& where, const char* what) {
    double value = 0;
    if (!(in >> value) || !std::isfinite(value)) fail(where, std::string("expected ") + what);
    return value;
}

Layer parseLayer(bool noise, std::istringstream& in, const std::string& where) {
    Layer layer;
    layer.noise = noise;
    if (!noise) layer.frequency = number(in, where, "a frequency");
    layer.amplitude = number(in, where, "an amplitude");
    layer.decayMs = number(in, where, "a decay time");
    if (layer.decayMs <= 0 || layer.amplitude < 0) fail(where, "decay must be positive, amplitude not negative");
    for (std::string option; in >> option;) {
        if (option == "at") {
            layer.atMs = number(in, where, "a start time");
        } else if (option == "glide" && !noise) {
            layer.glideTo = number(in, where, "a frequency");
        } else if (option == "band" && noise) {
            layer.frequency = number(in, where, "a centre frequency");
            layer.q = number(in, where, "a Q");
        } else if (option == "lowpass" && noise) {
            layer.frequency = number(in, where, "a cut-off frequency");
            layer.kind = Layer::Kind::Lowpass;
        } else if (option == "highpass" && noise) {
            layer.frequency = number(in, where, "a cut-off frequency");
            layer.kind = Layer::Kind::Highpass;
        } else {
            fail(where, "unknown option '" + option + "'");
        }
    }
    return layer;
}

Recipe parse(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    Recipe recipe;
    std::string line;
    for (int number_ = 1; std::getline(file, line); ++number_) {
        const std::string where = path + ":" + std::to_string(number_);
        std::istringstream in(line.substr(0, line.find('#')));
        std::string word;
        if (!(in >> word)) continue;
        if (word == "rate") {
            recipe.rate = static_cast<int>(number(in, where, "a rate"));
            if (recipe.rate != 44100 && recipe.rate != 48000) fail(where, "rate must be 44100 or 48000");
        } else if (word == "peak") {
            recipe.peakDb = number(in, where, "a level");
        } else if (word == "sound") {
            recipe.sounds.emplace_back();
            if (!(in >> recipe.sounds.back().name)) fail(where, "expected a name");
        } else if (recipe.sounds.empty()) {
            fail(where, "'" + word + "' before the first sound");
        } else if (word == "tone" || word == "noise") {
            recipe.sounds.back().layers.push_back(parseLayer(word == "noise", in, where));
        } else if (word == "length") {
            recipe.sounds.back().lengthMs = number(in, where, "a length");
        } else if (word == "attack") {
            recipe.sounds.back().attackMs = number(in, where, "an attack time");
        } else if (word == "release") {
            recipe.sounds.back().releaseMs = number(in, where, "a release time");
        } else if (word == "gain") {
            recipe.sounds.back().gainDb = number(in, where, "a gain");
        } else if (word == "variants") {
            Sound& sound = recipe.sounds.back();
            sound.variants = static_cast<int>(number(in, where, "a count"));
            sound.variantPercent = number(in, where, "a percentage");
            if (sound.variants < 1 || sound.variants > kMaxVariants || sound.variantPercent < 0 ||
                sound.variantPercent >= 50)
                fail(where, "variants must be 1..9, their spread 0..50 %");
        } else {
            fail(where, "unknown word '" + word + "'");
        }
    }
    // The five presses once each; a release or a mouse sound at most once.
    std::vector<std::string> five, optional = {std::string(schemes::baseName(schemes::kMouseFile)),
                                               releaseOf(schemes::kMouseFile)};
    for (const auto file : schemes::kClassFiles) {
        five.emplace_back(schemes::baseName(file));
        optional.push_back(releaseOf(file));
    }
    const auto count = [&](const std::string& name) {
        return std::count_if(recipe.sounds.begin(), recipe.sounds.end(), [&](const Sound& s) { return s.name == name; });
    };
    for (const std::string& name : five)
        if (count(name) != 1) fail(path, "needs exactly one sound '" + name + "'");
    for (const std::string& name : optional)
        if (count(name) > 1) fail(path, "more than one sound '" + name + "'");
    for (const Sound& sound : recipe.sounds) {
        const bool known = std::find(five.begin(), five.end(), sound.name) != five.end() ||
                           std::find(optional.begin(), optional.end(), sound.name) != optional.end();
        if (!known) fail(path, "'" + sound.name + "' is not a sound the player knows");
        if (sound.lengthMs < kMinLengthMs || sound.lengthMs > kMaxLengthMs)
            fail(path, sound.name + ": length must be within 30..250 ms");
        if (sound.layers.empty()) fail(path, sound.name + ": no tone or noise");
        if (recipe.peakDb + sound.gainDb > kMaxPeakDb) fail(path, sound.name + ": peak above -3 dBFS");
        for (const Layer& layer : sound.layers)
            if (std::max(layer.frequency, layer.glideTo) * (1 + sound.variantPercent / 100) >= recipe.rate / 2.0)
                fail(path, sound.name + ": a frequency at or above half the rate");
    }
    return recipe;
}

// Each variant is a sound of its own: its name gives it other noise (seedOf).
std::vector<Sound> withVariants(const std::vector<Sound>& sounds) {
    std::vector<Sound> all;
    for (const Sound& sound : sounds) {
        all.push_back(sound);
        // The recipe checked every name, so each is a scheme file's.
        const std::string fileName = sound.name + std::string(schemes::kWaveSuffix);
        auto file = *schemes::parseSchemeFile(fileName);
        for (int index = 1; index < sound.variants; ++index) {
            Sound variant = sound;
            file.variant = index + 1;
            variant.name = nameOf(file);
            const double factor = 1 + sound.variantPercent / 100 * kVariantShift[static_cast<std::size_t>(index)];
            for (Layer& layer : variant.layers) {
                layer.frequency *= factor;
                layer.glideTo *= factor;
            }
            all.push_back(std::move(variant));
        }
    }
    return all;
}

// Same noise on every build, so the bundled files only change with their recipe.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Audio EQ cookbook biquad: band-pass with 0 dB peak, low-pass or high-pass.
class Filter {
public:
    Filter(const Layer& layer, int rate) {
        if (layer.frequency <= 0) return;
        active_ = true;
        const double w0 = 2 * kPi * layer.frequency / rate;
        const double alpha = std::sin(w0) / (2 * layer.q);
        const double a0 = 1 + alpha;
        if (layer.kind == Layer::Kind::Lowpass) {
            b0_ = b2_ = (1 - std::cos(w0)) / 2 / a0;
            b1_ = (1 - std::cos(w0)) / a0;
        } else if (layer.kind == Layer::Kind::Highpass) {
            b0_ = b2_ = (1 + std::cos(w0)) / 2 / a0;
            b1_ = -(1 + std::cos(w0)) / a0;
        } else {
            b0_ = alpha / a0;
            b1_ = 0;
            b2_ = -alpha / a0;
        }
        a1_ = -2 * std::cos(w0) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        if (!active_) return x;
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    bool active_ = false;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises from 0 to 1 over `samples` along half a cosine: no step, no corner.
double raisedCosine(double position, double samples) {
    if (samples <= 0 || position >= samples) return 1;
    if (position <= 0) return 0;
    return 0.5 - 0.5 * std::cos(kPi * position / samples);
}

std::uint32_t seedOf(const std::string& text, std::size_t layerIndex) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash ^ static_cast<std::uint32_t>(layerIndex * 0x9E3779B9u);
}

std::vector<std::int16_t> render(const Sound& sound, const Recipe& recipe) {
    const double rate = recipe.rate;
    const std::size_t count = static_cast<std::size_t>(std::lround(sound.lengthMs * rate / 1000));
    std::vector<double> mix(count, 0.0);
    for (std::size_t index = 0; index < sound.layers.size(); ++index) {
        const Layer& layer = sound.layers[index];
        Noise noise(seedOf(sound.name, index));
        Filter filter(layer, recipe.rate);
        const std::size_t start = static_cast<std::size_t>(std::lround(layer.atMs * rate / 1000));
        double phase = 0;
        for (std::size_t i = start; i < count; ++i) {
            const double t = static_cast<double>(i - start) / rate;
            // Each layer fades in over half a millisecond so a late one adds no click.
            const double envelope = layer.amplitude * std::exp(-t * 1000 / layer.decayMs) *
                                    raisedCosine(static_cast<double>(i - start), rate / 2000);
            double sample = 0;
            if (layer.noise) {
                sample = filter(noise.next());
            } else {
                double frequency = layer.frequency;
                if (layer.glideTo > 0)
                    frequency *= std::pow(layer.glideTo / layer.frequency, static_cast<double>(i) / count);
                sample = std::sin(phase);
                phase += 2 * kPi * frequency / rate;
            }
            mix[i] += envelope * sample;
        }
    }
    const double attack = sound.attackMs * rate / 1000;
    const double release = sound.releaseMs * rate / 1000;
    double peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        mix[i] *= raisedCosine(static_cast<double>(i), attack) *
                  raisedCosine(static_cast<double>(count - 1 - i), release);
        peak = std::max(peak, std::abs(mix[i]));
    }
    if (peak <= 0) throw std::runtime_error(sound.name + ": silent");
    const double scale = 32767.0 * std::pow(10.0, (recipe.peakDb + sound.gainDb) / 20) / peak;
    std::vector<std::int16_t> pcm(count);
    for (std::size_t i = 0; i < count; ++i) pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
    return pcm;
}

void writeWave(const std::string& path, const std::vector<std::int16_t>& pcm, int rate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = rondu::audio::pcm16WaveBytes(static_cast<std::uint32_t>(rate), 1, pcm);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rondu_wavesynth RECIPE OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const Recipe recipe = parse(argv[1]);
        for (const Sound& sound : withVariants(recipe.sounds))
            writeWave(std::string(argv[2]).append("/").append(sound.name).append(schemes::kWaveSuffix),
                      render(sound, recipe), recipe.rate);
    } catch (const std::exception& error) {
        std::cerr << "rondu_wavesynth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
