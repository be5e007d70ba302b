#pragma once
// The program icon (tray, window icon, the About window's picture), from the
// PNGs the build makes out of assets/ and links into the program.
#include <QIcon>

namespace rondu::ui::qt {

const QIcon& programIcon();
// The same icon greyed, for the tray while sounds are off.
const QIcon& dimmedProgramIcon();

}  // namespace rondu::ui::qt
