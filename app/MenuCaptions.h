#pragma once
// What the popup menu shows beside its captions (app/Languages.h): the top
// entry's caption is never shown, the separator's is the dash that makes it
// one, and the volume levels and scheme names read the same in every language.
#include <string>
#include <string_view>

#include "app/Languages.h"

namespace rondu::app {

inline constexpr std::string_view kPopupCaption = "VaskoSound Popup Menu";  // never shown
inline constexpr std::string_view kSeparatorCaption = "-";
// The volume submenu's levels, in percent, top to bottom.
inline constexpr int kVolumeLevels[] = {200, 150, 100, 75, 50, 25};

inline std::string quietHereCaption(const MenuCaptions& captions, std::string_view program) {
    return filled(captions.quietHere, program);
}

// The language submenu's caption: the English word follows the language's
// own, so that someone who cannot read the menu still finds their language.
inline std::string languageEntryCaption(const MenuCaptions& captions) {
    const std::string_view word = english().menu->language;
    std::string caption(captions.language);
    if (captions.language != word) caption.append(" (").append(word).append(")");
    return caption;
}

}  // namespace rondu::app
