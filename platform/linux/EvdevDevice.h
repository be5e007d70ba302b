#pragma once
// One opened input device (a keyboard, or a pointer for its buttons), split where the kernel's answers differ from a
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
    // Whether it has the keys A-Z; a device without them was opened for its
    // mouse buttons only.
    virtual bool keyboard() const = 0;
};

// Opens a device node as a keyboard (it has the keys A-Z) or, when
// mouseButtons is true, also as a pointer (it has a left, right or middle
// button: a mouse, a touchpad); nullptr when it cannot be opened or is
// neither (power buttons, lid switches, or a mouse not asked for).
using EvdevOpener = std::function<std::unique_ptr<EvdevDevice>(const std::string& path, bool mouseButtons)>;

// The real opener: open(2) and libevdev.
std::unique_ptr<EvdevDevice> openEvdevDevice(const std::string& path, bool mouseButtons);

}  // namespace rondu::platform::linux_
