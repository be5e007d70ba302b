// Stereo by key position: the menu entry and its setting, and the place
// each press and release is given between opening and playing its sound.
#include <algorithm>
#include <optional>

#include "ProgramFixture.h"
#include "Captions.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes
using Strings = std::vector<std::string>;

using Stereo = ProgramTest;

const Strings kPlainPress{"close MyWav", "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav",
                          "play MyWav"};

TEST_F(Stereo, TheEntryFollowsTheVolumeSubmenu) {
    start();
    const auto& entries = icon.mnuPopup.children();
    const auto volume = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == &icon.mnuVolume; });
    ASSERT_NE(volume + 1, entries.end());
    EXPECT_EQ((volume + 1)->get(), &icon.menuEntry(app::SettingId::Stereo));
    EXPECT_EQ(icon.menuEntry(app::SettingId::Stereo).name(), "mnuStereo");
    EXPECT_EQ(icon.menuEntry(app::SettingId::Stereo).caption(), "立体声");
    EXPECT_EQ(icon.menuEntry(app::SettingId::Stereo).caption(), app::kChineseCaptions.stereo);
}

TEST_F(Stereo, TheSettingIsReadAtStartAndOnlyOneTurnsItOn) {
    for (const SwitchCase& c : switchCases("Stereo")) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.Stereo, c.on);
        EXPECT_EQ(started.icon.menuEntry(app::SettingId::Stereo).checked(), c.on);
        started.system.commands.clear();
        started.system.tap(VK_A);
        started.toolkit.fireTick();
        const Strings& sent = started.system.commands;
        ASSERT_EQ(sent.size(), c.on ? 4u : 3u) << "off: close, open, play";
        if (c.on) {
            EXPECT_EQ(sent[2], "setaudio MyWav pan to -60");
        }
    }
}

TEST_F(Stereo, TheEntryFlipsStereoAndCheckMarkAndWritesOnlyItsKey) {
    system.files["config/sound.ini"] = "; mine\r\n[SoundScheme]\r\nLast=sound/IncrediMail/\r\n[Typing]\r\nInstant=1\r\n";
    start();
    icon.menuEntry(app::SettingId::Stereo).click();
    EXPECT_TRUE(icon.Stereo);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Stereo).checked());
    EXPECT_EQ(system.files["config/sound.ini"],
              "; mine\r\n[SoundScheme]\r\nLast=sound/IncrediMail/\r\n[Typing]\r\nInstant=1\r\nStereo=1\r\n");
    system.tap('P');
    tick();
    EXPECT_EQ(system.commands[2], "setaudio MyWav pan to 40");

    icon.menuEntry(app::SettingId::Stereo).click();
    EXPECT_FALSE(icon.Stereo);
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Stereo).checked());
    EXPECT_EQ(system.files["config/sound.ini"],
              "; mine\r\n[SoundScheme]\r\nLast=sound/IncrediMail/\r\n[Typing]\r\nInstant=1\r\nStereo=0\r\n");
    forget();
    system.tap(VK_A);
    tick();
    EXPECT_EQ(system.commands, kPlainPress) << "off: close, open and play, no place";
    EXPECT_TRUE(icon.Instant);
}

TEST_F(Stereo, AFailedWriteStillSwitchesForThisRun) {
    system.folders.clear();  // no config folder
    start();
    icon.menuEntry(app::SettingId::Stereo).click();
    EXPECT_TRUE(icon.Stereo);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Stereo).checked());
    EXPECT_TRUE(system.files.empty());
    system.tap(VK_A);
    tick();
    EXPECT_EQ(system.commands[2], "setaudio MyWav pan to -60");
}

// The main block's outer keys at -80 % and +80 %, the keys between in
// proportion to their column, the navigation keys and the keypad at the right.
TEST_F(Stereo, EachPressIsPlacedByItsKeysColumn) {
    struct Case {
        int key;
        const char* file;
        int pan;
    };
    const Case cases[] = {
        {VK_ESCAPE, "bell.wav", -80},        {VK_OEM_3, "letter.wav", -80},     {VK_TAB, "bell.wav", -77},
        {VK_A, "letter.wav", -60},           {VK_5, "letter.wav", -23},         {VK_SPACE, "space.wav", -13},
        {'H', "letter.wav", -3},             {'P', "letter.wav", 40},          {VK_RETURN, "enter.wav", 73},
        {VK_BACK, "backspace.wav", 74},      {VK_OEM_5, "letter.wav", 77},      {functionKey(12), "bell.wav", 80},
        {VK_HOME, "bell.wav", 90},           {VK_DELETE, "bell.wav", 90},       {VK_PAUSE, "bell.wav", 90},
        {VK_NUMPAD0, "letter.wav", 90},      {VK_ADD, "letter.wav", 90},        {VK_DIVIDE, "letter.wav", 90},
    };
    system.files["config/sound.ini"] = "[Typing]\r\nStereo=1\r\n";
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        forget();
        system.tap(c.key);
        tick();
        EXPECT_EQ(system.commands, (Strings{"close MyWav",
                                            "open sound/IncrediMail/" + std::string(c.file) + " type WAVEAudio alias MyWav",
                                            "setaudio MyWav pan to " + std::to_string(c.pan), "play MyWav"}));
    }
}

// In an extended scheme a release is placed as its press, on its own voice;
// a key that only its own file makes heard (an arrow) is placed too.
TEST_F(Stereo, ReleasesAndKeysOfTheirOwnArePlacedOnTheirVoices) {
    using fake::file;
    system.listings["sound/IncrediMail"] = {fake::folder("keys"), file("letter.wav"), file("letter-up.wav"),
                                            file("space.wav"), file("enter.wav"), file("backspace.wav"),
                                            file("bell.wav")};
    system.listings["sound/IncrediMail/keys"] = {file("LEFT.wav")};
    system.files["config/sound.ini"] = "[Typing]\r\nStereo=1\r\n";
    start();
    const auto press = [&](int key) {
        system.script(key, {kPressedDown});
        system.setSteady(key, kDown);
        tick();
    };
    const auto release = [&](int key) {
        system.setSteady(key, 0);
        tick();
    };
    press(VK_A);
    release(VK_A);
    press(VK_LEFT);
    release(VK_LEFT);
    EXPECT_EQ(system.commands,
              (Strings{"close Key1", "open sound/IncrediMail/letter.wav type WAVEAudio alias Key1",
                       "setaudio Key1 pan to -60", "play Key1",
                       "close Key2", "open sound/IncrediMail/letter-up.wav type WAVEAudio alias Key2",
                       "setaudio Key2 pan to -60", "play Key2",
                       "close Key3", "open sound/IncrediMail/keys/LEFT.wav type WAVEAudio alias Key3",
                       "setaudio Key3 pan to 90", "play Key3"}));
}

}  // namespace
}  // namespace rondu::test
