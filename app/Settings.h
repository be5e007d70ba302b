#pragma once
// The program's settings, one row each: where config/sound.ini keeps it, its
// default, its kind, its caption, where it shows and the code that applies
// it. Loading, saving, the menu's switches and captions and the settings
// window all come from this table, so a new setting is a row (and its
// captions). A value travels as the text the file holds ("1", "75", "en",
// "Ctrl+Alt+M", a list of names), read back already checked.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Languages.h"

namespace rondu::platform {
class System;
}
namespace rondu::schemes {
class RonduIni;
}

namespace rondu::app {

inline constexpr std::string_view kOn = "1", kOff = "0";
inline std::string switchText(bool on) { return std::string(on ? kOn : kOff); }

// What a row is, which says how the file, the menu and the window treat it.
enum class SettingKind {
    Switch,          // one of two values, off and on ("0" and "1" unless the row names others)
    Level,           // a whole number from lowest to highest
    KeyCombination,  // a hotkey, as typing::parseHotkey reads it
    Names,           // program names, as typing::QuietPrograms writes them
    Pick,            // one of the choices the row lists as they are now
    SchemeList,      // a scheme folder, chosen from the schemes there
};

enum class SettingId {
    Scheme, Instant, Volume, Stereo, Autostart, QuietFullscreen, Mouse, QuietIn, QuietCalls, Hotkey, Language,
    Vary, Device, ShowState,
    Other,  // a row the program's code never names
};

// Where a setting shows: the popup menu, the settings window, or both.
enum class Shown { Menu, Window, Both };

// The settings window's pages, in order.
enum class Page { Schemes, Sound, Quiet, General };

// What the rows apply their values through, and read those the program
// does not take from the file alone.
class SettingsHost {
public:
    virtual platform::System& system() = 0;
    virtual std::string scheme() const = 0;
    virtual void setScheme(const std::string& folder, bool starting) = 0;
    virtual void setInstant(bool on) = 0;
    virtual void setVolume(int percent) = 0;
    virtual void setVariation(int level) = 0;
    virtual void setOutputDevice(const std::string& id) = 0;
    virtual void setStereo(bool on) = 0;
    virtual void setQuietFullscreen(bool on) = 0;
    virtual void setMouse(bool on) = 0;
    virtual void setQuietIn(const std::string& names) = 0;
    virtual void setQuietCalls(bool on) = 0;
    // As the program took it: text that is no hotkey leaves the default.
    virtual std::string hotkeyText() const = 0;
    virtual void setHotkey(const std::string& text) = 0;
    virtual void setShowState(bool on) = 0;
    // A language's code or "system", as Language= holds it; read back as the
    // program took it: a code it has no translation for reads as the default.
    virtual std::string languageSetting() const = 0;
    virtual void setLanguage(const std::string& setting) = 0;

protected:
    ~SettingsHost() = default;
};

// One of a pick's choices: what the file keeps, and what the window shows:
// the system's name for it (none: the value), or a caption of the window's own.
struct Choice {
    std::string value, caption;
    std::string_view WindowCaptions::*captionIn = nullptr;
};

struct Setting {
    SettingId id;
    std::string_view name;  // the settings window's row
    // In config/sound.ini; no key: the system keeps it (the login entry).
    std::string_view section, key;
    std::string_view defaultValue;
    SettingKind kind;
    // The caption, in every language.
    std::string_view MenuCaptions::*caption;
    Shown shown = Shown::Both;
    // In the settings window: its page, and what its tooltip says.
    Page page = Page::General;
    std::string_view WindowCaptions::*tooltip = nullptr;
    // The popup menu's entry that shows it; a switch's (an entry with a check
    // mark) and a pick's (a submenu of its choices) are made from the row, the
    // others' (the scheme and volume submenus) by the program.
    std::string_view menuEntry = {};
    // A switch's values, off then on.
    std::array<std::string_view, 2> values = {kOff, kOn};
    int lowest = 0, highest = 0;  // a level's range
    std::string_view unit = {};   // a level's, shown after its number
    // A pick's choices now, asked as the window shows (the menu's, as the
    // program starts); and what tells of a change to them while the window is
    // open (an empty callback: no more), for choices that come and go.
    std::vector<Choice> (*choices)(platform::System& system) = nullptr;
    void (*follow)(platform::System& system, std::function<void()> changed) = nullptr;
    // At the start a value that is the default is applied only where this
    // says so; elsewhere the program already holds it, and a switch asks
    // the system for something only when on.
    bool defaultAppliedAtStart = false;
    // What makes a value the program's, given whether the program is
    // starting; none: the value is only kept (and written).
    void (*apply)(SettingsHost& host, const std::string& value, bool starting) = nullptr;
    // The value the program holds now where it may differ from the last one
    // applied (a system's, a menu's); none: the last one applied.
    std::string (*current)(SettingsHost& host) = nullptr;

    bool inMenu() const { return shown != Shown::Window; }
    bool inWindow() const { return shown != Shown::Menu; }
    bool inFile() const { return !key.empty(); }
    bool isOn(std::string_view value) const { return value == values[1]; }
    std::string switchedTo(bool on) const { return std::string(values[on ? 1 : 0]); }
};

// Every setting, in the order the menu shows them and the start reads them.
std::span<const Setting> settingTable();
const Setting& setting(SettingId id);
// The row the window names so; null for none.
const Setting* settingNamed(std::string_view name);
// The row's place in the table.
std::size_t settingIndex(const Setting& row);

// The value the file holds, checked against the row: a value of the wrong
// kind or out of range reads as the default (a hotkey is checked as it is
// applied, which says what was wrong).
std::string readSetting(schemes::RonduIni& ini, const Setting& row);
void writeSetting(schemes::RonduIni& ini, const Setting& row, const std::string& value);

}  // namespace rondu::app
