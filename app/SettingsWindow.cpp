#include "app/SettingsWindow.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/frmIcon.h"
#include "base/AsciiCase.h"
#include "platform/System.h"
#include "schemes/ImportReasons.h"
#include "schemes/PackConfigFiles.h"
#include "schemes/RonduIni.h"
#include "schemes/SchemeFolders.h"
#include "schemes/SchemeMenu.h"
#include "ui/AccessKeys.h"
#include "ui/Toolkit.h"

namespace rondu::app {

namespace {

std::string text(std::string_view s) { return std::string(s); }

// A level, or a place in a list, as the toolkit hands it over: the number
// alone, nothing around it.
std::optional<int> wholeNumber(const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

// The tool's progress line, "N/M".
bool readProgress(const std::string& line, int& done, int& total) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) return false;
    const char* end = line.data() + line.size();
    const auto first = std::from_chars(line.data(), line.data() + slash, done);
    const auto second = std::from_chars(line.data() + slash + 1, end, total);
    return first.ptr == line.data() + slash && first.ec == std::errc() && second.ptr == end &&
           second.ec == std::errc() && total > 0;
}

// The tool's last line on success: Scheme "NAME" written to FOLDER; ...
std::string importedScheme(const std::string& line) {
    constexpr std::string_view before = "Scheme \"", after = "\" written to ";
    if (line.rfind(before, 0) != 0) return {};
    const auto end = line.rfind(after);
    if (end == std::string::npos || end < before.size()) return {};
    return line.substr(before.size(), end - before.size());
}

// A pack's configuration file stands for the folder it is in, which the tool reads.
std::string packOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return path;
    const std::string_view name = std::string_view(path).substr(slash + 1);
    for (const std::string_view config : schemes::kPackConfigFiles)
        if (sameNameIgnoringCase(name, config)) return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
    return path;
}

// A page's caption, in the window's language.
std::string_view pageCaption(const WindowCaptions& c, Page page) {
    switch (page) {
    case Page::Schemes: return c.schemesPage;
    case Page::Sound: return c.soundPage;
    case Page::Quiet: return c.quietPage;
    case Page::General: return c.generalPage;
    }
    return c.generalPage;
}
constexpr Page kPages[] = {Page::Schemes, Page::Sound, Page::Quiet, Page::General};

// Access keys from the English captions, the same in both languages: the
// pages' first, then on each page its rows' and their buttons', which must
// not meet a page's.
void chooseAccessKeys(ui::Panel& panel, const ui::Panel& english) {
    std::vector<std::string> hints;
    for (const ui::PanelPage& page : english.pages) hints.push_back(page.caption);
    const std::vector<char> pageKeys = ui::chooseAccessKeys(hints);
    const std::string taken(pageKeys.begin(), pageKeys.end());
    for (std::size_t p = 0; p < panel.pages.size(); ++p) {
        panel.pages[p].accessKey = pageKeys[p];
        hints.clear();
        for (const ui::PanelRow& row : english.rows) {
            if (row.page != english.pages[p].caption) continue;
            hints.push_back(row.caption);
            for (const ui::PanelAction& action : row.actions) hints.push_back(action.caption);
        }
        const std::vector<char> keys = ui::chooseAccessKeys(hints, taken);
        std::size_t k = 0;
        for (ui::PanelRow& row : panel.rows) {
            if (row.page != panel.pages[p].caption) continue;
            row.accessKey = keys[k++];
            for (ui::PanelAction& action : row.actions) action.accessKey = keys[k++];
        }
    }
}

// Whether two panels hold the same captions in the same places, so that
// their access keys are the same.
bool sameCaptions(const ui::Panel& a, const ui::Panel& b) {
    auto pages = [](const ui::Panel& p) {
        std::vector<std::string> out;
        for (const ui::PanelPage& page : p.pages) out.push_back(page.caption);
        return out;
    };
    auto rows = [](const ui::Panel& p) {
        std::vector<std::string> out;
        for (const ui::PanelRow& row : p.rows) {
            out.push_back(row.page + '\n' + row.caption);
            for (const ui::PanelAction& action : row.actions) out.push_back(action.caption);
            out.emplace_back();
        }
        return out;
    };
    return pages(a) == pages(b) && rows(a) == rows(b);
}

