#pragma once
// The hidden main window: the program's state and lifetime, the 100 ms
// timer that drives the keyboard poll, the tray icon and its popup menu.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "about/frmAbout.h"
#include "app/MenuCaptions.h"
#include "app/Settings.h"
#include "app/SoundState.h"
#include "app/SysTray.h"
#include "schemes/RonduIni.h"
#include "typing/CapsLockTracker.h"
#include "typing/KeySounds.h"
#include "typing/KeyboardPoll.h"
#include "typing/QuietPrograms.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace rondu::platform {
class System;
}

namespace rondu::app {

class frmIcon : public ui::Form, private typing::TypingTarget, private SettingsHost {
public:
    frmIcon(ui::Toolkit& toolkit, platform::System& system, about::frmAbout& about);

    const ui::WindowStyle& style() const override;

    std::int16_t SoundYes = 0;  // 1: sounds on; anything else: off
    std::string SoundScheme;    // the current scheme folder, ending in "/"
    bool Instant = false;       // a key press also runs a tick at once
    int Volume = 100;           // the program's own sounds, in percent
    bool Stereo = false;        // each key's sound placed by the key's column
    int Vary = 0;               // how much each press differs, 0-100
    std::string Device;         // the output device's id, "" for the default
    bool QuietFullscreen = false;  // no sound while a full-screen window has the foreground
    bool Mouse = false;            // mouse buttons sound too
    typing::QuietPrograms QuietIn;  // no sound while one of these has the foreground
    bool QuietCalls = false;       // no sound while another program records a microphone
    typing::Hotkey Hotkey;         // switches sounds off and on
    bool ShowState = false;        // the tray shows when sounds are off, and why
    // The menu's and the windows' language, as the setting asks it.
    const LanguageInfo* MenuLanguage = languageCoded(kDefaultLanguage);

    // A setting's value as config/sound.ini holds it, and a change that the
    // program applies, shows in the menu and writes at once.
    std::string settingValue(const Setting& row);
    std::string settingValue(SettingId id);
    void changeSetting(const Setting& row, const std::string& value);
    void changeSetting(SettingId id, const std::string& value);
    // Told of every change, from the menu or elsewhere, after it is applied.
    std::function<void(const Setting&)> onSettingChanged;
    // The menu's entry that shows a row, made from the table for a switch;
    // null for a row the menu does not show.
    ui::MenuItem* menuEntryOf(const Setting& row) const { return settingEntries_[settingIndex(row)]; }
    ui::MenuItem& menuEntry(SettingId id) const { return *menuEntryOf(setting(id)); }

    // A class sound, as a key of that class without a file of its own plays it.
    void PlayLetter();
    void PlaySpace();
    void PlayEnter();
    void PlayBackspace();
    void PlayBell();
    // The letter key's release, where the scheme has one.
    void PlayLetterRelease();
    // While one lives, the Play operations play though sounds are off: the
    // user asked for these sounds in so many words (the settings window's
    // Preview).
    struct Asked {
        explicit Asked(frmIcon& icon) : icon_(icon), was_(icon.asked_) { icon_.asked_ = true; }
        ~Asked() { icon_.asked_ = was_; }
        Asked(const Asked&) = delete;
        Asked& operator=(const Asked&) = delete;

    private:
        frmIcon& icon_;
        bool was_;
    };

    // Whether sounds are on now, and if not why; asks the system what the
    // quiet rules need.
    SoundState soundState();
    // Until endPreview, the class sounds above play the scheme folder
    // given (read as a scheme is when chosen); the keys keep playing the
    // current scheme, which nothing here changes or writes.
    void previewScheme(const std::string& scheme);
    void endPreview();
    // Whether the current scheme has a sound for a mouse button.
    bool schemeHasMouseSounds() const { return keySounds_.hasMouseSounds(); }

    // The scheme submenu's names, listed afresh, in its order, and the
    // name of the current one ("" when no entry names it).
    std::vector<std::string> schemeNames();
    std::string currentSchemeName() const;
    // What the settings entry opens.
    std::function<void()> openSettings;

private:
    // By the row's place in the table. Made before the menu, which fills
    // in the entries.
    std::vector<ui::MenuItem*> settingEntries_ = std::vector<ui::MenuItem*>(settingTable().size());
    // A pick's submenu entries, by the row's place in the table: its
    // choices as the program started, with their values.
    struct ChoiceEntries {
        std::unique_ptr<ui::MenuArray> entries;
        std::vector<Choice> choices;
    };
    std::map<std::size_t, ChoiceEntries> choiceEntries_;
    // The value each row was last given, which a row without current()
    // reads back; the fields above are what the program acts on.
    std::vector<std::string> values_;

public:
    ui::Timer Timer1;
    SysTray sysTray;

