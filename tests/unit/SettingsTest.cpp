#include <set>

#include "ProgramFixture.h"
#include "app/Settings.h"
#include "schemes/RonduIni.h"

namespace rondu::test {
namespace {

using Settings = ProgramTest;

TEST_F(Settings, LoadReadsTheSchemeAndStartsWithSoundsOn) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::string scheme;
    };
    const std::string longValue(300, 'x');
    const std::vector<Case> cases = {
        {"no file", std::nullopt, "sound/IncrediMail/"},
        {"no section", "[Other]\r\nLast=sound/Other/\r\n", "sound/IncrediMail/"},
        {"stored", "[SoundScheme]\r\nLast=sound/Typewriter/\r\n", "sound/Typewriter/"},
        {"empty value", "[SoundScheme]\r\nLast=\r\n", ""},
        {"253 characters and more", "[SoundScheme]\r\nLast=" + longValue + "\r\n", std::string(253, 'x')},
        {"not a scheme path", "[SoundScheme]\r\nLast=D:\\My Sounds\\\r\n", "D:\\My Sounds\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.SoundScheme, c.scheme);
        EXPECT_EQ(started.icon.SoundYes, 1);
        // Then the further settings: instant, volume, quiet while full screen,
        // stereo, the quiet programs, the hotkey, the language, mouse, calls,
        // the variation, the output device and whether the state shows.
        ASSERT_EQ(started.system.profileCalls.size(), 13u);
        const auto& call = started.system.profileCalls[0];
        EXPECT_EQ(call.file, "config/sound.ini");
        EXPECT_EQ(call.section, "SoundScheme");
        EXPECT_EQ(call.key, "Last");
        EXPECT_EQ(call.value, "sound/IncrediMail/");
        EXPECT_EQ(call.size, 254u);
    }
}

// Every row the menu shows has its entry, under the name the row gives,
// and the entries stand in the table's order; a row is reached by its name
// and only by one that some row has.
TEST_F(Settings, EachMenuRowHasItsEntryInTheTablesOrder) {
    start();
    const auto& children = icon.mnuPopup.children();
    std::ptrdiff_t last = -1;
    std::set<std::string_view> names;
    for (const app::Setting& row : app::settingTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        EXPECT_EQ(app::settingNamed(row.name), &row);
        const ui::MenuItem* entry = icon.menuEntryOf(row);
        if (!row.inMenu()) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr) << "the program made no entry for it";
        EXPECT_FALSE(row.menuEntry.empty());
        EXPECT_EQ(entry->name(), row.menuEntry);
        const auto at = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == entry; });
        ASSERT_NE(at, children.end()) << "not in the popup menu";
        EXPECT_GT(at - children.begin(), last) << "out of the table's order";
        last = at - children.begin();
    }
    EXPECT_EQ(app::settingNamed("Instan"), nullptr);
    EXPECT_EQ(app::settingNamed(""), nullptr);
}

TEST(RonduIni, LoadIniValueReturnsTheRawBuffer) {
    platform::fake::FakeSystem system;
    schemes::RonduIni ini(system);
    const std::string buffer = ini.LoadIniValue("config/sound.ini", "SoundScheme", "Last", "sound/IncrediMail/");
    ASSERT_EQ(buffer.size(), 254u);
    EXPECT_EQ(buffer.substr(0, 19), std::string("sound/IncrediMail/\0", 19));
    EXPECT_EQ(buffer.find_first_not_of(' ', 19), std::string::npos);

    system.files["config/sound.ini"] = "[SoundScheme]\nLast=" + std::string(400, 'y') + "\n";
    const std::string full = ini.LoadIniValue("config/sound.ini", "SoundScheme", "Last", "");
    EXPECT_EQ(full, std::string(253, 'y') + '\0');
}

TEST(RonduIni, SaveWritesThroughTheProfileCallAndAFailedWriteChangesNothing) {
    platform::fake::FakeSystem system;
    schemes::RonduIni ini(system);
    ini.SaveIniValue("config/sound.ini", "SoundScheme", "Last", "sound/Typewriter/");
    EXPECT_EQ(system.files["config/sound.ini"], "[SoundScheme]\r\nLast=sound/Typewriter/\r\n");
    EXPECT_EQ(ini.loadScheme(), "sound/Typewriter/");

    system.folders.clear();  // no config folder: the write fails quietly
    system.files.clear();
    ini.saveScheme("sound/Other/");
    EXPECT_TRUE(system.files.empty());
    EXPECT_EQ(ini.loadScheme(), "sound/IncrediMail/");
}

}  // namespace
}  // namespace rondu::test
