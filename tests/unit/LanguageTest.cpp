// The menu in English when chosen: every caption switches at once, the
// choice is kept, and Chinese stays the default.
#include "ProgramFixture.h"
#include "app/ChineseCaptions.h"
#include "app/EnglishCaptions.h"

namespace rondu::test {
namespace {

using namespace app;
using Language = ProgramTest;

// Every entry with a caption of its own, and that caption in a table.
std::vector<std::pair<const ui::MenuItem*, std::string_view>> entries(const frmIcon& icon, const MenuCaptions& c) {
    return {{&icon.mnuEnable, c.enable},     {&icon.mnuDisable, c.disable},
            {&icon.mnuScheme, c.scheme},     {&icon.menuEntry(app::SettingId::Instant), c.instant},
            {&icon.mnuVolume, c.volume},     {&icon.menuEntry(app::SettingId::Stereo), c.stereo},
            {&icon.menuEntry(app::SettingId::Autostart), c.autostart}, {&icon.menuEntry(app::SettingId::QuietFullscreen), c.quietFullscreen},
            {&icon.menuEntry(app::SettingId::Mouse), c.mouse},       {&icon.menuEntry(app::SettingId::QuietCalls), c.quietCalls},
            {&icon.menuEntry(app::SettingId::Language), c.language}, {&icon.mnuSettings, c.settings},
            {&icon.mnuAbout, c.about},
            {&icon.mnuClose, c.close}};
}

void expectCaptions(const frmIcon& icon, const MenuCaptions& c) {
    for (const auto& [entry, caption] : entries(icon, c)) EXPECT_EQ(entry->caption(), caption) << entry->name();
}

TEST_F(Language, TheSettingChoosesTheTableAtStart) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        const MenuCaptions& captions;
    };
    const Case cases[] = {
        {"no file", std::nullopt, kChineseCaptions},
        {"en", "[Typing]\r\nLanguage=en\r\n", kEnglishCaptions},
        {"blanks around", "[Typing]\r\nLanguage = en \r\n", kEnglishCaptions},
        {"zh", "[Typing]\r\nLanguage=zh\r\n", kChineseCaptions},
        {"anything else", "[Typing]\r\nLanguage=english\r\n", kChineseCaptions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.settings);
        expectCaptions(started.icon, c.captions);
    }
}

TEST_F(Language, TheEntrySwitchesEveryCaptionAndKeepsTheChoice) {
    start();
    system.foreground = "firefox";
    tray(kRightButtonDown);
    icon.menuEntry(app::SettingId::Language).click();
    expectCaptions(icon, kEnglishCaptions);
    EXPECT_EQ(icon.menuEntry(app::SettingId::Language).caption(), "中文");
    EXPECT_EQ(icon.mnuQuietHere.caption(), "Quiet in firefox");
    EXPECT_EQ(icon.mnuDefault[0].caption(), "IncrediMail") << "scheme names are names";
    EXPECT_EQ(icon.mnuVolumeLevel[3].caption(), "75 %");
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nLanguage=en\r\n"), std::string::npos);
    icon.menuEntry(app::SettingId::Language).click();
    expectCaptions(icon, kChineseCaptions);
    EXPECT_EQ(icon.mnuQuietHere.caption(), "在 firefox 中静音");
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nLanguage=zh\r\n"), std::string::npos);
}

TEST(Captions, EachTableNamesEveryEntry) {
    for (const MenuCaptions* c : {&kChineseCaptions, &kEnglishCaptions}) {
        for (std::string_view caption : {c->enable, c->disable, c->scheme, c->instant, c->volume, c->stereo,
                                         c->autostart, c->quietFullscreen, c->mouse, c->quietHereBefore,
                                         c->quietCalls, c->language, c->settings, c->about,
                                         c->close})
            EXPECT_FALSE(caption.empty());
    }
}

}  // namespace
}  // namespace rondu::test
