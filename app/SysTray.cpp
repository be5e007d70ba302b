#include "app/SysTray.h"

#include <algorithm>

#include "platform/System.h"

namespace rondu::app {

void SysTray::addIcon(std::uint32_t hWnd, std::uint32_t hIcon) {
    using namespace platform;
    TrayIconData.hWnd = hWnd;
    TrayIconData.uID = hIcon;
    TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIconData.uCallbackMessage = platform::kTrayCallbackMessage;
    TrayIconData.hIcon = hIcon;
    // The tip, its NUL, then spaces to the end of the field.
    std::fill(std::begin(TrayIconData.szTip), std::end(TrayIconData.szTip), ' ');
    std::copy(kTrayTip.begin(), kTrayTip.end(), TrayIconData.szTip);
    TrayIconData.szTip[kTrayTip.size()] = '\0';
    TrayIconData.cbSize = sizeof(NotifyIconData);
    system_.shellNotifyIcon(NIM_ADD, TrayIconData);
}

void SysTray::deleteIcon() { system_.shellNotifyIcon(platform::NIM_DELETE, TrayIconData); }

}  // namespace rondu::app
