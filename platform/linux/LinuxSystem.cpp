#include "platform/linux/LinuxSystem.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/Voices.h"
#include "audio/OutputBackends.h"
#include "platform/linux/Autostart.h"
#include "platform/linux/DesktopServices.h"
#include "base/Diagnostics.h"
#include "platform/linux/FolderListing.h"
#include "platform/linux/MicrophoneWatch.h"
#include "platform/linux/Processes.h"
#include "platform/linux/ProfileFile.h"
#include "platform/linux/X11Foreground.h"
#include "platform/linux/KeySourceChoice.h"

namespace rondu::platform::linux_ {
using base::report;
namespace {

// ShellExecute's results: above 32 is success.
constexpr std::intptr_t kShellOpened = 42;
constexpr std::intptr_t kShellFileNotFound = 2;
constexpr std::intptr_t kShellNoAssociation = 31;

}  // namespace

LinuxSystem::LinuxSystem(DesktopServices& shell) : shell_(shell), media_(audio::chooseOutput()) {
    deviceEvents_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    OpenedKeySource opened = openKeySource(SessionEnvironment::ofThisProcess());
    keys_ = std::move(opened.keys);
    if (!keys_) {
        report("rondu: cannot read the keyboard (" + opened.error + "); typing will make no sound" +
               (opened.fix.empty() ? "" : ". " + opened.fix));
        return;
    }
    if (opened.hearsOnlyX11Programs) {
        notice_ = std::string(keyboardAccessMessage());
        report(notice_);
    }
    pressesTold_ = keys_->presses();
    releasesTold_ = keys_->releases();
}

int LinuxSystem::keyInputFd() const { return keys_ ? keys_->pollFd() : -1; }

// Taking input in as it comes keeps the source's queue short; the reads of
// each tick would take it in anyway.
void LinuxSystem::takeKeyInput() {
    if (!keys_) return;
    keys_->processPending();
    if (stirred_ && keysStirred()) stirred_();
    tellNewKeys();
}

// A read in the middle of a tick (the Caps Lock wait reads over and over)
// may take in a press the event loop then never sees: it is told here too.
// A press and a release taken in together need one tick, the press's.
void LinuxSystem::tellNewKeys() {
    const std::uint64_t presses = keys_->presses(), releases = keys_->releases();
    const bool pressed = presses != pressesTold_, released = releases != releasesTold_;
    pressesTold_ = presses;
    releasesTold_ = releases;
    if (pressed && pressed_) pressed_();
    else if (released && released_) released_();
}

LinuxSystem::~LinuxSystem() {
    media_.output().onDevicesChanged(nullptr);
    if (deviceEvents_ >= 0) ::close(deviceEvents_);
}

bool LinuxSystem::keysStirred() const { return keys_->anyKeyDown() || keys_->presses() != pressesSeen_; }

bool LinuxSystem::keysQuiet() {
    if (!keys_) return true;
    const bool quiet = !keysStirred();
    pressesSeen_ = keys_->presses();
    return quiet;
}

std::int16_t LinuxSystem::getAsyncKeyState(int virtualKey) {
    if (!keys_) return 0;
    const std::int16_t word = keys_->asyncKeyState(virtualKey);
    tellNewKeys();
    return word;
}

std::int16_t LinuxSystem::getKeyState(int virtualKey) {
    if (!keys_) return 0;
    const std::int16_t word = keys_->keyState(virtualKey);
    tellNewKeys();
    return word;
}

std::uint32_t LinuxSystem::mciSendString(std::string_view command) { return media_.send(command); }

int LinuxSystem::mediaVoices() { return static_cast<int>(audio::kMaxVoices); }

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
    const bool done = shell_.notifyIcon(message, data);
    if (done && message == NIM_ADD && !notice_.empty()) shell_.showNotice(notice_);
    return done;
}

// Only the "open" verb (or none) has a meaning here; the owner window, the
// parameters, the directory and the show command have no counterpart in the
// desktop's default-handler call.
std::intptr_t LinuxSystem::shellExecute(WindowHandle, std::string_view verb, std::string_view file,
                                        std::string_view, std::string_view, int) {
    if (!verb.empty() && verb != "open") return kShellNoAssociation;
    return shell_.open(file) ? kShellOpened : kShellFileNotFound;
}

