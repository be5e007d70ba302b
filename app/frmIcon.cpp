#include "app/frmIcon.h"

#include <iterator>

#include "app/MenuCaptions.h"
#include "platform/System.h"
#include "schemes/SchemeMenu.h"
#include "ui/Toolkit.h"

namespace rondu::app {

namespace {
std::string text(std::string_view caption) { return std::string(caption); }
std::string levelCaption(int percent) { return std::to_string(percent) + " %"; }
// The captions an entry is made with, before the settings are read.
const MenuCaptions& made() { return *languageCoded(kDefaultLanguage)->menu; }
}  // namespace

frmIcon::frmIcon(ui::Toolkit& toolkit, platform::System& system, about::frmAbout& about)
    : ui::Form(toolkit, "frmIcon"),
      Timer1(*this, 100),
      sysTray(system),
      mnuPopup(toolkit, nullptr, "mnuPopup", text(kPopupCaption)),
      mnuEnable(mnuPopup.addChild("mnuEnable", text(made().enable))),
      mnuDisable(mnuPopup.addChild("mnuDisable", text(made().disable))),
      mnuScheme(addMenuEntry(SettingId::Scheme)),
      mnuDefault(mnuScheme, "mnuDefault", text(schemes::kDefaultSchemeName)),
      mnuVolume(addMenuEntry(SettingId::Volume)),
      mnuVolumeLevel(mnuVolume, "mnuVolumeLevel", levelCaption(kVolumeLevels[0])),
      // Where the menu would show the quiet programs, the one in front.
      mnuQuietHere(addMenuEntry(&setting(SettingId::QuietIn), "mnuQuietHere", quietHereCaption(made(), ""))),
      mnuSettings(addMenuEntry(nullptr, "mnuSettings", text(made().settings))),
      mnuAbout(mnuPopup.addChild("mnuAbout", text(made().about))),
      sep1(mnuPopup.addChild("sep1", text(kSeparatorCaption))),
      mnuClose(mnuPopup.addChild("mnuClose", text(made().close))),
      system_(system),
      about_(about),
      keySounds_(system),
      caps_(system, toolkit),
      ini_(system) {
    mnuDefault[0].setChecked(true);
    Timer1.onTick = [this] { Timer1_Timer(); };
    Timer1.onKeyPress = [this] { Timer1_KeyPress(); };
    mnuEnable.onClick = [this] { mnuEnable_Click(); };
    mnuDisable.onClick = [this] { mnuDisable_Click(); };
    mnuDefault.onClick = [this](int index) { mnuDefault_Click(index); };
    // After each level, an entry for a volume between it and the next one
    // down (set in the settings window), shown only then.
    for (std::size_t i = 1; i <= std::size(kVolumeLevels); ++i) {
        volumeBetween_.push_back(&mnuVolume.addChild("mnuVolumeBetween", std::string(), static_cast<int>(i - 1)));
        volumeBetween_.back()->setVisible(false);
        if (i < std::size(kVolumeLevels)) mnuVolumeLevel.load().setCaption(levelCaption(kVolumeLevels[i]));
    }
    mnuVolumeLevel.onClick = [this](int index) { mnuVolumeLevel_Click(index); };
    for (const Setting& row : settingTable()) {
        values_.emplace_back(row.defaultValue);
        // A switch's entry flips it.
        if (ui::MenuItem* entry = menuEntryOf(row); entry && row.kind == SettingKind::Switch)
            entry->onClick = [this, &row] { changeSetting(row, row.switchedTo(!row.isOn(settingValue(row)))); };
        // A pick's entry opens its choices.
        if (ui::MenuItem* entry = menuEntryOf(row); entry && row.kind == SettingKind::Pick) addChoiceEntries(row, *entry);
    }
    mnuQuietHere.onClick = [this] { mnuQuietHere_Click(); };
    mnuSettings.onClick = [this] {
        if (openSettings) openSettings();
    };
    mnuAbout.onClick = [this] { mnuAbout_Click(); };
    mnuClose.onClick = [this] { mnuClose_Click(); };
    // The entries' access hints, in the language made; a language read from
    // the settings shows its captions again.
    showCaptions();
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
    // The entries' access hints too, which the default language leaves unset.
    showCaptions();
    mnuEnable.setVisible(false);
    // Known only as the menu opens.
    mnuQuietHere.setVisible(false);
    for (const Setting& row : settingTable()) {
        if (!row.inFile()) continue;
        const std::string value = readSetting(ini_, row);
        if (value == row.defaultValue && !row.defaultAppliedAtStart) continue;
        if (row.apply) row.apply(*this, value, true);
        values_[settingIndex(row)] = value;
        showSetting(row);
    }
    sysTray.addIcon(hWnd(), toolkit_.windowIcon(*this), MenuLanguage->menu->trayTip);
    showState();
}

std::string frmIcon::settingValue(SettingId id) { return settingValue(setting(id)); }

std::string frmIcon::settingValue(const Setting& row) {
    return row.current ? row.current(*this) : values_[settingIndex(row)];
}

void frmIcon::changeSetting(SettingId id, const std::string& value) { changeSetting(setting(id), value); }

void frmIcon::changeSetting(const Setting& row, const std::string& value) {
    if (row.apply) row.apply(*this, value, false);
    values_[settingIndex(row)] = value;
    showSetting(row);
    writeSetting(ini_, row, settingValue(row));
    // A quiet rule or the language may show otherwise now.
    showState();
    if (onSettingChanged) onSettingChanged(row);
}

// A switch's check mark in the menu, and a pick's on its choice.
void frmIcon::showSetting(const Setting& row) {
    ui::MenuItem* entry = menuEntryOf(row);
    if (entry && row.kind == SettingKind::Switch) entry->setChecked(row.isOn(settingValue(row)));
    if (const auto found = choiceEntries_.find(settingIndex(row)); found != choiceEntries_.end()) {
        const std::string value = settingValue(row);
        ChoiceEntries& choices = found->second;
        for (int i = 0; i < choices.entries->count(); ++i)
            (*choices.entries)[i].setChecked(choices.choices[static_cast<std::size_t>(i)].value == value);
    }
}

// The table's switches and picks due before `place` (every one left when
// null), in its order, then the entry named so, which stands for `place` in
// the menu. A pick's choices come once the program is made.
ui::MenuItem& frmIcon::addMenuEntry(const Setting* place, std::string name, std::string caption) {
    const auto table = settingTable();
    const std::size_t end = place ? settingIndex(*place) : table.size();
    for (std::size_t i = 0; i < end; ++i) {
        const Setting& row = table[i];
        if (row.inMenu() && !settingEntries_[i] && (row.kind == SettingKind::Switch || row.kind == SettingKind::Pick))
            settingEntries_[i] = &mnuPopup.addChild(std::string(row.menuEntry), text(made().*row.caption));
    }
    ui::MenuItem& entry = mnuPopup.addChild(std::move(name), std::move(caption));
    if (place && place->inMenu()) settingEntries_[settingIndex(*place)] = &entry;
    return entry;
}

// A pick's choices as entries of its submenu, the one chosen checked.
void frmIcon::addChoiceEntries(const Setting& row, ui::MenuItem& submenu) {
    ChoiceEntries& made = choiceEntries_[settingIndex(row)];
    made.choices = row.choices(system_);
    const std::string name = std::string(row.menuEntry) + "Choice";
    made.entries = std::make_unique<ui::MenuArray>(submenu, name, std::string());
    for (std::size_t i = 1; i < made.choices.size(); ++i) made.entries->load();
    made.entries->onClick = [this, &row](int index) {
        changeSetting(row, choiceEntries_[settingIndex(row)].choices.at(static_cast<std::size_t>(index)).value);
    };
}

// The entry of a row that the program fills itself (a submenu).
ui::MenuItem& frmIcon::addMenuEntry(SettingId id) {
    const Setting& row = setting(id);
    return addMenuEntry(&row, std::string(row.menuEntry), text(made().*row.caption));
}

void frmIcon::Form_Unload() {
    sysTray.deleteIcon();
    toolkit_.end();
}

void frmIcon::Form_NotificationAreaCreated() { sysTray.addAgain(); }

void frmIcon::Form_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/) {
    if (about_.Visible() && x == trayX(kRightButtonDown)) about_.Hide();
    if (x == trayX(kLeftButtonDown)) {
        about_.Show();
    } else if (x == trayX(kRightButtonDown)) {
        // Asked afresh each time: the user may have removed the login
        // entry by hand, and rondu-scheme may have added a scheme.
        for (const Setting& row : settingTable())
            if (row.current) showSetting(row);
        // The tray icon does not take the foreground from the user's
        // program (the Windows backend looks past the taskbar when it does).
        quietHereProgram_ = system_.foregroundProgram();
        mnuQuietHere.setVisible(!quietHereProgram_.empty());
        mnuQuietHere.setAccessHint(accessHint(*MenuLanguage, quietHereCaption(*MenuLanguage->menu, quietHereProgram_),
                                              quietHereCaption(*english().menu, quietHereProgram_)));
        mnuQuietHere.setCaption(quietHereCaption(*MenuLanguage->menu, quietHereProgram_));
        mnuQuietHere.setChecked(QuietIn.has(quietHereProgram_));
        schemes::refillSchemeMenu(system_, mnuDefault, SoundScheme);
        showState();
        toolkit_.popupMenu(*this, mnuPopup,
                           ui::kPopupLeftAlignLeftButton | (MenuLanguage->rightToLeft ? ui::kPopupRightToLeft : 0),
                           &mnuClose);
    }
}

