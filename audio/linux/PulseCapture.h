#pragma once
// Recording through the sound server (PulseAudio, or PipeWire's pulse
// server): a record stream of its own on a threaded loop, on the program's
// named connection, so mixers show Rondu as the one recording.
#include <memory>

#include "audio/Capture.h"

namespace rondu::audio::linux_ {

// The name of the recording stream (its media.name), as mixers list it.
inline constexpr const char* kCaptureStreamName = "keyboard recording";

class PulseCapture : public audio::Capture {
public:
    PulseCapture();
    ~PulseCapture() override;
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    std::vector<audio::InputDevice> devices() override;
    bool start(const std::string& device, std::string& problem) override;
    bool recording() const override;
    audio::Captured stop() override;
    float peak() override;
    double frameAt(std::chrono::steady_clock::time_point moment) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::audio::linux_
