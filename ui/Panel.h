#pragma once
// A window of settings as rows that the core describes and each toolkit
// draws with its own controls: a switch as a check box, a level as a slider,
// a choice as a list, a pick as a drop-down list, names as a list with a
// field to add one, a key combination as a field that takes the next
// combination pressed. A row may
// have buttons beside it. Below the rows: a line for a refusal or a failure,
// and while something runs, a progress bar with a Cancel button.
#include <functional>
#include <string>
#include <vector>

namespace rondu::ui {

// A choice is a list left open, with buttons that work on the item selected
// there; a pick is a short list to choose from and nothing more.
enum class RowKind { Switch, Level, Choice, Pick, Names, KeyCombination };

// A button of a row. One that cannot do anything now is drawn disabled, and
// its tooltip says why.
struct PanelAction {
    std::string caption;
    char accessKey = 0;  // see ui/AccessKeys.h; 0 for none
    bool enabled = true;
    std::string tooltip;
    bool operator==(const PanelAction&) const = default;
};

struct PanelRow {
    std::string name;  // the row's own, never shown: "Scheme", "Instant", ...
    RowKind kind = RowKind::Switch;
    std::string caption;
    char accessKey = 0;  // see ui/AccessKeys.h; 0 for none
    // Switch: "1" or "0"; Level: the number; Choice: the chosen item, "" for
    // none; Pick: the chosen item's place in items ("0" for the first), since
    // two items may read alike; KeyCombination: as the settings file writes it.
    std::string value;
    std::vector<std::string> items;        // Choice, Pick: to choose from; Names: the names
    // Choice: the item highlighted, which its buttons work on; the toolkit
    // shows it so at every redraw and tells the model when the user moves it.
    std::string selected;
    std::vector<std::string> suggestions;  // Names: offered for the field (programs running now)
    int lowest = 0, highest = 0;           // Level
    std::vector<int> marks;                // Level: values marked on the scale (100 %)
    std::string unit;                      // Level: shown after the number ("%")
    std::vector<PanelAction> actions;      // the row's buttons, in order
    // The caption of the page it is on, one of Panel::pages.
    std::string page;
    std::string tooltip;      // what the row does
    std::string placeholder;  // Names, KeyCombination: shown in the empty field
};

// A page of the window (a tab), which holds the rows that name it.
struct PanelPage {
    std::string caption;
    char accessKey = 0;
};

struct Panel {
    std::string caption;
    // The window's language as a locale name ("zh_CN", "en"), for the
    // toolkit's own texts in its dialogs.
    std::string language;
    // Mirrored, for a language written right to left.
    bool rightToLeft = false;
    // The pages the rows are grouped on, in order; none: one page.
    std::vector<PanelPage> pages;
    std::vector<PanelRow> rows;
    std::string message;         // shown under the rows; "" for none
    bool running = false;        // a task runs, which Cancel stops
    int done = 0, total = 0;     // its progress; total 0: not known yet
    std::string cancelCaption;
};

// What the core answers to the window's controls. Every call comes from the
// toolkit's event loop; after each, and whenever the core changes a value
// itself, onChange tells the window to draw panel() again.
class PanelModel {
public:
    virtual ~PanelModel() = default;
    virtual const Panel& panel() = 0;
    // The user set a row's value, as PanelRow::value holds it.
    virtual void change(const std::string& row, const std::string& value) = 0;
    // The user pressed a row's button: selected is the row's selected item
    // (Choice, Names), typed the text in its field (Names); "" for none.
    virtual void act(const std::string& row, int action, const std::string& selected, const std::string& typed) = 0;
    // The user moved the highlight in a choice's list to item.
    virtual void select(const std::string& row, const std::string& item) = 0;
    // Folders or files dropped onto the window.
    virtual void drop(const std::vector<std::string>& paths) = 0;
    virtual void cancel() = 0;
    // The window was put out of sight (Esc, its close box; not minimized).
    virtual void hidden() {}
    std::function<void()> onChange;
};

}  // namespace rondu::ui
