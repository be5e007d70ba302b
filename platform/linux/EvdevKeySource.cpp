#include "platform/linux/EvdevKeySource.h"

#include <linux/input.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/VirtualKeys.h"
#include "platform/linux/KeyTable.h"

namespace rondu::platform::linux_ {
namespace {

// The epoll tag of the folder watch; devices are numbered from 1.
constexpr std::uint32_t kFolderTag = 0;

bool isEventNode(const std::string& name) { return name.rfind("event", 0) == 0; }

}  // namespace

enum class EvdevKeySource::Moment {
    Start,    // the program starts: keys held are down, not pressed; the lights say the toggles
    Plugged,  // a keyboard appears: the same for its keys, but its lights are still dark until
              // the compositor lights them, which arrives as events
    Resync,   // events were lost: keys found down were pressed meanwhile, the lights are current
};

struct EvdevKeySource::Device {
    int number;
    std::string name;
    std::unique_ptr<EvdevDevice> source;
    bool keyboard;
    bool skipping = false;  // from SYN_DROPPED to the next report
    // A read may end inside a record on a stream that is not a device.
    std::array<char, sizeof(input_event)> partial{};
    std::size_t partialSize = 0;
};

EvdevKeySource::EvdevKeySource(std::string folder, EvdevOpener opener)
    : folder_(std::move(folder)), opener_(std::move(opener)) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Not IN_ACCESS or IN_MODIFY: every read of a device by anyone would wake us.
    constexpr std::uint32_t changes = IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;
    if (watch_ >= 0 && ::inotify_add_watch(watch_, folder_.c_str(), changes) >= 0) {
        epoll_event interest{};
        interest.events = EPOLLIN;
        interest.data.u32 = kFolderTag;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, watch_, &interest);
    }
    // After the watch, so a keyboard that appears meanwhile is not missed.
    openAll(Moment::Start);
}

EvdevKeySource::~EvdevKeySource() {
    devices_.clear();
    if (watch_ >= 0) ::close(watch_);
    if (epoll_ >= 0) ::close(epoll_);
}

int EvdevKeySource::keyboardCount() const {
    return static_cast<int>(std::count_if(devices_.begin(), devices_.end(), [](const Device& d) { return d.keyboard; }));
}

int EvdevKeySource::pointerCount() const { return static_cast<int>(devices_.size()) - keyboardCount(); }

// The pointers come and go with the following; a keyboard's own buttons (a
// keyboard with a touchpad) are let go by the caller.
void EvdevKeySource::listenToButtons(bool on) {
    if (on) {
        openAll(Moment::Plugged);
        return;
    }
    for (auto device = devices_.begin(); device != devices_.end();) {
        device = device->keyboard ? device + 1 : drop(device);
    }
}

int EvdevKeySource::virtualKeyOfCode(int code) const {
    if (const int button = virtualKeyOfButton(code)) return buttonsFollowed() ? button : 0;
    return virtualKeyOf(code, numLock_);
}

void EvdevKeySource::openAll(Moment moment) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (isEventNode(name) && find(name) == devices_.end()) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) open(name, moment);
}

void EvdevKeySource::open(const std::string& name, Moment moment) {
    std::unique_ptr<EvdevDevice> source = opener_(folder_ + "/" + name, buttonsFollowed());
    if (!source) return;
    epoll_event interest{};
    interest.events = EPOLLIN;
    interest.data.u32 = static_cast<std::uint32_t>(nextNumber_);
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, source->fd(), &interest) != 0) return;
    const bool keyboard = source->keyboard();
    devices_.push_back(Device{nextNumber_++, name, std::move(source), keyboard});
    takeState(devices_.back(), moment);
}

std::vector<EvdevKeySource::Device>::iterator EvdevKeySource::drop(std::vector<Device>::iterator device) {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, device->source->fd(), nullptr);
    words_.releaseKeys(keyId(device->number, 0), lastKeyId(device->number));
    return devices_.erase(device);
}

std::vector<EvdevKeySource::Device>::iterator EvdevKeySource::find(const std::string& name) {
    return std::find_if(devices_.begin(), devices_.end(), [&name](const Device& d) { return d.name == name; });
}

