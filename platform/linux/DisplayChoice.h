#pragma once
// Where the program's windows and tray icon go, decided from the session it
// runs in, never from a setting: X when its display opens (XInput 2 then
// hears every program), else Wayland when its compositor answers, else
// nowhere, and the program says why and does not start. The answer is the
// platform name Qt is started with.
#include <string>

namespace rondu::platform::linux_ {

struct SessionEnvironment {
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string display;         // DISPLAY

    static SessionEnvironment ofThisProcess();
};

// Qt's platform for the session, or why there is none. xOpens and
// waylandAnswers are whether the session's displays were reached; each is
// looked at only when its variable is set.
struct DisplayChoice {
    std::string platform;  // "xcb", "wayland", or empty when the program cannot start
    std::string refusal;   // then why, one sentence to report
};
DisplayChoice chooseDisplay(const SessionEnvironment& session, bool xOpens, bool waylandAnswers);

// Whether a Wayland compositor listens on the socket WAYLAND_DISPLAY names:
// a path, or a name in XDG_RUNTIME_DIR.
bool waylandDisplayAnswers(const std::string& waylandDisplay, const std::string& runtimeDir);

}  // namespace rondu::platform::linux_
