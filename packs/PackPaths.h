#pragma once
// File names from a pack stay inside the pack: the checks every name a pack
// gives (in its configuration or as an archive entry) goes through.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rondu::packs {

// The name made relative and '/' separated ("a\\b.wav" -> "a/b.wav",
// "./x.wav" -> "x.wav"), or nothing when it is empty, absolute, has a ".."
// part, or holds a ':' (drive letters) or a control character.
std::optional<std::string> safeRelative(std::string_view name);

// A scheme folder name made from a pack's name: no path separators, no dots
// (the scheme submenu lists only names without one), no control or
// reserved characters, spaces trimmed, at most 64 bytes; "" when nothing is left.
std::string safeFolderName(std::string_view name);

// Paths and UTF-8 text: names from packs and command lines are UTF-8 on
// every system (std::filesystem would take a narrow string in the ANSI code
// page on Windows).
std::filesystem::path utf8Path(std::string_view text);
std::string utf8Text(const std::filesystem::path& path);

}  // namespace rondu::packs
