#pragma once
// A system for tests: key-state words scripted per key and per read, every
// call recorded, settings files held in memory under the real profile rules,
// folder listings given by the test.
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/System.h"

namespace rondu::platform::fake {

constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t kPressed = 0x0001;
constexpr std::int16_t kPressedDown = static_cast<std::int16_t>(0x8001);

struct ProfileCall {
    bool write;
    std::string section, key, value, file;  // value: the default for a read
    std::uint32_t size;
};

struct ShellCall {
    WindowHandle owner;
    std::string verb, file, parameters, directory;
    int show;
};

class FakeSystem : public System {
public:
    // System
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
    void setOutputVolume(int percent) override { volumes.push_back(percent); }
    void setSoundVariation(int variation) override { variations.push_back(variation); }
    void setOutputDevice(const std::string& id) override { outputDeviceChoices.push_back(id); }
    std::vector<OutputDevice> outputDevices() override {
        ++outputDeviceQueries;
        return outputDeviceList;
    }
    void followOutputDevices(std::function<void()> changed) override { devicesChanged = std::move(changed); }
    bool startsAtLogin() override;
    bool setStartsAtLogin(bool on) override;
    bool fullScreenForeground() override;
    std::string foregroundProgram() override;
    std::string userLocale() override {
        ++localeQueries;
        return locale;
    }
    void followMouseButtons(bool on) override { mouseFollowed.push_back(on); }
    void watchMicrophones(bool on) override { microphoneWatches.push_back(on); }
    bool microphoneInUse() override;
    void notice(std::string_view line) override { notices.emplace_back(line); }
    bool startSchemeTool(const std::vector<std::string>& args, std::string& problem) override;
    ToolOutput readSchemeTool() override;
    void stopSchemeTool() override { ++toolStops; toolRunning = false; }
    std::vector<std::string> runningPrograms() override { return running; }
    bool moveToTrash(const std::string& path) override;
    std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) override;

    // Probe: keys. Scripted words are returned one per read, then the
    // steady word (0 unless set).
    void script(int virtualKey, std::initializer_list<std::int16_t> words);
    void tap(int virtualKey) { script(virtualKey, {kPressed}); }
    void setSteady(int virtualKey, std::int16_t word) { steady_[virtualKey] = word; }
    void setToggle(int virtualKey, std::int16_t word) { toggles_[virtualKey] = word; }
    std::vector<int> reads;     // every code given to getAsyncKeyState, in order
    int toggleReads = 0;
    std::function<void(int virtualKey)> onRead;

    // Probe: what was sent.
    std::vector<std::string> commands;
    std::map<std::string, std::uint32_t> commandResults;  // by command; any other returns 0
    std::vector<ProfileCall> profileCalls;
    std::vector<std::pair<std::uint32_t, NotifyIconData>> trayCalls;
    std::vector<ShellCall> shellCalls;
    std::vector<int> volumes;  // every setOutputVolume, in order
    std::vector<int> variations;  // every setSoundVariation, in order
    std::vector<std::string> outputDeviceChoices;  // every setOutputDevice, in order
    std::vector<OutputDevice> outputDeviceList;    // what outputDevices answers
    int outputDeviceQueries = 0;
    std::function<void()> devicesChanged;  // while followed
    // A device plugged in or out: the list changes, and a follower is told.
    void changeDevices(std::vector<OutputDevice> list) {
        outputDeviceList = std::move(list);
        if (devicesChanged) devicesChanged();
    }

    // Probe: the session's login start and the foreground window.
    bool loginStart = false;
    bool loginStartChangeable = true;  // false: setStartsAtLogin fails
    int loginStartQueries = 0;
    bool fullScreen = false;
    int fullScreenQueries = 0;
    std::string foreground;  // the foreground program's name
    int foregroundQueries = 0;
    std::string locale;  // the user's, as userLocale answers
    int localeQueries = 0;
    std::vector<bool> mouseFollowed;  // every followMouseButtons, in order
    // Microphones: every watchMicrophones, and what microphoneInUse answers.
    std::vector<bool> microphoneWatches;
    bool recording = false;
    int microphoneQueries = 0;
    std::vector<std::string> notices;  // every line for the user
    // The scheme tool: every start's arguments; what the next reads return,
    // one element a read (once empty, nothing more and not ended); a start
    // that fails with toolStartProblem when it is not empty.
    std::vector<std::vector<std::string>> toolStarts;
    std::deque<ToolOutput> toolReads;
    std::string toolStartProblem;
    bool toolRunning = false;
    int toolStops = 0;
    std::vector<std::string> running;  // what runningPrograms answers
    std::vector<std::string> trashed;  // every path moved to the trash
    bool trashWorks = true;

    // Files in memory: a write needs its folder, as the real call does.
    std::map<std::string, std::string> files;
    std::set<std::string> folders{"config"};
    // What listFolder gives for a folder; a folder not here is not there.
    std::map<std::string, std::vector<DirEntry>> listings;

private:
    std::map<int, std::deque<std::int16_t>> scripted_;
    std::map<int, std::int16_t> steady_;
    std::map<int, std::int16_t> toggles_;
};

// Shorthands for folder listings.
DirEntry folder(std::string name);
DirEntry file(std::string name);

}  // namespace rondu::platform::fake
