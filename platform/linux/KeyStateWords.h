#pragma once
// Folds the press and release events of physical keys, from any key source,
// into the Windows key-state words of their virtual-key codes.
//
// A press while the same physical key is already down is an auto-repeat and
// changes nothing. Windows would set bit 0 again for every repeat; here a held
// key counts as one press, so holding a key makes one sound and not a stream
// of them. (X raw events do not carry the server's repeats at all, evdev marks
// them with value 2: this keeps both sources alike.)
//
// Several physical keys can share one code (both Shifts, Enter and keypad
// Enter): the code is down while any of them is. A key is released as the
// code it went down as, so a keypad key held across a Num Lock change does not
// leave a code stuck down. A release of a key that is not down is ignored
// (injected input sends such).
#include <array>
#include <cstdint>
#include <vector>

namespace rondu::platform::linux_ {

class KeyStateWords {
public:
    // `key` names one physical key within the source (for instance device and
    // keycode folded into one number); `virtualKey` is what it means now.
    // Codes outside 1..255 are ignored. True for a new press, false for a
    // repeat or an ignored code.
    bool press(int key, int virtualKey);
    void release(int key);
    // Releases every held key named firstKey..lastKey: a device that went away
    // must not leave its keys down.
    void releaseKeys(int firstKey, int lastKey);
    // Releases every held key that went down as this code: the mouse buttons
    // when they stop being followed.
    void releaseCode(int virtualKey);

    // Bit 15 while down, bit 0 if pressed since the previous read of this code;
    // the read clears bit 0.
    std::int16_t read(int virtualKey);
    bool anyDown() const { return !held_.empty(); }
    // New presses so far (repeats and ignored codes not counted).
    std::uint64_t presses() const { return presses_; }
    // Codes gone up so far: the last of their keys released.
    std::uint64_t releases() const { return releases_; }

private:
    struct Held {
        int key;
        int virtualKey;
    };
    std::vector<Held>::iterator letGo(std::vector<Held>::iterator held);

    std::vector<Held> held_;
    std::array<std::uint8_t, 256> downCount_{};
    std::array<bool, 256> pressed_{};
    std::uint64_t presses_ = 0;
    std::uint64_t releases_ = 0;
};

}  // namespace rondu::platform::linux_
