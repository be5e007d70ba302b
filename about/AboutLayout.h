#pragma once
// The About window as data: its frame, its controls in twips with their
// fonts and colours, and the pointing hand shown over the two links.
#include <vector>

#include "ui/Controls.h"

namespace rondu::about {

const ui::WindowStyle& aboutStyle();
const std::vector<ui::Control>& aboutControls();
const ui::Cursor& handPointer();

inline constexpr ui::Color kLinkBlue{0, 0, 255};

}  // namespace rondu::about
