#pragma once
// The keys of the packs, in one table: how each format names a key, and the
// virtual key it is in a scheme (keys/NAME.wav, NAME from VirtualKeyNames.h).
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace rondu::packs {

struct PackKey {
    std::string_view label;  // "A", "keypad Enter": the key in messages
    int virtualKey;
    // Mechvibes: the PC set-1 scan code as libuiohook numbers it, the
    // extended keys 0xE00 above it (keypad Enter 3612), the arrows 0xE000.
    int scanCode;
    int inputCode;                              // bucklespring: the Linux input code, its XX in hex
    std::string_view webCode;                   // MechvibesDX: the browser's KeyboardEvent.code
    std::array<std::string_view, 2> thock;      // Thock: its lower-case names, "" for none
};

// Every key a pack may define, the main block's keys first: where two keys
// are one virtual key (both Enters, both Shifts), the first in the table
// that the pack defines gives that key's files.
std::span<const PackKey> packKeys();

// The index of a key in packKeys() by its label; the label must be there.
std::size_t packKeyIndex(std::string_view label);

}  // namespace rondu::packs
