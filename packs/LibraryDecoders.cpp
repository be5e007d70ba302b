// MP3, FLAC and Opus through the libraries libsndfile itself uses for them
// on Debian (libmpg123, libFLAC, libopus), so that rondu-scheme.exe writes
// the samples the Linux tool writes. Statically linked into the Windows
// program (cmake/Decoders.cmake); the Linux build links Debian's copies so
// that its suite compares this code with libsndfile.
#include "packs/LibraryDecoders.h"

#include <FLAC/stream_decoder.h>
#include <mpg123.h>
#include <opusfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "packs/PackMap.h"

namespace rondu::packs {
namespace {

// Appends the first two of `channels` interleaved channels, `frames` of them.
void keepTwo(Audio& audio, const float* block, std::size_t frames, unsigned channels) {
    for (std::size_t f = 0; f < frames; ++f)
        audio.samples.insert(audio.samples.end(), block + f * channels, block + f * channels + audio.channels);
}

}  // namespace

Audio decodeMp3(const std::string& bytes, const std::string& name, double maxSeconds) {
    // The feeder reads from memory with no file offsets, whose width differs between builds of libmpg123.
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(ready ? mpg123_new(nullptr, &error) : nullptr,
                                                                     mpg123_delete);
    mpg123_handle* mh = handle.get();
    if (!mh) throw PackError(name + ": the MP3 decoder did not start");
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE, 0);
    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK)
        throw PackError(name + ": a damaged MP3 file");
    Audio audio;
    unsigned channels = 0;
    std::size_t wanted = 0;
    std::vector<float> block(8192);
    for (;;) {
        std::size_t got = 0;
        const int status = mpg123_read(mh, block.data(), block.size() * sizeof(float), &got);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int count = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &count, &encoding);
            checkPackFormat(rate, count, name);
            if (channels && (audio.rate != static_cast<unsigned>(rate) || channels != static_cast<unsigned>(count)))
                break;  // a second stream glued on: the first is the sound
            audio.rate = static_cast<unsigned>(rate);
            channels = static_cast<unsigned>(count);
            audio.channels = std::min(channels, kKeptChannels);
            wanted = packFramesFor(maxSeconds, rate);
            continue;
        }
        if (channels) {
            const std::size_t frames = std::min(got / sizeof(float) / channels, wanted - audio.frames());
            keepTwo(audio, block.data(), frames, channels);
        }
        if (status != MPG123_OK || (channels && audio.frames() >= wanted)) {
            if (status == MPG123_ERR && audio.samples.empty()) throw PackError(name + ": a damaged MP3 file");
            break;  // MPG123_NEED_MORE / MPG123_DONE: all of it decoded
        }
    }
    return withSound(std::move(audio), name);
}

namespace {

struct FlacRead {
    const std::string* bytes = nullptr;
    double maxSeconds = 0;
    std::size_t at = 0;
    Audio audio;
    std::size_t wanted = 0;
    unsigned channels = 0;
    bool failed = false;
};

FLAC__StreamDecoderReadStatus flacRead(const FLAC__StreamDecoder*, FLAC__byte buffer[], std::size_t* size, void* data) {
    auto& r = *static_cast<FlacRead*>(data);
    *size = std::min(*size, r.bytes->size() - r.at);
    std::memcpy(buffer, r.bytes->data() + r.at, *size);
    r.at += *size;
    return *size ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

FLAC__StreamDecoderWriteStatus flacWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                         const FLAC__int32* const channel[], void* data) {
    auto& r = *static_cast<FlacRead*>(data);
    const unsigned bits = frame->header.bits_per_sample;
    if (!r.channels) {
        r.channels = frame->header.channels;
        r.audio.rate = frame->header.sample_rate;
        r.audio.channels = std::min(r.channels, kKeptChannels);
        r.wanted = packFramesFor(r.maxSeconds, frame->header.sample_rate);
    }
    if (bits < 4 || bits > 32 || frame->header.channels != r.channels || frame->header.sample_rate != r.audio.rate) {
        r.failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const float scale = 1.0f / static_cast<float>(1ull << (bits - 1));
    const std::size_t frames = std::min<std::size_t>(frame->header.blocksize, r.wanted - r.audio.frames());
    for (std::size_t f = 0; f < frames; ++f)
        for (unsigned c = 0; c < r.audio.channels; ++c)
            r.audio.samples.push_back(static_cast<float>(channel[c][f]) * scale);
    return r.audio.frames() >= r.wanted ? FLAC__STREAM_DECODER_WRITE_STATUS_ABORT
                                        : FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void flacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

}  // namespace

Audio decodeFlac(const std::string& bytes, const std::string& name, double maxSeconds) {
    std::unique_ptr<FLAC__StreamDecoder, void (*)(FLAC__StreamDecoder*)> decoder(FLAC__stream_decoder_new(),
                                                                                 FLAC__stream_decoder_delete);
    if (!decoder) throw PackError(name + ": the FLAC decoder did not start");
    FlacRead r;
    r.bytes = &bytes;
    r.maxSeconds = maxSeconds;
    if (FLAC__stream_decoder_init_stream(decoder.get(), flacRead, nullptr, nullptr, nullptr, nullptr, flacWrite,
                                         nullptr, flacError, &r) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        throw PackError(name + ": the FLAC decoder did not start");
    FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    if (r.failed) throw PackError(name + ": a FLAC file that changes its format");
    if (r.channels) checkPackFormat(r.audio.rate, r.channels, name);
    return withSound(std::move(r.audio), name);
}

Audio decodeOpus(const std::string& bytes, const std::string& name, double maxSeconds) {
    int error = 0;
    std::unique_ptr<OggOpusFile, void (*)(OggOpusFile*)> file(
        op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error), op_free);
    if (!file) throw PackError(name + ": a damaged Ogg Opus file");
    // Opus always decodes at 48 kHz, whatever rate the original had.
    constexpr long kRate = 48000;
    const int channels = op_channel_count(file.get(), -1);
    checkPackFormat(kRate, channels, name);
    Audio audio;
    audio.rate = kRate;
    audio.channels = std::min(static_cast<unsigned>(channels), kKeptChannels);
    const std::size_t wanted = packFramesFor(maxSeconds, kRate);
    std::vector<float> block(5760 * static_cast<std::size_t>(channels));
    while (audio.frames() < wanted) {
        const int got = op_read_float(file.get(), block.data(), static_cast<int>(block.size()), nullptr);
        if (got == OP_HOLE) continue;
        if (got < 0 && audio.samples.empty()) throw PackError(name + ": a damaged Ogg Opus file");
        if (got <= 0) break;
        keepTwo(audio, block.data(), std::min(static_cast<std::size_t>(got), wanted - audio.frames()),
                static_cast<unsigned>(channels));
    }
    return withSound(std::move(audio), name);
}

}  // namespace rondu::packs
