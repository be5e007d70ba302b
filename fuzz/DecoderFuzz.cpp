// The decoder of rondu-scheme.exe on any bytes: the RIFF reader, stb_vorbis,
// libmpg123, libFLAC and opusfile, chosen by the bytes as for a pack's file.
// Never a crash, a leak or an allocation past the fuzzer's limit; a file is
// refused with PackError naming it, or gives a well-formed sound no longer
// than was asked for.
//
// Input: one byte of options, then the file. Bit 0 names the file .mp3 (an
// MP3 stream without a tag is known by its name alone); bits 1-2 choose how
// much of it is decoded, from a slice's few milliseconds to a key sound's
// ten seconds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "packs/Limits.h"
#include "packs/PackMap.h"
#include "packs/PortableDecoder.h"

using namespace rondu::packs;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "decoder property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string name = options & 1 ? "fuzz.mp3" : "fuzz.bin";
    const double seconds[] = {0.005, 0.1, 1.0, kMaxSoundSeconds};
    const double maxSeconds = seconds[(options >> 1) & 3];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    Audio audio;
    try {
        audio = PortableDecoder().decode(bytes, name, maxSeconds);
    } catch (const PackError& e) {
        if (std::string(e.what()).rfind(name + ": ", 0) != 0) fail("a refusal that does not name the file");
        return 0;
    }
    if (!kPackBounds.allows(audio.rate, audio.channels) || audio.channels > kKeptChannels)
        fail("rate or channels outside the bounds");
    if (audio.samples.empty()) fail("an empty sound accepted");
    if (audio.samples.size() % audio.channels != 0) fail("a partial frame");
    if (audio.frames() > packFramesFor(maxSeconds, audio.rate)) fail("more decoded than asked for");
    return 0;
}
