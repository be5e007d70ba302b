#pragma once
// The program's settings, one row each: where config/sound.ini keeps it, its
// default, its kind, its caption, where it shows and the code that applies
// it. Loading, saving, the menu's switches and captions and the settings
// window all come from this table, so a new setting is a row and its apply
// code. A value travels as the text the file holds ("1", "75", "en",
// "Ctrl+Alt+M", a list of names), read back already checked.
#include <span>
#include <string>
#include <string_view>

#include "app/MenuCaptions.h"
#include "app/WindowCaptions.h"

namespace rondu::schemes {
class RonduIni;
}

namespace rondu::app {

class frmIcon;

enum class SettingKind {
    Switch,          // "1" on, "0" off
    Level,           // a whole number from lowest to highest
    Choice,          // one of choices, or any text where none are listed
    Names,           // program names, as typing::QuietPrograms writes them
    KeyCombination,  // a hotkey, as typing::parseHotkey reads it
};

enum class SettingId {
    Scheme, Instant, Volume, Stereo, Autostart, QuietFullscreen, Mouse, QuietIn, QuietCalls, Hotkey, Language,
    Vary, Device, ShowState,
};

// Where a setting shows: the popup menu, the settings window, or both.
enum class Shown { Menu, Window, Both };

// The settings window's pages, in order.
enum class Page { Schemes, Sound, Quiet, General };

struct Setting {
    SettingId id;
    std::string_view name;  // the settings window's row
    // In config/sound.ini; no key: the system keeps it (the login entry).
    std::string_view section, key;
    std::string_view defaultValue;
    SettingKind kind;
    // The caption in each language; the window's where it reads otherwise
    // than the menu's (the language entry names the other language).
    std::string_view MenuCaptions::*caption;
    std::string_view MenuCaptions::*windowCaption = nullptr;
    Shown shown = Shown::Both;
    // In the settings window: its page, and what its tooltip says.
    Page page = Page::General;
    std::string_view WindowCaptions::*tooltip = nullptr;
    // The popup menu's entry that shows it, by name; none for a setting the
    // menu does not show.
    std::string_view menuEntry = {};
    std::span<const std::string_view> choices = {};
    int lowest = 0, highest = 0;  // a level's range
    // At the start a value that is the default is applied only where this
    // says so; elsewhere the program already holds it, and a switch asks
    // the system for something only when on.
    bool defaultAppliedAtStart = false;
    // The value the program holds now, and what makes a value the
    // program's, given the value and whether the program is starting.
    std::string (*current)(const frmIcon& icon);
    void (*apply)(frmIcon& icon, const std::string& value, bool starting);

    bool inMenu() const { return shown != Shown::Window; }
    bool inWindow() const { return shown != Shown::Menu; }
    bool inFile() const { return !key.empty(); }
};

// Every setting, in the order the menu shows them and the start reads them.
std::span<const Setting> settingTable();
const Setting& setting(SettingId id);

// The value the file holds, checked against the row: a value of the wrong
// kind or out of range reads as the default (a hotkey is checked as it is
// applied, which says what was wrong).
std::string readSetting(schemes::RonduIni& ini, const Setting& row);
void writeSetting(schemes::RonduIni& ini, const Setting& row, const std::string& value);

inline constexpr std::string_view kOn = "1", kOff = "0";
inline std::string switchText(bool on) { return std::string(on ? kOn : kOff); }

}  // namespace rondu::app
