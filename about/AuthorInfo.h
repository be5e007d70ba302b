#pragma once
// Who made the program and where to find them: shown in the About window
// and opened by its two links. Change them here only.
#include <string_view>

namespace rondu::about {

inline constexpr std::string_view kAuthorName = "Mei Lin";
inline constexpr std::string_view kAuthorEmail = "hello@rondu.example";
inline constexpr std::string_view kHomepage = "https://rondu.example/";

}  // namespace rondu::about
