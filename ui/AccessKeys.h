#pragma once
// Access keys: the letter that, with Alt, reaches a control or a menu entry.
// They are chosen among the entries that share a window or a menu from each
// one's hint, its English caption, so that a control keeps its key in both
// languages, and drawn as Qt and Windows both read them: "&Preview", or, for
// a caption that does not hold the letter, after it: "试听(&P)".
#include <string>
#include <string_view>
#include <vector>

namespace rondu::ui {

// For each hint, the first of its letters and digits that no earlier entry
// has and that taken does not hold (upper case); 0 where none is left.
std::vector<char> chooseAccessKeys(const std::vector<std::string>& hints, std::string_view taken = {});

// The caption with its access key marked; a '&' of the caption's own is
// doubled so that it shows as it is. Key 0: the caption, escaped.
std::string withAccessKey(std::string_view caption, char key);

// The access key a typed character stands for: its letter or digit in upper
// case; 0 for any other character.
char accessKeyOf(char c);

}  // namespace rondu::ui
