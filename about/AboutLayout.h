#pragma once
// The About window as data: its frame, its controls in twips with their
// fonts and colours, and the pointing hand shown over the two links.
#include <vector>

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
const std::vector<ui::Control>& aboutControls();
const ui::Cursor& handPointer();

inline constexpr ui::Color kLinkBlue{0, 0, 255};

}  // namespace rondu::about
