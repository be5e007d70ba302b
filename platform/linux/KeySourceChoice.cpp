#include "platform/linux/KeySourceChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/linux/EvdevKeySource.h"
#include "platform/linux/X11KeySource.h"

namespace rondu::platform::linux_ {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The one way to let the program read the input devices.
constexpr std::string_view kInputGroupFix =
    "add your user to the input group and log in again (sudo usermod -aG input $USER)";

}  // namespace

SessionEnvironment SessionEnvironment::ofThisProcess() {
    return {variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"), variable("DISPLAY")};
}

DisplayChoice chooseDisplay(const SessionEnvironment& session, bool xOpens, bool waylandAnswers) {
    const bool hasX = !session.display.empty();
    const bool hasWayland = !session.waylandDisplay.empty();
    if (hasX && xOpens) return {"xcb", ""};
    if (hasWayland && waylandAnswers) return {"wayland", ""};
    std::string why;
    if (!hasX && !hasWayland) {
        why = "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
    } else {
        why = hasX ? "cannot open the X display \"" + session.display + "\"" : "DISPLAY is not set";
        why += hasWayland ? ", and the Wayland display \"" + session.waylandDisplay + "\" does not answer"
                          : ", and WAYLAND_DISPLAY is not set";
    }
    return {"", "no display: " + why +
                    ". Rondu needs an X11 or Wayland desktop session for its tray icon and windows."};
}

bool waylandDisplayAnswers(const std::string& waylandDisplay, const std::string& runtimeDir) {
    if (waylandDisplay.empty()) return false;
    std::string path = waylandDisplay;
    if (path.front() != '/') {
        if (runtimeDir.empty()) return false;
        path = runtimeDir + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

SessionKind sessionKindOf(const SessionEnvironment& session) {
    if (session.sessionType == "x11") return SessionKind::X11;
    if (session.sessionType == "wayland") return SessionKind::Wayland;
    if (!session.waylandDisplay.empty()) return SessionKind::Wayland;
    if (!session.display.empty()) return SessionKind::X11;
    return SessionKind::None;
}

KeySourceChoice chooseKeySource(const SessionEnvironment& session, int readableKeyboards) {
    switch (sessionKindOf(session)) {
        case SessionKind::X11: return {KeySourceKind::XInput2, false};
        case SessionKind::Wayland:
            if (readableKeyboards > 0) return {KeySourceKind::Evdev, false};
            return {KeySourceKind::XInput2, true};
        case SessionKind::None: break;
    }
    return {readableKeyboards > 0 ? KeySourceKind::Evdev : KeySourceKind::XInput2, false};
}

std::string_view keyboardAccessMessage() {
    static const std::string message =
        "Rondu cannot read the keyboard devices, so it only hears keys typed in X11 programs. "
        "To hear every key: " + std::string(kInputGroupFix) + ".";
    return message;
}

OpenedKeySource openKeySource(const SessionEnvironment& session, const std::string& deviceFolder,
                              const EvdevOpener& opener) {
    OpenedKeySource opened;
    std::unique_ptr<EvdevKeySource> devices;
    if (sessionKindOf(session) != SessionKind::X11) devices = std::make_unique<EvdevKeySource>(deviceFolder, opener);
    const KeySourceChoice choice = chooseKeySource(session, devices ? devices->keyboardCount() : 0);
    opened.hearsOnlyX11Programs = choice.hearsOnlyX11Programs;
    if (choice.kind == KeySourceKind::Evdev) {
        opened.keys = std::move(devices);
    } else {
        opened.keys = X11KeySource::open(opened.error);
        if (!opened.keys && choice.hearsOnlyX11Programs) {
            // No devices and no X either: nothing hears the keys, and the
            // devices are what the user can still open up.
            opened.hearsOnlyX11Programs = false;
            opened.error = "no keyboard device in " + deviceFolder + " can be opened, and " + opened.error;
            opened.fix = "To let Rondu read the keyboards: " + std::string(kInputGroupFix) + ".";
        }
    }
    return opened;
}

}  // namespace rondu::platform::linux_