void EvdevKeySource::processPending() {
    std::array<epoll_event, 8> ready{};
    const int count = ::epoll_wait(epoll_, ready.data(), static_cast<int>(ready.size()), 0);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t tag = ready[static_cast<std::size_t>(i)].data.u32;
        if (tag == kFolderTag) {
            takeFolderChanges();
            continue;
        }
        // A device dropped earlier in this round is simply not found.
        auto device = std::find_if(devices_.begin(), devices_.end(),
                                   [tag](const Device& d) { return d.number == static_cast<int>(tag); });
        if (device != devices_.end() && !readDevice(*device)) drop(device);
    }
}

void EvdevKeySource::takeFolderChanges() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(watch_, buffer.data(), buffer.size());
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* change = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + change->len);
            if ((change->mask & IN_Q_OVERFLOW) != 0) {
                openAll(Moment::Plugged);
                continue;
            }
            if (change->len == 0) continue;
            const std::string name = change->name;
            if (!isEventNode(name)) continue;
            auto device = find(name);
            if ((change->mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
                if (device != devices_.end()) drop(device);
            } else if (device == devices_.end()) {
                // Also on IN_ATTRIB: udev makes the node readable for the
                // input group only after it appeared.
                open(name, Moment::Plugged);
            }
        }
    }
}

bool EvdevKeySource::readDevice(Device& device) {
    std::array<input_event, 64> events{};
    auto* bytes = reinterpret_cast<char*>(events.data());
    for (;;) {
        std::memcpy(bytes, device.partial.data(), device.partialSize);
        const ssize_t got = ::read(device.source->fd(), bytes + device.partialSize,
                                   sizeof events - device.partialSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return true;
        // The end of the stream, or ENODEV: the keyboard is gone.
        if (got <= 0) return false;
        const std::size_t total = device.partialSize + static_cast<std::size_t>(got);
        const std::size_t whole = total / sizeof(input_event);
        for (std::size_t i = 0; i < whole; ++i) handle(device, events[i]);
        device.partialSize = total % sizeof(input_event);
        std::memcpy(device.partial.data(), bytes + whole * sizeof(input_event), device.partialSize);
    }
}

void EvdevKeySource::handle(Device& device, const input_event& event) {
    if (event.type == EV_SYN) {
        // The kernel's buffer overflowed: what follows up to the next report
        // is a broken frame, and anything may have changed in the gap.
        if (event.code == SYN_DROPPED) {
            device.skipping = true;
        } else if (event.code == SYN_REPORT && device.skipping) {
            device.skipping = false;
            takeState(device, Moment::Resync);
        }
        return;
    }
    if (device.skipping) return;
    if (event.type == EV_KEY) {
        const int key = keyId(device.number, event.code);
        if (event.value == 0) {
            words_.release(key);
        } else if (event.value == 1) {  // 2 is the kernel's auto-repeat
            const int virtualKey = virtualKeyOfCode(event.code);
            if (words_.press(key, virtualKey) && virtualKey == VK_SCROLL) scrollLock_ = !scrollLock_;
        }
    } else if (event.type == EV_LED) {
        if (event.code == LED_CAPSL) capsLock_ = event.value != 0;
        if (event.code == LED_NUML) numLock_ = event.value != 0;
        if (event.code == LED_SCROLLL) scrollLock_ = event.value != 0;
    }
}

void EvdevKeySource::takeState(Device& device, Moment moment) {
    const EvdevState state = device.source->state();
    if (moment == Moment::Resync) {
        for (int code = 0; code < KEY_CNT; ++code) {
            if (std::find(state.keysDown.begin(), state.keysDown.end(), code) == state.keysDown.end())
                words_.release(keyId(device.number, code));
        }
        capsLock_ = state.capsLock;
        numLock_ = state.numLock;
        scrollLock_ = state.scrollLock;
    } else if (moment == Moment::Start) {
        capsLock_ = capsLock_ || state.capsLock;
        numLock_ = numLock_ || state.numLock;
        scrollLock_ = scrollLock_ || state.scrollLock;
    }
    for (int code : state.keysDown) {
        const int virtualKey = virtualKeyOfCode(code);
        // Held since before we listened: down, but its press was not ours to hear.
        if (words_.press(keyId(device.number, code), virtualKey) && moment != Moment::Resync)
            words_.read(virtualKey);
    }
}

}  // namespace rondu::platform::linux_
