#pragma once
// Recording through WASAPI: a shared-mode capture client on an endpoint of
// its own thread, the device's mix format brought to 16-bit mono at its
// rate. Each packet's capture time (the QPC position WASAPI gives with it)
// anchors the recording's clock against the steady clock.
#include <memory>

#include "audio/Capture.h"

namespace rondu::audio::win32 {

class WasapiCapture : public audio::Capture {
public:
    WasapiCapture();
    ~WasapiCapture() override;
    WasapiCapture(const WasapiCapture&) = delete;
    WasapiCapture& operator=(const WasapiCapture&) = delete;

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

}  // namespace rondu::audio::win32
