#pragma once
// The system seam: every call the program makes to the operating system
// beyond the window toolkit. Text is UTF-8; backends convert where the
// system wants another encoding. Results mean what the Windows calls of
// the same names return.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OutputDevice.h"
#include "platform/Folders.h"
#include "platform/NotifyIconData.h"

namespace rondu::platform {

using WindowHandle = std::uint32_t;

constexpr int SW_SHOWNORMAL = 1;

class System : public Folders {
public:
    // Key state word of a virtual-key code: bit 15 down now, bit 0 pressed
    // since the previous read of that code (the read clears it).
    virtual std::int16_t getAsyncKeyState(int virtualKey) = 0;
    // Bit 0 is the toggle state (Caps Lock on/off).
    virtual std::int16_t getKeyState(int virtualKey) = 0;

    // One media command string; 0 on success, an error code otherwise.
    virtual std::uint32_t mciSendString(std::string_view command) = 0;
    // How many sounds the media commands play at once; one more cuts the
    // oldest. The typing side opens that many aliases in turn, so the alias
    // it opens again is the one whose sound the player would drop.
    virtual int mediaVoices() = 0;

    // Copies the value (or the default) into buffer, at most size - 1
    // characters and a NUL; returns the number of characters copied.
    virtual std::uint32_t getPrivateProfileString(std::string_view section, std::string_view key,
                                                  std::string_view defaultValue, char* buffer,
                                                  std::uint32_t size, std::string_view fileName) = 0;
    virtual bool writePrivateProfileString(std::string_view section, std::string_view key,
                                           std::string_view value, std::string_view fileName) = 0;

    virtual bool shellNotifyIcon(std::uint32_t message, const NotifyIconData& data) = 0;

    // Opens file with the verb; returns a value above 32 on success.
    virtual std::intptr_t shellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                                       std::string_view parameters, std::string_view directory,
                                       int showCommand) = 0;

    // What the opt-in comforts ask of the system:
    // the loudness of the program's own sounds, 1-200 %, never the system's
    // (above 100 % where the system's own player plays, else at most 100 %);
    virtual void setOutputVolume(int percent) = 0;
    // how much each sound differs from the last in pitch and gain, 0 (not
    // at all) to 100 (where the system's own player plays);
    virtual void setSoundVariation(int variation) = 0;
    // the output device the sounds play on, by its id, "" for the system's
    // default; and the devices there are now, asked afresh;
    using OutputDevice = base::OutputDevice;
    virtual void setOutputDevice(const std::string& id) = 0;
    virtual std::vector<OutputDevice> outputDevices() = 0;
    // changed called from the event loop, never from inside another call
    // of the seam, whenever a device came or went (outputDevices() then
    // answers anew); an empty function stops it. Told by the system's own
    // events: nothing runs while no device changes;
    virtual void followOutputDevices(std::function<void()> changed) = 0;
    // whether the session starts the program at login, and turning that on
    // or off (false when it could not be done);
    virtual bool startsAtLogin() = 0;
    virtual bool setStartsAtLogin(bool on) = 0;
    // whether the foreground window covers its whole screen (a game, a film,
    // a slide show); the program's own windows never count.
    virtual bool fullScreenForeground() = 0;
    // the file name of the program whose window has the foreground ("firefox",
    // "notepad.exe"); on Windows, where clicking the tray icon gave it to the
    // taskbar or to the program's own window, the program that had it
    // before; "" where it cannot be known (Wayland without X), where no
    // program has it, or (on X11) where the program's own window has it;
    virtual std::string foregroundProgram() = 0;
    // the mouse buttons as keys (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) in the
    // key state words, read only while followed, and a button press wakes
    // the program where a key press does (instant response); the wheel never;
    virtual void followMouseButtons(bool on) = 0;
    // whether another program records from a microphone (a monitor of an
    // output does not count, nor does this program, which never records);
    // while watched the system follows it by the sound server's events,
    // never by polling, and answers false when not watched.
    virtual void watchMicrophones(bool on) = 0;
    virtual bool microphoneInUse() = 0;
    // The scheme tool (rondu-scheme), found beside the program and run as a
    // child process with args, one at a time: false, with the reason in
    // problem, when it could not be started. Its output is read without
    // waiting: the lines written since the last read, and once it has ended,
    // its exit status. Stopping ends it at once.
    struct ToolOutput {
        std::vector<std::string> out, err;
        bool ended = false;
        int exitCode = 0;
    };
    virtual bool startSchemeTool(const std::vector<std::string>& args, std::string& problem) = 0;
    virtual ToolOutput readSchemeTool() = 0;
    virtual void stopSchemeTool() = 0;
    // The programs that have a window on the desktop now (where a quiet rule
    // could ever find them in front), named as foregroundProgram names them,
    // this program never, each once, in alphabetical order.
    virtual std::vector<std::string> runningPrograms() = 0;
    // Moves a file or folder to the desktop's trash (Windows: the Recycle
    // Bin); false when it could not.
    virtual bool moveToTrash(const std::string& path) = 0;
    // The user's language for programs, as a locale name ("ja_JP.UTF-8",
    // "zh-TW"); "" where the system says none. Asked when the settings say
    // Language=system.
    virtual std::string userLocale() = 0;
    // A line for the user about the settings ("rondu: ..."), where the system
    // has a place for it (stderr on Linux; none on Windows).
    virtual void notice(std::string_view line) = 0;

    // The names in a folder, which the program reaches through Dir. Declared
    // by Folders (platform/Folders.h), the part that rondu-scheme uses alone.
    std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) override = 0;
};

}  // namespace rondu::platform
