#pragma once
// ASCII case, the one folding every part uses: key names, setting words,
// media command words, profile sections and keys, Windows file names and
// access keys all fold A-Z alone, whatever the user's locale, as Windows
// compares them. Header-only so that the player, the tools and the tests
// take it without a library.
#include <string_view>

namespace rondu {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether two names are the same without regard to ASCII case.
constexpr bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace rondu
