#pragma once
// The notification-area icon: the one record that describes it, added once
// at start and deleted once at the end. The icon's mouse activity comes
// back to the main window as mouse moves whose X is the mouse message
// number times 15 (the message read as pixels, converted to twips).
#include <cstdint>
#include <string_view>

#include "platform/NotifyIconData.h"
#include "ui/Controls.h"

namespace rondu::platform {
class System;
}

namespace rondu::app {

inline constexpr std::string_view kTrayTip = "Rondu - Your Typing Fun";

using enum platform::TrayMessage;
// A mouse message over the icon as the main window's handler sees it.
constexpr float trayX(int message) { return static_cast<float>(message * ui::kTwipsPerPixel); }

class SysTray {
public:
    explicit SysTray(platform::System& system) : system_(system) {}

    // Fills the record and adds the icon; a failed add is not noticed.
    void addIcon(std::uint32_t hWnd, std::uint32_t hIcon);
    // Deletes the icon with the record unchanged since the add.
    void deleteIcon();

    platform::NotifyIconData TrayIconData;

private:
    platform::System& system_;
};

}  // namespace rondu::app
