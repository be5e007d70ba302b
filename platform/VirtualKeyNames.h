#pragma once
// The names of the virtual keys as scheme folders spell them: the code's
// name in VirtualKeys.h without "VK_" ("A", "OEM_PLUS", "F12"), so that
// keys/NAME.wav names the key a sound belongs to.
#include <string_view>
#include <vector>

namespace rondu::platform {

struct NamedKey {
    int code;
    std::string_view name;
};

// Every named key, in code order.
const std::vector<NamedKey>& namedKeys();

// The code of a name, matched without regard to case; 0 for no key.
int virtualKeyCode(std::string_view name);

}  // namespace rondu::platform
