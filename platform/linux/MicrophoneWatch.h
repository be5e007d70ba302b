#pragma once
// Whether another program records from a microphone, followed through the
// sound server (PulseAudio, or PipeWire's pulse server) for as long as the
// watch lives: a connection and a thread of its own, subscribed to the
// server's source and source-output events, recounting the recordings at
// each. A recording counts when it runs (not corked) on a source that is no
// sink's monitor, for a client other than this program, and is not a level
// meter. Nothing runs between events.
//
// A missing or lost server: one diagnostic line (Diagnostics.h), and the
// answer stays false; a new watch connects afresh.
#include <memory>

namespace rondu::platform::linux_ {

class MicrophoneWatch {
public:
    MicrophoneWatch();
    ~MicrophoneWatch();
    MicrophoneWatch(const MicrophoneWatch&) = delete;
    MicrophoneWatch& operator=(const MicrophoneWatch&) = delete;

    // The answer of the latest count, without asking the server.
    bool inUse() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::platform::linux_
