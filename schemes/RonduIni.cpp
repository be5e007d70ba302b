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

bool RonduIni::loadSwitch(std::string_view key) {
    return valueOf(LoadIniValue(kIniFile, kTypingSection, key, "0")) == "1";
}

int RonduIni::loadVolume() {
    const std::string value = valueOf(LoadIniValue(kIniFile, kTypingSection, kVolumeKey, ""));
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos)
        return kFullVolume;
    const int percent = std::stoi(value);
    return percent >= 1 && percent <= kFullVolume ? percent : kFullVolume;
}

void RonduIni::saveVolume(int percent) { SaveIniValue(kIniFile, kTypingSection, kVolumeKey, std::to_string(percent)); }

void RonduIni::saveSwitch(std::string_view key, bool on) { SaveIniValue(kIniFile, kTypingSection, key, on ? "1" : "0"); }

std::string RonduIni::loadText(std::string_view key, std::string_view defaultValue, std::uint32_t bufferSize) {
    return valueOf(readBuffer(system_, kIniFile, kTypingSection, key, defaultValue, bufferSize));
}

void RonduIni::saveText(std::string_view key, std::string_view value) {
    SaveIniValue(kIniFile, kTypingSection, key, value);
}

void RonduIni::saveScheme(std::string_view scheme) { SaveIniValue(kIniFile, kSchemeSection, kSchemeKey, scheme); }

}  // namespace rondu::schemes
