// The key-log reader on any bytes: it never crashes or hangs, and what it
// accepts holds: events in time order, within the recording, each a key
// with a name, their lines in the order of the text.
//
// Input: the first byte sets the recording's length (in seconds, 0 to 255);
// the rest is the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packs/KeyLog.h"
#include "packs/PackMap.h"
#include "platform/VirtualKeyNames.h"

using namespace rondu::packs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const double recordingMs = 1000.0 * data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const auto events = readKeyLog(text, recordingMs);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& event = events[i];
            if (!(event.ms >= 0 && event.ms <= recordingMs)) std::abort();
            if (rondu::platform::virtualKeyName(event.key).empty()) std::abort();
            if (i > 0 && (event.ms < events[i - 1].ms || event.line <= events[i - 1].line)) std::abort();
        }
    } catch (const PackError& e) {
        // Every refusal names its line.
        if (std::string_view(e.what()).substr(0, 5) != "line ") std::abort();
    }
    return 0;
}
