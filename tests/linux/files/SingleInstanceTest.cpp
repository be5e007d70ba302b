// One copy per session on real files, locks and sockets: which folder holds
// them, what tells sessions apart, and the claim as later starts, crashed
// copies and copies still starting or already ending meet it.
#include "platform/linux/SingleInstance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "tests/linux/files/TempFolder.h"

namespace rondu::platform::linux_ {
namespace {

using namespace std::chrono_literals;
using Outcome = SingleInstance::Outcome;
namespace fs = std::filesystem;

const uid_t kUser = ::getuid();

TEST(InstanceName, OneServerOneNameAndEveryNameAPlainFileName) {
    EXPECT_EQ(instanceName("xcb", ":0"), instanceName("xcb", ":0.0"));
    EXPECT_EQ(instanceName("xcb", ":0"), instanceName("xcb", ":0.1")) << "the screen is no other session";
    EXPECT_EQ(instanceName("xcb", ":0"), instanceName("xcb", "unix:0"));
    const std::string names[] = {
        instanceName("xcb", ":0"),           instanceName("xcb", ":1"),
        instanceName("xcb", ":10"),          instanceName("xcb", "localhost:10.0"),
        instanceName("wayland", "wayland-0"), instanceName("wayland", "wayland-1"),
        instanceName("wayland", "/run/user/1000/wayland-0"),
    };
    EXPECT_EQ(std::set<std::string>(std::begin(names), std::end(names)).size(), std::size(names)) << "names collide";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.rfind("rondu-", 0), 0u);
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_"),
                  std::string::npos);
    }
}

