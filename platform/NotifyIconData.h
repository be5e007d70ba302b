#pragma once
// The notification-area record as the 32-bit ANSI shell takes it: 88 bytes,
// handles as 32-bit values. Backends on other layouts copy the fields over.
#include <cstdint>

namespace rondu::platform {

struct NotifyIconData {
    std::uint32_t cbSize = 0;
    std::uint32_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uint32_t hIcon = 0;
    char szTip[64] = {};
};
static_assert(sizeof(NotifyIconData) == 88, "the shell expects the 88-byte record");

constexpr std::uint32_t NIM_ADD = 0;
constexpr std::uint32_t NIM_MODIFY = 1;
constexpr std::uint32_t NIM_DELETE = 2;
constexpr std::uint32_t NIF_MESSAGE = 1;
constexpr std::uint32_t NIF_ICON = 2;
constexpr std::uint32_t NIF_TIP = 4;

// The icon's callback message, WM_MOUSEMOVE, carries the mouse message over
// the icon in the low word of its second parameter.
enum TrayMessage : int {
    kMouseMove = 512,
    kLeftButtonDown = 513,
    kLeftButtonUp = 514,
    kLeftButtonDoubleClick = 515,
    kRightButtonDown = 516,
    kRightButtonUp = 517,
    kRightButtonDoubleClick = 518,
    kMiddleButtonDown = 519,
};
constexpr std::uint32_t kTrayCallbackMessage = kMouseMove;

}  // namespace rondu::platform
