#include "app/frmIcon.h"

#include "app/MenuCaptions.h"
#include "schemes/SchemeMenu.h"
#include "ui/Toolkit.h"

namespace rondu::app {

namespace {
std::string text(std::string_view caption) { return std::string(caption); }
}  // namespace

frmIcon::frmIcon(ui::Toolkit& toolkit, platform::System& system, ui::Form& about)
    : ui::Form(toolkit, "frmIcon"),
      Timer1(*this, 100),
      sysTray(system),
      mnuPopup(toolkit, nullptr, "mnuPopup", text(kPopupCaption)),
      mnuEnable(mnuPopup.addChild("mnuEnable", text(kEnableCaption))),
      mnuDisable(mnuPopup.addChild("mnuDisable", text(kDisableCaption))),
      mnuScheme(mnuPopup.addChild("mnuScheme", text(kSchemeCaption))),
      mnuDefault(mnuScheme, "mnuDefault", text(schemes::kDefaultSchemeName)),
      mnuAbout(mnuPopup.addChild("mnuAbout", text(kAboutCaption))),
      sep1(mnuPopup.addChild("sep1", text(kSeparatorCaption))),
      mnuClose(mnuPopup.addChild("mnuClose", text(kCloseCaption))),
      system_(system),
      about_(about),
      player_(system),
      caps_(system, toolkit),
      ini_(system) {
    mnuDefault[0].setChecked(true);
    Timer1.onTick = [this] { Timer1_Timer(); };
    mnuEnable.onClick = [this] { mnuEnable_Click(); };
    mnuDisable.onClick = [this] { mnuDisable_Click(); };
    mnuDefault.onClick = [this](int index) { mnuDefault_Click(index); };
    mnuAbout.onClick = [this] { mnuAbout_Click(); };
    mnuClose.onClick = [this] { mnuClose_Click(); };
}

const ui::WindowStyle& frmIcon::style() const {
    static const ui::WindowStyle hidden = [] {
        ui::WindowStyle s;
        s.hiddenHost = true;
        return s;
    }();
    return hidden;
}

void frmIcon::Form_Load() {
    SoundYes = 1;
    SoundScheme = ini_.loadScheme();
    mnuEnable.setVisible(false);
    schemes::fillSchemeMenu(toolkit_, mnuDefault, SoundScheme);
    sysTray.addIcon(hWnd(), toolkit_.windowIcon(*this));
}

void frmIcon::Form_Unload() {
    sysTray.deleteIcon();
    toolkit_.end();
}

void frmIcon::Form_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/) {
    if (about_.Visible() && x == trayX(kRightButtonDown)) about_.Hide();
    if (x == trayX(kLeftButtonDown)) {
        about_.Show();
    } else if (x == trayX(kRightButtonDown)) {
        toolkit_.popupMenu(*this, mnuPopup, ui::kPopupLeftAlignLeftButton, &mnuClose);
    }
}

void frmIcon::PlayLetter() { player_.play(SoundYes, SoundScheme, typing::kLetterFile); }
void frmIcon::PlaySpace() { player_.play(SoundYes, SoundScheme, typing::kSpaceFile); }
void frmIcon::PlayEnter() { player_.play(SoundYes, SoundScheme, typing::kEnterFile); }
void frmIcon::PlayBackspace() { player_.play(SoundYes, SoundScheme, typing::kBackspaceFile); }
void frmIcon::PlayBell() { player_.play(SoundYes, SoundScheme, typing::kBellFile); }

std::int16_t frmIcon::CapsState() { return caps_.CapsState(); }

void frmIcon::Timer1_Timer() {
    // While Caps Lock is held the tick waits inside the tracker and pumps
    // events; a tick that started there would flip Caps Lock a second time.
    if (inTick_) return;
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};
    typing::runKeyboardPoll(system_, *this);
}

void frmIcon::mnuEnable_Click() {
    SoundYes = 1;
    mnuEnable.setVisible(false);
    mnuDisable.setVisible(true);
}

void frmIcon::mnuDisable_Click() {
    SoundYes = 0;
    mnuDisable.setVisible(false);
    mnuEnable.setVisible(true);
}

void frmIcon::mnuDefault_Click(int index) {
    if (index < 0 || index >= mnuDefault.count()) return;
    SoundScheme = schemes::chooseScheme(mnuDefault, index, ini_);
}

void frmIcon::mnuAbout_Click() { about_.Show(); }

void frmIcon::mnuClose_Click() { Unload(); }

}  // namespace rondu::app
