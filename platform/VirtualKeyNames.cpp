#include "platform/VirtualKeyNames.h"

#include <algorithm>
#include <iterator>

#include "base/AsciiCase.h"

namespace rondu::platform {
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
