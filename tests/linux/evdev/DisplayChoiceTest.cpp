#include "platform/linux/DisplayChoice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "linux/files/TempFolder.h"

namespace rondu::platform::linux_ {
namespace {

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

}  // namespace
}  // namespace rondu::platform::linux_
