#pragma once
// The chosen output device on the sound server: a sink followed by name
// through the server's sink events, so the player knows at each moment
// whether to connect its streams there or to the default, and hears when
// the sink comes or goes. Everything runs on the player's loop thread.
#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OutputDevice.h"

namespace rondu::audio::linux_ {

class SinkWatch {
public:
    // Told on the loop thread whenever target() changes.
    std::function<void()> onChange;
    // Told on the loop thread whenever the server's list of sinks may be
    // another: a sink came or went, or the server was lost (its owner tells
    // when a server is reached, once it answers for its sinks). A
    // sink's other changes (its volume, whether it is suspended) come often
    // and leave the list as it was.
    std::function<void()> onListChange;

    // Once the context is ready: follows the server's sink events and looks
    // the chosen sink up. A new context calls it again.
    void attach(pa_context* context);
    void detach();
    // A sink name, "" for the default.
    void choose(const std::string& name);
    const std::string& chosen() const { return name_; }
    // Where a new stream connects: the chosen sink while the server has it,
    // nullptr (the default) otherwise.
    const char* target() const { return present_ ? name_.c_str() : nullptr; }

private:
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self);
    static void onSink(pa_context* context, const pa_sink_info* info, int eol, void* self);
    void lookUp(pa_operation* op);
    void setPresent(bool present, std::uint32_t index);

    pa_context* context_ = nullptr;
    std::string name_;
    bool present_ = false;
    std::uint32_t index_ = PA_INVALID_INDEX;
};

// Every sink the server has now, by name and description; waits for the
// answer on the threaded loop, whose lock the caller holds.
std::vector<base::OutputDevice> listSinks(pa_threaded_mainloop* loop, pa_context* context);

}  // namespace rondu::audio::linux_
