#pragma once
// A recording's clock against the steady clock: anchors, each a moment and
// the frame captured then, as the system says at each read; a moment in
// between reads from the last anchor before it (the first one for a moment
// before any). Not locked: its owner holds its own lock around it.
#include <chrono>
#include <cstdint>
#include <vector>

namespace rondu::audio {

class CaptureClock {
public:
    using Clock = std::chrono::steady_clock;
    // A new recording at this rate, begun now: until the first anchor its
    // frame 0 is this moment.
    void restart(Clock::time_point started, std::uint32_t rate);
    void anchor(Clock::time_point at, double frame);
    double frameAt(Clock::time_point moment) const;

private:
    struct Anchor {
        Clock::time_point at;
        double frame;
    };
    std::vector<Anchor> anchors_;
    Clock::time_point started_;
    std::uint32_t rate_ = 0;
};

}  // namespace rondu::audio
