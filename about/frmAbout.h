#pragma once
// The About window: names the program, shows the hotkey, credits the
// author and links to the homepage and the author's e-mail address.
#include <string_view>
#include <vector>

#include "app/Languages.h"
#include "typing/Hotkey.h"
#include "ui/Form.h"

namespace rondu::platform {
class System;
}

namespace rondu::about {

class frmAbout : public ui::Form {
public:
    frmAbout(ui::Toolkit& toolkit, platform::System& system);

    const ui::WindowStyle& style() const override;
    const std::vector<ui::Control>& controls() const override { return controls_; }

    // Opens WebPageURL with the system's default program for its scheme,
    // owned by frm's window.
    void Navigate(const ui::Form& frm, std::string_view WebPageURL);
    // The hotkey line names this hotkey from now on, in the open window too.
    void showHotkey(const typing::Hotkey& hotkey);
    // The window's texts in this language from now on; an open window is
    // drawn again in it.
    void setLanguage(const app::LanguageInfo& language);

protected:
    void Control_Click(const std::string& control, int index) override;

private:
    void lbl_Click(int index);
    void cmdOK_Click();

    platform::System& system_;
    const app::LanguageInfo* language_;
    typing::Hotkey hotkey_;
    ui::WindowStyle style_;
    std::vector<ui::Control> controls_;
};

}  // namespace rondu::about
