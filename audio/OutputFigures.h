#pragma once
// What an output can tell the benchmarks about its stream, for those that
// have a server to ask (Output::figures(); nullptr from the others).
#include <cstdint>

namespace rondu::audio {

class OutputFigures {
public:
    // What the server reports for the stream of the newest sound, asked
    // afresh (one round trip), in microseconds; all -1 while no stream
    // plays or without a server.
    struct ServerTiming {
        std::int64_t sinkUsec = -1;     // the sink's own buffer ahead of the speaker
        std::int64_t targetUsec = -1;   // the stream's buffer target as granted (tlength)
        std::int64_t requestUsec = -1;  // the smallest refill the server asks for (minreq)
        std::int64_t queuedUsec = -1;   // pa_stream_get_latency: what is written ahead, sink included
    };
    virtual ServerTiming serverTiming() = 0;
    // How often a stream ran dry while it still had sound to play: each one
    // is a gap in a sound, heard as a stutter. A stream running empty at the
    // end of its sounds is not counted.
    virtual std::uint64_t underruns() const = 0;

protected:
    ~OutputFigures() = default;
};

}  // namespace rondu::audio
