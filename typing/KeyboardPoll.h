#pragma once
// One tick of the keyboard poll: reads a fixed list of keys in a fixed
// order and gives every key pressed since the previous tick its sound, and
// every key down at the previous tick and up now its release; with mouse
// sounds on, the buttons likewise.
#include <bitset>
#include <cstdint>
#include <vector>

#include "typing/Hotkey.h"
#include "typing/SchemeSounds.h"

namespace rondu::platform {
class System;
}

namespace rondu::typing {

// What the poll drives: the key sounds, the Caps Lock tracker and the
// sounds-on switch that the hotkey flips.
class TypingTarget {
public:
    virtual ~TypingTarget() = default;
    // cls is the key's sound class in the poll; the target decides what
    // plays (a key's own file, its class's, or nothing).
    virtual void keyPressed(int virtualKey, KeyClass cls) = 0;
    virtual void keyReleased(int virtualKey, KeyClass cls) = 0;
    // Keys to read at the end of the tick besides the poll's own list (those
    // the scheme gives a file of their own).
    virtual const std::vector<int>& extraKeys() = 0;
    virtual std::int16_t capsState() = 0;
    virtual std::int16_t& soundYes() = 0;
    // The combination that flips soundYes, and whether the mouse buttons
    // are read (after every key).
    virtual const Hotkey& hotkey() = 0;
    virtual bool readsMouseButtons() = 0;
};

// What one tick leaves for the next: the keys that were down, and which of
// Shift, Ctrl and Alt a read found down or pressed since the last read of
// the key of a hotkey of the user's own.
struct KeysDown {
    std::bitset<256> down;
    std::bitset<256> modifiersSeen;
};

void runKeyboardPoll(platform::System& system, TypingTarget& target, KeysDown& keysDown);

}  // namespace rondu::typing