void copyAccessKeys(const ui::Panel& from, ui::Panel& to) {
    for (std::size_t p = 0; p < to.pages.size(); ++p) to.pages[p].accessKey = from.pages[p].accessKey;
    for (std::size_t r = 0; r < to.rows.size(); ++r) {
        to.rows[r].accessKey = from.rows[r].accessKey;
        for (std::size_t a = 0; a < to.rows[r].actions.size(); ++a)
            to.rows[r].actions[a].accessKey = from.rows[r].actions[a].accessKey;
    }
}

// The panel whose captions are the keys' hints for a panel in a language
// (app/Languages.h), given the same panel in English.
ui::Panel hintsFor(const LanguageInfo& language, const ui::Panel& own, ui::Panel english) {
    auto hint = [&](const std::string& caption, std::string& inEnglish) { inEnglish = accessHint(language, caption, inEnglish); };
    for (std::size_t p = 0; p < english.pages.size(); ++p) hint(own.pages[p].caption, english.pages[p].caption);
    for (std::size_t r = 0; r < english.rows.size(); ++r) {
        hint(own.rows[r].caption, english.rows[r].caption);
        hint(own.rows[r].page, english.rows[r].page);
        for (std::size_t a = 0; a < english.rows[r].actions.size(); ++a)
            hint(own.rows[r].actions[a].caption, english.rows[r].actions[a].caption);
    }
    return english;
}

// Where a pick keeps its chosen one's caption, beside its own key.
std::string nameKey(const Setting& row) { return std::string(row.key) + "Name"; }

bool isBundled(std::string_view name) {
    return std::find(std::begin(kBundledSchemes), std::end(kBundledSchemes), name) != std::end(kBundledSchemes);
}

}  // namespace

SettingsWindow::SettingsWindow(ui::Toolkit& toolkit, platform::System& system, frmIcon& icon)
    : toolkit_(toolkit),
      system_(system),
      icon_(icon),
      ini_(system),
      importTimer_(icon, kImportPollMs, false),
      previewTimer_(icon, kPreviewStepMs, false) {
    importTimer_.onTick = [this] { readImport(); };
    previewTimer_.onTick = [this] { previewStep(); };
    icon_.onSettingChanged = [this](const Setting& row) {
        // A new scheme may be one the list has not seen (an import's).
        if (row.kind == SettingKind::SchemeList && shown_) listSchemes();
        if (row.kind == SettingKind::Pick && following_) rememberChoiceName(row);
        redraw();
    };
}

SettingsWindow::~SettingsWindow() {
    if (following_) follow(false);
}

// Choices come and go while the window is open (devices plugged in and out).
void SettingsWindow::follow(bool on) {
    following_ = on;
    for (const Setting& row : settingTable()) {
        if (row.kind != SettingKind::Pick || !row.follow) continue;
        if (!on) {
            row.follow(system_, {});
            continue;
        }
        row.follow(system_, [this, &row] {
            readChoices(row);
            rememberChoiceName(row);
            redraw();
        });
    }
}

void SettingsWindow::readChoices(const Setting& row) {
    if (row.choices) picks_[settingIndex(row)].choices = row.choices(system_);
}

const WindowCaptions& SettingsWindow::captions() const { return *icon_.MenuLanguage->window; }

void SettingsWindow::show() {
    shown_ = true;
    // Asked as the window shows, not at every redraw (an import redraws it
    // at each progress line).
    listSchemes();
    runningPrograms_ = system_.runningPrograms();
    for (const Setting& row : settingTable()) {
        if (row.kind != SettingKind::Pick || !row.inWindow()) continue;
        readChoices(row);  // and followed from now on
        Pick& pick = picks_[settingIndex(row)];
        if (!following_) {
            pick.named = icon_.settingValue(row);
            pick.name = ini_.loadValue(row.section, nameKey(row));
        }
    }
    if (!following_) follow(true);
    for (const Setting& row : settingTable())
        if (row.kind == SettingKind::Pick && row.inWindow()) rememberChoiceName(row);
    toolkit_.showPanel(*this);
    redraw();
}

// Whenever the list is read again, the highlight goes back to the scheme in
// use: the list never shows one scheme as current and another highlighted.
void SettingsWindow::listSchemes() {
    schemeNames_ = icon_.schemeNames();
    highlighted_ = icon_.currentSchemeName();
}

