#include "app/Settings.h"

#include <algorithm>

#include "base/OutputDevice.h"
#include "platform/System.h"
#include "schemes/RonduIni.h"
#include "typing/Hotkey.h"

namespace rondu::app {

namespace {
using namespace schemes;
bool isOn(const std::string& value) { return value == kOn; }

// The system's default first, then the devices there now by their
// descriptions, which may repeat.
std::vector<Choice> outputDevices(platform::System& system) {
    std::vector<Choice> choices{{.value = "", .caption = "", .captionIn = &WindowCaptions::systemDefault}};
    for (const base::OutputDevice& device : system.outputDevices())
        choices.push_back({device.id, device.description});
    return choices;
}

// The user's system language first, then each language in its own name.
std::vector<Choice> languageChoices(platform::System&) {
    std::vector<Choice> choices{{.value = std::string(kSystemLanguage), .caption = "", .captionIn = &WindowCaptions::systemLanguage}};
    for (const LanguageInfo& language : languages()) choices.push_back({std::string(language.code), std::string(language.name)});
    return choices;
}
}  // namespace

std::span<const Setting> settingTable() {
    static const Setting table[] = {
        {.id = SettingId::Scheme, .name = "Scheme", .section = kSchemeSection, .key = kSchemeKey, .defaultValue = kDefaultScheme,
         .kind = SettingKind::SchemeList, .caption = &MenuCaptions::scheme, .page = Page::Schemes, .tooltip = &WindowCaptions::schemeTip,
         .menuEntry = "mnuScheme",
         .defaultAppliedAtStart = true,
         .apply = [](SettingsHost& h, const std::string& v, bool starting) { h.setScheme(v, starting); },
         // The menu chooses a scheme too.
         .current = [](SettingsHost& h) { return h.scheme(); }},
        {.id = SettingId::Instant, .name = "Instant", .section = kTypingSection, .key = "Instant", .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::instant, .page = Page::Sound, .tooltip = &WindowCaptions::instantTip,
         .menuEntry = "mnuInstant",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setInstant(isOn(v)); }},
        {.id = SettingId::Volume, .name = "Volume", .section = kTypingSection, .key = "Volume", .defaultValue = "100",
         .kind = SettingKind::Level, .caption = &MenuCaptions::volume, .page = Page::Sound, .tooltip = &WindowCaptions::volumeTip,
         .menuEntry = "mnuVolume",
         .lowest = 1, .highest = 200, .unit = "%",
         // Set at every start, full volume too: Windows keeps a program's
         // volume from its last run, which a settings file changed since
         // must override.
         .defaultAppliedAtStart = true,
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setVolume(std::stoi(v)); }},
        {.id = SettingId::Vary, .name = "Vary", .section = kTypingSection, .key = "Vary", .defaultValue = "0",
         .kind = SettingKind::Level, .caption = &MenuCaptions::variation, .shown = Shown::Window, .page = Page::Sound, .tooltip = &WindowCaptions::varyTip,
         .lowest = 0, .highest = 100, .unit = "%",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setVariation(std::stoi(v)); }},
        // A device's id, whatever the system calls it; "" is the default.
        {.id = SettingId::Device, .name = "Device", .section = kTypingSection, .key = "Device", .defaultValue = "",
         .kind = SettingKind::Pick, .caption = &MenuCaptions::outputDevice, .shown = Shown::Window,
         .page = Page::Sound, .tooltip = &WindowCaptions::deviceTip, .choices = outputDevices,
         .follow = [](platform::System& s, std::function<void()> changed) { s.followOutputDevices(std::move(changed)); },
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setOutputDevice(v); }},
        {.id = SettingId::Stereo, .name = "Stereo", .section = kTypingSection, .key = "Stereo", .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::stereo, .page = Page::Sound, .tooltip = &WindowCaptions::stereoTip,
         .menuEntry = "mnuStereo",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setStereo(isOn(v)); }},
        // The system's login entry is the setting: asked afresh each time,
        // since the user may remove it by hand.
        {.id = SettingId::Autostart, .name = "Autostart", .section = {}, .key = {}, .defaultValue = kOff, .kind = SettingKind::Switch,
         .caption = &MenuCaptions::autostart, .page = Page::General, .tooltip = &WindowCaptions::autostartTip,
         .menuEntry = "mnuAutostart",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.system().setStartsAtLogin(isOn(v)); },
         .current = [](SettingsHost& h) { return switchText(h.system().startsAtLogin()); }},
        {.id = SettingId::QuietFullscreen, .name = "QuietFullscreen", .section = kTypingSection, .key = "QuietFullscreen",
         .defaultValue = kOff, .kind = SettingKind::Switch, .caption = &MenuCaptions::quietFullscreen,
         .page = Page::Quiet, .tooltip = &WindowCaptions::quietFullscreenTip,
         .menuEntry = "mnuQuietFullscreen",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setQuietFullscreen(isOn(v)); }},
        {.id = SettingId::Mouse, .name = "Mouse", .section = kTypingSection, .key = "Mouse", .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::mouse, .page = Page::Sound, .tooltip = &WindowCaptions::mouseTip,
         .menuEntry = "mnuMouse",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setMouse(isOn(v)); }},
        // The menu adds and removes only the program in front (mnuQuietHere).
        {.id = SettingId::QuietIn, .name = "QuietIn", .section = kTypingSection, .key = "QuietIn", .defaultValue = "",
         .kind = SettingKind::Names, .caption = &MenuCaptions::quietIn, .shown = Shown::Window,
         .page = Page::Quiet, .tooltip = &WindowCaptions::quietInTip,
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setQuietIn(v); }},
        {.id = SettingId::QuietCalls, .name = "QuietCalls", .section = kTypingSection, .key = "QuietCalls", .defaultValue = kOff,
         .kind = SettingKind::Switch, .caption = &MenuCaptions::quietCalls, .page = Page::Quiet, .tooltip = &WindowCaptions::quietCallsTip,
         .menuEntry = "mnuQuietCalls",
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setQuietCalls(isOn(v)); }},
        {.id = SettingId::Hotkey, .name = "Hotkey", .section = kTypingSection, .key = "Hotkey",
         .defaultValue = typing::kDefaultHotkeyText, .kind = SettingKind::KeyCombination,
         .caption = &MenuCaptions::hotkey, .shown = Shown::Window,
         .page = Page::General, .tooltip = &WindowCaptions::hotkeyTip,
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setHotkey(v); },
         .current = [](SettingsHost& h) { return h.hotkeyText(); }},
        // Shown in the window only: the menu keeps its entries as they were.
        {.id = SettingId::ShowState, .name = "ShowState", .section = kTypingSection, .key = "ShowState",
         .defaultValue = kOff, .kind = SettingKind::Switch, .caption = &MenuCaptions::showState, .shown = Shown::Window,
         .page = Page::General, .tooltip = &WindowCaptions::showStateTip,
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setShowState(isOn(v)); }},
        {.id = SettingId::Language, .name = "Language", .section = kTypingSection, .key = "Language",
         .defaultValue = kDefaultLanguage, .kind = SettingKind::Pick, .caption = &MenuCaptions::language,
         .page = Page::General, .tooltip = &WindowCaptions::languageTip, .menuEntry = "mnuLanguage",
         .choices = languageChoices,
         .apply = [](SettingsHost& h, const std::string& v, bool) { h.setLanguage(v); },
         .current = [](SettingsHost& h) { return h.languageSetting(); }},
    };
    return table;
}

std::string readSetting(RonduIni& ini, const Setting& row) {
    switch (row.kind) {
    case SettingKind::Switch:
        return row.switchedTo(row.isOn(ini.loadValue(row.section, row.key, row.values[0])));
    case SettingKind::Level: {
        const std::string value = ini.loadValue(row.section, row.key);
        if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos)
            return std::string(row.defaultValue);
        const int level = std::stoi(value);
        return level >= row.lowest && level <= row.highest ? std::to_string(level) : std::string(row.defaultValue);
    }
    case SettingKind::Names:
        return ini.loadValue(row.section, row.key, row.defaultValue, kListBufferSize);
    // A device not there now, or a scheme path that is no scheme's, stays chosen.
    case SettingKind::Pick:
    case SettingKind::SchemeList:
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

const Setting* settingNamed(std::string_view name) {
    const auto table = settingTable();
    const auto found = std::find_if(table.begin(), table.end(), [name](const Setting& s) { return s.name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::size_t settingIndex(const Setting& row) { return static_cast<std::size_t>(&row - settingTable().data()); }

}  // namespace rondu::app
