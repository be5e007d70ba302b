#pragma once
// The program's own idea of the Caps Lock toggle. The toggle is read from
// the system once, at the first call; after that the tracker flips its
// value each time it sees the key go down, waiting for the release (and
// processing window events meanwhile) so that one press flips it once.
#include <cstdint>

namespace rondu::platform {
class System;
}
namespace rondu::ui {
class Toolkit;
}

namespace rondu::typing {

class CapsLockTracker {
public:
    CapsLockTracker(platform::System& system, ui::Toolkit& toolkit) : system_(system), toolkit_(toolkit) {}

    // -1 while Caps Lock is on, 0 while off.
    std::int16_t CapsState();

    std::int16_t CapsInitialised = 0;  // -1 once the first call has read the toggle
    std::int16_t CapsOn = 0;           // -1 on, 0 off

private:
    platform::System& system_;
    ui::Toolkit& toolkit_;
};

}  // namespace rondu::typing
