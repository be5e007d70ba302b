// Sound output over the PulseAudio asynchronous API (also served by
// PipeWire's pulse server).
//  - One threaded main loop; the caller only takes its lock to hand a sound
//    over and queue its first half second (tens of microseconds).
//  - A few playback streams per sample format, kept connected (corked when
//    idle) so a key press costs no stream set-up round trip.
//  - We mix ourselves, so every frame's place in its stream is known: a
//    stopped sound is rewritten, from just after the frame the server has
//    mixed so far (asked for on stop), by a short fade that ends the queue,
//    so it stops within milliseconds and without a click. A new sound takes
//    a free stream so it never waits behind the fading one.
//  - The chosen device (SinkWatch): new streams connect to it while the
//    server has it, else to the default. When that changes, the streams
//    there are retired: once their sounds are written they are drained (the
//    server plays what it holds, often the whole of a short sound) and then
//    closed, and the next sound opens one where sounds now go, so no sound
//    is cut. A stream whose sink goes away may be moved by the server
//    (PulseAudio puts it on the default) or ended; either way the next
//    sound opens a stream of its own.
//  - A lost or missing server: one diagnostic line (Diagnostics.h), then a new connection
//    attempt every second from the loop thread.
#include "audio/linux/PulseOutput.h"

#include "audio/MediaMix.h"
#include "audio/linux/SinkWatch.h"
#include "base/Diagnostics.h"
#include "audio/linux/PulseContext.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace rondu::audio::linux_ {
using base::report;
namespace {

// The playback buffer: the target of the whole path (stream buffer plus
// sink) and the refill size. A configure may set others to try them
// (RONDU_PLAYBACK_TARGET_USEC, RONDU_PLAYBACK_REFILL_USEC; scripts/bench-latency).
#ifndef RONDU_PLAYBACK_TARGET_USEC
#define RONDU_PLAYBACK_TARGET_USEC 25000
#endif
#ifndef RONDU_PLAYBACK_REFILL_USEC
#define RONDU_PLAYBACK_REFILL_USEC 5000
#endif
constexpr pa_usec_t kLatencyUsec = RONDU_PLAYBACK_TARGET_USEC;
constexpr pa_usec_t kRequestUsec = RONDU_PLAYBACK_REFILL_USEC;
// PipeWire's pulse server makes a stream's buffer the graph's period
// (node.latency: half of what the target leaves beyond two refills, but no
// less than pulse.min.quantum, 256/48000 unless the client sets its own), and
// a new sound waits one to two periods for the graph: 5-11 ms with the buffer
// above. There the target is two refills and a frame, so the period is the
// floor set here (1.3 ms), and a refill leaves the sound thread as long to
// answer as the buffer above does on PulseAudio.
constexpr const char* kPipeWirePeriod = "64/48000";
constexpr pa_usec_t kPipeWireRequestUsec = kLatencyUsec - kRequestUsec;
constexpr pa_usec_t kFillAheadUsec = 500 * 1000;
constexpr pa_usec_t kRewriteMarginUsec = 5 * 1000;  // what the server may mix before the rewrite lands
constexpr pa_usec_t kRetryUsec = 1000 * 1000;
constexpr pa_usec_t kCorkAfterUsec = 1000 * 1000;  // an idle stream still wakes the sink

void sayNoSoundThread() { report("rondu: cannot start the sound thread; sounds stay silent"); }

}  // namespace

struct PulseOutput::Impl {
    struct Stream {
        Impl* owner = nullptr;
        pa_stream* handle = nullptr;
        std::uint32_t rate = 0, channelCount = 0;
        std::vector<Voice> voices;
        bool corked = false;
        bool dead = false;
        pa_usec_t idleSince = 0;  // 0 while it has something to play
        std::uint64_t written = 0;  // frames, the stream's write index
        std::uint64_t soundEnd = 0;  // the write index when its sounds last ran out
        pa_operation* positionQuery = nullptr;
        std::uint64_t stopping = 0;  // the voice waiting for that answer
        std::uint64_t lastUse = 0;
        Gain gain;
        bool retired = false;  // connected where sounds no longer go
        pa_operation* draining = nullptr;  // a retired stream playing out before it closes
    };

    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    bool ready = false;
    bool told = false;
    bool pipewire = false;
    pa_time_event* retryTimer = nullptr;
    pa_time_event* idleTimer = nullptr;
    bool retryArmed = false, idleArmed = false;
    std::vector<std::unique_ptr<Stream>> streams;
    VoiceIds ids;
    std::uint64_t useCounter = 0;
    float volume = 1.0f;
    std::atomic<std::uint64_t> underruns{0};
    SinkWatch sink;

