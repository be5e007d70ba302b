#include "platform/linux/KeySourceChoice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "linux/evdev/FakeDevices.h"
#include "linux/files/TempFolder.h"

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

struct DisplayCase {
    std::string name;
    std::string display;  // DISPLAY
    bool xOpens;
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    bool waylandAnswers;
    std::string platform;           // empty: refused
    std::vector<std::string> says;  // the refusal names each
};
void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class Display : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Display, XWhenItOpensElseWaylandElseNone) {
    const DisplayCase& c = GetParam();
    const DisplayChoice choice =
        chooseDisplay({"", c.waylandDisplay, c.display}, c.xOpens, c.waylandAnswers);
    EXPECT_EQ(choice.platform, c.platform);
    if (c.platform.empty()) {
        for (const std::string& part : c.says) EXPECT_NE(choice.refusal.find(part), std::string::npos) << part;
        EXPECT_NE(choice.refusal.find("X11 or Wayland desktop session"), std::string::npos);
    } else {
        EXPECT_EQ(choice.refusal, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Display,
    ::testing::Values(
        // XWayland sets both: X still hears every program's keys.
        DisplayCase{"XOpensWithWayland", ":0", true, "wayland-0", true, "xcb", {}},
        DisplayCase{"XOpensWithoutWayland", ":0", true, "", false, "xcb", {}},
        DisplayCase{"XUnsetWaylandAnswers", "", false, "wayland-0", true, "wayland", {}},
        DisplayCase{"XUnreachableWaylandAnswers", ":7", false, "wayland-0", true, "wayland", {}},
        DisplayCase{"Neither", "", false, "", false, "", {"neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland)"}},
        DisplayCase{"XUnreachableWaylandUnset", ":7", false, "", false, "",
                    {"cannot open the X display \":7\"", "WAYLAND_DISPLAY is not set"}},
        DisplayCase{"XUnsetWaylandSilent", "", false, "wayland-9", false, "",
                    {"DISPLAY is not set", "the Wayland display \"wayland-9\" does not answer"}},
        DisplayCase{"BothUnreachable", ":7", false, "wayland-9", false, "",
                    {"\":7\"", "\"wayland-9\" does not answer"}}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

// A listening socket, as a compositor's.
class Listener {
public:
    explicit Listener(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd_, 4) != 0)
            ADD_FAILURE() << "cannot listen on " << path;
    }
    ~Listener() { ::close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    int fd_;
};

TEST(WaylandDisplayAnswers, OnlyWhereACompositorListens) {
    test::TempFolder folder;
    const std::string runtime = folder.path().string();
    Listener compositor(runtime + "/wayland-1");
    EXPECT_TRUE(waylandDisplayAnswers("wayland-1", runtime));
    EXPECT_TRUE(waylandDisplayAnswers(runtime + "/wayland-1", ""));  // a path needs no runtime folder
    EXPECT_FALSE(waylandDisplayAnswers("wayland-2", runtime));
    EXPECT_FALSE(waylandDisplayAnswers("wayland-1", ""));
    EXPECT_FALSE(waylandDisplayAnswers("", runtime));
    // A socket left behind by a compositor that is gone.
    { Listener gone(runtime + "/wayland-3"); }
    EXPECT_FALSE(waylandDisplayAnswers("wayland-3", runtime));
}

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
