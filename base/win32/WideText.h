#pragma once
// The core speaks UTF-8; every Windows call that carries text is made in its
// wide form, so captions and paths read right whatever the ANSI code page.
#include <string>
#include <string_view>

namespace rondu::base {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

}  // namespace rondu::base
