#pragma once
#include <string_view>

namespace rondu::platform {

// Whether a file name matches a wildcard pattern under the Windows rules the
// program relies on: '*' any run of characters, '?' one character, letter
// case ignored, and a pattern ending in '.' ("*.") matching only names that
// have no dot. "." and ".." match any pattern that begins with '*'.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace rondu::platform
