#pragma once
// Which key's sound becomes which scheme sound, the same for every format:
// letter <- A (else the pack's default sound), space <- Space, enter <- Enter
// (else keypad Enter), backspace <- Backspace, bell <- Tab, else Escape,
// else F1; a key the pack lacks takes the letter sound.
#include <functional>
#include <optional>
#include <string>

#include "packs/PackMap.h"

namespace rondu::packs {

// The press sound of a key, nothing when the pack has none for it.
using PressLookup = std::function<std::optional<Source>(Key)>;

PackMap mapRoles(std::string name, std::string format, const PressLookup& press,
                 const std::optional<Source>& defaultSound);

}  // namespace rondu::packs
