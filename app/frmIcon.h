#pragma once
// The hidden main window: the program's state and lifetime, the 100 ms
// timer that drives the keyboard poll, the tray icon and its popup menu.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/SysTray.h"
#include "schemes/RonduIni.h"
#include "typing/CapsLockTracker.h"
#include "typing/KeyboardPoll.h"
#include "typing/SoundPlayer.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace rondu::platform {
class System;
}

namespace rondu::app {

class frmIcon : public ui::Form, private typing::TypingTarget {
public:
    frmIcon(ui::Toolkit& toolkit, platform::System& system, ui::Form& about);

    const ui::WindowStyle& style() const override;

    std::int16_t SoundYes = 0;  // 1: sounds on; anything else: off
    std::string SoundScheme;    // the current scheme folder, ending in "/"
    bool Instant = false;       // a key press also runs a tick at once
    int Volume = 100;           // the program's own sounds, in percent
    bool QuietFullscreen = false;  // no sound while a full-screen window has the foreground

    void PlayLetter() override;
    void PlaySpace() override;
    void PlayEnter() override;
    void PlayBackspace() override;
    void PlayBell() override;

    ui::Timer Timer1;
    SysTray sysTray;

    // The popup menu; mnuPopup itself is never shown.
    ui::MenuItem mnuPopup;
    ui::MenuItem& mnuEnable;
    ui::MenuItem& mnuDisable;
    ui::MenuItem& mnuScheme;
    ui::MenuArray mnuDefault;
    ui::MenuItem& mnuInstant;
    ui::MenuItem& mnuVolume;
    ui::MenuArray mnuVolumeLevel;  // kVolumeLevels, radio-style check mark
    ui::MenuItem& mnuAutostart;
    ui::MenuItem& mnuQuietFullscreen;
    ui::MenuItem& mnuAbout;
    ui::MenuItem& sep1;
    ui::MenuItem& mnuClose;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(int button, int shift, float x, float y) override;

private:
    std::int16_t CapsState();
    std::int16_t capsState() override { return CapsState(); }
    std::int16_t& soundYes() override { return SoundYes; }

    void Timer1_Timer();
    void Timer1_KeyPress();
    void runTicks();
    void setInstant(bool on);
    void mnuEnable_Click();
    void mnuDisable_Click();
    void mnuDefault_Click(int index);
    void mnuInstant_Click();
    void mnuVolumeLevel_Click(int index);
    void mnuAutostart_Click();
    void mnuQuietFullscreen_Click();
    void showVolume();
    void play(std::string_view file);
    void mnuAbout_Click();
    void mnuClose_Click();

    platform::System& system_;
    ui::Form& about_;
    typing::SoundPlayer player_;
    typing::CapsLockTracker caps_;
    schemes::RonduIni ini_;
    bool inTick_ = false;
    bool tickAgain_ = false;  // a key press came during the tick
};

}  // namespace rondu::app