TEST(InstanceFolder, TheSessionsFolderElseAPrivateOneOfTheUsersUnderTheTemporaryFolder) {
    struct Case {
        const char* what;
        std::function<void(const test::TempFolder&)> setUp;
        std::string runtimeDir;  // "@" stands for the test's folder; "" for unset
        uid_t user;
        const char* chosen;  // relative to the test's folder; "" for none
        const char* problem;  // a part of it, when there is none
    };
    const std::string own = "tmp/rondu-" + std::to_string(kUser);
    const auto makeRun = [](const test::TempFolder& t) { fs::create_directory(t.path() / "run"); };
    const auto makeOwn = [&own](fs::perms perms) {
        return [&own, perms](const test::TempFolder& t) {
            fs::create_directory(t.path() / own);
            fs::permissions(t.path() / own, perms);
        };
    };
    const Case cases[] = {
        {"XDG_RUNTIME_DIR", makeRun, "@/run", kUser, "run", ""},
        {"unset", nullptr, "", kUser, own.c_str(), ""},
        {"relative", makeRun, "run", kUser, own.c_str(), ""},
        {"missing", nullptr, "@/run", kUser, own.c_str(), ""},
        {"a file", [](const test::TempFolder& t) { test::writeFile(t / "run", ""); }, "@/run", kUser, own.c_str(), ""},
        {"own folder already there", makeOwn(fs::perms::owner_all), "", kUser, own.c_str(), ""},
        {"own folder open to others", makeOwn(fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec),
         "", kUser, "", "other users may enter it"},
        {"own folder a link",
         [&own](const test::TempFolder& t) {
             fs::create_directory(t.path() / "elsewhere");
             fs::create_directory_symlink(t.path() / "elsewhere", t.path() / own);
         },
         "", kUser, "", "not a folder"},
        // The folders this process makes are its own user's, not the one asked for.
        {"another user's", makeRun, "@/run", kUser + 1, "", "another user owns it"},
        {"no temporary folder", [](const test::TempFolder& t) { fs::remove(t.path() / "tmp"); }, "", kUser, "",
         "XDG_RUNTIME_DIR is not set, and "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder t;
        fs::create_directory(t.path() / "tmp");
        if (c.setUp) c.setUp(t);
        std::string runtimeDir = c.runtimeDir;
        if (runtimeDir.rfind("@", 0) == 0) runtimeDir.replace(0, 1, t.path().string());
        const InstanceFolder folder = instanceFolder(runtimeDir, t / "tmp", c.user);
        if (*c.chosen == '\0') {
            EXPECT_EQ(folder.path, "");
            EXPECT_NE(folder.problem.find(c.problem), std::string::npos) << folder.problem;
            continue;
        }
        EXPECT_EQ(folder.path, t / c.chosen) << folder.problem;
        EXPECT_EQ(folder.problem, "");
        if (folder.path == t / own) {
            struct stat info {};
            ASSERT_EQ(::lstat(folder.path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
    }
}

// A datagram to the running copy's socket, as anything else on the machine might send it.
void sendDatagram(const std::string& socketPath, const std::string& bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_EQ(::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address),
              static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    InstanceFolder folder() const { return {dir_.path().string(), ""}; }
    std::string file(const std::string& name) const { return dir_ / name; }

    test::TempFolder dir_;
};

TEST_F(SingleInstanceTest, LaterStartsReachTheFirstEachRequestOnce) {
    SingleInstance first(folder(), "rondu-x11-0");
    ASSERT_EQ(first.outcome(), Outcome::First) << first.problem();
    EXPECT_GE(first.requestFd(), 0);
    EXPECT_EQ(first.takeRequests(), 0);
    for (int start = 0; start < 3; ++start) {
        SingleInstance later(folder(), "rondu-x11-0");
        EXPECT_EQ(later.outcome(), Outcome::Asked) << later.problem();
        EXPECT_EQ(later.requestFd(), -1);
    }
    EXPECT_EQ(first.takeRequests(), 3);
    EXPECT_EQ(first.takeRequests(), 0);

    // Other datagrams are no request and do not hide one.
    for (const char* junk : {"", "hello", "open-settings\n", "open-settingsopen-settings"})
        sendDatagram(file("rondu-x11-0.socket"), junk);
    sendDatagram(file("rondu-x11-0.socket"), "open-settings");
    EXPECT_EQ(first.takeRequests(), 1);
}

TEST_F(SingleInstanceTest, OtherDisplaysAndOtherFoldersAreOtherSessions) {
    test::TempFolder otherFolder;
    SingleInstance first(folder(), "rondu-x11-0");
    SingleInstance otherDisplay(folder(), "rondu-x11-1");
    SingleInstance otherSession({otherFolder.path().string(), ""}, "rondu-x11-0");
    EXPECT_EQ(first.outcome(), Outcome::First);
    EXPECT_EQ(otherDisplay.outcome(), Outcome::First);
    EXPECT_EQ(otherSession.outcome(), Outcome::First);
}

TEST_F(SingleInstanceTest, FilesLeftByACopyThatEndedAreTakenOver) {
    // A lock file and a socket that no one holds or listens on any more.
    test::writeFile(file("rondu-x11-0.lock"), "");
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, file("rondu-x11-0.socket").c_str());
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    SingleInstance first(folder(), "rondu-x11-0");
    ASSERT_EQ(first.outcome(), Outcome::First) << first.problem();
    EXPECT_EQ(first.problem(), "");
    SingleInstance later(folder(), "rondu-x11-0");
    EXPECT_EQ(later.outcome(), Outcome::Asked) << later.problem();
    EXPECT_EQ(first.takeRequests(), 1);
}

TEST_F(SingleInstanceTest, ACopyKilledHoldingTheLockLetsTheNextStartBeFirst) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    if (copy == 0) {
        SingleInstance held(folder(), "rondu-x11-0");
        const char outcome = held.outcome() == Outcome::First ? 'F' : '?';
        (void)!::write(ready[1], &outcome, 1);
        ::pause();
        ::_exit(0);
    }
    char outcome = 0;
    ASSERT_EQ(::read(ready[0], &outcome, 1), 1);
    EXPECT_EQ(outcome, 'F');
    {
        SingleInstance later(folder(), "rondu-x11-0");
        EXPECT_EQ(later.outcome(), Outcome::Asked);
    }
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    SingleInstance next(folder(), "rondu-x11-0");
    EXPECT_EQ(next.outcome(), Outcome::First) << next.problem();
}

TEST_F(SingleInstanceTest, AProgramStartedByTheCopyDoesNotKeepTheLock) {
    pid_t child = 0;
    {
        SingleInstance first(folder(), "rondu-x11-0");
        ASSERT_EQ(first.outcome(), Outcome::First);
        char sleep[] = "sleep", seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    SingleInstance next(folder(), "rondu-x11-0", 200ms);
    EXPECT_EQ(next.outcome(), Outcome::First) << next.problem();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The lock held as by a copy that has not bound its socket yet, or no longer listens.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0600)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLock() { release(); }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

TEST_F(SingleInstanceTest, ACopyThatNeverListensIsWaitedForThenReported) {
    HeldLock held(file("rondu-x11-0.lock"));
    const auto start = std::chrono::steady_clock::now();
    SingleInstance later(folder(), "rondu-x11-0", 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(later.outcome(), Outcome::NoAnswer);
    EXPECT_NE(later.problem().find(file("rondu-x11-0.socket")), std::string::npos) << later.problem();
    EXPECT_EQ(later.requestFd(), -1);
}

TEST_F(SingleInstanceTest, ACopyEndingDuringTheWaitLeavesTheLockToTheStart) {
    HeldLock held(file("rondu-x11-0.lock"));
    std::thread ending([&held] {
        std::this_thread::sleep_for(300ms);
        held.release();
    });
    SingleInstance later(folder(), "rondu-x11-0", 5s);
    ending.join();
    EXPECT_EQ(later.outcome(), Outcome::First) << later.problem();
    EXPECT_GE(later.requestFd(), 0);
}

TEST_F(SingleInstanceTest, WithoutAUsableFolderTheProgramRunsUnguardedAndSaysWhy) {
    const SingleInstance noFolder({"", "XDG_RUNTIME_DIR is not set, and so on"}, "rondu-x11-0");
    EXPECT_EQ(noFolder.outcome(), Outcome::Unguarded);
    EXPECT_EQ(noFolder.problem(), "XDG_RUNTIME_DIR is not set, and so on");

    const SingleInstance missing({file("missing"), ""}, "rondu-x11-0");
    EXPECT_EQ(missing.outcome(), Outcome::Unguarded);
    EXPECT_NE(missing.problem().find("cannot open " + file("missing/rondu-x11-0.lock")), std::string::npos)
        << missing.problem();

    const SingleInstance tooLong(folder(), "rondu-" + std::string(120, 'x'));
    EXPECT_EQ(tooLong.outcome(), Outcome::Unguarded);
    EXPECT_NE(tooLong.problem().find("too long"), std::string::npos) << tooLong.problem();
    EXPECT_EQ(tooLong.requestFd(), -1);
}

}  // namespace
}  // namespace rondu::platform::linux_