void SettingsWindow::select(const std::string& rowName, const std::string& item) {
    const Setting* row = settingNamed(rowName);
    if (!row || row->kind != SettingKind::SchemeList) return;
    if (std::find(schemeNames_.begin(), schemeNames_.end(), item) == schemeNames_.end()) return;
    highlighted_ = item;
    redraw();
}

// Remove works on the highlighted scheme, but never on the one in use or on
// one that comes with the program; the tooltip says which it is.
ui::PanelAction SettingsWindow::removeSchemeAction(const WindowCaptions& c) const {
    ui::PanelAction remove{.caption = text(c.removeScheme), .tooltip = text(c.removeSchemeTip)};
    if (highlighted_ == icon_.currentSchemeName()) {
        remove.enabled = false;
        if (!highlighted_.empty()) remove.tooltip = text(c.currentNotRemovedTip);
    } else if (isBundled(schemes::trimSpaces(highlighted_))) {
        remove.enabled = false;
        remove.tooltip = text(c.bundledNotRemovedTip);
    }
    return remove;
}

void SettingsWindow::redraw() {
    if (shown_ && onChange) onChange();
}

void SettingsWindow::say(std::string_view line, const std::string& what) {
    message_ = text(line) + what;
    redraw();
}

// The lists are those read when the window showed or the scheme last changed.
const ui::Panel& SettingsWindow::panel() {
    const LanguageInfo& language = *icon_.MenuLanguage;
    panel_ = panelIn(language);
    // Chosen once for each set of captions: an import redraws the window at
    // every progress line.
    if (&language == keyedLanguage_ && sameCaptions(panel_, keyed_)) {
        copyAccessKeys(keyed_, panel_);
        return panel_;
    }
    chooseAccessKeys(panel_, &language == &english() ? panel_ : hintsFor(language, panel_, panelIn(english())));
    keyed_ = panel_;
    keyedLanguage_ = &language;
    return panel_;
}

ui::Panel SettingsWindow::panelIn(const LanguageInfo& language) {
    const MenuCaptions& menu = *language.menu;
    const WindowCaptions& c = *language.window;
    ui::Panel panel;
    panel.caption = text(c.title);
    panel.language = text(language.locale);
    panel.rightToLeft = language.rightToLeft;
    for (const Page page : kPages) panel.pages.push_back({text(pageCaption(c, page))});
    for (const Setting& row : settingTable()) {
        if (!row.inWindow()) continue;
        ui::PanelRow shown;
        shown.name = text(row.name);
        shown.caption = text(menu.*row.caption);
        shown.page = text(pageCaption(c, row.page));
        if (row.tooltip) shown.tooltip = text(c.*row.tooltip);
        shown.value = icon_.settingValue(row);
        switch (row.kind) {
        case SettingKind::Switch:
            shown.kind = ui::RowKind::Switch;
            shown.value = switchText(row.isOn(shown.value));
            break;
        case SettingKind::Level:
            shown.kind = ui::RowKind::Level;
            shown.lowest = row.lowest;
            shown.highest = row.highest;
            shown.unit = text(row.unit);
            // Full level, as recorded, where the range passes it.
            if (row.lowest < kFullLevel && row.highest > kFullLevel) shown.marks = {kFullLevel};
            break;
        case SettingKind::Pick:
            showPick(shown, row, c);
            break;
        case SettingKind::SchemeList:
            shown.kind = ui::RowKind::Choice;
            shown.items = schemeNames_;
            shown.value = icon_.currentSchemeName();
            shown.selected = highlighted_;
            shown.actions = {{.caption = text(c.preview), .tooltip = text(c.previewTip)},
                             {.caption = text(c.import), .tooltip = text(c.importTip)},
                             removeSchemeAction(c),
                             {.caption = text(c.openFolder), .tooltip = text(c.openFolderTip)}};
            break;
        case SettingKind::Names:
            shown.kind = ui::RowKind::Names;
            shown.items = typing::QuietPrograms(shown.value).names();
            shown.suggestions = runningPrograms_;
            shown.placeholder = text(c.quietInPlaceholder);
            shown.actions = {{.caption = text(c.add), .tooltip = text(c.addTip)},
                             {.caption = text(c.removeProgram), .tooltip = text(c.removeProgramTip)}};
            break;
        case SettingKind::KeyCombination:
            shown.kind = ui::RowKind::KeyCombination;
            shown.placeholder = text(c.hotkeyPlaceholder);
            shown.actions = {{.caption = text(c.reset), .tooltip = text(c.resetTip)}};
            break;
        }
        panel.rows.push_back(std::move(shown));
    }
    panel.message = message_;
    // Otherwise turning mouse sounds on would seem to do nothing.
    if (message_.empty() && icon_.Mouse && !icon_.schemeHasMouseSounds())
        panel.message = text(c.noMouseSounds) + icon_.currentSchemeName();
    panel.running = importing_;
    panel.done = done_;
    panel.total = total_;
    panel.cancelCaption = text(c.cancel);
    return panel;
}

