// A level meter on one source, as a mixer's input page shows it: a record
// stream with peak detection, run until killed. The microphone watch's test
// starts it as another program would.
//   rondu_level_meter SOURCE      (the server from PULSE_SERVER)
#include <pulse/pulseaudio.h>

#include <cstdint>
#include <cstdio>

namespace {

const char* source = nullptr;

void onRead(pa_stream* stream, std::size_t, void*) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0)
        pa_stream_drop(stream);
}

void onContext(pa_context* context, void* loop) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        std::fprintf(stderr, "rondu_level_meter: %s\n", pa_strerror(pa_context_errno(context)));
        pa_mainloop_quit(static_cast<pa_mainloop*>(loop), 1);
    }
    if (state != PA_CONTEXT_READY) return;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 25, 1};
    pa_stream* stream = pa_stream_new(context, "Peak detect", &spec, nullptr);
    pa_stream_set_read_callback(stream, &onRead, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = sizeof(float);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_PEAK_DETECT | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(stream, source, &attr, flags) < 0) {
        std::fprintf(stderr, "rondu_level_meter: %s\n", pa_strerror(pa_context_errno(context)));
        pa_mainloop_quit(static_cast<pa_mainloop*>(loop), 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rondu_level_meter SOURCE\n");
        return 2;
    }
    source = argv[1];
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "level meter");
    pa_context_set_state_callback(context, &onContext, loop);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return 1;
    int result = 0;
    pa_mainloop_run(loop, &result);
    return result;
}
