// The record stream asks for 10 ms fragments, so the level meter moves and
// the clock is read a hundred times a second. At every read the stream's
// latency (what the source has captured and the program not yet read) says
// which frame the source captures at that moment: an anchor of the
// recording's clock against the steady clock, which frameAt reads.
#include "audio/linux/PulseCapture.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "audio/CaptureClock.h"
#include "audio/linux/PulseContext.h"

namespace rondu::audio::linux_ {

namespace {

constexpr std::uint32_t kCaptureRate = 48000;
constexpr pa_usec_t kFragmentUsec = 10000;

using Clock = std::chrono::steady_clock;

}  // namespace

struct PulseCapture::Impl {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    // Written on the loop's thread, read by the caller's.
    mutable std::mutex lock;
    std::vector<std::int16_t> samples;
    CaptureClock clock;
    float peak = 0;
    bool recording = false;
    bool lost = false;

    ~Impl() {
        if (!loop) return;
        pa_threaded_mainloop_lock(loop);
        closeStream();
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    static void wake(pa_context*, void* self) { pa_threaded_mainloop_signal(static_cast<Impl*>(self)->loop, 0); }
    static void wakeStream(pa_stream*, void* self) { pa_threaded_mainloop_signal(static_cast<Impl*>(self)->loop, 0); }

    // With the loop's lock held: a ready connection, made when there is
    // none; false with the server's reason otherwise.
    bool connected(std::string& problem) {
        if (context && pa_context_get_state(context) == PA_CONTEXT_READY) return true;
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        context = newProgramContext(pa_threaded_mainloop_get_api(loop));
        if (!context) {
            problem = "out of memory";
            return false;
        }
        pa_context_set_state_callback(context, &Impl::wake, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            problem = std::string("no sound server (") + pa_strerror(pa_context_errno(context)) + ")";
            return false;
        }
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) return true;
            if (!PA_CONTEXT_IS_GOOD(state)) {
                problem = std::string("no sound server (") + pa_strerror(pa_context_errno(context)) + ")";
                return false;
            }
            pa_threaded_mainloop_wait(loop);
        }
    }

    void closeStream() {
        if (!stream) return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    static void onState(pa_stream* s, void* self) {
        auto* impl = static_cast<Impl*>(self);
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            const std::lock_guard<std::mutex> hold(impl->lock);
            impl->lost = impl->recording;
            impl->recording = false;
        }
        pa_threaded_mainloop_signal(impl->loop, 0);
    }

    static void onRead(pa_stream* s, std::size_t, void* self) {
        auto* impl = static_cast<Impl*>(self);
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
            const std::size_t count = bytes / sizeof(std::int16_t);
            {
                const std::lock_guard<std::mutex> hold(impl->lock);
                if (!data) {
                    impl->samples.insert(impl->samples.end(), count, 0);  // a hole the server left
                } else {
                    const auto* pcm = static_cast<const std::int16_t*>(data);
                    impl->samples.insert(impl->samples.end(), pcm, pcm + count);
                    for (std::size_t i = 0; i < count; ++i)
                        impl->peak = std::max(impl->peak, std::abs(static_cast<float>(pcm[i])) / 32768.0f);
                }
            }
            pa_stream_drop(s);
        }
        pa_usec_t latency = 0;
        int negative = 0;
        if (pa_stream_get_latency(s, &latency, &negative) != 0) return;
        const double ahead = (negative ? -1.0 : 1.0) * static_cast<double>(latency) * kCaptureRate / 1e6;
        const std::lock_guard<std::mutex> hold(impl->lock);
        impl->clock.anchor(Clock::now(), static_cast<double>(impl->samples.size()) + ahead);
    }

    static void onSource(pa_context*, const pa_source_info* info, int eol, void* list) {
        if (eol || info->monitor_of_sink != PA_INVALID_INDEX) return;
        static_cast<std::vector<InputDevice>*>(list)->push_back({info->name, info->description ? info->description : info->name});
    }
};

