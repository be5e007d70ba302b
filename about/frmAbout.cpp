#include "about/frmAbout.h"

#include <string>

#include "about/AboutLayout.h"
#include "about/AuthorInfo.h"
#include "platform/System.h"
#include "ui/Toolkit.h"

namespace rondu::about {

frmAbout::frmAbout(ui::Toolkit& toolkit, platform::System& system)
    : ui::Form(toolkit, "frmAbout"),
      system_(system),
      language_(app::languageCoded(app::kDefaultLanguage)),
      style_(aboutStyle(*language_)),
      controls_(aboutControls(*language_, hotkey_)) {}

const ui::WindowStyle& frmAbout::style() const { return style_; }

void frmAbout::setLanguage(const app::LanguageInfo& language) {
    if (&language == language_) return;
    language_ = &language;
    style_ = aboutStyle(language);
    controls_ = aboutControls(language, hotkey_);
    // Its title and its direction are the window's own: made again.
    if (!loaded()) return;
    const bool visible = Visible();
    Unload();
    if (visible) Show();
}

void frmAbout::showHotkey(const typing::Hotkey& hotkey) {
    hotkey_ = hotkey;
    for (ui::Control& control : controls_) {
        if (control.name != "lbl" || control.index != kHotkeyLabel) continue;
        std::string line = hotkeyLine(hotkey, *language_->about);
        if (control.caption == line) return;
        control.caption = std::move(line);
        if (loaded()) toolkit_.controlChanged(*this, control);
    }
}

void frmAbout::Control_Click(const std::string& control, int index) {
    if (control == "lbl") lbl_Click(index);
    else if (control == "cmdOK") cmdOK_Click();
}

void frmAbout::lbl_Click(int index) {
    if (index == kEmailLink) Navigate(*this, "mailto:" + std::string(kAuthorEmail));
    else if (index == kHomepageLink) Navigate(*this, kHomepage);
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::Navigate(const ui::Form& frm, std::string_view WebPageURL) {
    system_.shellExecute(frm.hWnd(), "open", WebPageURL, "", "", platform::SW_SHOWNORMAL);
}

}  // namespace rondu::about
