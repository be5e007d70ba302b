// Access keys: chosen from hints without repeats, drawn as both toolkits read
// them, and in the settings window the same letter for a control in both
// languages, unique among the pages and on each page.
#include <gtest/gtest.h>

#include <set>

#include "ProgramFixture.h"
#include "app/SettingsWindow.h"
#include "ui/AccessKeys.h"

namespace rondu::test {
namespace {

TEST(AccessKeys, EachHintTakesItsFirstFreeLetterAndTheCaptionShowsIt) {
    EXPECT_EQ(ui::chooseAccessKeys({"Preview", "Import…", "Remove scheme", "Open folder", "试听", "P&Q"}, "S"),
              (std::vector<char>{'P', 'I', 'R', 'O', 0, 'Q'}));
    struct Case {
        const char* caption;
        char key;
        const char* drawn;
    } cases[] = {
        {"Preview", 'P', "&Preview"},
        {"Open folder", 'F', "Open &folder"},
        {"试听", 'P', "试听(&P)"},
        {"Sounds & keys", 'K', "Sounds && &keys"},
        {"Sounds & keys", 0, "Sounds && keys"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::withAccessKey(c.caption, c.key), c.drawn) << c.caption;
}

class WindowAccessKeys : public ProgramTest {};

// From the start in the default language, and for the entry that names the
// program in front as the menu opens.
TEST_F(WindowAccessKeys, MenuEntriesHintAtTheirEnglishCaptionsFromTheStart) {
    start();
    EXPECT_EQ(icon.menuEntry(app::SettingId::Stereo).accessHint(), "Stereo");
    EXPECT_EQ(icon.mnuClose.accessHint(), "Close");
    EXPECT_EQ(icon.menuEntry(app::SettingId::Language).accessHint(), "Language");
    system.foreground = "firefox";
    tray(platform::kRightButtonDown);
    EXPECT_EQ(icon.mnuQuietHere.caption(), "在 firefox 中静音");
    EXPECT_EQ(icon.mnuQuietHere.accessHint(), "Quiet in firefox");
}

TEST_F(WindowAccessKeys, EveryRowHasAPageAndKeysThatAgreeInBothLanguagesAndNeverMeet) {
    start();
    icon.mnuSettings.click();
    app::SettingsWindow& window = program.settings();
    const ui::Panel chinese = window.panel();
    window.change("Language", "1");
    const ui::Panel english = window.panel();
    ASSERT_EQ(chinese.pages.size(), 4u);
    std::set<char> pageKeys;
    for (std::size_t p = 0; p < english.pages.size(); ++p) {
        EXPECT_EQ(chinese.pages[p].accessKey, english.pages[p].accessKey);
        EXPECT_TRUE(pageKeys.insert(english.pages[p].accessKey).second) << english.pages[p].caption;
    }
    std::map<std::string, std::set<char>> keysOnPage;
    for (std::size_t r = 0; r < english.rows.size(); ++r) {
        const ui::PanelRow& row = english.rows[r];
        EXPECT_FALSE(row.tooltip.empty()) << row.name;
        EXPECT_FALSE(chinese.rows[r].tooltip.empty()) << row.name;
        EXPECT_EQ(row.accessKey, chinese.rows[r].accessKey) << row.name;
        std::vector<char> keys{row.accessKey};
        for (const ui::PanelAction& action : row.actions) keys.push_back(action.accessKey);
        for (const char key : keys) {
            EXPECT_NE(key, 0) << row.name;
            EXPECT_FALSE(pageKeys.count(key)) << row.name << " " << key;
            EXPECT_TRUE(keysOnPage[row.page].insert(key).second) << row.name << " " << key;
        }
    }
}

// In every language each control has a key, none twice on a page nor one of
// the tabs' keys; and so has each menu entry among its neighbours.
TEST_F(WindowAccessKeys, EveryLanguageGivesEachControlAndEntryAKeyOfItsOwn) {
    start();
    icon.mnuSettings.click();
    app::SettingsWindow& window = program.settings();
    for (std::size_t l = 0; l < app::languages().size(); ++l) {
        SCOPED_TRACE(app::languages()[l].code);
        window.panel();
        window.change("Language", std::to_string(l + 1));  // after the system's
        ASSERT_EQ(icon.MenuLanguage, &app::languages()[l]);
        const ui::Panel panel = window.panel();
        std::set<char> pageKeys;
        for (const ui::PanelPage& page : panel.pages)
            EXPECT_TRUE(page.accessKey && pageKeys.insert(page.accessKey).second) << page.caption;
        std::map<std::string, std::set<char>> keysOnPage;
        for (const ui::PanelRow& row : panel.rows) {
            std::vector<std::pair<std::string, char>> keys{{row.caption, row.accessKey}};
            for (const ui::PanelAction& action : row.actions) keys.emplace_back(action.caption, action.accessKey);
            for (const auto& [caption, key] : keys)
                EXPECT_TRUE(key && !pageKeys.count(key) && keysOnPage[row.page].insert(key).second) << caption << " " << key;
        }
        std::vector<std::string> hints;
        for (const auto& entry : icon.mnuPopup.children())
            if (!entry->isSeparator() && entry->visible()) hints.push_back(entry->accessHint());
        const std::vector<char> menuKeys = ui::chooseAccessKeys(hints);
        for (std::size_t e = 0; e < hints.size(); ++e) EXPECT_NE(menuKeys[e], 0) << hints[e];
    }
}

// The menu chooses its keys from the entries' English captions in the
// Chinese menu too, from the start, not only after a change of language.
TEST_F(WindowAccessKeys, MenuEntriesHintTheirEnglishCaptionsFromTheStart) {
    start();
    const app::MenuCaptions& english = *app::english().menu;
    EXPECT_EQ(icon.mnuDisable.caption(), "禁止声音效果");
    for (const auto& [entry, hint] : {std::pair{&icon.mnuDisable, english.disable}, std::pair{&icon.mnuAbout, english.about},
                                      std::pair{&icon.menuEntry(app::SettingId::Stereo), english.stereo}})
        EXPECT_EQ(entry->accessHint(), hint) << entry->caption();
}

}  // namespace
}  // namespace rondu::test
