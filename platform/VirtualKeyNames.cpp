#include "platform/VirtualKeyNames.h"

#include <algorithm>
#include <iterator>

namespace rondu::platform {
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> table = [] {
        std::vector<NamedKey> keys(std::begin(kVirtualKeyNames), std::end(kVirtualKeyNames));
        std::sort(keys.begin(), keys.end(), [](const NamedKey& a, const NamedKey& b) { return a.code < b.code; });
        return keys;
    }();
    return table;
}

int virtualKeyCode(std::string_view name) {
    for (const NamedKey& key : namedKeys())
        if (sameNameIgnoringCase(key.name, name)) return key.code;
    return 0;
}

}  // namespace rondu::platform
