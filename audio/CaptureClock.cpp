#include "audio/CaptureClock.h"

#include <algorithm>

namespace rondu::audio {

void CaptureClock::restart(Clock::time_point started, std::uint32_t rate) {
    anchors_.clear();
    started_ = started;
    rate_ = rate;
}

// The system's anchors come in time order; one out of order (a clock read
// late) is dropped rather than sorted in.
void CaptureClock::anchor(Clock::time_point at, double frame) {
    if (anchors_.empty() || at >= anchors_.back().at) anchors_.push_back({at, frame});
}

double CaptureClock::frameAt(Clock::time_point moment) const {
    Anchor anchor{started_, 0};
    if (!anchors_.empty()) {
        const auto after = std::upper_bound(anchors_.begin(), anchors_.end(), moment,
                                            [](Clock::time_point t, const Anchor& a) { return t < a.at; });
        anchor = after == anchors_.begin() ? *after : *(after - 1);
    }
    return anchor.frame + std::chrono::duration<double>(moment - anchor.at).count() * rate_;
}

}  // namespace rondu::audio
