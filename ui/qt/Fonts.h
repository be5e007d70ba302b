#pragma once
// Window fonts on Linux: the families the program's windows name are
// Windows fonts, so each maps to installed families of a similar cut.
#include <QFont>

#include "ui/Controls.h"

namespace rondu::ui::qt {

// The font at the program's 96 dots per inch, sized in pixels so that text
// fits the twips layout whatever dots per inch the X server reports.
QFont toQFont(const Font& font);

}  // namespace rondu::ui::qt
