// Presses and releases one key through XTest for every line read on stdin,
// and prints the realtime clock in microseconds once the X server has taken
// the press in. One process for all presses: the time of starting a tool
// such as xdotool (tens of milliseconds on a busy machine) stays out of the
// key-to-sound figure.
//   rondu_key_press KEYSYM_NAME     (inside a session with DISPLAY)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return std::fprintf(stderr, "usage: %s KEYSYM_NAME\n", argv[0]), 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::fprintf(stderr, "key-press: cannot open the display\n"), 1;
    const KeySym keysym = XStringToKeysym(argv[1]);
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) return std::fprintf(stderr, "key-press: no key for %s\n", argv[1]), 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string line;
    while (std::getline(std::cin, line)) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XSync(display, False);
        const auto pressed = std::chrono::system_clock::now();
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
        std::printf("%lld\n", static_cast<long long>(
                                  std::chrono::duration_cast<std::chrono::microseconds>(pressed.time_since_epoch())
                                      .count()));
    }
    XCloseDisplay(display);
    return 0;
}
