#include "platform/linux/X11Display.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace rondu::platform::linux_ {

Display* openXDisplay(std::string& error, const char* name, int tries) {
    if (name == nullptr) name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        error = "no X display: DISPLAY is not set";
        return nullptr;
    }
    Display* display = nullptr;
    for (int attempt = 0; attempt < tries && display == nullptr; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(name);
    }
    if (display == nullptr) error = std::string("cannot open the X display \"") + name + "\"";
    return display;
}

}  // namespace rondu::platform::linux_