// The choices as the system last told them, which may read alike; a chosen
// one that is not there now is still shown, by its caption when it was last
// there (by its value where it never was), so that the user sees what is set.
void SettingsWindow::showPick(ui::PanelRow& shown, const Setting& row, const WindowCaptions& c) {
    Pick& pick = picks_[settingIndex(row)];
    shown.kind = ui::RowKind::Pick;
    pick.shownValues.clear();
    for (const Choice& choice : pick.choices) {
        shown.items.push_back(choice.captionIn  ? text(c.*choice.captionIn)
                              : choice.caption.empty() ? choice.value
                                                       : choice.caption);
        pick.shownValues.push_back(choice.value);
    }
    const std::string value = shown.value;
    const auto chosen = std::find(pick.shownValues.begin(), pick.shownValues.end(), value) - pick.shownValues.begin();
    if (chosen == std::ssize(pick.shownValues)) {
        const bool named = value == pick.named && !pick.name.empty();
        shown.items.push_back(text(c.notConnected) + (named ? pick.name : value));
        pick.shownValues.push_back(value);
    }
    shown.value = std::to_string(chosen);
}

void SettingsWindow::hidden() {
    if (following_) follow(false);
}

// Kept in the settings, so that a device unplugged before the program
// starts still shows by its name; written only when that changes.
void SettingsWindow::rememberChoiceName(const Setting& row) {
    if (!row.follow) return;  // choices that stay are always there to name it
    Pick& pick = picks_[settingIndex(row)];
    const std::string chosen = icon_.settingValue(row);
    std::string name = chosen == pick.named ? pick.name : std::string();
    const auto found = std::find_if(pick.choices.begin(), pick.choices.end(),
                                    [&](const Choice& choice) { return !chosen.empty() && choice.value == chosen; });
    if (found != pick.choices.end() && !found->caption.empty()) name = found->caption;
    pick.named = chosen;
    if (name == pick.name) return;
    pick.name = name;
    ini_.saveValue(row.section, nameKey(row), name);
}

void SettingsWindow::change(const std::string& rowName, const std::string& value) {
    const Setting* found = settingNamed(rowName);
    if (!found || !found->inWindow()) return;
    const Setting& row = *found;
    message_.clear();
    switch (row.kind) {
    case SettingKind::Switch:
        if (value == kOn || value == kOff) icon_.changeSetting(row, row.switchedTo(value == kOn));
        break;
    case SettingKind::Level:
        if (const auto level = wholeNumber(value); level && *level >= row.lowest && *level <= row.highest)
            icon_.changeSetting(row, std::to_string(*level));
        break;
    case SettingKind::Pick: {
        const std::vector<std::string>& values = picks_[settingIndex(row)].shownValues;
        if (const auto place = wholeNumber(value); place && *place >= 0 && *place < std::ssize(values))
            icon_.changeSetting(row, values[static_cast<std::size_t>(*place)]);
        break;
    }
    case SettingKind::SchemeList:
        if (std::find(schemeNames_.begin(), schemeNames_.end(), value) != schemeNames_.end())
            icon_.changeSetting(row, schemes::schemePath(schemes::trimSpaces(value)));
        break;
    case SettingKind::KeyCombination:
        changeHotkey(row, value);
        break;
    case SettingKind::Names:
        break;  // through its buttons
    }
    redraw();
}

