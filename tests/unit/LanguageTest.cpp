// The menu and the windows in the language chosen: every caption switches at
// once, the choice is kept, Chinese stays the default, and "system" follows
// the user's locale where a translation exists.
#include "Captions.h"
#include "ProgramFixture.h"
#include "about/AboutLayout.h"

namespace rondu::test {
namespace {

using namespace app;
using Language = ProgramTest;

// Every entry with a caption of its own, and that caption in a table.
std::vector<std::pair<const ui::MenuItem*, std::string>> entries(const frmIcon& icon, const MenuCaptions& c) {
    return {{&icon.mnuEnable, std::string(c.enable)},     {&icon.mnuDisable, std::string(c.disable)},
            {&icon.mnuScheme, std::string(c.scheme)},     {&icon.menuEntry(SettingId::Instant), std::string(c.instant)},
            {&icon.mnuVolume, std::string(c.volume)},     {&icon.menuEntry(SettingId::Stereo), std::string(c.stereo)},
            {&icon.menuEntry(SettingId::Autostart), std::string(c.autostart)},
            {&icon.menuEntry(SettingId::QuietFullscreen), std::string(c.quietFullscreen)},
            {&icon.menuEntry(SettingId::Mouse), std::string(c.mouse)},
            {&icon.menuEntry(SettingId::QuietCalls), std::string(c.quietCalls)},
            {&icon.menuEntry(SettingId::Language), languageEntryCaption(c)},
            {&icon.mnuSettings, std::string(c.settings)},
            {&icon.mnuAbout, std::string(c.about)},
            {&icon.mnuClose, std::string(c.close)}};
}

void expectCaptions(const frmIcon& icon, const MenuCaptions& c) {
    for (const auto& [entry, caption] : entries(icon, c)) EXPECT_EQ(entry->caption(), caption) << entry->name();
}

ui::MenuItem& choice(const frmIcon& icon, std::string_view caption) {
    for (const auto& entry : icon.menuEntry(SettingId::Language).children())
        if (entry->caption() == caption) return *entry;
    throw std::runtime_error("no language entry " + std::string(caption));
}

TEST_F(Language, TheSettingChoosesTheLanguageAtStart) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        std::string locale;  // the user's, as the system gives it
        std::string_view shown;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "ja_JP.UTF-8", "zh"},
        {"en", "[Typing]\r\nLanguage=en\r\n", "", "en"},
        {"blanks around", "[Typing]\r\nLanguage = en \r\n", "", "en"},
        {"zh", "[Typing]\r\nLanguage=zh\r\n", "", "zh"},
        {"anything else", "[Typing]\r\nLanguage=english\r\n", "", "zh"},
        {"a code", "[Typing]\r\nLanguage=ja\r\n", "de_DE.UTF-8", "ja"},
        {"a code in another spelling", "[Typing]\r\nLanguage=PT-br\r\n", "", "pt_BR"},
        {"system", "[Typing]\r\nLanguage=system\r\n", "de_DE.UTF-8", "de"},
        {"system, its country's", "[Typing]\r\nLanguage=system\r\n", "zh-Hant-HK", "zh_TW"},
        {"system, another country", "[Typing]\r\nLanguage=system\r\n", "pt_PT", "pt_BR"},
        {"system, no translation", "[Typing]\r\nLanguage=system\r\n", "sw_KE", "zh"},
        {"system, none said", "[Typing]\r\nLanguage=system\r\n", "C.UTF-8", "zh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.settings, c.locale);
        const LanguageInfo& language = *languageCoded(c.shown);
        expectCaptions(started.icon, *language.menu);
        EXPECT_EQ(started.icon.MenuLanguage, &language);
        // The system is asked only for "system".
        EXPECT_EQ(started.system.localeQueries > 0, c.settings && c.settings->find("system") != std::string::npos);
    }
}

TEST_F(Language, TheSubmenuSwitchesEveryCaptionAndKeepsTheChoice) {
    start();
    system.foreground = "firefox";
    tray(kRightButtonDown);
    EXPECT_TRUE(choice(icon, "简体中文").checked());
    choice(icon, "English").click();
    expectCaptions(icon, kEnglishCaptions);
    EXPECT_TRUE(choice(icon, "English").checked());
    EXPECT_FALSE(choice(icon, "简体中文").checked());
    EXPECT_EQ(icon.menuEntry(SettingId::Language).caption(), "Language");
    EXPECT_EQ(icon.mnuQuietHere.caption(), "Quiet in firefox");
    EXPECT_EQ(icon.mnuDefault[0].caption(), "IncrediMail") << "scheme names are names";
    EXPECT_EQ(icon.mnuVolumeLevel[3].caption(), "75 %");
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nLanguage=en\r\n"), std::string::npos);
    choice(icon, "日本語").click();
    expectCaptions(icon, *languageCoded("ja")->menu);
    EXPECT_NE(system.files["config/sound.ini"].find("Language=ja\r\n"), std::string::npos);
    choice(icon, "简体中文").click();
    expectCaptions(icon, kChineseCaptions);
    EXPECT_EQ(icon.menuEntry(SettingId::Language).caption(), "语言 (Language)");
    EXPECT_EQ(icon.mnuQuietHere.caption(), "在 firefox 中静音");
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nLanguage=zh\r\n"), std::string::npos);
}

// The submenu offers the system's language first, then every language in
// its own name, whatever the menu's language.
TEST_F(Language, TheSubmenuNamesEachLanguageInItself) {
    start();
    const auto& shown = icon.menuEntry(SettingId::Language).children();
    ASSERT_EQ(shown.size(), languages().size() + 1);
    EXPECT_EQ(shown[0]->caption(), "系统语言");
    for (std::size_t i = 0; i < languages().size(); ++i) EXPECT_EQ(shown[i + 1]->caption(), languages()[i].name);
    shown[0]->click();
    EXPECT_NE(system.files["config/sound.ini"].find("Language=system\r\n"), std::string::npos);
    EXPECT_TRUE(shown[0]->checked());
    EXPECT_EQ(shown[0]->caption(), "系统语言") << "no locale: the default language";
}

// The About window and the tooltip stay English in the default language and
// speak any other.
TEST_F(Language, TheAboutWindowAndTheTooltipFollowTheLanguage) {
    start();
    EXPECT_EQ(about.style().caption, "About Rondu");
    choice(icon, "Deutsch").click();
    const LanguageInfo& german = *languageCoded("de");
    EXPECT_EQ(about.style().caption, german.about->title);
    EXPECT_NE(german.about->title, "About Rondu");
    bool hotkeyLine = false;
    for (const ui::Control& control : about.controls())
        if (control.name == "lbl" && control.index == about::kHotkeyLabel) {
            EXPECT_EQ(control.caption, about::hotkeyLine(typing::Hotkey{}, *german.about));
            hotkeyLine = true;
        }
    EXPECT_TRUE(hotkeyLine);
    EXPECT_EQ(std::string(system.trayCalls.back().second.szTip), german.menu->trayTip);
}

}  // namespace
}  // namespace rondu::test
