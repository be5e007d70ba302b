// The foreground program's name on a real X server: the test plays the
// window manager, naming windows of its own active, and sets on them what
// clients set (_NET_WM_PID, WM_CLIENT_MACHINE, WM_CLASS), also in the wrong
// types, formats and sizes. The processes named are the test's own children.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/linux/desktop/ChildProcess.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/desktop/WindowManagerRole.h"

namespace rondu::test {
namespace {

namespace fs = std::filesystem;

std::string hostName() {
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

TEST_F(DesktopTest, TheForegroundProgramIsNamedFromTheActiveWindow) {
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    const auto named = [&] { return linuxSystem.foregroundProgram(); };
    Child sleeper("/bin/sleep");
    ASSERT_GT(sleeper.pid(), 0);
    // Longer than the kernel's process name (comm, 15 characters): only the
    // executable's path holds all of it.
    const fs::path copy = folder / "long-named-sleeper-program";
    fs::copy_file("/bin/sleep", copy);
    fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add);
    Child longNamed(copy.string());
    ASSERT_GT(longNamed.pid(), 0);
    Child ended("/bin/sleep");
    const pid_t endedPid = ended.pid();
    ended.end();

    struct Case {
        const char* what;
        std::function<void(unsigned long window)> put;  // sets the window up and names it active
        std::string name;
    };
    WindowManagerRole& m = manager;
    // A window of the process PID (kNoPid: none named) with the WM_CLASS
    // instance INSTANCE and WM_CLIENT_MACHINE MACHINE (none when empty),
    // named active.
    constexpr long kNoPid = -1;
    const auto active = [&m](long pid, const std::string& instance, const std::string& machine = "") {
        return [&m, pid, instance, machine](unsigned long w) {
            if (pid != kNoPid) m.setPid(w, pid);
            if (!instance.empty()) m.setClass(w, instance, "Class");
            if (!machine.empty()) m.setBytes(w, "WM_CLIENT_MACHINE", "STRING", machine);
            m.activate(w);
        };
    };
    // A window whose whole WM_CLASS is BYTES of TYPE, named active.
    const auto classOf = [&m](const std::string& type, const std::string& bytes) {
        return [&m, type, bytes](unsigned long w) {
            m.setBytes(w, "WM_CLASS", type, bytes);
            m.activate(w);
        };
    };
    const std::vector<Case> cases = {
        {"a process here, by its executable, before WM_CLASS", active(sleeper.pid(), "sleepy-class", hostName()),
         "sleep"},
        {"an executable's name longer than the process name", active(longNamed.pid(), ""),
         "long-named-sleeper-program"},
        {"an executable removed since its process started",
         [&](unsigned long w) {
             fs::remove(copy);
             active(longNamed.pid(), "")(w);
         },
         "long-named-sleeper-program"},
        {"no _NET_WM_PID: the WM_CLASS instance", active(kNoPid, "only-class"), "only-class"},
        {"a process that has ended", active(endedPid, "ended-class"), "ended-class"},
        {"a process on another machine", active(sleeper.pid(), "remote-class", "elsewhere.invalid"), "remote-class"},
        {"properties set after the window became active",
         [&](unsigned long w) {
             active(kNoPid, "early-class")(w);
             EXPECT_TRUE(waitUntil([&] { return named() == "early-class"; }, 2000));
             m.setPid(w, sleeper.pid());
         },
         "sleep"},
        {"a WM_CLASS in UTF-8", classOf("UTF8_STRING", std::string("\xc3\xbctf-class") + '\0' + "Utf" + '\0'),
         "\xc3\xbctf-class"},
        {"a WM_CLASS without its NULs", classOf("STRING", "no-nul"), "no-nul"},
        {"the program's own window", active(::getpid(), "own-class"), ""},
        {"the program's own tray icon",
         [&](unsigned long) {
             unsigned long icon = 0;
             EXPECT_TRUE(waitUntil([&] { return (icon = trayWindow()) != 0; })) << "the icon never docked";
             m.activate(icon);
         },
         ""},
        {"no window active", [&](unsigned long) { m.activate(0); }, ""},
        {"an active window that was closed",
         [&](unsigned long w) {
             active(kNoPid, "closed-class")(w);
             m.destroy(w);
         },
         ""},
        {"_NET_ACTIVE_WINDOW not of type WINDOW",
         [&](unsigned long w) {
             m.setClass(w, "cardinal-active", "Cardinal");
             m.setItems(m.root(), "_NET_ACTIVE_WINDOW", "CARDINAL", {std::uint32_t(w)});
         },
         ""},
        {"_NET_WM_PID in bytes, not 32-bit",
         [&](unsigned long w) {
             const std::uint32_t pid = sleeper.pid();
             m.setBytes(w, "_NET_WM_PID", "CARDINAL", std::string(reinterpret_cast<const char*>(&pid), 4));
             active(kNoPid, "byte-pid")(w);
         },
         "byte-pid"},
        {"_NET_WM_PID empty",
         [&](unsigned long w) {
             m.setItems(w, "_NET_WM_PID", "CARDINAL", {});
             active(kNoPid, "empty-pid")(w);
         },
         "empty-pid"},
        {"_NET_WM_PID 0", active(0, "zero-pid"), "zero-pid"},
        {"_NET_WM_PID beyond any pid", active(0xffffffffu, "huge-pid"), "huge-pid"},
        {"WM_CLASS in 32-bit items",
         [&](unsigned long w) {
             m.setItems(w, "WM_CLASS", "STRING", {0x41414141u, 0});
             m.activate(w);
         },
         ""},
        {"WM_CLASS far longer than a file name", classOf("STRING", std::string(100000, 'x')), ""},
        // Names are kept in one line of the settings, separated by '|'.
        {"a name with '|'", active(kNoPid, "one|two"), ""},
        {"a name with a line break", active(kNoPid, "line\nbreak"), ""},
    };

    // Each case starts from another name, so that its own is seen to arrive.
    const unsigned long between = manager.newWindow();
    manager.setClass(between, "between-cases", "Between");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.activate(between);
        ASSERT_TRUE(waitUntil([&] { return named() == "between-cases"; }, 2000)) << named();
        c.put(manager.newWindow());
        waitUntil([&] { return named() == c.name; }, 2000);
        EXPECT_EQ(named(), c.name);
    }

    // Another user's process: its executable cannot be read, its comm can.
    // pid 1 is such a process unless the test runs with the rights to read it.
    std::error_code unreadable;
    (void)fs::read_symlink("/proc/1/exe", unreadable);
    if (unreadable) {
        std::string comm;
        std::getline(std::ifstream("/proc/1/comm"), comm);
        active(1, "init-class")(manager.newWindow());
        waitUntil([&] { return named() == comm; }, 2000);
        EXPECT_EQ(named(), comm) << "pid 1 named by its comm";
    }
}

}  // namespace
}  // namespace rondu::test