using typing::KeyAction;
using typing::KeyClass;

void frmIcon::PlayLetter() { playClass(KeyClass::Letter, KeyAction::Press); }
void frmIcon::PlaySpace() { playClass(KeyClass::Space, KeyAction::Press); }
void frmIcon::PlayEnter() { playClass(KeyClass::Enter, KeyAction::Press); }
void frmIcon::PlayBackspace() { playClass(KeyClass::Backspace, KeyAction::Press); }
void frmIcon::PlayBell() { playClass(KeyClass::Bell, KeyAction::Press); }

void frmIcon::PlayLetterRelease() { playClass(KeyClass::Letter, KeyAction::Release); }

// Key code 0 is no key, so these never find a key's own file.
void frmIcon::playClass(KeyClass cls, KeyAction action) { play(preview_ ? *preview_ : keySounds_, 0, cls, action); }

void frmIcon::previewScheme(const std::string& scheme) {
    if (scheme == SoundScheme) return endPreview();
    preview_ = std::make_unique<typing::KeySounds>(system_);
    preview_->setStereo(Stereo);  // the same streams as the keys'
    preview_->choose(scheme);
}

void frmIcon::endPreview() { preview_.reset(); }

std::vector<std::string> frmIcon::schemeNames() {
    schemes::refillSchemeMenu(system_, mnuDefault, SoundScheme);
    std::vector<std::string> names;
    for (int i = 0; i < mnuDefault.count(); ++i)
        if (mnuDefault[i].visible()) names.push_back(mnuDefault[i].caption());
    return names;
}

