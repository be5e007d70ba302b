// Another program's record stream on one source, of the kinds parec cannot
// make, run until killed: a level meter, as a mixer's input page shows
// (peak detection), or a recording that starts corked, as a paused one is,
// and runs from the first SIGUSR1 on. The microphone watch's test starts it.
//   rondu_stream_recorder SOURCE meter|corked      (the server from PULSE_SERVER)
#include <pulse/pulseaudio.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char* source = nullptr;
bool meter = false;
pa_stream* stream = nullptr;

void quit(pa_context* context, pa_mainloop* loop) {
    std::fprintf(stderr, "rondu_stream_recorder: %s\n", pa_strerror(pa_context_errno(context)));
    pa_mainloop_quit(loop, 1);
}

void onRead(pa_stream* s, std::size_t, void*) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) pa_stream_drop(s);
}

void onUncork(pa_mainloop_api*, pa_signal_event*, int, void*) {
    if (stream)
        if (pa_operation* op = pa_stream_cork(stream, 0, nullptr, nullptr)) pa_operation_unref(op);
}

void onContext(pa_context* context, void* loop) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (!PA_CONTEXT_IS_GOOD(state)) return quit(context, static_cast<pa_mainloop*>(loop));
    if (state != PA_CONTEXT_READY) return;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 25, 1};
    stream = pa_stream_new(context, meter ? "Peak detect" : "recording", &spec, nullptr);
    pa_stream_set_read_callback(stream, &onRead, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = sizeof(float);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE |
                                                      (meter ? PA_STREAM_PEAK_DETECT : PA_STREAM_START_CORKED));
    if (pa_stream_connect_record(stream, source, &attr, flags) < 0) quit(context, static_cast<pa_mainloop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "meter") != 0 && std::strcmp(argv[2], "corked") != 0)) {
        std::fprintf(stderr, "usage: rondu_stream_recorder SOURCE meter|corked\n");
        return 2;
    }
    source = argv[1];
    meter = std::strcmp(argv[2], "meter") == 0;
    pa_mainloop* loop = pa_mainloop_new();
    pa_mainloop_api* api = pa_mainloop_get_api(loop);
    pa_signal_init(api);
    pa_signal_new(SIGUSR1, &onUncork, nullptr);
    pa_context* context = pa_context_new(api, "stream recorder");
    pa_context_set_state_callback(context, &onContext, loop);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return 1;
    int result = 0;
    pa_mainloop_run(loop, &result);
    return result;
}
