#pragma once
// The program icon (tray, window icon, the About window's picture), from the
// PNGs the build makes out of assets/ and links into the program.
#include <QIcon>

namespace rondu::ui::qt {

const QIcon& programIcon();

}  // namespace rondu::ui::qt
