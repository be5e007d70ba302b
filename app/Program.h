#pragma once
// The whole program over one toolkit and one system: a backend's entry
// point makes both, starts the program and then runs its event loop.
#include "about/frmAbout.h"
#include "app/frmIcon.h"

namespace rondu::app {

class Program {
public:
    Program(ui::Toolkit& toolkit, platform::System& system);

    // Loads the main window; from then on events drive everything.
    void start();

    // Another start of the program in this session asked this copy to open
    // its settings window (the system's one-copy check delivers it).
    void openSettings();
    // How often that was asked.
    int settingsRequests() const { return settingsRequests_; }

    frmIcon& icon() { return icon_; }
    about::frmAbout& about() { return about_; }

private:
    about::frmAbout about_;
    frmIcon icon_;
    int settingsRequests_ = 0;
};

}  // namespace rondu::app
