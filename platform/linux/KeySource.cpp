#include "platform/linux/KeySource.h"

#include <linux/input-event-codes.h>

#include "platform/VirtualKeys.h"

namespace rondu::platform::linux_ {

// Evdev codes run below KEY_CNT; X keycodes below 256.
int KeySource::keyId(int device, int code) { return device * KEY_CNT + code; }

std::int16_t KeySource::asyncKeyState(int virtualKey) {
    if (readThrottle_.due()) processPending();
    return words_.read(virtualKey);
}

std::int16_t KeySource::keyState(int virtualKey) {
    if (readThrottle_.due()) processPending();
    bool on = false;
    if (virtualKey == VK_CAPITAL) on = capsLock_;
    if (virtualKey == VK_NUMLOCK) on = numLock_;
    if (virtualKey == VK_SCROLL) on = scrollLock_;
    return on ? 1 : 0;
}

}  // namespace rondu::platform::linux_
