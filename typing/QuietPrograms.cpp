#include "typing/QuietPrograms.h"

#include <algorithm>

#include "base/AsciiCase.h"

namespace rondu::typing {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

QuietPrograms::QuietPrograms(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find(kProgramSeparator);
        const std::string_view name = trimmed(text.substr(0, end));
        if (!name.empty() && !has(name)) names_.emplace_back(name);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

bool QuietPrograms::has(std::string_view program) const {
    return std::any_of(names_.begin(), names_.end(), [&](const std::string& n) { return sameNameIgnoringCase(n, program); });
}

void QuietPrograms::toggle(std::string_view program) {
    program = trimmed(program);
    if (program.empty() || program.find(kProgramSeparator) != std::string_view::npos) return;
    const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return sameNameIgnoringCase(n, program); });
    if (it != names_.end()) names_.erase(it);
    else names_.emplace_back(program);
}

std::string QuietPrograms::text() const {
    std::string joined;
    for (const std::string& name : names_) {
        if (!joined.empty()) joined += kProgramSeparator;
        joined += name;
    }
    return joined;
}

}  // namespace rondu::typing