bool LinuxSystem::startSchemeTool(const std::vector<std::string>& args, std::string& problem) {
    return schemeTool_.start(args, problem);
}

System::ToolOutput LinuxSystem::readSchemeTool() { return schemeTool_.read(); }

void LinuxSystem::stopSchemeTool() { schemeTool_.stop(); }

// Without X no program is ever named in front, so none is offered.
std::vector<std::string> LinuxSystem::runningPrograms() {
    X11Foreground* x = foreground();
    return x ? x->windowPrograms() : std::vector<std::string>();
}

bool LinuxSystem::moveToTrash(const std::string& path) { return shell_.moveToTrash(path); }

void LinuxSystem::setOutputVolume(int percent) { media_.setVolume(percent); }
void LinuxSystem::setSoundVariation(int variation) { media_.setVariation(variation); }
void LinuxSystem::setOutputDevice(const std::string& id) { media_.setDevice(id); }
std::vector<System::OutputDevice> LinuxSystem::outputDevices() { return media_.devices(); }

// The player's thread only counts the news up; the follower is told from
// the event loop, where it may ask for the devices (which waits on that
// thread) without a deadlock.
void LinuxSystem::followOutputDevices(std::function<void()> changed) {
    devicesChanged_ = std::move(changed);
    if (!devicesChanged_ || deviceEvents_ < 0) return media_.output().onDevicesChanged(nullptr);
    media_.output().onDevicesChanged([fd = deviceEvents_] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    });
}

void LinuxSystem::takeDeviceEvents() {
    std::uint64_t count = 0;
    if (deviceEvents_ < 0 || ::read(deviceEvents_, &count, sizeof count) != sizeof count) return;
    if (devicesChanged_) devicesChanged_();
}

bool LinuxSystem::startsAtLogin() {
    const std::string home = configHomeOfThisProcess();
    return !home.empty() && autostartEnabled(autostartFile(home));
}

bool LinuxSystem::setStartsAtLogin(bool on) {
    const std::string home = configHomeOfThisProcess();
    if (home.empty()) return false;
    const std::string file = autostartFile(home);
    if (!on) return removeAutostart(file);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return false;
    const std::filesystem::path launcher = program.parent_path() / "rondu-launch";
    const std::string folder = std::filesystem::current_path(error).string();
    if (error) return false;
    return writeAutostart(file, autostartEntry(program.string(),
                                               ::access(launcher.c_str(), X_OK) == 0 ? launcher.string() : "",
                                               folder));
}

X11Foreground* LinuxSystem::foreground() {
    if (!foregroundTried_) {
        foregroundTried_ = true;
        foreground_ = X11Foreground::open(foregroundError_);
    }
    return foreground_.get();
}

bool LinuxSystem::fullScreenForeground() {
    X11Foreground* x = foreground();
    if (!x && !toldNoFullScreen_) {
        toldNoFullScreen_ = true;
        report("rondu: cannot tell whether a full-screen program runs (" + foregroundError_ +
               "); sounds are not held back");
    }
    return x && x->fullScreen();
}

// Without X no program is named, and the menu hides the entry that would
// show the name: that says it, no report needed.
// As gettext reads the environment: LANGUAGE's first choice, then the
// locale of messages.
std::string LinuxSystem::userLocale() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        const std::string first(list, std::strcspn(list, ":"));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string LinuxSystem::foregroundProgram() {
    X11Foreground* x = foreground();
    return x ? x->programName() : std::string();
}

// What the switch itself changes is no news to the program: the buttons let
// go when following stops, and those found down when a pointer opens.
void LinuxSystem::followMouseButtons(bool on) {
    if (!keys_) return;
    keys_->followButtons(on);
    pressesTold_ = keys_->presses();
    releasesTold_ = keys_->releases();
}

// Watched again, a watch connects afresh: a server lost meanwhile is looked for again.
void LinuxSystem::watchMicrophones(bool on) {
    if (!on)
        microphones_.reset();
    else if (!microphones_)
        microphones_ = std::make_unique<MicrophoneWatch>();
}

bool LinuxSystem::microphoneInUse() { return microphones_ && microphones_->inUse(); }

void LinuxSystem::notice(std::string_view line) { report(line); }

std::optional<std::vector<DirEntry>> LinuxSystem::listFolder(const std::string& folder) {
    return linux_::listFolder(folder);
}

}  // namespace rondu::platform::linux_