    // The popup menu; mnuPopup itself is never shown.
    ui::MenuItem mnuPopup;
    ui::MenuItem& mnuEnable;
    ui::MenuItem& mnuDisable;
    ui::MenuItem& mnuScheme;
    ui::MenuArray mnuDefault;
    ui::MenuItem& mnuVolume;
    ui::MenuArray mnuVolumeLevel;  // kVolumeLevels, radio-style check mark
    ui::MenuItem& mnuQuietHere;  // names the foreground program as the menu opens
    ui::MenuItem& mnuSettings;
    ui::MenuItem& mnuAbout;
    ui::MenuItem& sep1;
    ui::MenuItem& mnuClose;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(int button, int shift, float x, float y) override;
    void Form_NotificationAreaCreated() override;

private:
    std::int16_t CapsState();
    std::int16_t capsState() override { return CapsState(); }
    std::int16_t& soundYes() override { return SoundYes; }
    void keyPressed(int virtualKey, typing::KeyClass cls) override;
    void keyReleased(int virtualKey, typing::KeyClass cls) override;
    const std::vector<int>& extraKeys() override { return keySounds_.keysOfTheirOwn(); }
    const typing::Hotkey& hotkey() override { return Hotkey; }
    bool readsMouseButtons() override { return Mouse; }

    void Timer1_Timer();
    void Timer1_KeyPress();
    void runTicks();
    // SettingsHost: what the table's rows apply.
    platform::System& system() override { return system_; }
    std::string scheme() const override { return SoundScheme; }
    void setScheme(const std::string& scheme, bool starting) override;
    void setInstant(bool on) override;
    void setVolume(int percent) override;
    void setVariation(int level) override;
    void setOutputDevice(const std::string& id) override;
    void setStereo(bool on) override;
    void setQuietFullscreen(bool on) override { QuietFullscreen = on; }
    void setMouse(bool on) override;
    void setQuietIn(const std::string& names) override { QuietIn = typing::QuietPrograms(names); }
    void setQuietCalls(bool on) override;
    std::string hotkeyText() const override { return typing::hotkeyText(Hotkey); }
    void setHotkey(const std::string& text) override;
    void setShowState(bool on) override;
    std::string languageSetting() const override { return languageSetting_; }
    void setLanguage(const std::string& setting) override;

    ui::MenuItem& addMenuEntry(const Setting* place, std::string name, std::string caption);
    ui::MenuItem& addMenuEntry(SettingId id);
    void addChoiceEntries(const Setting& row, ui::MenuItem& submenu);
    void showVolume();
    void showCaptions();
    void showSetting(const Setting& row);
    void chooseSounds();
    void updateReleaseTicks();
    void mnuEnable_Click();
    void mnuDisable_Click();
    void mnuDefault_Click(int index);
    void mnuVolumeLevel_Click(int index);
    void mnuQuietHere_Click();
    SoundState heldBack();
    void showState();
    void play(int virtualKey, typing::KeyClass cls, typing::KeyAction action);
    void play(typing::KeySounds& sounds, int virtualKey, typing::KeyClass cls, typing::KeyAction action);
    void playClass(typing::KeyClass cls, typing::KeyAction action);
    void mnuAbout_Click();
    void mnuClose_Click();

    platform::System& system_;
    about::frmAbout& about_;
    typing::KeySounds keySounds_;
    std::unique_ptr<typing::KeySounds> preview_;  // the scheme Preview plays, while it plays
    typing::KeysDown keysDown_;
    bool releaseTicks_ = false;  // asked of the toolkit: releases tick at once too
    std::string quietHereProgram_;  // the program mnuQuietHere names
    std::string languageSetting_{kDefaultLanguage};
    // In mnuVolume after each level: the volume, checked, when it lies
    // between that level and the next one down.
    std::vector<ui::MenuItem*> volumeBetween_;
    typing::CapsLockTracker caps_;
    schemes::RonduIni ini_;
    bool asked_ = false;  // an Asked lives
    bool inTick_ = false;
    bool tickAgain_ = false;  // a key press came during the tick
};

}  // namespace rondu::app
