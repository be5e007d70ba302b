#include <algorithm>
#include <array>

#include "ProgramFixture.h"
#include "about/AboutLayout.h"
#include "about/AuthorInfo.h"
#include "app/SettingsWindow.h"

namespace rondu::test {
namespace {

using About = ProgramTest;

TEST_F(About, OnlyTheTwoLinksNavigate) {
    start();
    icon.mnuAbout.click();
    for (int index : {0, 1, 3, 4, 6, 7, 8, -1}) about.controlClick("lbl", index);
    about.controlClick("Label1", -1);
    about.controlClick("Image1", -1);
    EXPECT_TRUE(system.shellCalls.empty());

    about.controlClick("lbl", 2);
    about.controlClick("lbl", 5);
    ASSERT_EQ(system.shellCalls.size(), 2u);
    const std::string mail = "mailto:" + std::string(about::kAuthorEmail);
    for (const auto& [call, file] : {std::pair{system.shellCalls[0], mail},
                                     std::pair{system.shellCalls[1], std::string(about::kHomepage)}}) {
        EXPECT_EQ(call.owner, about.hWnd());
        EXPECT_EQ(call.verb, "open");
        EXPECT_EQ(call.file, file);
        EXPECT_EQ(call.parameters, "");
        EXPECT_EQ(call.directory, "");
        EXPECT_EQ(call.show, 1);
    }
}

TEST_F(About, OkUnloadsAndTheNextShowCreatesItAfresh) {
    start();
    for (int round = 0; round < 3; ++round) {
        tray(app::kLeftButtonDown);
        EXPECT_TRUE(about.Visible());
        about.controlClick("cmdOK", -1);
        EXPECT_FALSE(about.loaded());
        EXPECT_FALSE(toolkit.windowExists(about));
    }
    EXPECT_EQ(std::count(toolkit.windowLog.begin(), toolkit.windowLog.end(), "create frmAbout"), 3);
    // The close box unloads it the same way.
    icon.mnuAbout.click();
    about.closeBox();
    EXPECT_FALSE(about.loaded());
    EXPECT_FALSE(toolkit.ended());
}

// The hotkey line names the hotkey in use: the open window's at once, the
// next window's after the hotkey changed while none was open.
TEST_F(About, TheHotkeyLineNamesTheHotkeyInUse) {
    start();
    auto line = [&] {
        for (const ui::Control& c : about.controls())
            if (c.name == "lbl" && c.index == about::kHotkeyLabel) return c.caption;
        return std::string("no hotkey line");
    };
    const std::string today = "[\"Ctrl Shift + F12\" To disable/enable typing sound effect]";
    EXPECT_EQ(line(), today);
    icon.mnuSettings.click();
    app::SettingsWindow& window = program.settings();
    icon.mnuAbout.click();
    struct Case {
        const char* hotkey;
        const char* shown;
    } cases[] = {
        {"Ctrl+Alt+M", "Ctrl Alt + M"},
        {"Shift+F1", "Shift + F1"},
        {"Ctrl+Shift+Alt+Space", "Ctrl Shift Alt + SPACE"},
        {"Ctrl+Shift+F12", "Ctrl Shift + F12"},
    };
    for (const Case& c : cases) {
        toolkit.windowLog.clear();
        window.change("Hotkey", c.hotkey);
        EXPECT_EQ(line(), "[\"" + std::string(c.shown) + "\" To disable/enable typing sound effect]") << c.hotkey;
        EXPECT_EQ(toolkit.windowLog, std::vector<std::string>{"caption frmAbout lbl 3"}) << c.hotkey;
    }
    EXPECT_EQ(line(), today) << "the default reads as it always did";

    about.controlClick("cmdOK", -1);
    toolkit.windowLog.clear();
    window.change("Hotkey", "Alt+F9");
    EXPECT_TRUE(toolkit.windowLog.empty()) << "no window to change";
    icon.mnuAbout.click();
    EXPECT_EQ(line(), "[\"Alt + F9\" To disable/enable typing sound effect]");
}

TEST(AboutLayout, ControlsAsDesigned) {
    struct Expected {
        const char* name;
        int index;
        const char* caption;
        int left, top, width, height;
        bool link;
    };
    const std::string credit = "Created By " + std::string(about::kAuthorName);
    const Expected expected[] = {
        {"Image1", -1, "", 120, 240, 240, 240, false},
        {"lbl", 0, "Rondu ", 840, 360, 600, 255, false},
        {"Label1", -1, "Your Typing Fun", 1320, 720, 2055, 375, false},
        {"lbl", 1, credit.c_str(), 2880, 1080, 1440, 195, false},
        {"lbl", 4, "E-mail:", 840, 1440, 480, 195, false},
        {"lbl", 2, about::kAuthorEmail.data(), 1440, 1440, 1635, 195, true},
        {"lbl", 7, "Homeage:", 600, 1800, 735, 195, false},
        {"lbl", 5, about::kHomepage.data(), 1440, 1800, 1530, 195, true},
        {"lbl", 3, "[\"Ctrl Shift + F12\" To disable/enable typing sound effect]", 240, 2280, 4110, 195, false},
        {"cmdOK", -1, "OK", 1560, 2760, 1335, 375, false},
    };
    const auto& controls = about::aboutControls();
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        const auto& e = expected[i];
        SCOPED_TRACE(testing::Message() << e.name << " " << e.index);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.index, e.index);
        EXPECT_EQ(c.caption, e.caption);
        EXPECT_EQ((std::array{c.left, c.top, c.width, c.height}), (std::array{e.left, e.top, e.width, e.height}));
        EXPECT_EQ(c.pointer != nullptr, e.link);
        EXPECT_EQ(c.foreColor == std::optional<ui::Color>(ui::Color{0, 0, 255}), e.link);
        EXPECT_EQ(c.font && c.font->underline, e.link);
        EXPECT_EQ(c.tabStop, c.name == "cmdOK");
    }
    const auto& style = about::aboutStyle();
    EXPECT_EQ(style.caption, "About Rondu");
    EXPECT_EQ(style.clientWidth, 4590);
    EXPECT_EQ(style.clientHeight, 3300);
    EXPECT_TRUE(style.closeBox && style.dialogFrame && style.centred);
    EXPECT_FALSE(style.minMaxButtons || style.inTaskbar);

    const auto& hand = about::handPointer();
    ASSERT_EQ(hand.rows.size(), 32u);
    for (const auto& row : hand.rows) EXPECT_EQ(row.size(), 32u);
    EXPECT_EQ(hand.hotX, 7);
    EXPECT_EQ(hand.hotY, 3);
    EXPECT_EQ(hand.rows[3][7], '#');  // the fingertip
    EXPECT_EQ(hand.rows[2].find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace rondu::test
