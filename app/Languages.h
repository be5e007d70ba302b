#pragma once
// The languages the program speaks: English, the translation files' own
// language, then those of po/LINGUAS, each with its captions (made from the
// files at build time by rondu_captiontables). Language= in config/sound.ini
// holds a language's code, or "system" for the user's system language.
#include <span>
#include <string>
#include <string_view>

#include "app/CaptionFields.h"

namespace rondu::app {

struct LanguageInfo {
    std::string_view code;    // as Language= holds it: "en", "zh", "zh_TW", "pt_BR"
    std::string_view locale;  // for the toolkit's own texts: "en", "zh_CN", "ja"
    std::string_view name;    // in the language itself: "日本語"
    bool rightToLeft;         // its windows and menus mirrored
    const MenuCaptions* menu;
    const WindowCaptions* window;
    const AboutCaptions* about;
};

std::span<const LanguageInfo> languages();

inline constexpr std::string_view kSystemLanguage = "system";
// Without the setting: the Chinese menu, with the About window and the
// tooltip in English as its file keeps them.
inline constexpr std::string_view kDefaultLanguage = "zh";

const LanguageInfo& english();
// The language of a code as Language= may hold it, in any case and with
// "-" for "_"; null for none.
const LanguageInfo* languageCoded(std::string_view code);
// The language a system locale asks for ("ja_JP.UTF-8", "zh-Hant-TW",
// "pt_PT"): the locale's own where there is one, else its language's
// (Chinese of Hong Kong and Macau reads Traditional); null for none.
const LanguageInfo* languageOfLocale(std::string_view locale);
// What a Language= value shows: its language, the system's for "system"
// (given its locale), the default where neither has a translation.
const LanguageInfo& languageFor(std::string_view setting, std::string_view systemLocale);
// A Language= value as the program takes it: "system", a language's code
// in its own spelling, or the default for anything else.
std::string_view languageSettingTaken(std::string_view setting);
bool isSystemLanguage(std::string_view setting);

// What a caption's access key is chosen from (ui/AccessKeys.h): where the
// language is written in Latin letters its own caption, then the English
// one for a key left when its own letters are taken; else the English
// caption alone, so that a key stays a key on every keyboard.
bool writtenInLatin(const LanguageInfo& language);
std::string accessHint(const LanguageInfo& language, std::string_view caption, std::string_view english);

// A caption with "%s" in it, the value put in its place.
std::string filled(std::string_view caption, std::string_view value);

}  // namespace rondu::app
