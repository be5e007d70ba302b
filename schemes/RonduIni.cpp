#include "schemes/RonduIni.h"

#include "platform/System.h"

namespace rondu::schemes {

std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string RonduIni::LoadIniValue(std::string_view file, std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
    std::string buffer(kReadBufferSize, ' ');
    system_.getPrivateProfileString(section, key, defaultValue, buffer.data(), kReadBufferSize, file);
    return buffer;
}

void RonduIni::SaveIniValue(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value) {
    system_.writePrivateProfileString(section, key, value, file);
}

std::string RonduIni::loadScheme() {
    // What remains after the trim ends with the NUL that closed the value;
    // dropping it leaves the value itself.
    std::string value = trimSpaces(LoadIniValue(kIniFile, kSchemeSection, kSchemeKey, kDefaultScheme));
    if (!value.empty()) value.pop_back();
    return value;
}

void RonduIni::saveScheme(std::string_view scheme) { SaveIniValue(kIniFile, kSchemeSection, kSchemeKey, scheme); }

}  // namespace rondu::schemes
