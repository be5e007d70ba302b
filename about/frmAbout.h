#pragma once
// The About window: names the program, shows the hotkey, credits the
// author and links to the homepage and the author's e-mail address.
#include <string_view>

#include "ui/Form.h"

namespace rondu::platform {
class System;
}

namespace rondu::about {

class frmAbout : public ui::Form {
public:
    frmAbout(ui::Toolkit& toolkit, platform::System& system);

    const ui::WindowStyle& style() const override;
    const std::vector<ui::Control>& controls() const override;

    // Opens WebPageURL with the system's default program for its scheme,
    // owned by frm's window.
    void Navigate(const ui::Form& frm, std::string_view WebPageURL);

protected:
    void Control_Click(const std::string& control, int index) override;

private:
    void lbl_Click(int index);
    void cmdOK_Click();

    platform::System& system_;
};

}  // namespace rondu::about
