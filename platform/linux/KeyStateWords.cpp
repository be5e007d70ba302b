#include "platform/linux/KeyStateWords.h"

#include <algorithm>

namespace rondu::platform::linux_ {
namespace {

bool valid(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }

}  // namespace

bool KeyStateWords::press(int key, int virtualKey) {
    if (!valid(virtualKey)) return false;
    const bool repeat = std::any_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    if (repeat) return false;
    held_.push_back({key, virtualKey});
    ++downCount_[virtualKey];
    pressed_[virtualKey] = true;
    ++presses_;
    return true;
}

void KeyStateWords::release(int key) {
    auto held = std::find_if(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    if (held != held_.end()) letGo(held);
}

void KeyStateWords::releaseKeys(int firstKey, int lastKey) {
    for (auto held = held_.begin(); held != held_.end();) {
        held = held->key >= firstKey && held->key <= lastKey ? letGo(held) : held + 1;
    }
}

void KeyStateWords::releaseCode(int virtualKey) {
    for (auto held = held_.begin(); held != held_.end();) {
        held = held->virtualKey == virtualKey ? letGo(held) : held + 1;
    }
}

std::vector<KeyStateWords::Held>::iterator KeyStateWords::letGo(std::vector<Held>::iterator held) {
    if (--downCount_[held->virtualKey] == 0) ++releases_;
    return held_.erase(held);
}

std::int16_t KeyStateWords::read(int virtualKey) {
    if (!valid(virtualKey)) return 0;
    std::uint16_t word = downCount_[virtualKey] > 0 ? 0x8000 : 0;
    if (pressed_[virtualKey]) word |= 1;
    pressed_[virtualKey] = false;
    return static_cast<std::int16_t>(word);
}

}  // namespace rondu::platform::linux_
