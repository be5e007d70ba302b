// The media command parser on any string: never a crash, an accepted
// command always carries what its verb needs, and an accepted command
// written back in its plain form parses to the same command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/MediaCommandParse.h"

using namespace rondu::audio;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "media command property broken: %s\n", what);
    std::abort();
}

// A word as the parser reads it back: quoted unless it is a plain word.
std::string quoted(const std::string& word) { return '"' + word + '"'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MediaCommand command = parseMediaCommand(text);
    if (command.error != 0) {
        if (!command.path.empty() || !command.alias.empty()) fail("a failed command carries fields");
        return 0;
    }
    if (command.alias.empty()) fail("accepted without an alias");
    if ((command.verb == MediaVerb::Open) == command.path.empty()) fail("path present exactly for open");
    if (command.pan < -kPanLimit || command.pan > kPanLimit) fail("a pan beyond the limit");
    if (command.verb != MediaVerb::SetAudio && command.pan != 0) fail("a pan on a verb other than setaudio");

    // Words with a double quote inside cannot be written back quoted.
    if (command.path.find('"') != std::string::npos || command.alias.find('"') != std::string::npos) return 0;
    std::string again;
    switch (command.verb) {
    case MediaVerb::Open: again = "open " + quoted(command.path) + " type WAVEAudio alias " + quoted(command.alias); break;
    case MediaVerb::Play: again = "play " + quoted(command.alias); break;
    case MediaVerb::Close: again = "close " + quoted(command.alias); break;
    case MediaVerb::SetAudio: again = "setaudio " + quoted(command.alias) + " pan to " + std::to_string(command.pan); break;
    }
    const MediaCommand reparsed = parseMediaCommand(again);
    if (reparsed.error != 0 || reparsed.verb != command.verb || reparsed.path != command.path ||
        reparsed.alias != command.alias || reparsed.pan != command.pan)
        fail("the plain form of an accepted command parses differently");
    return 0;
}