// A combination pressed in the hotkey field: one without Ctrl, Shift or Alt
// is refused, and so is one whose key cannot be the hotkey's.
void SettingsWindow::changeHotkey(const Setting& row, const std::string& combination) {
    if (const auto hotkey = typing::parseHotkey(combination)) {
        icon_.changeSetting(row, typing::hotkeyText(*hotkey));
        return;
    }
    const bool modifier = combination.find('+') != std::string::npos;
    say(modifier ? captions().notAHotkey : captions().hotkeyNeedsModifier, combination);
}

void SettingsWindow::act(const std::string& rowName, int action, const std::string& selected,
                         const std::string& typed) {
    const Setting* row = settingNamed(rowName);
    if (!row) return;
    message_.clear();
    if (row->kind == SettingKind::SchemeList) {
        switch (action) {
        case kPreview: {
            // The highlighted scheme, for the preview only: keys typed
            // meanwhile, and after it, play the scheme in use.
            const std::string name = selected.empty() ? highlighted_ : selected;
            icon_.previewScheme(name.empty() ? icon_.SoundScheme : schemes::schemePath(schemes::trimSpaces(name)));
            previewStep_ = 0;
            previewStep();
            toolkit_.startTimer(previewTimer_);
            break;
        }
        case kImport:
            if (const std::string path = toolkit_.choosePack(text(captions().pickPack)); !path.empty())
                drop({path});
            break;
        case kRemove:
            if (!selected.empty()) removeScheme(selected);
            break;
        case kOpenFolder:
            system_.shellExecute(icon_.hWnd(), "open", schemes::kSoundFolder, "", "", platform::SW_SHOWNORMAL);
            break;
        }
    } else if (row->kind == SettingKind::KeyCombination && action == kReset) {
        icon_.changeSetting(*row, text(row->defaultValue));
    } else if (row->kind == SettingKind::Names) {
        changeQuietPrograms(*row, action, schemes::trimSpaces(action == kAdd ? typed : selected));
    }
    redraw();
}

// Add adds, Remove removes; neither flips. A name added that none of the
// programs offered has may be misspelt: it is taken, with a note, since the
// program may simply not be open now.
void SettingsWindow::changeQuietPrograms(const Setting& row, int action, const std::string& name) {
    typing::QuietPrograms programs(icon_.settingValue(row));
    const bool oneName = name.find(typing::kProgramSeparator) == std::string::npos;
    if (name.empty() || !oneName || programs.has(name) != (action == kRemoveProgram)) return;
    programs.toggle(name);
    icon_.changeSetting(row, programs.text());
    const bool offered = std::any_of(runningPrograms_.begin(), runningPrograms_.end(),
                                     [&](const std::string& n) { return sameNameIgnoringCase(n, name); });
    if (action == kAdd && !offered) say(captions().notAWindowProgram, name);
}

void SettingsWindow::removeScheme(const std::string& name) {
    const WindowCaptions& c = captions();
    if (name == icon_.currentSchemeName()) return say(c.currentNotRemoved, name);
    if (isBundled(schemes::trimSpaces(name))) return say(c.bundledNotRemoved, name);
    if (!toolkit_.confirm(text(c.title), text(c.removeQuestion) + name)) return;
    std::string folder = schemes::schemePath(name);
    folder.pop_back();  // the folder itself, not its contents
    if (!system_.moveToTrash(folder)) return say(c.notTrashed, name);
    listSchemes();  // the menu drops it too
}

// Packs are imported one at a time; those dropped meanwhile wait their turn.
void SettingsWindow::drop(const std::vector<std::string>& paths) {
    waitingPacks_.insert(waitingPacks_.end(), paths.begin(), paths.end());
    if (!importing_) message_.clear();
    importNext();
}

void SettingsWindow::importNext() {
    if (importing_ || waitingPacks_.empty()) return;
    const std::string next = waitingPacks_.front();
    waitingPacks_.pop_front();
    startImport(next);
}