std::string frmIcon::currentSchemeName() const {
    for (int i = 0; i < mnuDefault.count(); ++i)
        if (mnuDefault[i].visible() && mnuDefault[i].checked()) return mnuDefault[i].caption();
    return {};
}

void frmIcon::keyPressed(int virtualKey, KeyClass cls) { play(virtualKey, cls, KeyAction::Press); }
void frmIcon::keyReleased(int virtualKey, KeyClass cls) { play(virtualKey, cls, KeyAction::Release); }

void frmIcon::play(int virtualKey, KeyClass cls, KeyAction action) { play(keySounds_, virtualKey, cls, action); }

void frmIcon::play(typing::KeySounds& sounds, int virtualKey, KeyClass cls, KeyAction action) {
    const std::string file = sounds.pick(virtualKey, cls, action);
    if (file.empty()) return;
    if (asked_) return sounds.play(1, file, virtualKey);
    if (SoundYes == 1 && !heldBack().on()) return;
    sounds.play(SoundYes, file, virtualKey);
}

// What the foreground is and whether a microphone records only holds sounds
// back; the hotkey still flips SoundYes. The system is asked only when a
// sound is due (or the state is shown) and the setting is on.
SoundState frmIcon::heldBack() {
    if (QuietFullscreen && system_.fullScreenForeground()) return {Quiet::FullScreen, {}};
    if (!QuietIn.empty()) {
        std::string program = system_.foregroundProgram();
        if (QuietIn.has(program)) return {Quiet::Program, std::move(program)};
    }
    if (QuietCalls && system_.microphoneInUse()) return {Quiet::Call, {}};
    return {};
}

SoundState frmIcon::soundState() { return SoundYes == 1 ? heldBack() : SoundState{Quiet::Muted, {}}; }

void frmIcon::setShowState(bool on) {
    ShowState = on;
    if (on) return showState();
    // Off, the tray shows what it always has.
    sysTray.show(toolkit_.windowIcon(*this), MenuLanguage->menu->trayTip);
}