    static void arm(pa_mainloop_api* api, pa_time_event* event, pa_usec_t delay) {
        timeval tv{};
        pa_gettimeofday(&tv);
        pa_timeval_add(&tv, delay);
        api->time_restart(event, &tv);
    }

    void connect() {
        // Named as the program, so the user can set its volume in a mixer too.
        context = newProgramContext(api);
        if (!context) return lost("out of memory");
        pa_context_set_state_callback(context, &Impl::onContextState, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            lost(pa_strerror(pa_context_errno(context)));
    }

    void lost(const char* why) {
        ready = false;
        sink.detach();
        dropStreams();
        if (!told) {
            report(std::string("rondu: no sound server (") + why + "); sounds stay silent until one appears");
            told = true;
        }
        if (!retryArmed) {
            retryArmed = true;
            arm(api, retryTimer, kRetryUsec);
        }
    }

    static void onContextState(pa_context* c, void* self) {
        auto* impl = static_cast<Impl*>(self);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            impl->sink.attach(c);
            // Sounds wait for the server's name: it decides their buffers.
            if (pa_operation* op = pa_context_get_server_info(c, &Impl::onServerInfo, impl))
                pa_operation_unref(op);
            else
                onServerInfo(c, nullptr, impl);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            impl->lost(pa_strerror(pa_context_errno(c)));
            break;
        default:
            break;
        }
    }

    static void onServerInfo(pa_context* c, const pa_server_info* info, void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->pipewire = info && info->server_name && std::strstr(info->server_name, "PipeWire");
        if (impl->pipewire) {
            // Read by the server when it makes each stream, so it comes first.
            pa_proplist* props = pa_proplist_new();
            pa_proplist_sets(props, "pulse.min.quantum", kPipeWirePeriod);
            if (pa_operation* op = pa_context_proplist_update(c, PA_UPDATE_REPLACE, props, nullptr, nullptr))
                pa_operation_unref(op);
            pa_proplist_free(props);
        }
        impl->ready = true;
        impl->told = false;
        // Its sinks can be listed from now on.
        if (impl->sink.onListChange) impl->sink.onListChange();
    }

    // The old context goes here, not in its own callback, where freeing it
    // would pull it from under libpulse.
    static void onRetry(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
        auto* impl = static_cast<Impl*>(self);
        api->time_restart(event, nullptr);
        impl->retryArmed = false;
        if (impl->context) {
            pa_context_set_state_callback(impl->context, nullptr, nullptr);
            pa_context_disconnect(impl->context);
            pa_context_unref(impl->context);
            impl->context = nullptr;
        }
        impl->connect();
    }

    void dropStream(Stream& stream) {
        for (pa_operation** op : {&stream.positionQuery, &stream.draining})
            if (*op) {
                pa_operation_cancel(*op);
                pa_operation_unref(*op);
                *op = nullptr;
            }
        if (!stream.handle) return;
        pa_stream_set_state_callback(stream.handle, nullptr, nullptr);
        pa_stream_set_write_callback(stream.handle, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream.handle, nullptr, nullptr);
        pa_stream_disconnect(stream.handle);
        pa_stream_unref(stream.handle);
        stream.handle = nullptr;
    }

    void dropStreams() {
        for (auto& stream : streams) dropStream(*stream);
        streams.clear();
    }

