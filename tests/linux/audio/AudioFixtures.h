#pragma once
// What the sound tests make and hear: wave files written in code (a pure
// tone per file, so a recording tells which file played) and a recorder on
// a sink's monitor source, read as 48 kHz mono.
#include <sndfile.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rondu::test::audio {

struct Tone {
    double hz = 440;
    double seconds = 0.4;
    double amplitude = 0.5;  // of full scale
    int rate = 48000;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// A sine with 5 ms ramps at both ends, so only a cut can click.
void writeTone(const std::filesystem::path& file, const Tone& tone);

// A fresh folder under /tmp, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

constexpr int kRecordRate = 48000;
constexpr std::size_t msToFrames(double ms) { return static_cast<std::size_t>(ms * kRecordRate / 1000); }

class Recorder {
public:
    // server: a PulseAudio server string, or empty for the environment's.
    Recorder(const std::string& server, const std::string& source);
    ~Recorder();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    std::size_t frames() const;
    // Waits (polling, generous deadline) until the recording reaches frame end.
    bool waitFor(std::size_t end, double deadlineSeconds = 10) const;
    std::vector<std::int16_t> slice(std::size_t begin, std::size_t end) const;

private:
    void run();
    void* stream_ = nullptr;  // pa_simple
    bool ok_ = false;
    std::string error_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    std::thread thread_;
};

// Analysis of a recorded slice.
double power(const std::vector<std::int16_t>& samples, double hz);  // Goertzel, per sample
double rms(const std::vector<std::int16_t>& samples);
int largestStep(const std::vector<std::int16_t>& samples);  // biggest jump between neighbours

}  // namespace rondu::test::audio