// Asked on the ticks that run anyway and after the changes that may turn
// the sounds off or on, never on a timer of its own: while the poll rests, a
// program coming to the front shows at the next key or the next menu.
void frmIcon::showState() {
    if (!ShowState) return;
    const SoundState now = soundState();
    sysTray.show(now.on() ? toolkit_.windowIcon(*this) : toolkit_.dimmedWindowIcon(*this),
                 stateTip(now, *MenuLanguage->menu));
    // The hotkey swaps the entries too, so that they offer the other state.
    const bool on = SoundYes == 1;
    if (mnuDisable.visible() != on) {
        mnuDisable.setVisible(on);
        mnuEnable.setVisible(!on);
    }
}

// Every sound of the scheme is read here, never on a key press.
void frmIcon::chooseSounds() {
    keySounds_.choose(SoundScheme);
    updateReleaseTicks();
}

// Releases wake the program only while they have something to play.
void frmIcon::updateReleaseTicks() {
    const bool wanted = Instant && (keySounds_.hasReleases() || (Mouse && keySounds_.hasMouseReleases()));
    if (wanted == releaseTicks_) return;
    releaseTicks_ = wanted;
    toolkit_.setKeyReleaseTicks(Timer1, wanted);
}

std::int16_t frmIcon::CapsState() { return caps_.CapsState(); }

// While Caps Lock is held the tick waits inside the tracker and pumps
// events; a tick that started there would flip Caps Lock a second time. So
// no tick runs inside another: the timer's is dropped (the next one comes in
// 100 ms), a key press's runs right after, so that its press is heard at once.
void frmIcon::Timer1_Timer() {
    if (!inTick_) runTicks();
}

void frmIcon::Timer1_KeyPress() {
    if (!Instant) return;
    if (inTick_) {
        tickAgain_ = true;
        return;
    }
    runTicks();
}

void frmIcon::runTicks() {
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};
    do {
        tickAgain_ = false;
        typing::runKeyboardPoll(system_, *this, keysDown_);
    } while (tickAgain_);
    showState();
}

void frmIcon::setInstant(bool on) {
    Instant = on;
    toolkit_.setKeyPressTicks(Timer1, on);
    updateReleaseTicks();
}

void frmIcon::mnuEnable_Click() {
    SoundYes = 1;
    mnuEnable.setVisible(false);
    mnuDisable.setVisible(true);
    showState();
}

void frmIcon::mnuDisable_Click() {
    SoundYes = 0;
    mnuDisable.setVisible(false);
    mnuEnable.setVisible(true);
    showState();
}

void frmIcon::mnuDefault_Click(int index) {
    if (index < 0 || index >= mnuDefault.count()) return;
    SoundScheme = schemes::chooseScheme(mnuDefault, index, ini_);
    chooseSounds();
    if (onSettingChanged) onSettingChanged(setting(SettingId::Scheme));
}

// From elsewhere than the menu, the scheme is chosen as its entry would be;
// one no entry names (a stored path that is not a scheme's) is kept as it is.
void frmIcon::setScheme(const std::string& scheme, bool starting) {
    if (starting) {
        SoundScheme = scheme;
        schemes::fillSchemeMenu(system_, mnuDefault, SoundScheme);
    } else {
        schemes::refillSchemeMenu(system_, mnuDefault, scheme);
        SoundScheme = scheme;
        for (int i = 0; i < mnuDefault.count(); ++i)
            mnuDefault[i].setChecked(mnuDefault[i].visible() &&
                                     schemes::schemePath(schemes::trimSpaces(mnuDefault[i].caption())) == scheme);
    }
    chooseSounds();
}

void frmIcon::showVolume() {
    for (int i = 0; i < mnuVolumeLevel.count(); ++i)
        mnuVolumeLevel[i].setChecked(kVolumeLevels[i] == Volume);
    for (std::size_t k = 0; k < volumeBetween_.size(); ++k) {
        const int above = kVolumeLevels[k];
        const int below = k + 1 < std::size(kVolumeLevels) ? kVolumeLevels[k + 1] : 0;
        const bool here = Volume < above && Volume > below;
        ui::MenuItem& entry = *volumeBetween_[k];
        if (here) entry.setCaption(levelCaption(Volume));
        entry.setChecked(here);
        entry.setVisible(here);
    }
}