    Stream* openStream(std::uint32_t rate, std::uint32_t channelCount) {
        pa_sample_spec spec{PA_SAMPLE_S16NE, rate, static_cast<std::uint8_t>(channelCount)};
        pa_channel_map map;
        if (!pa_sample_spec_valid(&spec) || !pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT))
            return nullptr;
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_NAME, kStreamName);
        // The server remembers a device per stream id; one of its own for
        // each chosen device keeps the default's streams on the default.
        const char* target = sink.target();
        if (target)
            pa_proplist_sets(props, "module-stream-restore.id", (std::string("rondu-typing-on:") + target).c_str());
        pa_stream* handle = pa_stream_new_with_proplist(context, kStreamName, &spec, &map, props);
        pa_proplist_free(props);
        if (!handle) return nullptr;

        auto stream = std::make_unique<Stream>();
        stream->owner = this;
        stream->handle = handle;
        stream->rate = rate;
        stream->channelCount = channelCount;
        stream->gain = {volume, volume};
        pa_stream_set_state_callback(handle, &Impl::onStreamState, stream.get());
        pa_stream_set_write_callback(handle, &Impl::onWritable, stream.get());
        pa_stream_set_underflow_callback(handle, &Impl::onUnderflow, stream.get());

        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        const pa_usec_t request = pipewire ? kPipeWireRequestUsec : kRequestUsec;
        attr.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(request, &spec));
        attr.tlength = pipewire ? 2 * attr.minreq + static_cast<std::uint32_t>(pa_frame_size(&spec))
                                : static_cast<std::uint32_t>(pa_usec_to_bytes(kLatencyUsec, &spec));
        // Start as soon as anything is there: short sounds must not wait
        // for a full buffer.
        attr.prebuf = static_cast<std::uint32_t>(pa_frame_size(&spec));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa_stream_connect_playback(handle, target, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            dropStream(*stream);
            return nullptr;
        }
        streams.push_back(std::move(stream));
        return streams.back().get();
    }

    Stream* pickStream(std::uint32_t rate, std::uint32_t channelCount) {
        streams.erase(std::remove_if(streams.begin(), streams.end(),
                                      [this](auto& c) {
                                          if (c->dead) dropStream(*c);
                                          return c->dead;
                                      }),
                       streams.end());
        // A retired stream still playing is moved to the end, out of the choice.
        std::stable_partition(streams.begin(), streams.end(), [](auto& c) { return !c->retired; });
        std::vector<StreamLoad> loads;
        for (const auto& s : streams)
            if (!s->retired) loads.push_back({s->rate, s->channelCount, s->voices.empty(), framesWanted(s->voices), s->lastUse});
        const StreamPick pick = chooseStream(loads, rate, channelCount);
        if (pick.take >= 0) return streams[static_cast<std::size_t>(pick.take)].get();
        Stream* ifOpenFails = pick.ifOpenFails >= 0 ? streams[static_cast<std::size_t>(pick.ifOpenFails)].get() : nullptr;
        if (pick.close >= 0) {
            dropStream(*streams[static_cast<std::size_t>(pick.close)]);
            streams.erase(streams.begin() + pick.close);
        }
        if (Stream* fresh = openStream(rate, channelCount)) return fresh;
        return ifOpenFails;
    }

    static void onStreamState(pa_stream* handle, void* data) {
        auto* stream = static_cast<Stream*>(data);
        switch (pa_stream_get_state(handle)) {
        case PA_STREAM_READY:
            stream->owner->pump(*stream, true);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            stream->dead = true;
            stream->voices.clear();
            break;
        default:
            break;
        }
    }

    static void onWritable(pa_stream*, std::size_t, void* data) {
        auto* stream = static_cast<Stream*>(data);
        stream->owner->pump(*stream);
    }

    // Every sound ends in an underflow where its data ends; one anywhere
    // else is a gap. (The notice can arrive after a new sound started, so
    // the place counts, not whether a sound is there.) PulseAudio names the
    // exact frame; PipeWire's pulse server the start of the graph cycle in
    // which the stream ran short, up to a period before the end, and a
    // period is never longer than the stream's buffer.
    static void onUnderflow(pa_stream* handle, void* data) {
        auto* stream = static_cast<Stream*>(data);
        const std::int64_t at = pa_stream_get_underflow_index(handle);
        const std::uint64_t frameBytes = stream->channelCount * sizeof(std::int16_t);
        std::uint64_t early = 0;
        if (stream->owner->pipewire)
            if (const pa_buffer_attr* attr = pa_stream_get_buffer_attr(handle)) early = attr->tlength / frameBytes;
        const std::uint64_t frame = static_cast<std::uint64_t>(at) / frameBytes;
        const bool gap = at >= 0 ? frame > stream->soundEnd || frame + early < stream->soundEnd
                                 : !stream->voices.empty();
        if (gap) ++stream->owner->underruns;
    }

    // Writes as much of the mix as the server asks for. A sound starting on
    // an empty stream is written well ahead at once, so a busy machine that
    // keeps this thread waiting cannot starve it; stopping it early costs
    // nothing, as the stop rewrites what is queued.
    void pump(Stream& stream, bool fillAhead = false) {
        if (!stream.handle || pa_stream_get_state(stream.handle) != PA_STREAM_READY) return;
        const std::size_t frameBytes = stream.channelCount * sizeof(std::int16_t);
        std::size_t writable = pa_stream_writable_size(stream.handle);
        if (writable == static_cast<std::size_t>(-1)) return;
        std::size_t frames = writable / frameBytes;
        if (fillAhead) frames = std::max<std::size_t>(frames, stream.rate * kFillAheadUsec / PA_USEC_PER_SEC);
        frames = std::min(frames, framesWanted(stream.voices));
        for (auto& v : stream.voices)
            if (v.streamStart < 0) v.streamStart = static_cast<std::int64_t>(stream.written - v.pos);
        while (frames > 0) {
            void* buffer = nullptr;
            std::size_t bytes = frames * frameBytes;
            if (pa_stream_begin_write(stream.handle, &buffer, &bytes) < 0 || !buffer || bytes < frameBytes) break;
            const std::size_t now = std::min(frames, bytes / frameBytes);
            mixVoices(stream.voices, static_cast<std::int16_t*>(buffer), now, stream.channelCount, stream.gain,
                      stream.rate);
            pa_stream_write(stream.handle, buffer, now * frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
            stream.written += now;
            frames -= now;
        }
        if (stream.voices.empty()) ranOut(stream);
    }

    // Every sound of the stream is written; the server may still hold most
    // of them (a short sound is written whole at its start).
    void ranOut(Stream& stream) {
        stream.soundEnd = stream.written;
        if (stream.retired)
            closeWhenPlayed(stream);
        else
            noteIdle(stream);
    }

    // Closing a stream drops what the server still holds of it, so a
    // retired one is drained first. A corked one holds nothing.
    void closeWhenPlayed(Stream& stream) {
        if (stream.draining || stream.dead) return;
        if (stream.handle && !stream.corked && pa_stream_get_state(stream.handle) == PA_STREAM_READY)
            stream.draining = pa_stream_drain(stream.handle, &Impl::onDrained, &stream);
        if (stream.draining) return;
        dropStream(stream);
        stream.dead = true;  // removed at the next sound
    }

    // Answered or failed alike: the stream has nothing more to play here.
    static void onDrained(pa_stream*, int, void* data) {
        auto* stream = static_cast<Stream*>(data);
        pa_operation_unref(stream->draining);
        stream->draining = nullptr;
        stream->owner->dropStream(*stream);
        stream->dead = true;
    }

    void noteIdle(Stream& stream) {
        if (stream.idleSince || stream.corked) return;
        stream.idleSince = pa_rtclock_now();
        if (!idleArmed) {
            idleArmed = true;
            arm(api, idleTimer, kCorkAfterUsec);
        }
    }

    static void onIdleCheck(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
        auto* impl = static_cast<Impl*>(self);
        const pa_usec_t now = pa_rtclock_now();
        pa_usec_t nextDue = 0;
        for (auto& c : impl->streams) {
            if (!c->voices.empty() || c->corked || !c->idleSince || !c->handle || c->retired) continue;
            if (now - c->idleSince >= kCorkAfterUsec) {
                if (pa_operation* op = pa_stream_cork(c->handle, 1, nullptr, nullptr)) pa_operation_unref(op);
                c->corked = true;
            } else {
                const pa_usec_t wait = kCorkAfterUsec - (now - c->idleSince);
                nextDue = nextDue ? std::min(nextDue, wait) : wait;
            }
        }
        impl->idleArmed = nextDue != 0;
        if (nextDue)
            arm(api, event, nextDue);
        else
            api->time_restart(event, nullptr);
    }

    // Where sounds go has changed: every stream there closes once it has
    // played what it has; one still being written gets there when its
    // sounds run out (ranOut).
    void retireStreams() {
        for (auto& c : streams) {
            if (c->retired) continue;
            c->retired = true;
            if (c->voices.empty()) closeWhenPlayed(*c);
        }
    }

    std::uint64_t start(PcmPtr pcm, float level) {
        if (!ready || !pcm || pcm->frames() == 0) return 0;
        Stream* stream = pickStream(pcm->rate, pcm->channels);
        if (!stream) return 0;
        const bool fillAhead = stream->voices.empty();
        const std::uint64_t id = addVoice(stream->voices, std::move(pcm), ids, level).id;
        stream->lastUse = ++useCounter;
        stream->idleSince = 0;
        if (stream->corked) {
            if (pa_operation* op = pa_stream_cork(stream->handle, 0, nullptr, nullptr)) pa_operation_unref(op);
            stream->corked = false;
        }
        pump(*stream, fillAhead);
        return id;
    }

    void stop(std::uint64_t id) {
        for (auto& c : streams)
            if (Voice* v = findVoice(c->voices, id)) {
                if (!askPosition(*c, *v)) v->fadeOut();
                return;
            }
    }

    // A stream's only sound can be cut exactly once we know how far the
    // server has mixed it; the fade then replaces what is still queued.
    bool askPosition(Stream& stream, const Voice& voice) {
        if (stream.voices.size() != 1 || stream.positionQuery || stream.corked || voice.streamStart < 0 ||
            voice.fadeTotal || pa_stream_get_state(stream.handle) != PA_STREAM_READY)
            return false;
        stream.positionQuery = pa_stream_update_timing_info(stream.handle, &Impl::onPosition, &stream);
        stream.stopping = voice.id;
        return stream.positionQuery != nullptr;
    }

    static void onPosition(pa_stream*, int success, void* data) {
        auto* stream = static_cast<Stream*>(data);
        pa_operation_unref(stream->positionQuery);
        stream->positionQuery = nullptr;
        Voice* voice = findVoice(stream->voices, stream->stopping);
        stream->stopping = 0;
        if (!voice) return;
        if (!success || !stream->owner->rewriteStopped(*stream)) voice->fadeOut();
    }

    bool rewriteStopped(Stream& stream) {
        const pa_timing_info* timing = pa_stream_get_timing_info(stream.handle);
        if (stream.voices.size() != 1 || !timing || timing->read_index_corrupt || timing->read_index < 0)
            return false;
        Voice& voice = stream.voices.front();
        const std::uint64_t rate = stream.rate;
        const std::uint64_t frameBytes = stream.channelCount * sizeof(std::int16_t);
        // The server went on mixing since it answered; count that time too.
        const pa_usec_t since = pa_timeval_age(&timing->timestamp);
        std::uint64_t from = static_cast<std::uint64_t>(timing->read_index) / frameBytes +
                             (since + kRewriteMarginUsec) * rate / PA_USEC_PER_SEC;
        from = std::max(from, static_cast<std::uint64_t>(voice.streamStart));
        if (from >= stream.written) return false;
        voice.pos = static_cast<std::size_t>(from - static_cast<std::uint64_t>(voice.streamStart));
        voice.fadeOut();
        // Only the fade is written: the write index then ends with it, and
        // the server never plays what was queued beyond its write index.
        const std::size_t replaced = stream.written - from;
        const std::size_t fade = framesWanted(stream.voices);
        std::vector<std::int16_t> data(fade * stream.channelCount, 0);
        mixVoices(stream.voices, data.data(), fade, stream.channelCount, stream.gain, stream.rate);
        pa_stream_write(stream.handle, data.data(), data.size() * sizeof(std::int16_t), nullptr,
                        -static_cast<std::int64_t>(replaced * frameBytes), PA_SEEK_RELATIVE);
        stream.written = from + fade;
        if (stream.voices.empty()) ranOut(stream);
        return true;
    }
};

