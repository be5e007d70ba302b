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

    frmIcon& icon() { return icon_; }
    about::frmAbout& about() { return about_; }

private:
    about::frmAbout about_;
    frmIcon icon_;
};

}  // namespace rondu::app
