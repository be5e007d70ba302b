#include "app/MenuCaptions.h"

#include "app/ChineseCaptions.h"
#include "app/EnglishCaptions.h"

namespace rondu::app {

const MenuCaptions& captionsIn(Language language) {
    return language == Language::English ? kEnglishCaptions : kChineseCaptions;
}

}  // namespace rondu::app
