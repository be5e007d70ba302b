#include "platform/linux/EvdevDevice.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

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
    explicit KernelDevice(int fd) : fd_(fd) {}
    ~KernelDevice() override { ::close(fd_); }
    KernelDevice(const KernelDevice&) = delete;
    KernelDevice& operator=(const KernelDevice&) = delete;

    int fd() const override { return fd_; }
    EvdevState state() override {
        Description description(fd_);
        return description.dev != nullptr ? stateOf(description.dev) : EvdevState{};
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<EvdevDevice> openEvdevKeyboard(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto device = std::make_unique<KernelDevice>(fd);
    Description description(fd);
    if (description.dev == nullptr || !hasLetters(description.dev)) return nullptr;
    return device;
}

}  // namespace rondu::platform::linux_
