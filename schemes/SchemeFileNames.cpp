#include "schemes/SchemeFileNames.h"

#include "base/AsciiCase.h"

namespace rondu::schemes {
namespace {

// Comes before a variant's number, as before kReleaseSuffix's word.
constexpr char kVariantMark = '-';

bool endsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && sameNameIgnoringCase(name.substr(name.size() - end.size()), end);
}

}  // namespace

std::optional<SchemeFile> parseSchemeFile(std::string_view name) {
    SchemeFile file;
    if (name.size() > kKeysFolder.size() && name[kKeysFolder.size()] == '/' &&
        sameNameIgnoringCase(name.substr(0, kKeysFolder.size()), kKeysFolder)) {
        file.ownKey = true;
        name.remove_prefix(kKeysFolder.size() + 1);
    }
    if (!endsWith(name, kWaveSuffix)) return std::nullopt;
    name.remove_suffix(kWaveSuffix.size());
    if (name.size() > 2 && name[name.size() - 2] == kVariantMark && name.back() >= '0' + kFirstVariant &&
        name.back() <= '0' + kLastVariant) {
        file.variant = name.back() - '0';
        name.remove_suffix(2);
    }
    if (endsWith(name, kReleaseSuffix)) {
        file.release = true;
        name.remove_suffix(kReleaseSuffix.size());
    }
    if (name.empty()) return std::nullopt;
    file.base = name;
    return file;
}

std::string schemeFileName(const SchemeFile& file) {
    std::string name = file.ownKey ? inKeysFolder(file.base) : std::string(file.base);
    if (file.release) name += kReleaseSuffix;
    if (file.variant != 1) name.append(1, kVariantMark).append(std::to_string(file.variant));
    return name.append(kWaveSuffix);
}

std::string inKeysFolder(std::string_view name) { return std::string(kKeysFolder).append("/").append(name); }

}  // namespace rondu::schemes
