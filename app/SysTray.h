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

// The most text the record's tip holds, its NUL aside.
inline constexpr std::size_t kTrayTipBytes = sizeof(platform::NotifyIconData::szTip) - 1;

using enum platform::TrayMessage;
// A mouse message over the icon as the main window's handler sees it.
constexpr float trayX(int message) { return static_cast<float>(message * ui::kTwipsPerPixel); }

class SysTray {
public:
    explicit SysTray(platform::System& system) : system_(system) {}

    // Fills the record and adds the icon with its tip (UTF-8, at most
    // kTrayTipBytes); a failed add is not noticed.
    void addIcon(std::uint32_t hWnd, std::uint32_t hIcon, std::string_view tip);
    // Deletes the icon with the record as it stands (unchanged since the
    // add unless show() changed it).
    void deleteIcon();
    // Shows another image or tip (UTF-8, at most kTrayTipBytes) in the added
    // icon; nothing is asked of the system when both are as shown.
    void show(std::uint32_t hIcon, std::string_view tip);
    // Adds the icon again, with the record as it stands, to a notification
    // area made anew.
    void addAgain();

    platform::NotifyIconData TrayIconData;

private:
    void setTip(std::string_view tip);

    platform::System& system_;
    bool added_ = false;
};

}  // namespace rondu::app
