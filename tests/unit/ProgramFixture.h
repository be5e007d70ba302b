#pragma once
// The whole program over the fake toolkit and system.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "base/AsciiCase.h"
#include "platform/VirtualKeys.h"
#include "platform/fake/FakeSystem.h"
#include "ui/fake/FakeToolkit.h"

namespace rondu::test {

using platform::fake::kDown;
using platform::fake::kPressed;
using platform::fake::kPressedDown;

// A program of its own, started over a settings file (or none), for tables
// of start-up cases.
struct StartedProgram {
    explicit StartedProgram(const std::optional<std::string>& settings, const std::string& locale = {}) {
        if (settings) system.files["config/sound.ini"] = *settings;
        system.locale = locale;
        program.start();
    }
    ui::fake::FakeToolkit toolkit;
    platform::fake::FakeSystem system;
    app::Program program{toolkit, system};
    app::frmIcon& icon = program.icon();
};

// How a switch of [Typing] is read at start, for a table over its key: on
// only for the value 1, blanks around it and any letter case allowed.
struct SwitchCase {
    std::string name;
    std::optional<std::string> file;
    bool on;
};
inline std::vector<SwitchCase> switchCases(const std::string& key) {
    std::string lower = key;
    for (char& c : lower) c = asciiLower(c);
    return {
        {"no file", std::nullopt, false},
        {"no key", "[SoundScheme]\r\nLast=sound/Typewriter/\r\n", false},
        {"on", "[Typing]\r\n" + key + "=1\r\n", true},
        {"off", "[Typing]\r\n" + key + "=0\r\n", false},
        {"blanks around", "[typing]\r\n" + lower + " = 1 \r\n", true},
        {"anything else", "[Typing]\r\n" + key + "=yes\r\n", false},
        {"empty", "[Typing]\r\n" + key + "=\r\n", false},
        {"11", "[Typing]\r\n" + key + "=11\r\n", false},
        {"another section", "[SoundScheme]\r\n" + key + "=1\r\n", false},
    };
}

class ProgramTest : public ::testing::Test {
public:
    ui::fake::FakeToolkit toolkit;
    platform::fake::FakeSystem system;
    app::Program program{toolkit, system};
    app::frmIcon& icon = program.icon();
    about::frmAbout& about = program.about();

    // Loads the program and runs a first, quiet tick so that the Caps Lock
    // tracker has read its start state; then forgets what was recorded.
    void start() {
        program.start();
        toolkit.fireTick();
        forget();
    }
    void forget() {
        system.commands.clear();
        system.reads.clear();
        system.profileCalls.clear();
        toolkit.pumps = 0;
    }
    void tick() { toolkit.fireTick(); }
    // Ctrl+Shift+F12 in one tick, the modifiers let go after it.
    void pressHotkey() {
        system.setSteady(platform::VK_SHIFT, kDown);
        system.setSteady(platform::VK_CONTROL, kDown);
        system.tap(platform::VK_F12);
        tick();
        system.setSteady(platform::VK_SHIFT, 0);
        system.setSteady(platform::VK_CONTROL, 0);
    }
    void tray(int message) { toolkit.sendTrayMessage(icon, message); }

    // The file of every sound opened, in order ("letter.wav", ...).
    std::vector<std::string> sounds() const {
        std::vector<std::string> played;
        for (const std::string& command : system.commands) {
            if (command.rfind("open ", 0) != 0) continue;
            const auto end = command.find(" type WAVEAudio");
            const auto slash = command.find_last_of('/', end);
            played.push_back(command.substr(slash + 1, end - slash - 1));
        }
        return played;
    }
};

}  // namespace rondu::test