void SettingsWindow::startImport(const std::string& chosen, bool replace) {
    const std::string path = packOf(chosen);
    importedPack_ = path;
    importedName_.clear();
    lastError_.clear();
    reason_.clear();
    std::vector<std::string> args{"import", "--progress", "--reasons", "--sound-dir", text(schemes::kSoundFolder)};
    if (replace) args.push_back("--force");
    args.insert(args.end(), {"--", path});
    std::string problem;
    if (!system_.startSchemeTool(args, problem)) return say(captions().toolNotStarted, problem);
    importing_ = true;
    done_ = total_ = 0;
    // What the last pack came to stays in view while the next one runs.
    if (message_.empty()) message_ = text(captions().importing) + path;
    toolkit_.startTimer(importTimer_);
    redraw();
}

// Returns whether the tool has ended, and then what it came to is shown;
// asked, a scheme of the same name is replaced.
bool SettingsWindow::readImport(bool mayAsk) {
    const platform::System::ToolOutput output = system_.readSchemeTool();
    for (const std::string& line : output.out) {
        int done = 0, total = 0;
        if (readProgress(line, done, total)) {
            done_ = done;
            total_ = total;
        } else if (std::string name = importedScheme(line); !name.empty()) {
            importedName_ = std::move(name);
        }
    }
    for (const std::string& line : output.err) {
        if (line.rfind(schemes::kReasonPrefix, 0) == 0) reason_ = line.substr(schemes::kReasonPrefix.size());
        else lastError_ = line;
    }
    if (!output.ended) {
        redraw();
        return false;
    }
    toolkit_.stopTimer(importTimer_);
    importing_ = false;
    total_ = 0;
    if (output.exitCode == 0 && !importedName_.empty()) {
        message_ = text(captions().imported) + importedName_;
        icon_.changeSetting(SettingId::Scheme, schemes::schemePath(importedName_));
    } else if (const std::string name = reasonSubject(schemes::reason::kExists); !name.empty()) {
        const WindowCaptions& c = captions();
        if (mayAsk && toolkit_.confirm(text(c.title), text(c.replaceQuestion) + name)) {
            startImport(importedPack_, true);
            return true;
        }
        message_ = text(c.notReplaced) + name;
    } else {
        message_ = refusal(output.exitCode);
    }
    redraw();
    importNext();
    return true;
}

// What follows the reason's code on its line, where the code is `code`.
std::string SettingsWindow::reasonSubject(std::string_view code) const {
    const std::string_view line = reason_;
    if (line.rfind(code, 0) != 0 || line.size() <= code.size() + 1 || line[code.size()] != ' ') return {};
    return std::string(line.substr(code.size() + 1));
}

// The tool's reason in the window's language; one the window does not know
// (a newer tool's) as the tool put it.
std::string SettingsWindow::refusal(int exitCode) const {
    using Caption = std::string_view WindowCaptions::*;
    static constexpr std::pair<std::string_view, Caption> kReasons[] = {
        {schemes::reason::kNotAPack, &WindowCaptions::notAPack},
        {schemes::reason::kAudio, &WindowCaptions::badAudio},
        {schemes::reason::kTooLarge, &WindowCaptions::tooLarge},
        {schemes::reason::kBadPack, &WindowCaptions::badPack},
        {schemes::reason::kSoundFolder, &WindowCaptions::soundFolderRefused},
    };
    for (const auto& [code, caption] : kReasons)
        if (reason_ == code) return text(captions().*caption) + importedPack_;
    return lastError_.empty() ? "rondu-scheme: exit status " + std::to_string(exitCode) : lastError_;
}

// The tool's replace leaves nothing of a pack it did not finish. One that
// finished before the user pressed Cancel is shown as it ended.
void SettingsWindow::cancel() {
    if (!importing_) return;
    waitingPacks_.clear();
    if (readImport(false)) return;
    system_.stopSchemeTool();
    toolkit_.stopTimer(importTimer_);
    importing_ = false;
    total_ = 0;
    say(captions().importCancelled);
}

// Letter, space, enter, backspace, and a release where the scheme has one.
void SettingsWindow::previewStep() {
    const frmIcon::Asked asked(icon_);
    switch (previewStep_++) {
    case 0: icon_.PlayLetter(); return;
    case 1: icon_.PlaySpace(); return;
    case 2: icon_.PlayEnter(); return;
    case 3: icon_.PlayBackspace(); return;
    case 4: icon_.PlayLetterRelease(); return;
    default:
        toolkit_.stopTimer(previewTimer_);
        icon_.endPreview();
    }
}

}  // namespace rondu::app
