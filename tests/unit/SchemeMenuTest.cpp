#include "ProgramFixture.h"
#include "schemes/SchemeFolders.h"

namespace rondu::test {
namespace {

using platform::fake::file;
using platform::fake::folder;

class Schemes : public ProgramTest {
protected:
    void startWith(std::vector<platform::DirEntry> sound, std::optional<std::string> last = std::nullopt) {
        system.listings["sound"] = std::move(sound);
        if (last) system.files["config/sound.ini"] = "[SoundScheme]\r\nLast=" + *last + "\r\n";
        start();
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < icon.mnuDefault.count(); ++i) out.push_back(icon.mnuDefault[i].caption());
        return out;
    }
    std::vector<int> checked() const {
        std::vector<int> out;
        for (int i = 0; i < icon.mnuDefault.count(); ++i)
            if (icon.mnuDefault[i].checked()) out.push_back(i);
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(Schemes, ListsFoldersAndExtensionlessFilesInEnumerationOrder) {
    startWith({folder("IncrediMail"), folder("Typewriter"), file("README"), folder("my.scheme"),
               file("notes.txt"), folder("incredimail"), folder(" Spaced ")});
    EXPECT_EQ(captions(), (Names{"IncrediMail", "Typewriter", "README", "incredimail", " Spaced "}));
    EXPECT_EQ(checked(), std::vector<int>{0});
    for (int i = 0; i < icon.mnuDefault.count(); ++i) EXPECT_TRUE(icon.mnuDefault[i].visible());
    EXPECT_EQ(icon.mnuDefault[0].parent(), &icon.mnuScheme);
}

TEST_F(Schemes, NoSoundFolderLeavesTheBuiltInEntry) {
    start();
    EXPECT_EQ(captions(), Names{"IncrediMail"});
    EXPECT_EQ(checked(), std::vector<int>{0});
    // Choosing it works whether or not its folder exists.
    icon.mnuDefault[0].click();
    EXPECT_EQ(icon.SoundScheme, "sound/IncrediMail/");
}

TEST_F(Schemes, TheStoredSchemeIsCheckedOnlyWhenItNamesAnEntryExactly) {
    struct Case {
        std::string last;
        std::vector<int> checked;
    };
    const std::vector<Case> cases = {
        {"sound/Typewriter/", {1}},
        {"sound/typewriter/", {}},     // letter case counts
        {"sound/Gone/", {}},            // folder removed since
        {"sound/Typewriter", {}},       // no trailing slash
        {"sound/Spaced/", {}},          // what choosing " Spaced " stores: never checked at load
        {"D:\\Sounds\\", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        ui::fake::FakeToolkit tk;
        platform::fake::FakeSystem sys;
        sys.listings["sound"] = {folder("Typewriter"), folder(" Spaced ")};
        sys.files["config/sound.ini"] = "[SoundScheme]\r\nLast=" + c.last + "\r\n";
        app::Program prog(tk, sys);
        prog.start();
        std::vector<int> marks;
        for (int i = 0; i < prog.icon().mnuDefault.count(); ++i)
            if (prog.icon().mnuDefault[i].checked()) marks.push_back(i);
        EXPECT_EQ(marks, c.checked);
        EXPECT_EQ(prog.icon().SoundScheme, c.last);
    }
}

TEST_F(Schemes, ChoosingAnEntryChecksItStoresItAndPlaysFromIt) {
    startWith({folder("Typewriter"), folder(" Spaced ")});
    icon.mnuDefault[1].click();
    EXPECT_EQ(icon.SoundScheme, "sound/Typewriter/");
    EXPECT_EQ(checked(), std::vector<int>{1});
    EXPECT_EQ(system.files["config/sound.ini"], "[SoundScheme]\r\nLast=sound/Typewriter/\r\n");
    ASSERT_EQ(system.profileCalls.size(), 1u);
    EXPECT_TRUE(system.profileCalls[0].write);
    EXPECT_TRUE(system.commands.empty());  // nothing is played on a choice

    system.tap('A');
    tick();
    EXPECT_EQ(system.commands.at(1), "open sound/Typewriter/letter.wav type WAVEAudio alias MyWav");

    // Spaces at the ends are trimmed on a click only.
    icon.mnuDefault[2].click();
    EXPECT_EQ(icon.SoundScheme, "sound/Spaced/");
    EXPECT_EQ(checked(), std::vector<int>{2});

    // The next run starts from the stored choice.
    ui::fake::FakeToolkit tk;
    app::Program next(tk, system);
    next.start();
    EXPECT_EQ(next.icon().SoundScheme, "sound/Spaced/");
}

// A scheme rondu-scheme writes, or one copied in or removed, shows the next
// time the menu opens; the menu built at the start is not kept.
TEST_F(Schemes, TheSubmenuFollowsTheFolderEachTimeTheMenuOpens) {
    startWith({folder("Typewriter")}, "sound/Typewriter/");
    auto shown = [&] {
        Names names;
        for (int i = 0; i < icon.mnuDefault.count(); ++i)
            if (icon.mnuDefault[i].visible()) names.push_back(icon.mnuDefault[i].caption());
        return names;
    };
    struct Step {
        const char* label;
        std::vector<platform::DirEntry> sound;
        Names shown;
        std::vector<int> checked;
    };
    const Step steps[] = {
        {"imported", {folder("Typewriter"), folder("bucklespring")}, {"IncrediMail", "Typewriter", "bucklespring"}, {1}},
        {"one_before_the_current", {folder("Alpha"), folder("Typewriter"), folder("bucklespring")},
         {"IncrediMail", "Alpha", "Typewriter", "bucklespring"}, {2}},
        {"current_removed", {folder("Alpha")}, {"IncrediMail", "Alpha"}, {}},
        {"back_again", {folder("Typewriter"), folder("Model M")}, {"IncrediMail", "Typewriter", "Model M"}, {1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        system.listings["sound"] = step.sound;
        tray(platform::kRightButtonDown);
        EXPECT_EQ(shown(), step.shown);
        EXPECT_EQ(checked(), step.checked);
    }
    EXPECT_EQ(toolkit.popups.size(), std::size(steps));
    icon.mnuDefault[2].click();
    EXPECT_EQ(icon.SoundScheme, "sound/Model M/");
    EXPECT_EQ(checked(), std::vector<int>{2});
}

// A name with spaces at its ends is stored trimmed, which names no entry
// exactly: the entry chosen keeps its check mark all the same.
TEST_F(Schemes, TheChosenEntryStaysCheckedWhenTheMenuIsRefilled) {
    startWith({folder(" Spaced "), folder("Spaced")});
    icon.mnuDefault[1].click();
    ASSERT_EQ(icon.SoundScheme, "sound/Spaced/");
    tray(platform::kRightButtonDown);
    EXPECT_EQ(checked(), std::vector<int>{1});
}

TEST_F(Schemes, AChoiceThatCannotBeStoredStillHoldsForTheRun) {
    system.folders.clear();
    startWith({folder("Typewriter")});
    icon.mnuDefault[1].click();
    EXPECT_EQ(icon.SoundScheme, "sound/Typewriter/");
    EXPECT_TRUE(system.files.empty());
}

// rondu-scheme's list takes the menu's names from another sound folder.
TEST(SchemeFolders, TheMenusNamesFromAnySoundFolder) {
    struct Case {
        std::string soundFolder, listed;
    };
    const Case cases[] = {
        {"sound", "sound"}, {"/data/rondu/sound/", "/data/rondu/sound"}, {"C:\\Rondu\\sound\\", "C:\\Rondu\\sound"},
        {"/", "/"},         {"", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundFolder);
        platform::fake::FakeSystem system;
        system.listings[c.listed] = {folder("."), folder(".."), folder("Typewriter"), file("README"),
                                     folder("my.scheme"), folder("IncrediMail"), file("a.wav")};
        EXPECT_EQ(schemes::schemeFolderNames(system, c.soundFolder),
                  (std::vector<std::string>{"Typewriter", "README", "IncrediMail"}));
    }
}

}  // namespace
}  // namespace rondu::test
