#pragma once
// The programs in which no sound plays, as the settings file keeps them:
// file names joined by "|" ("firefox|notepad.exe"). Names are matched
// without regard to ASCII case, as Windows names files; blanks around a
// name and empty names are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace rondu::typing {

inline constexpr char kProgramSeparator = '|';

class QuietPrograms {
public:
    QuietPrograms() = default;
    explicit QuietPrograms(std::string_view text);

    bool empty() const { return names_.empty(); }
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view program) const;
    // Adds a program not listed, removes one listed; "" changes nothing.
    void toggle(std::string_view program);
    // As the settings file keeps it.
    std::string text() const;

private:
    std::vector<std::string> names_;
};

}  // namespace rondu::typing
