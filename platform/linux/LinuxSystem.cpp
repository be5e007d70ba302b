#include "platform/linux/LinuxSystem.h"

#include <cstdio>
#include <string>

#include "platform/linux/DesktopShell.h"
#include "platform/linux/ProfileFile.h"
#include "platform/linux/X11KeySource.h"

namespace rondu::platform::linux_ {
namespace {

// ShellExecute's results: above 32 is success.
constexpr std::intptr_t kShellOpened = 42;
constexpr std::intptr_t kShellFileNotFound = 2;
constexpr std::intptr_t kShellNoAssociation = 31;

std::unique_ptr<KeySource> openKeySource() {
    std::string error;
    std::unique_ptr<KeySource> keys = X11KeySource::open(error);
    if (!keys)
        std::fprintf(stderr, "rondu: cannot read the keyboard (%s); typing will make no sound\n", error.c_str());
    return keys;
}

}  // namespace

LinuxSystem::LinuxSystem(DesktopShell& shell) : LinuxSystem(shell, openKeySource()) {}

LinuxSystem::LinuxSystem(DesktopShell& shell, std::unique_ptr<KeySource> keys)
    : shell_(shell), keys_(std::move(keys)) {}

LinuxSystem::~LinuxSystem() = default;

// The key source drains its own connection on every read, so the keyboard
// never wakes the program between ticks.
std::int16_t LinuxSystem::getAsyncKeyState(int virtualKey) {
    return keys_ ? keys_->asyncKeyState(virtualKey) : 0;
}

std::int16_t LinuxSystem::getKeyState(int virtualKey) { return keys_ ? keys_->keyState(virtualKey) : 0; }

std::uint32_t LinuxSystem::mciSendString(std::string_view command) { return media_.send(command); }

std::uint32_t LinuxSystem::getPrivateProfileString(std::string_view section, std::string_view key,
                                                   std::string_view defaultValue, char* buffer, std::uint32_t size,
                                                   std::string_view fileName) {
    return getProfileString(section, key, defaultValue, buffer, size, fileName);
}

bool LinuxSystem::writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                            std::string_view fileName) {
    return writeProfileString(section, key, value, fileName);
}

bool LinuxSystem::shellNotifyIcon(std::uint32_t message, const NotifyIconData& data) {
    return shell_.notifyIcon(message, data);
}

// Only the "open" verb (or none) has a meaning here; the owner window, the
// parameters, the directory and the show command have no counterpart in the
// desktop's default-handler call.
std::intptr_t LinuxSystem::shellExecute(WindowHandle, std::string_view verb, std::string_view file,
                                        std::string_view, std::string_view, int) {
    if (!verb.empty() && verb != "open") return kShellNoAssociation;
    return shell_.open(file) ? kShellOpened : kShellFileNotFound;
}

}  // namespace rondu::platform::linux_
