#include "app/SysTray.h"

#include <algorithm>

#include "platform/System.h"

namespace rondu::app {

void SysTray::addIcon(std::uint32_t hWnd, std::uint32_t hIcon, std::string_view tip) {
    using namespace platform;
    TrayIconData.hWnd = hWnd;
    TrayIconData.uID = hIcon;
    TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIconData.uCallbackMessage = platform::kTrayCallbackMessage;
    TrayIconData.hIcon = hIcon;
    setTip(tip);
    TrayIconData.cbSize = sizeof(NotifyIconData);
    system_.shellNotifyIcon(NIM_ADD, TrayIconData);
    added_ = true;
}

// The tip, its NUL, then spaces to the end of the field.
void SysTray::setTip(std::string_view tip) {
    tip = tip.substr(0, kTrayTipBytes);
    std::fill(std::begin(TrayIconData.szTip), std::end(TrayIconData.szTip), ' ');
    std::copy(tip.begin(), tip.end(), TrayIconData.szTip);
    TrayIconData.szTip[tip.size()] = '\0';
}

void SysTray::deleteIcon() {
    system_.shellNotifyIcon(platform::NIM_DELETE, TrayIconData);
    added_ = false;
}

void SysTray::show(std::uint32_t hIcon, std::string_view tip) {
    if (!added_) return;
    if (hIcon == TrayIconData.hIcon && tip == std::string_view(TrayIconData.szTip)) return;
    TrayIconData.hIcon = hIcon;
    setTip(tip);
    system_.shellNotifyIcon(platform::NIM_MODIFY, TrayIconData);
}

void SysTray::addAgain() {
    if (added_) system_.shellNotifyIcon(platform::NIM_ADD, TrayIconData);
}

}  // namespace rondu::app
