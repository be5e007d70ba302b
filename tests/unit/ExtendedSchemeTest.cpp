// Extended schemes: a key's own sounds, release sounds, variants and
// overlapping voices, over the fakes. The five-file cases are those of
// KeyboardPollTest, which these must leave as they are.
#include <algorithm>
#include <map>
#include <set>

#include "SchemeFixture.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes
using Extended = SchemeTest;

TEST_F(Extended, FiveFilesAndStrangersStayAPlainScheme) {
    // Nothing here is a scheme file: no release, variant or key name.
    startWith({"letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav", "letter-1.wav",
               "letter-10.wav", "letter-down.wav", "readme.txt", "letter.ogg"},
              {"NOKEY.wav", "A.txt", "VK_A.wav"});
    press(VK_A);
    release(VK_A);
    press(VK_CONTROL);
    release(VK_CONTROL);
    EXPECT_EQ(system.commands, (Files{"close MyWav", "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav",
                                      "play MyWav"}));
    EXPECT_TRUE(toolkit.keyReleaseLog.empty());
}

TEST_F(Extended, EachKeyPlaysItsOwnFileElseItsClassOnPressAndOnRelease) {
    Files names = fiveFiles();
    names.insert(names.end(), {"letter-up.wav", "SPACE-UP.WAV", "bell-up.wav"});
    startWith(names, {"A.wav", "CONTROL.wav", "lwin.wav", "Q.wav", "b-up.wav", "LEFT-up.wav", "F1-up.wav", "SHIFT.wav"});
    makeEmpty("keys/Q.wav");
    icon.mnuDefault[0].click();  // read again, now that Q has no samples

    struct Case {
        int code;
        Files onPress, onRelease;
    };
    const Case cases[] = {
        {VK_A, {"keys/A.wav"}, {"letter-up.wav"}},         // own press, class release
        {'B', {"letter.wav"}, {"keys/b-up.wav"}},           // class press, own release
        {'C', {"letter.wav"}, {"letter-up.wav"}},
        {VK_SPACE, {"space.wav"}, {"SPACE-UP.WAV"}},
        {VK_RETURN, {"enter.wav"}, {}},                      // no enter-up.wav: nothing
        {VK_F1, {"bell.wav"}, {"keys/F1-up.wav"}},
        {VK_CONTROL, {"keys/CONTROL.wav"}, {}},              // silent in the poll, sounds with its own file
        {VK_MENU, {}, {}},                                   // silent, no file
        {VK_LEFT, {}, {"keys/LEFT-up.wav"}},                 // silent press, own release
        {VK_SHIFT, {"keys/SHIFT.wav"}, {"bell-up.wav"}},      // its press, though the first read takes it
        {VK_LWIN, {"keys/lwin.wav"}, {}},                    // not in the poll's list: read for its file
        {VK_APPS, {}, {}},
        {'Q', {}, {"letter-up.wav"}},                        // its own file has no samples: silenced
        {'5', {"letter.wav"}, {"letter-up.wav"}},
        {VK_NUMPAD5, {"letter.wav"}, {"letter-up.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        forget();
        press(c.code);
        EXPECT_EQ(played(), c.onPress);
        tick();  // held: nothing more
        EXPECT_EQ(played(), c.onPress);
        forget();
        release(c.code);
        EXPECT_EQ(played(), c.onRelease);
        tick();
        EXPECT_EQ(played(), c.onRelease);
    }
}

TEST_F(Extended, AReleaseIsAKeyDownAtOneTickAndUpAtTheNext) {
    startWith({"letter.wav", "letter-up.wav"});
    // A tap over between two ticks was never seen down: its press only.
    system.tap(VK_A);
    tick();
    tick();
    EXPECT_EQ(played(), Files{"letter.wav"});
    // Up and down again between two ticks: still down, no release.
    forget();
    press('B');
    system.script('B', {kPressedDown});
    tick();
    EXPECT_EQ(played(), (Files{"letter.wav", "letter.wav"}));
    // Up, pressed and up again between two ticks: the release, then the press.
    forget();
    system.script('B', {kPressed});
    system.setSteady('B', 0);
    tick();
    EXPECT_EQ(played(), (Files{"letter-up.wav", "letter.wav"}));
    // Sounds off: releases are quiet too, and the poll still keeps track.
    forget();
    press('C');
    icon.mnuDisable.click();
    forget();
    release('C');
    EXPECT_TRUE(system.commands.empty());
}

TEST_F(Extended, VariantsArePickedAtRandomNeverTheSameTwiceInARow) {
    startWith({"letter-3.wav", "letter.wav", "letter-2.wav", "space.wav", "letter-up-2.wav", "letter-up.wav"},
              {"A-2.wav", "A.wav"});
    enum Heard { Press, Release };
    struct Case {
        int code;
        Heard action;
        std::set<std::string> takes;
    };
    const Case cases[] = {
        {'C', Press, {"letter.wav", "letter-2.wav", "letter-3.wav"}},
        {VK_A, Press, {"keys/A.wav", "keys/A-2.wav"}},
        {'C', Release, {"letter-up.wav", "letter-up-2.wav"}},
        {VK_SPACE, Press, {"space.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        forget();
        for (int i = 0; i < 40; ++i) {
            press(c.code);
            release(c.code);
        }
        Files heard;
        for (const std::string& f : played())
            if (c.action == Press ? f.find("-up") == std::string::npos : f.find("-up") != std::string::npos)
                heard.push_back(f);
        ASSERT_EQ(heard.size(), 40u);
        EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()), c.takes);
        if (c.takes.size() > 1) {
            EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end());
        }
    }
}

TEST_F(Extended, SoundsOverlapOnEightVoicesAndEverySoundIsReadWhenTheSchemeIsChosen) {
    system.listings["sound"] = {folder("IncrediMail"), folder("Typewriter")};
    system.listings["sound/Typewriter"] = {file("letter.wav"), file("letter-2.wav"), file("letter-up.wav")};
    startWith(fiveFiles());
    icon.mnuDefault[1].click();
    // Read ahead, each once, the class files of a plain scheme among them.
    Files read;
    for (const std::string& command : system.commands)
        if (command.find("KeyLoad") != std::string::npos) read.push_back(command);
    EXPECT_EQ(read.size(), 14u);  // 7 files: open and close
    EXPECT_EQ(read[0], "open sound/Typewriter/letter.wav type WAVEAudio alias KeyLoad");
    EXPECT_EQ(read[1], "close KeyLoad");

    forget();
    press('A');
    release('A');  // does not cut its press
    for (int code = 'B'; code <= 'I'; ++code) press(code);
    for (const std::string& command : system.commands) EXPECT_EQ(command.find("KeyLoad"), std::string::npos);
    Files aliases;
    for (const std::string& command : system.commands)
        if (command.rfind("play ", 0) == 0) aliases.push_back(command.substr(5));
    EXPECT_EQ(aliases, (Files{"Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key1", "Key2"}));
    // Each play first closes what its voice held: the ninth sound cuts the first.
    EXPECT_EQ(system.commands[24], "close Key1");
    EXPECT_EQ(system.commands[25].rfind("open sound/Typewriter/letter", 0), 0u) << system.commands[25];

    // Back to a plain scheme: one alias, nothing read ahead.
    forget();
    icon.mnuDefault[0].click();
    EXPECT_TRUE(system.commands.empty());
}

TEST_F(Extended, InstantResponseTicksOnReleasesOnlyWhileTheSchemeHasReleaseSounds) {
    system.listings["sound"] = {folder("IncrediMail"), folder("Variants"), folder("Releases")};
    system.listings["sound/Variants"] = {file("letter.wav"), file("letter-2.wav")};
    system.listings["sound/Releases"] = {file("letter.wav")};
    system.listings["sound/Releases/keys"] = {file("SHIFT-up.wav")};
    startWith({"letter.wav", "letter-up.wav"}, {}, "[Typing]\r\nInstant=1\r\n");
    EXPECT_EQ(toolkit.keyReleaseLog, Files{"on"});

    // A release reported by the system runs a tick at once.
    system.script(VK_A, {kPressedDown});
    system.setSteady(VK_A, kDown);
    toolkit.pressKey();
    system.setSteady(VK_A, 0);
    toolkit.releaseKey();
    EXPECT_EQ(played(), (Files{"letter.wav", "letter-up.wav"}));

    icon.mnuDefault[1].click();  // variants, no release sound
    icon.mnuDefault[2].click();  // a key's release is enough
    icon.menuEntry(app::SettingId::Instant).click();
    icon.menuEntry(app::SettingId::Instant).click();
    icon.mnuDefault[0].click();
    EXPECT_EQ(toolkit.keyReleaseLog, (Files{"on", "off", "on", "off", "on"}));
}

}  // namespace
}  // namespace rondu::test
