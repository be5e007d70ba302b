#pragma once
// The About window as data: its frame, its controls in twips with their
// fonts and colours, and the pointing hand shown over the two links.
#include <vector>

#include <string>

#include "app/Languages.h"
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

// As the window was drawn, in English: its hotkey line names the default
// hotkey.
const ui::WindowStyle& aboutStyle();
const std::vector<ui::Control>& aboutControls();
// The same in a language, mirrored where it is written right to left.
ui::WindowStyle aboutStyle(const app::LanguageInfo& language);
std::vector<ui::Control> aboutControls(const app::LanguageInfo& language, const typing::Hotkey& hotkey);
const ui::Cursor& handPointer();
// The hotkey line for a hotkey: "[\"Ctrl Shift + F12\" To disable/enable
// typing sound effect]" for the default in English, its modifiers and key
// the same way for any other.
std::string hotkeyLine(const typing::Hotkey& hotkey, const app::AboutCaptions& captions = *app::english().about);

inline constexpr ui::Color kLinkBlue{0, 0, 255};

}  // namespace rondu::about