namespace {
// Wakes the caller waiting for an operation, answered or cancelled.
void wakeWaiter(pa_operation*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }
}  // namespace

PulseOutput::PulseOutput() : impl_(std::make_unique<Impl>()) {
    impl_->loop = pa_threaded_mainloop_new();
    if (!impl_->loop) {
        sayNoSoundThread();
        return;
    }
    pa_threaded_mainloop_set_name(impl_->loop, "rondu-sound");
    impl_->api = pa_threaded_mainloop_get_api(impl_->loop);
    impl_->retryTimer = impl_->api->time_new(impl_->api, nullptr, &Impl::onRetry, impl_.get());
    impl_->idleTimer = impl_->api->time_new(impl_->api, nullptr, &Impl::onIdleCheck, impl_.get());
    impl_->sink.onChange = [impl = impl_.get()] { impl->retireStreams(); };
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->connect();
    pa_threaded_mainloop_unlock(impl_->loop);
    if (pa_threaded_mainloop_start(impl_->loop) < 0) {
        sayNoSoundThread();
        impl_->dropStreams();
        if (impl_->context) pa_context_unref(impl_->context);
        impl_->context = nullptr;
        impl_->ready = false;
    }
}

PulseOutput::~PulseOutput() {
    if (!impl_->loop) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->dropStreams();
    if (impl_->context) {
        pa_context_set_state_callback(impl_->context, nullptr, nullptr);
        pa_context_disconnect(impl_->context);
        pa_context_unref(impl_->context);
    }
    impl_->api->time_free(impl_->retryTimer);
    impl_->api->time_free(impl_->idleTimer);
    pa_threaded_mainloop_unlock(impl_->loop);
    pa_threaded_mainloop_stop(impl_->loop);
    pa_threaded_mainloop_free(impl_->loop);
}

