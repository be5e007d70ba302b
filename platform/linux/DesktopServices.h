#pragma once
// What the Linux system asks of the desktop's shell: the notification-area
// icon, a message shown from it, opening an address with the desktop's
// default program for its scheme, and the desktop's trash. The toolkit supplies it (ui/qt).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NotifyIconData.h"

namespace rondu::platform::linux_ {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Shell_NotifyIcon: add or delete the one icon; false when it failed.
    virtual bool notifyIcon(std::uint32_t message, const NotifyIconData& data) = 0;
    // A message from the icon (a balloon or the desktop's notification).
    virtual void showNotice(const std::string& text) = 0;
    // Opens target with the default program for its scheme; false when nothing could be started.
    virtual bool open(std::string_view target) = 0;
    // Moves a file or folder to the desktop's trash; false when it could not.
    virtual bool moveToTrash(const std::string& path) = 0;
};

}  // namespace rondu::platform::linux_
