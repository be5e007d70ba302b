#pragma once
// The About window as data: its frame, its controls in twips with their
// fonts and colours, and the pointing hand shown over the two links.
#include <vector>

#include <string>

#include "typing/Hotkey.h"
#include "ui/Controls.h"

namespace rondu::about {

// The indexes of the lbl control array: the window's labels and its two
// links (there is no 6).
enum AboutLabel : int {
    kTitleLabel = 0,
    kCreditLabel = 1,
    kEmailLink = 2,
    kHotkeyLabel = 3,
    kEmailLabel = 4,
    kHomepageLink = 5,
    kHomepageLabel = 7,
};

const ui::WindowStyle& aboutStyle();
// As the window was drawn: its hotkey line names the default hotkey.
const std::vector<ui::Control>& aboutControls();
const ui::Cursor& handPointer();
// The hotkey line for a hotkey: "[\"Ctrl Shift + F12\" To disable/enable
// typing sound effect]" for the default, its modifiers and key the same way
// for any other.
std::string hotkeyLine(const typing::Hotkey& hotkey);

inline constexpr ui::Color kLinkBlue{0, 0, 255};

}  // namespace rondu::about
