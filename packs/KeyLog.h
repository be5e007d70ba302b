#pragma once
// The key log of a recording: what the keyboard did while the microphone
// listened, one event a line, "TIME KEY down|up", TIME in milliseconds from
// the recording's first sample (a decimal fraction allowed), KEY a scheme
// key name in any case, the fields apart by spaces or tabs. Blank lines and
// lines that begin with '#' are skipped. The text comes from a file anyone
// may write: whatever it holds, reading it is bounded and either gives
// events in time order or names the first line at fault.
#include <cstddef>
#include <string_view>
#include <vector>

namespace rondu::packs {

struct KeyEvent {
    double ms = 0;
    int key = 0;        // a virtual-key code that has a name
    bool down = false;
    std::size_t line = 0;  // counting from 1, for messages
};

// PackError (reason key-log) naming the line: one that does not parse, a
// key without a name, a time before the line above's or past recordingMs.
std::vector<KeyEvent> readKeyLog(std::string_view text, double recordingMs);

}  // namespace rondu::packs
