#pragma once
// One opened keyboard device, split where the kernel's answers differ from a
// plain stream: opening and asking the device its state needs ioctls, while
// its events are input_event records read from a descriptor. The key source
// only reads records and asks for state, so it runs the same over recorded
// streams in pipes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rondu::platform::linux_ {

// What a device says about itself when asked rather than told.
struct EvdevState {
    std::vector<int> keysDown;  // evdev key codes
    bool capsLock = false;      // the lights
    bool numLock = false;
    bool scrollLock = false;
};

class EvdevDevice {
public:
    virtual ~EvdevDevice() = default;
    // Non-blocking, owned by the device: input_event records, end of file or
    // an error when the device went away.
    virtual int fd() const = 0;
    // Asked at open and again after the kernel dropped events.
    virtual EvdevState state() = 0;
};

// Opens a device node as a keyboard: nullptr when it cannot be opened or has
// no A-Z keys (mice, power buttons, lid switches).
using EvdevOpener = std::function<std::unique_ptr<EvdevDevice>(const std::string& path)>;

// The real opener: open(2) and libevdev.
std::unique_ptr<EvdevDevice> openEvdevKeyboard(const std::string& path);

}  // namespace rondu::platform::linux_
