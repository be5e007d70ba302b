#pragma once
// The menu captions the tests read most: the default language's (Chinese)
// and English.
#include "app/Languages.h"

namespace rondu::app {

inline const MenuCaptions& kChineseCaptions = *languageCoded(kDefaultLanguage)->menu;
inline const MenuCaptions& kEnglishCaptions = *english().menu;

}  // namespace rondu::app
