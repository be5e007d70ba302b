#pragma once
// The system seam on Linux, put together from its parts:
//  - key state: the source the session calls for (KeySourceChoice: XInput 2
//    on X11, the input devices on Wayland); the event loop watches its
//    descriptor and calls takeKeyInput as input arrives; the same source
//    gives the mouse buttons while they are followed; without a source
//    every key reads 0 and the program runs on;
//  - media command strings: the portable player (audio/MediaCommands) over
//    the first of the system's outputs (audio/OutputBackends: PulseAudio),
//    wave files through libsndfile;
//  - profile strings: ProfileFile;
//  - the notification-area icon and opening links: the toolkit's
//    DesktopServices;
//  - the comforts: the program's volume in its own mix, start at login as an
//    XDG autostart entry (Autostart), the foreground window's full screen
//    and program from X11 (X11Foreground; without X neither can be known:
//    not full screen, no program), the microphones in use from the sound
//    server's events, while watched (MicrophoneWatch);
//  - folder listings: FolderListing;
//  - the output devices' comings and goings: the output's device events
//    (the sink watch) set a descriptor readable, which the event loop watches
//    and calls takeDeviceEvents for, so the core hears of them there;
//  - the scheme tool as a child process (SchemeToolProcess), the programs
//    with a window on the X11 desktop (X11Foreground), the trash (the
//    toolkit's DesktopServices).
// No toolkit type: the toolkit reaches it through plain calls and callbacks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/System.h"
#include "audio/MediaCommands.h"
#include "platform/linux/KeySource.h"
#include "platform/linux/SchemeToolProcess.h"

namespace rondu::platform::linux_ {

class DesktopServices;
class MicrophoneWatch;
class X11Foreground;

class LinuxSystem : public System {
public:
    // Opens the session's key source; one reported line when it cannot, or
    // when it hears only X11 programs (the tray icon then says so too).
    explicit LinuxSystem(DesktopServices& shell);
    ~LinuxSystem() override;

    std::int16_t getAsyncKeyState(int virtualKey) override;
    std::int16_t getKeyState(int virtualKey) override;
    std::uint32_t mciSendString(std::string_view command) override;
    int mediaVoices() override;
    std::uint32_t getPrivateProfileString(std::string_view section, std::string_view key,
                                          std::string_view defaultValue, char* buffer, std::uint32_t size,
                                          std::string_view fileName) override;
    bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view fileName) override;
    bool shellNotifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    std::intptr_t shellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                               std::string_view parameters, std::string_view directory, int showCommand) override;
    void setOutputVolume(int percent) override;
    void setSoundVariation(int variation) override;
    void setOutputDevice(const std::string& id) override;
    std::vector<OutputDevice> outputDevices() override;
    void followOutputDevices(std::function<void()> changed) override;
    bool startsAtLogin() override;
    bool setStartsAtLogin(bool on) override;
    bool fullScreenForeground() override;
    std::string foregroundProgram() override;
    std::string userLocale() override;
    void followMouseButtons(bool on) override;
    void watchMicrophones(bool on) override;
    bool microphoneInUse() override;
    void notice(std::string_view line) override;
    bool startSchemeTool(const std::vector<std::string>& args, std::string& problem) override;
    ToolOutput readSchemeTool() override;
    void stopSchemeTool() override;
    std::vector<std::string> runningPrograms() override;
    bool moveToTrash(const std::string& path) override;
    std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) override;

    // True when no key is down and none was pressed since the previous
    // call: asked after every tick of the keyboard poll, it says that tick
    // has read every press there was, so the next would find nothing.
    // Always true without a key source.
    bool keysQuiet();
    // Called when input just taken in gives the next tick something to find.
    void onKeysStirred(std::function<void()> stirred) { stirred_ = std::move(stirred); }
    // Called when input just taken in holds a new key press (not an
    // auto-repeat), whether the event loop or a key-state read took it in.
    void onKeyPressed(std::function<void()> pressed) { pressed_ = std::move(pressed); }
    // The same for input that lets a key go up.
    void onKeyReleased(std::function<void()> released) { released_ = std::move(released); }

    // Readable while key input waits to be taken in; -1 without a key source.
    int keyInputFd() const;
    // Takes in the pending key input, without blocking.
    void takeKeyInput();

    // Readable while news of the output devices waits; -1 where there can
    // be none (no descriptor could be made).
    int deviceEventFd() const { return deviceEvents_; }
    // Takes that news in, without blocking, and tells the follower once.
    void takeDeviceEvents();

private:
    // A key is down, or was pressed since keysQuiet last asked.
    bool keysStirred() const;
    // Opened on first use, for both questions; nullptr without X.
    X11Foreground* foreground();
    void tellNewKeys();

    DesktopServices& shell_;
    std::function<void()> stirred_;
    std::function<void()> pressed_;
    std::function<void()> released_;
    std::uint64_t pressesSeen_ = 0;   // by keysQuiet
    std::uint64_t pressesTold_ = 0;   // to pressed_
    std::uint64_t releasesTold_ = 0;  // to released_
    std::unique_ptr<KeySource> keys_;
    std::unique_ptr<X11Foreground> foreground_;
    SchemeToolProcess schemeTool_;
    bool foregroundTried_ = false;
    std::string foregroundError_;    // why there is none
    bool toldNoFullScreen_ = false;
    std::unique_ptr<MicrophoneWatch> microphones_;  // while watched
    std::string notice_;  // shown on the tray icon once it is there
    int deviceEvents_ = -1;  // an eventfd the player's thread counts up
    std::function<void()> devicesChanged_;
    audio::MediaCommands media_;
};

}  // namespace rondu::platform::linux_
