// Microphones in use over the PulseAudio asynchronous API, on a threaded
// main loop (see MicrophoneWatch.h for what counts).
//  - At connection and at every source or source-output event, both lists
//    are asked for in one go; the server answers in order, so the two match.
//    Events during a count ask for one more count after it, so a burst costs
//    at most two.
//  - The answer is an atomic: the caller never takes the loop's lock.
#include "platform/linux/MicrophoneWatch.h"

#include "base/Diagnostics.h"
#include "audio/linux/PulseContext.h"

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace rondu::platform::linux_ {
using base::report;
namespace {

// A level meter (PA_STREAM_PEAK_DETECT, as in the mixers' input pages)
// reads the source without recording it. PulseAudio names its resampling
// so; PipeWire's pulse server marks its stream as a monitor instead.
constexpr const char* kLevelMeterResampling = "peaks";
constexpr const char* kMonitorStreamKey = "stream.monitor";

struct Recording {
    std::uint32_t source;
    bool counts;
};

// Streams of the server's own modules (echo cancelling, loopbacks) have no
// client: they run whether or not anyone talks.
bool countsAsRecording(const pa_source_output_info& output) {
    if (output.client == PA_INVALID_INDEX || output.corked) return false;
    if (output.resample_method && std::strcmp(output.resample_method, kLevelMeterResampling) == 0) return false;
    const char* monitor = pa_proplist_gets(output.proplist, kMonitorStreamKey);
    if (monitor && std::strcmp(monitor, "true") == 0) return false;
    const char* pid = pa_proplist_gets(output.proplist, PA_PROP_APPLICATION_PROCESS_ID);
    return !pid || std::to_string(::getpid()) != pid;
}

}  // namespace

struct MicrophoneWatch::Impl {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    std::atomic<bool> inUse{false};
    bool wasReady = false;
    bool told = false;

    // The count under way: what has come in so far.
    bool counting = false;
    bool countAgain = false;
    bool countFailed = false;
    int listsAwaited = 0;
    std::vector<std::uint32_t> microphones;  // sources that are no monitor
    std::vector<Recording> recordings;

    void connect(pa_mainloop_api* api) {
        context = audio::linux_::newProgramContext(api);
        if (!context) return lost("out of memory");
        pa_context_set_state_callback(context, &Impl::onContextState, this);
        pa_context_set_subscribe_callback(context, &Impl::onEvent, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            lost(pa_strerror(pa_context_errno(context)));
    }

    void disconnect() {
        if (!context) return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    void lost(const char* why) {
        inUse = false;
        if (told) return;
        told = true;
        report(std::string(wasReady ? "rondu: lost the sound server (" : "rondu: cannot watch the microphones (") +
               why + "); sounds are not held back during calls");
    }

    static void onContextState(pa_context* c, void* self) {
        auto* impl = static_cast<Impl*>(self);
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY)
            impl->follow();
        else if (!PA_CONTEXT_IS_GOOD(state))
            impl->lost(pa_strerror(pa_context_errno(c)));
    }

    void follow() {
        wasReady = true;
        const auto events = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                                PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
        if (pa_operation* op = pa_context_subscribe(context, events, nullptr, nullptr)) pa_operation_unref(op);
        count();
    }

    // Any change may be the one: a recording started, ended, corked or moved
    // to another source, or a source came or went.
    static void onEvent(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self) {
        static_cast<Impl*>(self)->count();
    }

    void count() {
        if (counting) {
            countAgain = true;
            return;
        }
        microphones.clear();
        recordings.clear();
        countFailed = false;
        listsAwaited = 0;
        if (pa_operation* op = pa_context_get_source_info_list(context, &Impl::onSource, this)) {
            pa_operation_unref(op);
            ++listsAwaited;
        }
        if (pa_operation* op = pa_context_get_source_output_info_list(context, &Impl::onSourceOutput, this)) {
            pa_operation_unref(op);
            ++listsAwaited;
        }
        // Without both lists the connection is going (its state says so): a
        // list still to come must not make a count on its own.
        counting = listsAwaited > 0;
        countFailed = listsAwaited < 2;
    }

    static void onSource(pa_context*, const pa_source_info* source, int eol, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (eol) return impl->listDone(eol > 0);
        if (source->monitor_of_sink == PA_INVALID_INDEX) impl->microphones.push_back(source->index);
    }

    static void onSourceOutput(pa_context*, const pa_source_output_info* output, int eol, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (eol) return impl->listDone(eol > 0);
        impl->recordings.push_back({output->source, countsAsRecording(*output)});
    }

    void listDone(bool complete) {
        countFailed = countFailed || !complete;
        if (--listsAwaited > 0) return;
        counting = false;
        if (!countFailed)
            inUse = std::any_of(recordings.begin(), recordings.end(), [this](const Recording& r) {
                return r.counts && std::find(microphones.begin(), microphones.end(), r.source) != microphones.end();
            });
        if (countAgain) {
            countAgain = false;
            count();
        }
    }
};

MicrophoneWatch::MicrophoneWatch() : impl_(std::make_unique<Impl>()) {
    impl_->loop = pa_threaded_mainloop_new();
    if (!impl_->loop) {
        impl_->lost("cannot start its thread");
        return;
    }
    pa_threaded_mainloop_set_name(impl_->loop, "rondu-microphones");
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->connect(pa_threaded_mainloop_get_api(impl_->loop));
    pa_threaded_mainloop_unlock(impl_->loop);
    if (pa_threaded_mainloop_start(impl_->loop) < 0) {
        impl_->disconnect();
        impl_->lost("cannot start its thread");
    }
}

MicrophoneWatch::~MicrophoneWatch() {
    if (!impl_->loop) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->disconnect();
    pa_threaded_mainloop_unlock(impl_->loop);
    pa_threaded_mainloop_stop(impl_->loop);
    pa_threaded_mainloop_free(impl_->loop);
}

bool MicrophoneWatch::inUse() const { return impl_->inUse.load(); }

}  // namespace rondu::platform::linux_