std::uint64_t PulseOutput::start(PcmPtr pcm, float level) {
    if (!impl_->loop) return 0;
    pa_threaded_mainloop_lock(impl_->loop);
    std::uint64_t id = impl_->start(std::move(pcm), level);
    pa_threaded_mainloop_unlock(impl_->loop);
    return id;
}

void PulseOutput::setVolume(float volume) {
    if (!impl_->loop) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->volume = volume;
    for (auto& stream : impl_->streams) stream->gain.target = volume;
    pa_threaded_mainloop_unlock(impl_->loop);
}

void PulseOutput::setDevice(const std::string& id) {
    if (!impl_->loop) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->sink.choose(id);
    pa_threaded_mainloop_unlock(impl_->loop);
}

void PulseOutput::onDevicesChanged(std::function<void()> changed) {
    if (!impl_->loop) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->sink.onListChange = std::move(changed);
    pa_threaded_mainloop_unlock(impl_->loop);
}

std::vector<base::OutputDevice> PulseOutput::devices() {
    if (!impl_->loop) return {};
    pa_threaded_mainloop_lock(impl_->loop);
    std::vector<base::OutputDevice> sinks = impl_->ready ? listSinks(impl_->loop, impl_->context) : std::vector<base::OutputDevice>{};
    pa_threaded_mainloop_unlock(impl_->loop);
    return sinks;
}

