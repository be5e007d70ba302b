#include "platform/linux/KeySource.h"

#include <linux/input-event-codes.h>

#include "platform/VirtualKeys.h"
#include "platform/linux/KeyTable.h"

namespace rondu::platform::linux_ {

// Evdev codes run below KEY_CNT; X keycodes below 256, and X buttons go by
// their evdev codes.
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

void KeySource::followButtons(bool on) {
    if (on == buttonsFollowed_) return;
    buttonsFollowed_ = on;
    listenToButtons(on);
    if (on) return;
    for (int code = 0; code < KEY_CNT; ++code) {
        if (const int button = virtualKeyOfButton(code)) words_.releaseCode(button);
    }
}

}  // namespace rondu::platform::linux_
