#pragma once
// Key input from the Linux system into Qt's event loop.
//
// Implements:
//  - a socket notifier on the key source's descriptor, which takes the input
//    in as it arrives;
//  - the keyboard poll's timer resting while no key is down and none was
//    pressed (its ticks would find nothing), and the first key taken in
//    waking it on its old beat: an idle program makes no wake-ups of its own;
//  - a new key press (not an auto-repeat) handed to the toolkit, which runs
//    the key-press tick when the program asked for one (instant response);
//    a key release likewise, when the program asked for release ticks too.
#include <QSocketNotifier>
#include <memory>

#include "platform/linux/LinuxSystem.h"
#include "ui/qt/QtToolkit.h"

namespace rondu::ui::qt {

class KeyInput {
public:
    KeyInput(QtToolkit& toolkit, platform::linux_::LinuxSystem& system);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace rondu::ui::qt
