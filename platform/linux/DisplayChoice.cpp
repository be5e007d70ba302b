#include "platform/linux/DisplayChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace rondu::platform::linux_ {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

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

}  // namespace rondu::platform::linux_
