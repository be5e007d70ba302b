#pragma once
// The JSON of pack configurations as people write it: comments, trailing
// commas, a UTF-8 byte order mark, numbers written as strings.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rondu::packs {

// Parses text; PackError naming fileName and the line on any fault, or when
// the text nests deeper than kMaxJsonDepth.
nlohmann::json parseLenientJson(std::string_view text, const std::string& fileName);

// A number, or a string holding one ("30", " 12.5 "); nothing otherwise.
std::optional<double> numberOf(const nlohmann::json& value);

// A string member of an object, or nothing.
std::optional<std::string> stringMember(const nlohmann::json& object, const char* name);

}  // namespace rondu::packs
