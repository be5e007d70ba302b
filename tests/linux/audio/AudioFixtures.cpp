#include "AudioFixtures.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace rondu::test::audio {

void writeTone(const std::filesystem::path& file, const Tone& tone) {
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<std::size_t>(tone.seconds * tone.rate);
    const double ramp = 0.005 * tone.rate;
    std::vector<float> data(frames * static_cast<std::size_t>(tone.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double envelope = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(frames - 1 - i) / ramp});
        auto value = static_cast<float>(tone.amplitude * envelope * std::sin(2 * M_PI * tone.hz * i / tone.rate));
        for (int c = 0; c < tone.channels; ++c) data[i * tone.channels + c] = value;
    }
    sf_writef_float(out, data.data(), static_cast<sf_count_t>(frames));
    sf_close(out);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rondu-audio-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Recorder::Recorder(const std::string& server, const std::string& source) {
    pa_sample_spec spec{PA_SAMPLE_S16LE, kRecordRate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(msToFrames(5) * sizeof(std::int16_t));
    int error = 0;
    stream_ = pa_simple_new(server.empty() ? nullptr : server.c_str(), "rondu-audio-tests", PA_STREAM_RECORD,
                            source.c_str(), "monitor", &spec, nullptr, &attr, &error);
    if (!stream_) {
        error_ = pa_strerror(error);
        return;
    }
    ok_ = true;
    thread_ = std::thread([this] { run(); });
}

Recorder::~Recorder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(static_cast<pa_simple*>(stream_));
}

void Recorder::run() {
    std::vector<std::int16_t> block(msToFrames(5));
    while (!stop_) {
        int error = 0;
        if (pa_simple_read(static_cast<pa_simple*>(stream_), block.data(), block.size() * sizeof(std::int16_t),
                           &error) < 0)
            return;
        std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), block.begin(), block.end());
    }
}

std::size_t Recorder::frames() const {
    std::lock_guard lock(mutex_);
    return samples_.size();
}

bool Recorder::waitFor(std::size_t end, double deadlineSeconds) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    while (frames() < end) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::int16_t> Recorder::slice(std::size_t begin, std::size_t end) const {
    std::lock_guard lock(mutex_);
    end = std::min(end, samples_.size());
    begin = std::min(begin, end);
    return {samples_.begin() + static_cast<std::ptrdiff_t>(begin), samples_.begin() + static_cast<std::ptrdiff_t>(end)};
}

double power(const std::vector<std::int16_t>& samples, double hz) {
    if (samples.empty()) return 0;
    const double coefficient = 2 * std::cos(2 * M_PI * hz / kRecordRate);
    double s1 = 0, s2 = 0;
    for (std::int16_t x : samples) {
        double s0 = x / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double p = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return p / (static_cast<double>(samples.size()) * static_cast<double>(samples.size()));
}

double rms(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t x : samples) sum += (x / 32768.0) * (x / 32768.0);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int largestStep(const std::vector<std::int16_t>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

}  // namespace rondu::test::audio
