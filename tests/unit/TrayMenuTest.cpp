#include <algorithm>
#include <cstring>

#include "ProgramFixture.h"
#include "Captions.h"
#include "app/SysTray.h"

namespace rondu::test {
namespace {

using namespace app;
using TrayAndMenu = ProgramTest;

TEST_F(TrayAndMenu, LoadAddsTheIconWithItsRecord) {
    start();
    ASSERT_EQ(system.trayCalls.size(), 1u);
    const auto& [message, data] = system.trayCalls[0];
    EXPECT_EQ(message, platform::NIM_ADD);
    EXPECT_EQ(data.cbSize, 88u);
    EXPECT_EQ(data.hWnd, icon.hWnd());
    EXPECT_NE(data.hWnd, 0u);
    EXPECT_EQ(data.uID, ui::fake::FakeToolkit::kIconHandle);
    EXPECT_EQ(data.hIcon, ui::fake::FakeToolkit::kIconHandle);
    EXPECT_EQ(data.uFlags, 7u);
    EXPECT_EQ(data.uCallbackMessage, 512u);
    const std::string tip(data.szTip, sizeof data.szTip);
    EXPECT_EQ(tip, std::string("Rondu - Your Typing Fun") + '\0' + std::string(40, ' '));
    EXPECT_TRUE(icon.style().hiddenHost);
    EXPECT_FALSE(toolkit.windowShown(icon));
}

TEST_F(TrayAndMenu, MenuTreeAtLoad) {
    start();
    struct Entry {
        const ui::MenuItem& item;
        std::string_view caption;
        bool visible;
    };
    const MenuCaptions& c = kChineseCaptions;
    const Entry entries[] = {
        {icon.mnuEnable, c.enable, false},   {icon.mnuDisable, c.disable, true},
        {icon.mnuScheme, c.scheme, true},    {icon.menuEntry(app::SettingId::Instant), c.instant, true},
        {icon.mnuVolume, c.volume, true},    {icon.menuEntry(app::SettingId::Stereo), c.stereo, true},
        {icon.menuEntry(app::SettingId::Autostart), c.autostart, true},
        {icon.menuEntry(app::SettingId::QuietFullscreen), c.quietFullscreen, true},
        {icon.menuEntry(app::SettingId::Mouse), c.mouse, true},      {icon.mnuQuietHere, "在  中静音", false},
        {icon.menuEntry(app::SettingId::QuietCalls), c.quietCalls, true},
        {icon.menuEntry(app::SettingId::Language), "语言 (Language)", true},
        {icon.mnuSettings, "设置…", true},
        {icon.mnuAbout, c.about, true},      {icon.sep1, "-", true},
        {icon.mnuClose, c.close, true},
    };
    ASSERT_EQ(icon.mnuPopup.children().size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].caption);
        EXPECT_EQ(icon.mnuPopup.children()[i].get(), &entries[i].item);
        EXPECT_EQ(entries[i].item.caption(), entries[i].caption);
        EXPECT_EQ(entries[i].item.visible(), entries[i].visible);
    }
    EXPECT_EQ(icon.mnuDisable.caption(), "禁止声音效果");
    EXPECT_TRUE(icon.sep1.isSeparator());
}

TEST_F(TrayAndMenu, EachTrayMessage) {
    struct Case {
        float x;
        bool aboutShown;
        bool popup;
    };
    const Case cases[] = {
        {7680, false, false}, {7695, true, false}, {7710, false, false}, {7725, false, false},
        {7740, false, true},  {7755, false, false}, {7770, false, false},
        {513, false, false},   // the message number itself, unscaled
        {7694.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ui::fake::FakeToolkit tk;
        platform::fake::FakeSystem sys;
        app::Program prog(tk, sys);
        prog.start();
        prog.icon().mouseMove(0, 0, c.x, 0);
        EXPECT_EQ(prog.about().Visible(), c.aboutShown);
        ASSERT_EQ(tk.popups.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(tk.popups[0].menu, &prog.icon().mnuPopup);
            EXPECT_EQ(tk.popups[0].flags, 0);
            EXPECT_EQ(tk.popups[0].defaultEntry, &prog.icon().mnuClose);
        }
    }
}

TEST_F(TrayAndMenu, RightPressHidesAnOpenAboutWindowThenOpensTheMenu) {
    start();
    tray(kLeftButtonDown);
    tray(kLeftButtonDown);  // the same window again, not a second one
    EXPECT_EQ(std::count(toolkit.windowLog.begin(), toolkit.windowLog.end(), "create frmAbout"), 1);
    EXPECT_TRUE(toolkit.windowShown(about));
    tray(kLeftButtonDoubleClick);
    tray(kRightButtonDoubleClick);
    tray(kMouseMove);
    EXPECT_TRUE(about.Visible());
    EXPECT_TRUE(toolkit.popups.empty());

    tray(kRightButtonDown);
    EXPECT_FALSE(about.Visible());
    EXPECT_TRUE(about.loaded());
    EXPECT_EQ(toolkit.popups.size(), 1u);
}

TEST_F(TrayAndMenu, EnableAndDisableSwapAndTheHotkeyLeavesThemStale) {
    start();
    icon.mnuDisable.click();
    EXPECT_EQ(icon.SoundYes, 0);
    EXPECT_TRUE(icon.mnuEnable.visible());
    EXPECT_FALSE(icon.mnuDisable.visible());
    icon.mnuEnable.click();
    EXPECT_EQ(icon.SoundYes, 1);
    EXPECT_FALSE(icon.mnuEnable.visible());
    EXPECT_TRUE(icon.mnuDisable.visible());

    // After the hotkey switched sounds off, "disable" is still offered;
    // choosing it keeps them off and offers "enable" from then on.
    icon.SoundYes = 0;
    icon.mnuDisable.click();
    EXPECT_EQ(icon.SoundYes, 0);
    EXPECT_TRUE(icon.mnuEnable.visible());
    EXPECT_FALSE(icon.mnuDisable.visible());
}

TEST_F(TrayAndMenu, CloseDeletesTheIconAndEndsWithTheAboutWindowOpen) {
    start();
    icon.mnuAbout.click();
    EXPECT_TRUE(toolkit.windowShown(about));
    icon.mnuClose.click();
    ASSERT_EQ(system.trayCalls.size(), 2u);
    EXPECT_EQ(system.trayCalls[1].first, platform::NIM_DELETE);
    EXPECT_EQ(std::memcmp(&system.trayCalls[0].second, &system.trayCalls[1].second,
                          sizeof(platform::NotifyIconData)),
              0);
    EXPECT_TRUE(toolkit.ended());
    EXPECT_TRUE(toolkit.quitCalled);
    EXPECT_FALSE(toolkit.windowExists(about));
    EXPECT_TRUE(system.commands.empty());  // the sound alias is left as it is

    // Nothing runs any more.
    system.tap('A');
    tick();
    tray(kLeftButtonDown);
    icon.mnuDisable.click();
    EXPECT_TRUE(system.commands.empty());
    EXPECT_EQ(icon.SoundYes, 1);
    EXPECT_EQ(system.trayCalls.size(), 2u);
}

TEST_F(TrayAndMenu, EveryRunStartsWithSoundsOn) {
    start();
    icon.mnuDisable.click();
    icon.mnuClose.click();
    ui::fake::FakeToolkit tk;
    app::Program next(tk, system);
    next.start();
    EXPECT_EQ(next.icon().SoundYes, 1);
    EXPECT_FALSE(next.icon().mnuEnable.visible());
}

}  // namespace
}  // namespace rondu::test
