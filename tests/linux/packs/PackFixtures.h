#pragma once
// Packs made by the tests: tones written with libsndfile (a distinct
// frequency per key, so a test can tell which sound went where), zips
// written with libzip, and the frequency of a wave file read back.
#include <sndfile.h>
#include <zip.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rondu::test {

struct Tone {
    double hz = 0;       // 0: silence
    double ms = 0;
    double amplitude = 0.5;
};

// Writes the tones one after another. format: SF_FORMAT_WAV | SF_FORMAT_PCM_16 and so on.
inline void writeTones(const std::string& path, int format, int rate, int channels, const std::vector<Tone>& tones) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    std::vector<float> frames;
    for (const auto& tone : tones) {
        const auto count = static_cast<long>(tone.ms * rate / 1000.0);
        for (long i = 0; i < count; ++i) {
            const float v = static_cast<float>(tone.amplitude * std::sin(2 * M_PI * tone.hz * i / rate));
            for (int c = 0; c < channels; ++c) frames.push_back(v);
        }
    }
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / channels));
    sf_close(file);
}

inline void writeTone(const std::string& path, double hz, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                      int rate = 44100, int channels = 1) {
    writeTones(path, format, rate, channels, {{hz, 120}});
}

struct WaveRead {
    SF_INFO info{};
    std::vector<short> samples;  // interleaved
};

inline WaveRead readWave(const std::string& path) {
    WaveRead wave;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wave.info);
    if (!file) throw std::runtime_error("cannot read " + path);
    wave.samples.resize(static_cast<std::size_t>(wave.info.frames * wave.info.channels));
    sf_readf_short(file, wave.samples.data(), wave.info.frames);
    sf_close(file);
    return wave;
}

// The frequency of the first channel from its zero crossings.
inline double toneHz(const WaveRead& wave) {
    const auto channels = static_cast<std::size_t>(wave.info.channels);
    const std::size_t frames = wave.samples.size() / channels;
    int crossings = 0;
    for (std::size_t f = 1; f < frames; ++f)
        crossings += (wave.samples[(f - 1) * channels] < 0) != (wave.samples[f * channels] < 0);
    return frames ? crossings / 2.0 * wave.info.samplerate / static_cast<double>(frames) : 0;
}

inline void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name);
    }
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace rondu::test
