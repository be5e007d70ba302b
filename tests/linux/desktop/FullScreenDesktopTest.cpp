// Quiet while full screen on a real X server: the test plays the window
// manager, naming its own window active and full screen through the
// _NET_ACTIVE_WINDOW / _NET_WM_STATE protocol, and types with XTest.
#include <algorithm>

#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/desktop/WindowManagerRole.h"

namespace rondu::test {
namespace {

TEST_F(DesktopTest, AFullScreenForegroundHoldsSoundsBackWhileQuietIsOn) {
    const auto letters = [&] {
        return std::count_if(system.commands.begin(), system.commands.end(), [](const std::string& c) {
            return c.rfind("open ", 0) == 0 && c.find("/letter.wav") != std::string::npos;
        });
    };
    const auto quietWhile = [](int ms) { waitUntil([] { return false; }, ms); };
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    program.icon().mnuQuietFullscreen.click();
    quietWhile(300);  // the first tick reads the keyboard's start state

    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    quietWhile(400);
    EXPECT_EQ(letters(), 0) << "a key was heard while a full-screen window had the foreground";

    manager.setFullScreen(false);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 1; })) << "no sound once the window left full screen";

    program.icon().mnuQuietFullscreen.click();  // off: full screen changes nothing
    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 2; })) << "held back with the switch off";
}

}  // namespace
}  // namespace rondu::test
