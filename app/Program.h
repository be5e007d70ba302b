#pragma once
// The whole program over one toolkit and one system: a backend's entry
// point makes both, starts the program and then runs its event loop.
#include "about/frmAbout.h"
#include "app/SettingsWindow.h"
#include "app/frmIcon.h"

namespace rondu::app {

class Program {
public:
    Program(ui::Toolkit& toolkit, platform::System& system);

    // Loads the main window; from then on events drive everything.
    void start();

    frmIcon& icon() { return icon_; }
    about::frmAbout& about() { return about_; }
    SettingsWindow& settings() { return settings_; }

    // Shows the settings window, or brings the open one to the front: the
    // menu's entry, and a second start of the program, ask for it.
    void openSettings() { settings_.show(); }

private:
    about::frmAbout about_;
    frmIcon icon_;
    SettingsWindow settings_;
};

}  // namespace rondu::app
