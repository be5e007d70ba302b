#include "app/Program.h"

namespace rondu::app {

Program::Program(ui::Toolkit& toolkit, platform::System& system)
    : about_(toolkit, system), icon_(toolkit, system, about_), settings_(toolkit, system, icon_) {
    icon_.openSettings = [this] { openSettings(); };
}

void Program::start() { icon_.Load(); }

}  // namespace rondu::app
