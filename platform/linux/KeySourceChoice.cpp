#include "platform/linux/KeySourceChoice.h"

#include "platform/linux/EvdevKeySource.h"
#include "platform/linux/X11KeySource.h"

namespace rondu::platform::linux_ {
namespace {

// The one way to let the program read the input devices.
constexpr std::string_view kInputGroupFix =
    "add your user to the input group and log in again (sudo usermod -aG input $USER)";

}  // namespace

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