void PulseOutput::stop(std::uint64_t id) {
    if (!impl_->loop || id == 0) return;
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->stop(id);
    pa_threaded_mainloop_unlock(impl_->loop);
}

PulseOutput::ServerTiming PulseOutput::serverTiming() {
    ServerTiming timing;
    if (!impl_->loop) return timing;
    pa_threaded_mainloop_lock(impl_->loop);
    Impl::Stream* newest = nullptr;
    for (auto& s : impl_->streams)
        if (s->handle && !s->corked && (!newest || s->lastUse > newest->lastUse)) newest = s.get();
    pa_operation* op = nullptr;
    if (newest && pa_stream_get_state(newest->handle) == PA_STREAM_READY)
        op = pa_stream_update_timing_info(newest->handle, nullptr, nullptr);
    if (op) {
        pa_operation_set_state_callback(op, &wakeWaiter, impl_->loop);
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(impl_->loop);
        pa_operation_unref(op);
        const pa_sample_spec* spec = pa_stream_get_sample_spec(newest->handle);
        if (const pa_timing_info* info = pa_stream_get_timing_info(newest->handle))
            timing.sinkUsec = static_cast<std::int64_t>(info->sink_usec);
        if (const pa_buffer_attr* attr = pa_stream_get_buffer_attr(newest->handle)) {
            timing.targetUsec = static_cast<std::int64_t>(pa_bytes_to_usec(attr->tlength, spec));
            timing.requestUsec = static_cast<std::int64_t>(pa_bytes_to_usec(attr->minreq, spec));
        }
        pa_usec_t usec = 0;
        int negative = 0;
        if (pa_stream_get_latency(newest->handle, &usec, &negative) == 0)
            timing.queuedUsec = negative ? -static_cast<std::int64_t>(usec) : static_cast<std::int64_t>(usec);
    }
    pa_threaded_mainloop_unlock(impl_->loop);
    return timing;
}

std::uint64_t PulseOutput::underruns() const { return impl_->underruns.load(); }

}  // namespace rondu::audio::linux_
