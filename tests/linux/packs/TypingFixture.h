#pragma once
// Typing made in code from real key sounds: Debian's bucklespring-data
// presses and releases (installed at test time, never copied here) placed
// at known onsets over room noise, with the key log a microphone would give
// beside them: every time off by a constant latency and some jitter.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "packs/PackKeys.h"
#include "platform/VirtualKeyNames.h"

namespace rondu::test {

inline const std::filesystem::path kBucklespringFolder = "/usr/share/buckle/wav";
constexpr int kTypingRate = 44100;

// A key sound as played: mono, its leading silence (below -50 dBFS) gone, so
// that its first sample is its onset.
inline std::vector<float> readKeySound(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    if (info.samplerate != kTypingRate) throw std::runtime_error(path.string() + ": not 44.1 kHz");
    std::vector<float> mono;
    for (std::size_t f = 0; f < frames.size() / info.channels; ++f) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[f * info.channels + c];
        mono.push_back(sum / static_cast<float>(info.channels));
    }
    const float silence = std::pow(10.0f, -50.0f / 20);
    const auto first = std::find_if(mono.begin(), mono.end(), [&](float v) { return std::fabs(v) >= silence; });
    return std::vector<float>(first, mono.end());
}

struct KeySounds {
    int key = 0;  // virtual key
    std::string name;
    std::vector<float> press, release;
};

// The keys of bucklespring's folder that `names` (scheme key names) ask for.
inline std::vector<KeySounds> bucklespringKeys(const std::vector<std::string>& names) {
    std::vector<KeySounds> keys;
    for (const auto& name : names) {
        const int key = platform::virtualKeyCode(name);
        for (const auto& pack : packs::packKeys()) {
            if (pack.virtualKey != key || pack.inputCode == 0) continue;
            char base[16];
            std::snprintf(base, sizeof base, "%02x", pack.inputCode);
            const auto press = kBucklespringFolder / (std::string(base) + "-1.wav");
            const auto release = kBucklespringFolder / (std::string(base) + "-0.wav");
            if (!std::filesystem::exists(press) || !std::filesystem::exists(release)) continue;
            keys.push_back({key, name, readKeySound(press), readKeySound(release)});
            break;
        }
    }
    return keys;
}

struct Played {
    std::size_t key = 0;  // into the keys
    bool down = false;
    double onsetMs = 0;   // where its sound begins in the recording
    double loggedMs = 0;
};

struct TypingPlan {
    int rounds = 4;              // each key typed this many times
    double latencyMs = 17.0;     // the sounds come this much after the log
    double jitterMs = 5.0;       // and each a little either way
    double noiseDbfs = -55.0;    // RMS of the room's steady noise
    double gainDb = 3.0;         // each sound this much louder or softer at most
    double rolloverShare = 0.2;  // presses that come before the last key's release
    double scale = 0.5;          // bucklespring's sounds are near full scale
    unsigned seed = 33;
};

struct Typing {
    std::vector<float> samples;  // mono, kTypingRate
    std::vector<Played> played;  // in onset order
    std::string log;
    double lengthMs() const { return 1000.0 * static_cast<double>(samples.size()) / kTypingRate; }
};

// A second and a half of room noise, then every key `rounds` times in a
// shuffled order, slowly but now and then rolled over the last key's
// release, then half a second more.
inline Typing typeKeys(const std::vector<KeySounds>& keys, const TypingPlan& plan) {
    std::mt19937 random(plan.seed);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    Typing typing;
    double at = 1500;
    for (int round = 0; round < plan.rounds; ++round) {
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t n = 0; n < order.size(); ++n) {
            const double hold = uniform(90, 140);
            typing.played.push_back({order[n], true, at, 0});
            typing.played.push_back({order[n], false, at + hold, 0});
            const bool rollover = n + 1 < order.size() && uniform(0, 1) < plan.rolloverShare;
            at += rollover ? hold - uniform(35, 55) : hold + uniform(110, 190);
        }
    }
    std::sort(typing.played.begin(), typing.played.end(),
              [](const Played& a, const Played& b) { return a.onsetMs < b.onsetMs; });
    const double endMs = at + 500;
    typing.samples.assign(static_cast<std::size_t>(endMs * kTypingRate / 1000), 0.0f);
    std::normal_distribution<float> noise(0.0f, static_cast<float>(std::pow(10.0, plan.noiseDbfs / 20)));
    for (auto& sample : typing.samples) sample = noise(random);
    for (auto& event : typing.played) {
        const auto& sound = event.down ? keys[event.key].press : keys[event.key].release;
        const double gain = plan.scale * std::pow(10.0, uniform(-plan.gainDb, plan.gainDb) / 20);
        const auto first = static_cast<std::size_t>(std::lround(event.onsetMs * kTypingRate / 1000));
        event.onsetMs = 1000.0 * static_cast<double>(first) / kTypingRate;
        for (std::size_t i = 0; i < sound.size() && first + i < typing.samples.size(); ++i)
            typing.samples[first + i] += static_cast<float>(gain * sound[i]);
        event.loggedMs = std::max(0.0, event.onsetMs - plan.latencyMs + uniform(-plan.jitterMs, plan.jitterMs));
    }
    // The log in the order the keyboard gave it.
    std::vector<const Played*> logged;
    for (const auto& event : typing.played) logged.push_back(&event);
    std::stable_sort(logged.begin(), logged.end(), [](const Played* a, const Played* b) { return a->loggedMs < b->loggedMs; });
    typing.log = "# made by the test: TIME KEY down|up\n";
    for (const auto* event : logged) {
        char line[64];
        std::snprintf(line, sizeof line, "%.2f\t%s %s\n", event->loggedMs, keys[event->key].name.c_str(),
                      event->down ? "down" : "up");
        typing.log += line;
    }
    return typing;
}

// Stereo as a microphone pair a hand's width apart would have it: the right
// channel a little softer.
inline void writeRecording(const std::string& path, const std::vector<float>& samples,
                           int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, int channels = 1) {
    SF_INFO info{};
    info.samplerate = kTypingRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames;
    for (const float sample : samples)
        for (int c = 0; c < channels; ++c) frames.push_back(c == 0 ? sample : 0.8f * sample);
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

}  // namespace rondu::test
