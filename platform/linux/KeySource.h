#pragma once
// Where the Linux system backend gets the global key state from. A source
// hears every key of the desktop, whichever program has the focus, and keeps
// it as the words the program's keyboard poll expects.
#include <cstdint>

namespace rondu::platform::linux_ {

class KeySource {
public:
    virtual ~KeySource() = default;
    // The Windows key-state word of a virtual-key code: bit 15 while down, bit 0 set by a press and
    // cleared by the next read of that code.
    virtual std::int16_t asyncKeyState(int virtualKey) = 0;
    // Bit 0: the toggle of Caps Lock (VK 20) / Num Lock (144) / Scroll Lock (145).
    virtual std::int16_t keyState(int virtualKey) = 0;
    // As far as the input taken in so far tells (neither takes input in):
    // whether any key is down, and how many new presses there were.
    virtual bool anyKeyDown() const = 0;
    virtual std::uint64_t presses() const = 0;
};

}  // namespace rondu::platform::linux_
