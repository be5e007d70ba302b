#pragma once
// A device folder for the evdev source without a kernel device: each node is
// a file in a fresh folder, so the scan and the folder watch are real, and the
// opener hands the source a pipe that the test writes input_event records
// into, as a keyboard's or a mouse's device node gives them.
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "linux/files/TempFolder.h"
#include "platform/linux/EvdevDevice.h"

namespace rondu::test {

// A recorded stream; its own type so that + finds the joining below.
struct Events : std::vector<input_event> {
    using std::vector<input_event>::vector;
};

inline input_event record(int type, int code, int value) {
    input_event e{};
    e.type = static_cast<__u16>(type);
    e.code = static_cast<__u16>(code);
    e.value = value;
    return e;
}

// One key moving, as a keyboard reports it: the scan code, the key, the report.
inline Events keyEvent(int code, int value) {
    return {record(EV_MSC, MSC_SCAN, 0x70000 + code), record(EV_KEY, code, value), record(EV_SYN, SYN_REPORT, 0)};
}
inline Events down(int code) { return keyEvent(code, 1); }
inline Events up(int code) { return keyEvent(code, 0); }
inline Events repeat(int code) { return keyEvent(code, 2); }
// The compositor lighting a keyboard's lock light.
inline Events light(int led, bool on) { return {record(EV_LED, led, on ? 1 : 0), record(EV_SYN, SYN_REPORT, 0)}; }

// A mouse moving and its wheel turning, which no source may hear.
inline Events motion() {
    return {record(EV_REL, REL_X, 4), record(EV_REL, REL_Y, -2), record(EV_SYN, SYN_REPORT, 0),
            record(EV_REL, REL_WHEEL, 1), record(EV_SYN, SYN_REPORT, 0)};
}

inline Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Events tap(int code) { return down(code) + up(code); }

class FakeDevices {
public:
    FakeDevices() { std::signal(SIGPIPE, SIG_IGN); }
    ~FakeDevices() {
        for (auto& [name, node] : nodes_)
            if (node->writeFd >= 0) ::close(node->writeFd);
    }
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    std::string folder() const { return folder_.path().string(); }

    void addKeyboard(const std::string& name, platform::linux_::EvdevState state = {}) {
        auto node = std::make_shared<Node>();
        node->state = std::move(state);
        nodes_[name] = node;
        writeFile(folder_ / name, "");
    }
    // A device with buttons and no letters, opened only when buttons are asked for.
    void addMouse(const std::string& name, platform::linux_::EvdevState state = {}) {
        addKeyboard(name, std::move(state));
        node(name).pointer = true;
    }
    // A device that is neither: a power button, a lid switch.
    void addOther(const std::string& name) { writeFile(folder_ / name, ""); }
    // A node this user may not open, until allow().
    void addUnreadable(const std::string& name) {
        denied_.insert(name);
        addKeyboard(name);
        ::chmod((folder_ / name).c_str(), 0);
    }
    void allow(const std::string& name) {
        denied_.erase(name);
        ::chmod((folder_ / name).c_str(), 0640);  // what udev does once the node is there
    }

    // The state the device answers when asked from now on.
    void setState(const std::string& name, platform::linux_::EvdevState state) { node(name).state = std::move(state); }

    void write(const std::string& name, const Events& events) { writeBytes(name, events.data(), sizeof(input_event) * events.size()); }
    void writeBytes(const std::string& name, const void* bytes, std::size_t size) {
        const int fd = node(name).writeFd;
        if (fd < 0 || ::write(fd, bytes, size) != static_cast<ssize_t>(size))
            throw std::runtime_error("cannot write to " + name);
    }
    // The device goes away: the source reads the end of its stream.
    void unplug(const std::string& name) {
        Node& n = node(name);
        ::close(n.writeFd);
        n.writeFd = -1;
    }
    void remove(const std::string& name) { ::unlink((folder_ / name).c_str()); }

    int opens() const { return opens_; }

    platform::linux_::EvdevOpener opener() {
        return [this](const std::string& path, bool mouseButtons) -> std::unique_ptr<platform::linux_::EvdevDevice> {
            ++opens_;
            const std::string name = path.substr(path.rfind('/') + 1);
            auto found = nodes_.find(name);
            if (found == nodes_.end() || denied_.count(name) != 0) return nullptr;
            if (found->second->pointer && !mouseButtons) return nullptr;
            int ends[2];
            if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
            if (found->second->writeFd >= 0) ::close(found->second->writeFd);
            found->second->writeFd = ends[1];
            return std::make_unique<Device>(ends[0], found->second);
        };
    }

private:
    struct Node {
        platform::linux_::EvdevState state;
        int writeFd = -1;
        bool pointer = false;
    };
    class Device : public platform::linux_::EvdevDevice {
    public:
        Device(int fd, std::shared_ptr<Node> node) : fd_(fd), node_(std::move(node)) {}
        ~Device() override { ::close(fd_); }
        int fd() const override { return fd_; }
        platform::linux_::EvdevState state() override { return node_->state; }
        bool keyboard() const override { return !node_->pointer; }

    private:
        int fd_;
        std::shared_ptr<Node> node_;
    };

    Node& node(const std::string& name) {
        auto found = nodes_.find(name);
        if (found == nodes_.end()) throw std::runtime_error("no fake device " + name);
        return *found->second;
    }
    TempFolder folder_;
    std::map<std::string, std::shared_ptr<Node>> nodes_;
    std::set<std::string> denied_;
    int opens_ = 0;
};

}  // namespace rondu::test
