#include "app/Settings.h"

#include <algorithm>

#include "app/frmIcon.h"
#include "platform/System.h"
#include "schemes/RonduIni.h"

namespace rondu::app {

namespace {
using namespace schemes;
constexpr std::string_view kLanguages[] = {kChinese, kEnglish};
bool isOn(const std::string& value) { return value == kOn; }
}  // namespace

std::span<const Setting> settingTable() {
    static const Setting table[] = {
        {.id = SettingId::Scheme, .name = "Scheme", .section = kSchemeSection, .key = kSchemeKey, .defaultValue = kDefaultScheme,
         .kind = SettingKind::Choice, .caption = &MenuCaptions::scheme, .page = Page::Schemes, .tooltip = &WindowCaptions::schemeTip,
         .menuEntry = "mnuScheme",
         .defaultAppliedAtStart = true,
         .current = [](const frmIcon& f) { return f.SoundScheme; },
         .apply = [](frmIcon& f, const std::string& v, bool starting) { f.setScheme(v, starting); }},
        {.id = SettingId::Instant, .name = "Instant", .section = kTypingSection, .key = kInstantKey, .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::instant, .page = Page::Sound, .tooltip = &WindowCaptions::instantTip,
         .menuEntry = "mnuInstant",
         .current = [](const frmIcon& f) { return switchText(f.Instant); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setInstant(isOn(v)); }},
        {.id = SettingId::Volume, .name = "Volume", .section = kTypingSection, .key = kVolumeKey, .defaultValue = "100",
         .kind = SettingKind::Level, .caption = &MenuCaptions::volume, .page = Page::Sound, .tooltip = &WindowCaptions::volumeTip,
         .menuEntry = "mnuVolume",
         .lowest = 1, .highest = 200,
         // Set at every start, full volume too: Windows keeps a program's
         // volume from its last run, which a settings file changed since
         // must override.
         .defaultAppliedAtStart = true,
         .current = [](const frmIcon& f) { return std::to_string(f.Volume); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setVolume(std::stoi(v)); }},
        {.id = SettingId::Vary, .name = "Vary", .section = kTypingSection, .key = kVaryKey, .defaultValue = "0",
         .kind = SettingKind::Level, .caption = &MenuCaptions::variation, .shown = Shown::Window, .page = Page::Sound, .tooltip = &WindowCaptions::varyTip,
         .lowest = 0, .highest = 100,
         .current = [](const frmIcon& f) { return std::to_string(f.Vary); },
         .apply = [](frmIcon& f, const std::string& v, bool) {
             f.Vary = std::stoi(v);
             f.system_.setSoundVariation(f.Vary);
         }},
        // A device's id, whatever the system calls it; "" is the default.
        {.id = SettingId::Device, .name = "Device", .section = kTypingSection, .key = kDeviceKey, .defaultValue = "",
         .kind = SettingKind::Choice, .caption = &MenuCaptions::outputDevice, .shown = Shown::Window,
         .page = Page::Sound, .tooltip = &WindowCaptions::deviceTip,
         .current = [](const frmIcon& f) { return f.Device; },
         .apply = [](frmIcon& f, const std::string& v, bool) {
             f.Device = v;
             f.system_.setOutputDevice(v);
         }},
        {.id = SettingId::Stereo, .name = "Stereo", .section = kTypingSection, .key = kStereoKey, .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::stereo, .page = Page::Sound, .tooltip = &WindowCaptions::stereoTip,
         .menuEntry = "mnuStereo",
         .current = [](const frmIcon& f) { return switchText(f.Stereo); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setStereo(isOn(v)); }},
        // The system's login entry is the setting: asked afresh each time,
        // since the user may remove it by hand.
        {.id = SettingId::Autostart, .name = "Autostart", .section = {}, .key = {}, .defaultValue = kOff, .kind = SettingKind::Switch,
         .caption = &MenuCaptions::autostart, .page = Page::General, .tooltip = &WindowCaptions::autostartTip,
         .menuEntry = "mnuAutostart",
         .current = [](const frmIcon& f) { return switchText(f.system_.startsAtLogin()); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.system_.setStartsAtLogin(isOn(v)); }},
        {.id = SettingId::QuietFullscreen, .name = "QuietFullscreen", .section = kTypingSection, .key = kQuietFullscreenKey,
         .defaultValue = kOff, .kind = SettingKind::Switch, .caption = &MenuCaptions::quietFullscreen,
         .page = Page::Quiet, .tooltip = &WindowCaptions::quietFullscreenTip,
         .menuEntry = "mnuQuietFullscreen",
         .current = [](const frmIcon& f) { return switchText(f.QuietFullscreen); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.QuietFullscreen = isOn(v); }},
        {.id = SettingId::Mouse, .name = "Mouse", .section = kTypingSection, .key = kMouseKey, .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::mouse, .page = Page::Sound, .tooltip = &WindowCaptions::mouseTip,
         .menuEntry = "mnuMouse",
         .current = [](const frmIcon& f) { return switchText(f.Mouse); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setMouse(isOn(v)); }},
        // The menu adds and removes only the program in front (mnuQuietHere).
        {.id = SettingId::QuietIn, .name = "QuietIn", .section = kTypingSection, .key = kQuietInKey, .defaultValue = "",
         .kind = SettingKind::Names, .caption = &MenuCaptions::quietIn, .shown = Shown::Window,
         .page = Page::Quiet, .tooltip = &WindowCaptions::quietInTip,
         .current = [](const frmIcon& f) { return f.QuietIn.text(); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.QuietIn = typing::QuietPrograms(v); }},
        {.id = SettingId::QuietCalls, .name = "QuietCalls", .section = kTypingSection, .key = kQuietCallsKey, .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::quietCalls, .page = Page::Quiet, .tooltip = &WindowCaptions::quietCallsTip,
         .menuEntry = "mnuQuietCalls",
         .current = [](const frmIcon& f) { return switchText(f.QuietCalls); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setQuietCalls(isOn(v)); }},
        {.id = SettingId::Hotkey, .name = "Hotkey", .section = kTypingSection, .key = kHotkeyKey,
         .defaultValue = typing::kDefaultHotkeyText, .kind = SettingKind::KeyCombination,
         .caption = &MenuCaptions::hotkey, .shown = Shown::Window,
         .page = Page::General, .tooltip = &WindowCaptions::hotkeyTip,
         .current = [](const frmIcon& f) { return typing::hotkeyText(f.Hotkey); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setHotkey(v); }},
        // Shown in the window only: the menu keeps its entries as they were.
        {.id = SettingId::ShowState, .name = "ShowState", .section = kTypingSection, .key = kShowStateKey,
         .defaultValue = kOff, .kind = SettingKind::Switch, .caption = &MenuCaptions::showState, .shown = Shown::Window,
         .page = Page::General, .tooltip = &WindowCaptions::showStateTip,
         .current = [](const frmIcon& f) { return switchText(f.ShowState); },
         .apply = [](frmIcon& f, const std::string& v, bool) { f.setShowState(isOn(v)); }},
        // The entry names the other language, the one it switches to.
        {.id = SettingId::Language, .name = "Language", .section = kTypingSection, .key = kLanguageKey, .defaultValue = kChinese,
         .kind = SettingKind::Choice, .caption = &MenuCaptions::language,
         .windowCaption = &MenuCaptions::englishMenu, .page = Page::General, .tooltip = &WindowCaptions::languageTip,
         .menuEntry = "mnuLanguage", .choices = kLanguages,
         .current = [](const frmIcon& f) {
             return std::string(f.MenuLanguage == Language::English ? kEnglish : kChinese);
         },
         .apply = [](frmIcon& f, const std::string& v, bool) {
             f.MenuLanguage = v == kEnglish ? Language::English : Language::Chinese;
             f.showCaptions();
         }},
    };
    return table;
}

std::string readSetting(RonduIni& ini, const Setting& row) {
    switch (row.kind) {
    case SettingKind::Switch:
        return switchText(ini.loadValue(row.section, row.key, kOff) == kOn);
    case SettingKind::Level: {
        const std::string value = ini.loadValue(row.section, row.key);
        if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos)
            return std::string(row.defaultValue);
        const int level = std::stoi(value);
        return level >= row.lowest && level <= row.highest ? std::to_string(level) : std::string(row.defaultValue);
    }
    case SettingKind::Choice: {
        if (row.choices.empty()) return ini.loadValue(row.section, row.key, row.defaultValue);
        const std::string value = ini.loadValue(row.section, row.key);
        const bool listed = std::find(row.choices.begin(), row.choices.end(), value) != row.choices.end();
        return listed ? value : std::string(row.defaultValue);
    }
    case SettingKind::Names:
        return ini.loadValue(row.section, row.key, row.defaultValue, kListBufferSize);
    case SettingKind::KeyCombination:
        return ini.loadValue(row.section, row.key, row.defaultValue);
    }
    return std::string(row.defaultValue);
}

void writeSetting(RonduIni& ini, const Setting& row, const std::string& value) {
    if (row.inFile()) ini.saveValue(row.section, row.key, value);
}

const Setting& setting(SettingId id) {
    const auto table = settingTable();
    return *std::find_if(table.begin(), table.end(), [id](const Setting& s) { return s.id == id; });
}

}  // namespace rondu::app
