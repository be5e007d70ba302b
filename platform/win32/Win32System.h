#pragma once
// The system seam on the real Win32 API:
//  - key state: user32 GetAsyncKeyState / GetKeyState, the mouse buttons
//    (VK_LBUTTON ...) as well, followed or not; following them hands the
//    wish on to the toolkit (onFollowMouseButtons), whose raw mouse input
//    runs the instant ticks;
//  - sound: the first of the system's outputs (audio/OutputBackends), chosen
//    at the first command or volume: the portable player (audio/MediaCommands)
//    over WASAPI when the system has an output device; otherwise, as on
//    systems before WASAPI, winmm's mciSendStringW with the command strings
//    unchanged;
//  - settings: kernel32 Get/WritePrivateProfileStringW (the file stays 8-bit,
//    as Windows writes it); the value comes back to the core as UTF-8;
//  - tray: shell32 Shell_NotifyIconA with the 88-byte ANSI record (copied into
//    the 64-bit layout on x64); links: shell32 ShellExecuteW;
//  - the comforts (volume, start at login, full-screen foreground):
//    Win32Comforts.cpp; the foreground program: ForegroundProgram.cpp;
//    microphones in use: MicrophoneWatch.cpp;
//  - folder listings: FindFirstFileW (FolderListing.cpp);
//  - the settings window's errands: rondu-scheme.exe beside rondu.exe run as
//    a child with its output on pipes (SchemeToolProcess.cpp), the programs
//    with a window on the desktop (EnumWindows, ForegroundProgram.cpp), the
//    output devices' comings and goings (OutputDeviceNews), and the Recycle
//    Bin (shell32 SHFileOperationW).
#include <functional>
#include <memory>

#include "audio/MediaCommands.h"
#include "platform/win32/MicrophoneWatch.h"
#include "platform/System.h"

namespace rondu::platform::win32 {

class OutputDeviceNews;
class SchemeToolProcess;

class Win32System : public System {
public:
    // MediaControl keeps every sound on the media control interface (for
    // comparing the two in the benchmarks).
    enum class Sound { Choose, MediaControl };
    explicit Win32System(Sound sound = Sound::Choose);
    ~Win32System() override;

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
                               std::string_view parameters, std::string_view directory,
                               int showCommand) override;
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
    bool startSchemeTool(const std::vector<std::string>& args, std::string& problem) override;
    ToolOutput readSchemeTool() override;
    void stopSchemeTool() override;
    std::vector<std::string> runningPrograms() override;
    bool moveToTrash(const std::string& path) override;
    void notice(std::string_view line) override;
    std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) override;

    // Whether the sounds go to the portable player (makes the choice).
    bool usesPlayer() { return player() != nullptr; }
    // That player, null with the media control interface, for the tests'
    // and benchmarks' figures of its output.
    audio::MediaCommands* portablePlayer() { return player(); }
    // Called with each followMouseButtons wish: a button press wakes the
    // program through the toolkit's raw input, which this seam does not own.
    void onFollowMouseButtons(std::function<void(bool)> follow) { followMouse_ = std::move(follow); }

private:
    audio::MediaCommands* player();

    Sound sound_;
    bool chosen_ = false;
    std::unique_ptr<audio::MediaCommands> player_;  // null: the media control interface
    std::function<void(bool)> followMouse_;
    std::unique_ptr<MicrophoneWatch> microphones_;  // null while not watched
    std::unique_ptr<SchemeToolProcess> tool_;       // made at its first start
    std::unique_ptr<OutputDeviceNews> deviceNews_;  // while followed
};

}  // namespace rondu::platform::win32
