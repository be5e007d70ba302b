#pragma once
// The keyboard poll's ticks find nothing while no key is down and none was
// pressed: its timer rests then, and the first key taken in wakes it on its
// old beat. An idle program makes no wake-ups of its own.
#include "platform/linux/LinuxSystem.h"
#include "ui/qt/QtToolkit.h"

namespace rondu::ui::qt {

inline void restPollWhileKeysQuiet(QtToolkit& toolkit, platform::linux_::LinuxSystem& system) {
    toolkit.letTimersRest([&system] { return system.keysQuiet(); });
    system.onKeysStirred([&toolkit] { toolkit.wakeTimers(); });
}

}  // namespace rondu::ui::qt
