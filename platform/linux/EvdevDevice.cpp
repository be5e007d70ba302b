#include "platform/linux/EvdevDevice.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>

#include "platform/linux/KeyTable.h"

namespace rondu::platform::linux_ {
namespace {

// libevdev asks the kernel for everything about a device when it is made, so
// a fresh one is the device's state now; the events themselves are read by
// the key source, never through libevdev.
struct Description {
    libevdev* dev = nullptr;
    explicit Description(int fd) {
        if (libevdev_new_from_fd(fd, &dev) != 0) dev = nullptr;
    }
    ~Description() {
        if (dev != nullptr) libevdev_free(dev);
    }
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
};

// The letters say keyboard: a mouse or a power button has keys too.
bool hasLetters(const libevdev* dev) {
    int letters = 0;
    for (int code = 0; code <= KEY_MAX; ++code) {
        const int virtualKey = virtualKeyOf(code, false);
        if (virtualKey >= 'A' && virtualKey <= 'Z' && libevdev_has_event_code(dev, EV_KEY, code)) ++letters;
    }
    return letters == 'Z' - 'A' + 1;
}

bool hasButtons(const libevdev* dev) {
    for (int code = 0; code <= KEY_MAX; ++code) {
        if (virtualKeyOfButton(code) != 0 && libevdev_has_event_code(dev, EV_KEY, code)) return true;
    }
    return false;
}

// The kernel's event masks are bitmaps of longs.
template <int Bits>
class BitMask {
public:
    void set(int bit) { words_[bit / kLongBits] |= 1UL << (bit % kLongBits); }
    // Lets this client's descriptor pass only the set codes of the type (the
    // set types, for type 0).
    bool apply(int fd, unsigned type) {
        input_mask mask{type, sizeof words_, reinterpret_cast<std::uintptr_t>(words_.data())};
        return ::ioctl(fd, EVIOCSMASK, &mask) == 0;
    }

private:
    static constexpr int kLongBits = sizeof(unsigned long) * CHAR_BIT;
    std::array<unsigned long, (Bits + kLongBits - 1) / kLongBits> words_{};
};

// A pointer is heard for its three buttons alone, so the kernel is asked to
// pass nothing else: moving it, scrolling or touching a touchpad then never
// wakes the program. Where the kernel cannot (before Linux 4.4) the source
// reads such events and drops them.
void passOnlyButtons(int fd) {
    BitMask<EV_CNT> types;
    types.set(EV_KEY);  // reports (EV_SYN) always pass, but not empty ones
    BitMask<KEY_CNT> buttons;
    for (int code = 0; code < KEY_CNT; ++code) {
        if (virtualKeyOfButton(code) != 0) buttons.set(code);
    }
    if (buttons.apply(fd, EV_KEY)) types.apply(fd, 0);
}

EvdevState stateOf(const libevdev* dev) {
    EvdevState state;
    for (int code = 0; code <= KEY_MAX; ++code) {
        if (libevdev_get_event_value(dev, EV_KEY, code) != 0) state.keysDown.push_back(code);
    }
    state.capsLock = libevdev_get_event_value(dev, EV_LED, LED_CAPSL) != 0;
    state.numLock = libevdev_get_event_value(dev, EV_LED, LED_NUML) != 0;
    state.scrollLock = libevdev_get_event_value(dev, EV_LED, LED_SCROLLL) != 0;
    return state;
}

class KernelDevice : public EvdevDevice {
public:
    KernelDevice(int fd, bool keyboard) : fd_(fd), keyboard_(keyboard) {}
    ~KernelDevice() override { ::close(fd_); }
    KernelDevice(const KernelDevice&) = delete;
    KernelDevice& operator=(const KernelDevice&) = delete;

    int fd() const override { return fd_; }
    EvdevState state() override {
        Description description(fd_);
        return description.dev != nullptr ? stateOf(description.dev) : EvdevState{};
    }
    bool keyboard() const override { return keyboard_; }

private:
    int fd_;
    bool keyboard_;
};

}  // namespace

std::unique_ptr<EvdevDevice> openEvdevDevice(const std::string& path, bool mouseButtons) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Description description(fd);
    const bool keyboard = description.dev != nullptr && hasLetters(description.dev);
    const bool pointer = !keyboard && mouseButtons && description.dev != nullptr && hasButtons(description.dev);
    if (!keyboard && !pointer) {
        ::close(fd);
        return nullptr;
    }
    if (pointer) passOnlyButtons(fd);
    return std::make_unique<KernelDevice>(fd, keyboard);
}

}  // namespace rondu::platform::linux_
