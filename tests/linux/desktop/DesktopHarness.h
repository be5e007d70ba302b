#pragma once
// The whole program in the test's process, over the real Qt toolkit and the
// real Linux system, inside the desktop session (Xvfb, trayer, PulseAudio):
// clicks and keys are sent to the X server with xdotool, as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/linux/LinuxSystem.h"
#include "ui/qt/DesktopShell.h"
#include "ui/qt/DeviceEvents.h"
#include "ui/qt/KeyInput.h"
#include "ui/qt/QtToolkit.h"

namespace rondu::test {

// The real system, with every media command it was given and every output
// device it was told to play on kept for the test.
class RecordingSystem : public platform::System {
public:
    explicit RecordingSystem(platform::System& real) : real_(real) {}
    std::vector<std::string> commands;
    std::vector<std::string> deviceChoices;

    std::int16_t getAsyncKeyState(int vk) override { return real_.getAsyncKeyState(vk); }
    std::int16_t getKeyState(int vk) override { return real_.getKeyState(vk); }
    std::uint32_t mciSendString(std::string_view command) override {
        commands.emplace_back(command);
        return real_.mciSendString(command);
    }
    int mediaVoices() override { return real_.mediaVoices(); }
    std::uint32_t getPrivateProfileString(std::string_view s, std::string_view k, std::string_view d, char* b,
                                          std::uint32_t n, std::string_view f) override {
        return real_.getPrivateProfileString(s, k, d, b, n, f);
    }
    bool writePrivateProfileString(std::string_view s, std::string_view k, std::string_view v,
                                   std::string_view f) override {
        return real_.writePrivateProfileString(s, k, v, f);
    }
    bool shellNotifyIcon(std::uint32_t message, const platform::NotifyIconData& data) override {
        return real_.shellNotifyIcon(message, data);
    }
    std::intptr_t shellExecute(platform::WindowHandle o, std::string_view v, std::string_view f,
                               std::string_view p, std::string_view d, int s) override {
        return real_.shellExecute(o, v, f, p, d, s);
    }
    void setOutputVolume(int percent) override { real_.setOutputVolume(percent); }
    void setSoundVariation(int variation) override { real_.setSoundVariation(variation); }
    void setOutputDevice(const std::string& id) override {
        deviceChoices.push_back(id);
        real_.setOutputDevice(id);
    }
    std::vector<OutputDevice> outputDevices() override { return real_.outputDevices(); }
    void followOutputDevices(std::function<void()> changed) override { real_.followOutputDevices(std::move(changed)); }
    bool startsAtLogin() override { return real_.startsAtLogin(); }
    bool setStartsAtLogin(bool on) override { return real_.setStartsAtLogin(on); }
    bool fullScreenForeground() override { return real_.fullScreenForeground(); }
    std::string foregroundProgram() override { return real_.foregroundProgram(); }
    std::string userLocale() override { return real_.userLocale(); }
    void followMouseButtons(bool on) override { real_.followMouseButtons(on); }
    void watchMicrophones(bool on) override { real_.watchMicrophones(on); }
    bool microphoneInUse() override { return real_.microphoneInUse(); }
    void notice(std::string_view line) override { real_.notice(line); }
    bool startSchemeTool(const std::vector<std::string>& args, std::string& problem) override {
        return real_.startSchemeTool(args, problem);
    }
    ToolOutput readSchemeTool() override { return real_.readSchemeTool(); }
    void stopSchemeTool() override { real_.stopSchemeTool(); }
    std::vector<std::string> runningPrograms() override { return real_.runningPrograms(); }
    bool moveToTrash(const std::string& path) override { return real_.moveToTrash(path); }
    std::optional<std::vector<platform::DirEntry>> listFolder(const std::string& folder) override {
        return real_.listFolder(folder);
    }

private:
    platform::System& real_;
};

// Runs Qt's events until done() holds or the deadline passes.
bool waitUntil(const std::function<bool()>& done, int deadlineMs = 10000);
// Runs Qt's events for ms milliseconds: time for what may come, or must not.
void runEventsFor(int ms);

// xdotool with these arguments; true when it ran and succeeded.
bool xdotool(const std::string& arguments);

// A menu's entries as the user sees them: the hidden ones left out.
std::vector<QAction*> shown(QMenu* menu);
std::string text(const QAction* action);
// A caption as the user reads it: without its access key's mark ("&Stereo",
// "立体声(&S)" read "Stereo", "立体声"; "&&" reads "&").
std::string shownText(const QString& caption);

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest();
    ~DesktopTest() override;

    // The icon's window in the tray, once docked (0 before).
    unsigned long trayWindow() const;
    // Clicks the tray icon with a mouse button (1 left, 3 right) until
    // effect holds; false when it never did.
    bool clickTray(int button, const std::function<bool()>& effect);
    // Chooses a language from the menu's language submenu, by its name as
    // the submenu shows it ("English", "日本語"); false when there is none.
    bool chooseLanguage(const std::string& name);

    std::filesystem::path folder;  // the program's working directory
    std::filesystem::path previous;
    ui::qt::QtToolkit toolkit;
    ui::qt::DesktopShell shell;
    platform::linux_::LinuxSystem linuxSystem;
    ui::qt::KeyInput keyInput{toolkit, linuxSystem};
    ui::qt::DeviceEvents deviceEvents{linuxSystem};
    RecordingSystem system{linuxSystem};
    app::Program program{toolkit, system};
};

}  // namespace rondu::test
