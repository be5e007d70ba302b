#pragma once
// The settings window's model: a row for each setting the table shows in the
// window, with its value as the program holds it now, and what the window's
// controls do. Every change goes through the main window (frmIcon), which
// applies it, shows it in the menu and writes it at once; a change made in
// the menu is drawn here at once too. Importing a pack runs rondu-scheme as a
// child process, so that a pack's decoders never run inside this program;
// its progress and its one-line reason come from the tool's output.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/Languages.h"
#include "app/Settings.h"
#include "schemes/RonduIni.h"
#include "ui/Form.h"
#include "ui/Panel.h"

namespace rondu::platform {
class System;
}
namespace rondu::ui {
class Toolkit;
}

namespace rondu::app {

class frmIcon;

// The schemes that come with the program, which the window does not remove.
inline constexpr std::string_view kBundledSchemes[] = {"IncrediMail", "Typewriter", "Soft Keys"};
// The preview's phrase: one sound every so many milliseconds.
inline constexpr int kPreviewStepMs = 180;
// A level that plays sounds as recorded, marked on the scale.
inline constexpr int kFullLevel = 100;
// How often a running import's output is read.
inline constexpr int kImportPollMs = 100;

class SettingsWindow : public ui::PanelModel {
public:
    SettingsWindow(ui::Toolkit& toolkit, platform::System& system, frmIcon& icon);
    ~SettingsWindow() override;
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;

    // Shows the window, or brings the open one to the front.
    void show();

    // ui::PanelModel
    const ui::Panel& panel() override;
    void change(const std::string& row, const std::string& value) override;
    void act(const std::string& row, int action, const std::string& selected, const std::string& typed) override;
    void select(const std::string& row, const std::string& item) override;
    void drop(const std::vector<std::string>& paths) override;
    void cancel() override;
    void hidden() override;

    // The buttons of the rows that have them, in order.
    enum SchemeAction { kPreview, kImport, kRemove, kOpenFolder };
    enum HotkeyAction { kReset };
    enum QuietAction { kAdd, kRemoveProgram };

private:
    const WindowCaptions& captions() const;
    // The rows in one language, without their access keys.
    ui::Panel panelIn(const LanguageInfo& language);
    void redraw();
    void listSchemes();
    ui::PanelAction removeSchemeAction(const WindowCaptions& c) const;
    void say(std::string_view text, const std::string& what = {});
    void changeHotkey(const Setting& row, const std::string& text);
    void showPick(ui::PanelRow& shown, const Setting& row, const WindowCaptions& c);
    void readChoices(const Setting& row);
    void follow(bool on);
    void rememberChoiceName(const Setting& row);
    void changeQuietPrograms(const Setting& row, int action, const std::string& name);
    void removeScheme(const std::string& name);
    void importNext();
    void startImport(const std::string& path, bool replace = false);
    bool readImport(bool mayAsk = true);
    std::string reasonSubject(std::string_view code) const;
    std::string refusal(int exitCode) const;
    void previewStep();

    ui::Toolkit& toolkit_;
    platform::System& system_;
    frmIcon& icon_;
    ui::Panel panel_;
    // The panel last given its access keys, and in which language.
    ui::Panel keyed_;
    const LanguageInfo* keyedLanguage_ = nullptr;
    std::string message_;
    bool shown_ = false;
    // As the window last showed (and, for the schemes, since the scheme last changed).
    std::vector<std::string> schemeNames_;
    std::string highlighted_;  // in the scheme list, what its buttons work on
    std::vector<std::string> runningPrograms_;
    // A pick's, by its row's place in the table.
    struct Pick {
        std::vector<Choice> choices;  // as the system last told
        // The chosen one's caption when it was last there, as the settings
        // keep it beside the row; "" where it never was since it was chosen.
        std::string name;
        std::string named;  // the value name belongs to
        // The value of each entry as last drawn, which a pick's place is read against.
        std::vector<std::string> shownValues;
    };
    std::map<std::size_t, Pick> picks_;
    bool following_ = false;  // the picks' choices, while the window is open
    schemes::RonduIni ini_;
    // The import running now (if importing_), and the packs dropped after it.
    bool importing_ = false;
    int done_ = 0, total_ = 0;  // its progress, as the tool last said
    std::deque<std::string> waitingPacks_;
    std::string importedPack_, importedName_, lastError_;
    std::string reason_;  // the tool's reason line, without its prefix
    ui::Timer importTimer_;
    ui::Timer previewTimer_;
    int previewStep_ = 0;
};

}  // namespace rondu::app
