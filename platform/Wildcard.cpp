#include "platform/Wildcard.h"

#include "base/AsciiCase.h"

namespace rondu::platform {
namespace {

char fold(char c) { return asciiLower(c); }

// Iterative glob with single-star backtracking: linear in practice, never
// exponential on names like "aaaa...b" against "*a*a*a*".
bool glob(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    if (name == "." || name == "..") return !pattern.empty() && pattern.front() == '*';
    if (name.empty()) return false;
    if (pattern.size() > 1 && pattern.back() == '.') {
        if (name.find('.') != std::string_view::npos) return false;
        pattern.remove_suffix(1);
    }
    return glob(pattern, name);
}

}  // namespace rondu::platform
