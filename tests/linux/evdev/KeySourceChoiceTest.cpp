#include "platform/linux/KeySourceChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "linux/evdev/FakeDevices.h"

namespace rondu::platform::linux_ {
namespace {

using test::FakeDevices;

struct ChoiceCase {
    std::string name;
    SessionEnvironment session;
    int readableKeyboards;
    KeySourceKind kind;
    bool tellUser;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, FollowsTheSession) {
    const ChoiceCase& c = GetParam();
    const KeySourceChoice choice = chooseKeySource(c.session, c.readableKeyboards);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.hearsOnlyX11Programs, c.tellUser);
}

constexpr auto X = KeySourceKind::XInput2;
constexpr auto Ev = KeySourceKind::Evdev;

INSTANTIATE_TEST_SUITE_P(
    Sessions, Choice,
    ::testing::Values(
        ChoiceCase{"X11WithReadableKeyboards", {"x11", "", ":0"}, 2, X, false},
        // A nested Wayland compositor inside an X session is still an X session.
        ChoiceCase{"X11EvenWithWaylandDisplay", {"x11", "wayland-0", ":0"}, 1, X, false},
        ChoiceCase{"WaylandWithAKeyboard", {"wayland", "wayland-0", ":0"}, 1, Ev, false},
        ChoiceCase{"WaylandWithoutKeyboards", {"wayland", "wayland-0", ":0"}, 0, X, true},
        ChoiceCase{"WaylandFromAConsoleWithAKeyboard", {"tty", "wayland-1", ":1"}, 1, Ev, false},
        ChoiceCase{"WaylandFromAConsoleWithoutKeyboards", {"tty", "wayland-1", ":1"}, 0, X, true},
        ChoiceCase{"UntypedSessionWithXOnly", {"", "", ":0"}, 1, X, false},
        ChoiceCase{"NoDisplayWithAKeyboard", {"tty", "", ""}, 1, Ev, false},
        ChoiceCase{"NoDisplayAtAll", {"", "", ""}, 0, X, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(KeyboardAccessMessage, NamesTheFix) {
    const std::string message(keyboardAccessMessage());
    EXPECT_NE(message.find("only hears keys typed in X11 programs"), std::string::npos);
    EXPECT_NE(message.find("add your user to the input group and log in again"), std::string::npos);
    EXPECT_NE(message.find("sudo usermod -aG input $USER"), std::string::npos);
}

// The X server this test runs with, as XWayland would be in a Wayland session.
SessionEnvironment waylandSession() {
    const char* display = std::getenv("DISPLAY");
    return {"wayland", "wayland-0", display != nullptr ? display : ""};
}

// Without keyboard devices the X11 source opens when there is an X server;
// elsewhere it says why not.
void expectX11Source(const OpenedKeySource& opened) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        ASSERT_NE(opened.keys, nullptr) << opened.error;
        EXPECT_GE(opened.keys->pollFd(), 0);
        opened.keys->processPending();
    } else {
        EXPECT_EQ(opened.keys, nullptr);
        EXPECT_FALSE(opened.error.empty());
    }
}

// DISPLAY unset for one test, as on a Wayland session without XWayland.
class WithoutX {
public:
    WithoutX() {
        if (const char* display = std::getenv("DISPLAY")) saved_ = display;
        ::unsetenv("DISPLAY");
    }
    ~WithoutX() {
        if (saved_) ::setenv("DISPLAY", saved_->c_str(), 1);
    }
    WithoutX(const WithoutX&) = delete;
    WithoutX& operator=(const WithoutX&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(OpenKeySource, WaylandWithAReadableKeyboardUsesTheDevices) {
    FakeDevices devices;
    devices.addOther("event0");
    devices.addKeyboard("event1");
    const OpenedKeySource opened = openKeySource(waylandSession(), devices.folder(), devices.opener());
    ASSERT_NE(opened.keys, nullptr);
    EXPECT_FALSE(opened.hearsOnlyX11Programs);
    devices.write("event1", test::tap(KEY_A));
    opened.keys->processPending();
    EXPECT_EQ(opened.keys->asyncKeyState('A'), 1);
}

TEST(OpenKeySource, WaylandWithoutReadableKeyboardsFallsBackToXAndSaysSo) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X server to fall back on";
    struct Folder {
        std::string name;
        void (*fill)(FakeDevices&);
    };
    const Folder folders[] = {
        {"empty", [](FakeDevices&) {}},
        {"no keyboard", [](FakeDevices& d) { d.addOther("event0"); }},
        {"keyboard not readable", [](FakeDevices& d) { d.addUnreadable("event0"); }},
    };
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        FakeDevices devices;
        folder.fill(devices);
        const OpenedKeySource opened = openKeySource(waylandSession(), devices.folder(), devices.opener());
        EXPECT_TRUE(opened.hearsOnlyX11Programs);
        expectX11Source(opened);
    }
}

TEST(OpenKeySource, WaylandWithoutReadableKeyboardsOrXHearsNothingAndSaysWhy) {
    WithoutX noX;
    FakeDevices devices;
    devices.addUnreadable("event0");
    const OpenedKeySource opened = openKeySource({"wayland", "wayland-0", ""}, devices.folder(), devices.opener());
    EXPECT_EQ(opened.keys, nullptr);
    // It hears nothing at all, not "only X11 programs".
    EXPECT_FALSE(opened.hearsOnlyX11Programs);
    EXPECT_NE(opened.error.find("no keyboard device in " + devices.folder() + " can be opened"), std::string::npos)
        << opened.error;
    EXPECT_NE(opened.error.find("no X display"), std::string::npos) << opened.error;
    EXPECT_NE(opened.fix.find("add your user to the input group and log in again"), std::string::npos);
}

TEST(OpenKeySource, X11SessionLeavesTheDevicesAlone) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    const char* display = std::getenv("DISPLAY");
    const OpenedKeySource opened =
        openKeySource({"x11", "", display != nullptr ? display : ""}, devices.folder(), devices.opener());
    EXPECT_EQ(devices.opens(), 0);
    EXPECT_FALSE(opened.hearsOnlyX11Programs);
    expectX11Source(opened);
}

}  // namespace
}  // namespace rondu::platform::linux_
