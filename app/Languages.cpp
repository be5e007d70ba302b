#include "app/Languages.h"

#include <algorithm>

#include "base/AsciiCase.h"

namespace rondu::app {

namespace {

// A code or locale in one spelling: "_" between its parts, the language in
// lower case, what follows "." or "@" left out.
std::string normalised(std::string_view code) {
    code = code.substr(0, code.find_first_of(".@"));
    std::string out(code);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

bool sameCode(std::string_view a, std::string_view b) { return sameNameIgnoringCase(normalised(a), normalised(b)); }

}  // namespace

const LanguageInfo& english() { return languages().front(); }

const LanguageInfo* languageCoded(std::string_view code) {
    for (const LanguageInfo& language : languages())
        if (sameCode(language.code, code)) return &language;
    return nullptr;
}

const LanguageInfo* languageOfLocale(std::string_view locale) {
    const std::string parts = normalised(locale);
    if (parts.empty() || parts == "C" || parts == "POSIX") return nullptr;
    if (const LanguageInfo* exact = languageCoded(parts)) return exact;
    const std::string language = parts.substr(0, parts.find('_'));
    std::string rest = parts.substr(language.size());
    for (char& c : rest) c = asciiUpper(c);
    if (sameNameIgnoringCase(language, "zh")) {
        const bool traditional = rest.find("HANT") != std::string::npos || rest.find("_TW") != std::string::npos ||
                                 rest.find("_HK") != std::string::npos || rest.find("_MO") != std::string::npos;
        return languageCoded(traditional ? "zh_TW" : "zh");
    }
    if (const LanguageInfo* alone = languageCoded(language)) return alone;
    // A language of one country only (pt_BR): its other countries read it too.
    for (const LanguageInfo& l : languages())
        if (sameCode(l.code.substr(0, l.code.find('_')), language)) return &l;
    return nullptr;
}

bool isSystemLanguage(std::string_view setting) { return sameNameIgnoringCase(setting, kSystemLanguage); }

const LanguageInfo& languageFor(std::string_view setting, std::string_view systemLocale) {
    const LanguageInfo* chosen = isSystemLanguage(setting) ? languageOfLocale(systemLocale) : languageCoded(setting);
    return chosen ? *chosen : *languageCoded(kDefaultLanguage);
}

std::string_view languageSettingTaken(std::string_view setting) {
    if (isSystemLanguage(setting)) return kSystemLanguage;
    const LanguageInfo* coded = languageCoded(setting);
    return coded ? coded->code : kDefaultLanguage;
}

bool writtenInLatin(const LanguageInfo& language) {
    return std::any_of(language.name.begin(), language.name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::string accessHint(const LanguageInfo& language, std::string_view caption, std::string_view english) {
    if (!writtenInLatin(language)) return std::string(english);
    if (caption == english) return std::string(caption);
    return std::string(caption).append(" ").append(english);
}

std::string filled(std::string_view caption, std::string_view value) {
    std::string out(caption);
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

}  // namespace rondu::app
