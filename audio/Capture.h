#pragma once
// Recording from an input device (a microphone) while the user types, so
// that the key events heard meanwhile can cut the recording into a scheme:
// the samples kept in memory as 16-bit mono at the device's rate, a level
// for a meter, and the recording's clock read against the steady clock, so
// that a key event's moment names the frame captured then.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rondu::audio {

struct InputDevice {
    std::string id;           // as start() takes it
    std::string description;  // as the system shows it
};

struct Captured {
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;  // mono
    // The device went away while recording: what came before is kept.
    bool deviceLost = false;
};

class Capture {
public:
    virtual ~Capture() = default;
    // The input devices there now, the system's monitors of its outputs left
    // out; waits for the system's answer.
    virtual std::vector<InputDevice> devices() = 0;
    // Starts recording from a device ("" the system's default); false, with
    // the reason in problem, when the system has no such device or refuses.
    // Returns once the first samples may come.
    virtual bool start(const std::string& device, std::string& problem) = 0;
    // False once stopped, or once the device is lost.
    virtual bool recording() const = 0;
    // Ends the recording and hands over what it captured.
    virtual Captured stop() = 0;
    // The loudest sample since the last call, of full scale (0 to 1).
    virtual float peak() = 0;
    // The frame of the recording captured at a moment of the steady clock
    // (by the stream's latency at the last read before it; fractional;
    // negative for a moment before the recording began).
    virtual double frameAt(std::chrono::steady_clock::time_point moment) const = 0;
};

}  // namespace rondu::audio
