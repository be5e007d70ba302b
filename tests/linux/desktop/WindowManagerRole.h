#pragma once
// The window manager's part in a desktop test: windows of the test's own,
// named active through _NET_ACTIVE_WINDOW on the root window, and the
// properties a window manager or a client would set on them (_NET_WM_STATE,
// _NET_WM_PID, WM_CLASS ...), also of types and sizes no client should use.
// Its own X connection; no Xlib type here, as Xlib's macros (None, Bool,
// Status) would break GoogleTest and Qt.
#include <cstdint>
#include <string>
#include <vector>

namespace rondu::test {

class WindowManagerRole {
public:
    // Opens the display and makes one window, active.
    WindowManagerRole();
    // No window active after it, and its windows gone.
    ~WindowManagerRole();
    WindowManagerRole(const WindowManagerRole&) = delete;
    WindowManagerRole& operator=(const WindowManagerRole&) = delete;
    bool ok() const { return display_ != nullptr; }

    unsigned long root() const { return root_; }
    // The window made at the start.
    unsigned long window() const { return windows_.front(); }
    // Another mapped window of the test's.
    unsigned long newWindow();
    // Closes one of its windows, as its program would.
    void destroy(unsigned long window);
    // Names the window active; 0 takes the property away (no window active).
    void activate(unsigned long window);
    void setFullScreen(bool on);

    // A property as any client may set it: TYPE and FORMAT (8 or 32) as
    // given, items of that format.
    void setItems(unsigned long window, const std::string& name, const std::string& type,
                  const std::vector<std::uint32_t>& items);
    void setBytes(unsigned long window, const std::string& name, const std::string& type, const std::string& bytes);
    // _NET_WM_PID, as a client sets it of itself.
    void setPid(unsigned long window, long pid) { setItems(window, "_NET_WM_PID", "CARDINAL", {std::uint32_t(pid)}); }
    // WM_CLASS: instance and class, each ended by a NUL.
    void setClass(unsigned long window, const std::string& instance, const std::string& klass) {
        setBytes(window, "WM_CLASS", "STRING", instance + '\0' + klass + '\0');
    }

    // The window owning a selection (_NET_SYSTEM_TRAY_S0: the tray host), 0 for none.
    unsigned long selectionOwner(const std::string& selection);
    // Ends the X client that made the window, as a crash of its program would.
    void killClient(unsigned long window);

private:
    unsigned long atom(const std::string& name);
    void sync();

    void* display_;  // Display*
    unsigned long root_ = 0;
    std::vector<unsigned long> windows_;
};

}  // namespace rondu::test