void frmIcon::setVolume(int percent) {
    Volume = percent;
    showVolume();
    system_.setOutputVolume(Volume);
}

void frmIcon::mnuVolumeLevel_Click(int index) {
    if (index < 0 || index >= mnuVolumeLevel.count()) return;
    changeSetting(SettingId::Volume, std::to_string(kVolumeLevels[index]));
}

void frmIcon::setStereo(bool on) {
    Stereo = on;
    keySounds_.setStereo(on);
}

void frmIcon::setVariation(int level) {
    Vary = level;
    system_.setSoundVariation(level);
}

void frmIcon::setOutputDevice(const std::string& id) {
    Device = id;
    system_.setOutputDevice(id);
}

// Kept as the program took it: a code with no translation reads as the
// default, "system" stays "system" whatever the system's language is.
void frmIcon::setLanguage(const std::string& setting) {
    languageSetting_ = languageSettingTaken(setting);
    MenuLanguage = &languageFor(languageSetting_, isSystemLanguage(setting) ? system_.userLocale() : std::string());
    about_.setLanguage(*MenuLanguage);
    showCaptions();
    if (!ShowState) sysTray.show(toolkit_.windowIcon(*this), MenuLanguage->menu->trayTip);
}

void frmIcon::setMouse(bool on) {
    Mouse = on;
    system_.followMouseButtons(on);
    updateReleaseTicks();
}

void frmIcon::mnuQuietHere_Click() {
    typing::QuietPrograms programs = QuietIn;
    programs.toggle(quietHereProgram_);
    changeSetting(SettingId::QuietIn, programs.text());
}

void frmIcon::setQuietCalls(bool on) {
    QuietCalls = on;
    system_.watchMicrophones(on);
}

// Anything that is not a hotkey: the default, and a line saying so.
void frmIcon::setHotkey(const std::string& text) {
    const auto parsed = typing::parseHotkey(text);
    Hotkey = parsed.value_or(typing::Hotkey{});
    about_.showHotkey(Hotkey);
    if (parsed) return;
    system_.notice("rondu: Hotkey=" + text + " in " + std::string(schemes::kIniFile) +
                   " is not a hotkey (for example Ctrl+Alt+M); using " + std::string(typing::kDefaultHotkeyText));
}

void frmIcon::showCaptions() {
    const MenuCaptions& c = *MenuLanguage->menu;
    const MenuCaptions& english = *app::english().menu;
    auto hint = [&](std::string_view caption, std::string_view inEnglish) { return accessHint(*MenuLanguage, caption, inEnglish); };
    const std::pair<ui::MenuItem*, std::string_view MenuCaptions::*> entries[] = {
        {&mnuEnable, &MenuCaptions::enable}, {&mnuDisable, &MenuCaptions::disable},
        {&mnuSettings, &MenuCaptions::settings}, {&mnuAbout, &MenuCaptions::about}, {&mnuClose, &MenuCaptions::close},
    };
    for (auto& [entry, caption] : entries) {
        entry->setAccessHint(hint(c.*caption, english.*caption));
        entry->setCaption(text(c.*caption));
    }
    for (const Setting& row : settingTable())
        if (ui::MenuItem* entry = menuEntryOf(row)) {
            entry->setAccessHint(hint(c.*row.caption, english.*row.caption));
            entry->setCaption(text(c.*row.caption));
        }
    // The language submenu's own caption, and its system choice's; the
    // languages keep their own names.
    ui::MenuItem& language = menuEntry(SettingId::Language);
    language.setAccessHint(hint(languageEntryCaption(c), languageEntryCaption(english)));
    language.setCaption(languageEntryCaption(c));
    for (auto& [index, choices] : choiceEntries_)
        for (int i = 0; i < choices.entries->count(); ++i) {
            const Choice& choice = choices.choices[static_cast<std::size_t>(i)];
            (*choices.entries)[i].setCaption(choice.captionIn ? text(MenuLanguage->window->*choice.captionIn) : choice.caption);
        }
    mnuQuietHere.setAccessHint(hint(quietHereCaption(c, quietHereProgram_), quietHereCaption(english, quietHereProgram_)));
    mnuQuietHere.setCaption(quietHereCaption(c, quietHereProgram_));
}

void frmIcon::mnuAbout_Click() { about_.Show(); }

void frmIcon::mnuClose_Click() { Unload(); }

}  // namespace rondu::app
