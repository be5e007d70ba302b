#pragma once
// One tick of the keyboard poll: reads a fixed list of keys in a fixed
// order and gives every key pressed since the previous tick its sound.
#include <cstdint>

namespace rondu::platform {
class System;
}

namespace rondu::typing {

// What the poll drives: the five sounds, the Caps Lock tracker and the
// sounds-on switch that the hotkey flips.
class TypingTarget {
public:
    virtual ~TypingTarget() = default;
    virtual void PlayLetter() = 0;
    virtual void PlaySpace() = 0;
    virtual void PlayEnter() = 0;
    virtual void PlayBackspace() = 0;
    virtual void PlayBell() = 0;
    virtual std::int16_t capsState() = 0;
    virtual std::int16_t& soundYes() = 0;
};

void runKeyboardPoll(platform::System& system, TypingTarget& target);

}  // namespace rondu::typing
