#include "schemes/RonduIni.h"

#include "platform/System.h"

namespace rondu::schemes {

std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {

std::string readBuffer(platform::System& system, std::string_view file, std::string_view section,
                       std::string_view key, std::string_view defaultValue, std::uint32_t size) {
    std::string buffer(size, ' ');
    system.getPrivateProfileString(section, key, defaultValue, buffer.data(), size, file);
    return buffer;
}

}  // namespace

std::string RonduIni::LoadIniValue(std::string_view file, std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
    return readBuffer(system_, file, section, key, defaultValue, kReadBufferSize);
}

void RonduIni::SaveIniValue(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value) {
    system_.writePrivateProfileString(section, key, value, file);
}

namespace {

// What remains after the trim ends with the NUL that closed the value;
// dropping it leaves the value itself.
std::string valueOf(const std::string& buffer) {
    std::string value = trimSpaces(buffer);
    if (!value.empty()) value.pop_back();
    return value;
}

}  // namespace

std::string RonduIni::loadScheme() { return valueOf(LoadIniValue(kIniFile, kSchemeSection, kSchemeKey, kDefaultScheme)); }

std::string RonduIni::loadValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                                std::uint32_t bufferSize) {
    return valueOf(readBuffer(system_, kIniFile, section, key, defaultValue, bufferSize));
}

void RonduIni::saveValue(std::string_view section, std::string_view key, std::string_view value) {
    SaveIniValue(kIniFile, section, key, value);
}

void RonduIni::saveScheme(std::string_view scheme) { SaveIniValue(kIniFile, kSchemeSection, kSchemeKey, scheme); }

}  // namespace rondu::schemes