PulseCapture::PulseCapture() : impl_(std::make_unique<Impl>()) {
    impl_->loop = pa_threaded_mainloop_new();
    if (!impl_->loop) return;
    pa_threaded_mainloop_set_name(impl_->loop, "rondu-capture");
    if (pa_threaded_mainloop_start(impl_->loop) < 0) {
        pa_threaded_mainloop_free(impl_->loop);
        impl_->loop = nullptr;
    }
}

PulseCapture::~PulseCapture() = default;

std::vector<InputDevice> PulseCapture::devices() {
    std::vector<InputDevice> devices;
    if (!impl_->loop) return devices;
    pa_threaded_mainloop_lock(impl_->loop);
    std::string problem;
    if (impl_->connected(problem)) {
        if (pa_operation* op = pa_context_get_source_info_list(impl_->context, &Impl::onSource, &devices)) {
            pa_operation_set_state_callback(
                op, [](pa_operation*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
                impl_->loop);
            while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(impl_->loop);
            pa_operation_unref(op);
        }
    }
    pa_threaded_mainloop_unlock(impl_->loop);
    return devices;
}

bool PulseCapture::start(const std::string& device, std::string& problem) {
    if (!impl_->loop) {
        problem = "cannot start the recording's thread";
        return false;
    }
    stop();
    pa_threaded_mainloop_lock(impl_->loop);
    struct Unlock {
        pa_threaded_mainloop* loop;
        ~Unlock() { pa_threaded_mainloop_unlock(loop); }
    } unlock{impl_->loop};
    if (!impl_->connected(problem)) return false;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kCaptureRate, 1};
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, kCaptureStreamName);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "production");
    impl_->stream = pa_stream_new_with_proplist(impl_->context, kCaptureStreamName, &spec, nullptr, properties);
    pa_proplist_free(properties);
    if (!impl_->stream) {
        problem = pa_strerror(pa_context_errno(impl_->context));
        return false;
    }
    {
        const std::lock_guard<std::mutex> hold(impl_->lock);
        impl_->samples.clear();
        impl_->clock.restart(Clock::now(), kCaptureRate);
        impl_->peak = 0;
        impl_->lost = false;
        impl_->recording = true;
    }
    pa_stream_set_state_callback(impl_->stream, &Impl::onState, impl_.get());
    pa_stream_set_read_callback(impl_->stream, &Impl::onRead, impl_.get());
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
    // Never moved to another device when this one goes: the recording
    // stops there instead, as the user chose this microphone.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                      PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(impl_->stream, device.empty() ? nullptr : device.c_str(), &attr, flags) == 0) {
        for (pa_stream_state_t state; (state = pa_stream_get_state(impl_->stream)) != PA_STREAM_READY;) {
            if (!PA_STREAM_IS_GOOD(state)) break;
            pa_threaded_mainloop_wait(impl_->loop);
        }
    }
    if (pa_stream_get_state(impl_->stream) == PA_STREAM_READY) return true;
    const int error = pa_context_errno(impl_->context);
    problem = error == PA_ERR_NOENTITY ? "no such input device: " + device : pa_strerror(error);
    impl_->closeStream();
    const std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->recording = impl_->lost = false;
    return false;
}

bool PulseCapture::recording() const {
    const std::lock_guard<std::mutex> hold(impl_->lock);
    return impl_->recording;
}

Captured PulseCapture::stop() {
    if (impl_->loop) {
        pa_threaded_mainloop_lock(impl_->loop);
        impl_->closeStream();
        pa_threaded_mainloop_unlock(impl_->loop);
    }
    const std::lock_guard<std::mutex> hold(impl_->lock);
    Captured captured{kCaptureRate, std::move(impl_->samples), impl_->lost};
    impl_->samples.clear();
    impl_->recording = impl_->lost = false;
    return captured;
}

float PulseCapture::peak() {
    const std::lock_guard<std::mutex> hold(impl_->lock);
    return std::exchange(impl_->peak, 0.0f);
}

double PulseCapture::frameAt(Clock::time_point moment) const {
    const std::lock_guard<std::mutex> hold(impl_->lock);
    return impl_->clock.frameAt(moment);
}

}  // namespace rondu::audio::linux_
