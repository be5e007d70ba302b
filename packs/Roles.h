#pragma once
// What becomes which scheme file, the same for every format.
//
// The five: letter <- A (else the pack's default sound), space <- Space,
// enter <- Enter (else keypad Enter), backspace <- Backspace, bell <- Tab,
// else Escape, else F1; a key the pack lacks takes the letter sound. Their
// other takes become variants (letter-2.wav ...), the pack's generic sounds
// too for the letter; their release sounds (else the pack's generic
// release) become letter-up.wav and so on.
//
// Beyond them every key the pack defines becomes keys/NAME.wav with its
// takes and keys/NAME-up.wav, except a key the pack gives just its generic
// sound: that plays the letter sound and its variants.
#include <functional>
#include <string>

#include "packs/PackKeys.h"
#include "packs/PackMap.h"

namespace rondu::packs {

// Reads every key of packKeys() into sounds.keys through `read`. A fault in a
// key none of the five sounds may come from leaves that key out, with a
// note; in any other it is the pack's fault (PackError).
void readKeys(PackSounds& sounds, const std::function<KeySounds(const PackKey&)>& read);

PackMap mapPack(PackSounds sounds);

// The keys the sound of a role (Role) comes from, for a message: "A",
// "Tab, Escape or F1".
std::string roleKeysText(std::size_t role);

}  // namespace rondu::packs
