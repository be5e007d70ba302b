#include "typing/CapsLockTracker.h"

#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "ui/Toolkit.h"

namespace rondu::typing {

std::int16_t CapsLockTracker::CapsState() {
    using platform::VK_CAPITAL;
    if (CapsInitialised != -1) {
        // At start the toggle can only be trusted once the key is up; no
        // events are processed while waiting, since nothing is set up yet.
        while (system_.getAsyncKeyState(VK_CAPITAL) != 0) {
        }
        CapsOn = system_.getKeyState(VK_CAPITAL) != 0 ? -1 : 0;
        CapsInitialised = -1;
    } else if (system_.getAsyncKeyState(VK_CAPITAL) != 0) {
        while (system_.getAsyncKeyState(VK_CAPITAL) != 0) toolkit_.doEvents();
        CapsOn = CapsOn == -1 ? 0 : -1;
    }
    return CapsOn;
}

}  // namespace rondu::typing
