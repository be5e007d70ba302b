#include "app/Program.h"

namespace rondu::app {

Program::Program(ui::Toolkit& toolkit, platform::System& system)
    : about_(toolkit, system), icon_(toolkit, system, about_) {}

void Program::start() { icon_.Load(); }

// No settings window yet: the request is counted, and nothing shows.
void Program::openSettings() { ++settingsRequests_; }

}  // namespace rondu::app
