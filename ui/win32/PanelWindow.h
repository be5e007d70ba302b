#pragma once
// The settings window on Win32, drawn from the core's model (ui/Panel.h):
//  - a top-level window owned by the toolkit's hidden owner (no taskbar
//    button), made per-monitor DPI aware on its own (the thread's awareness
//    set around its making, where the system has it), laid out in dialog
//    units of the system's message font at the window's DPI, and laid out
//    again on WM_DPICHANGED and when the message font changes;
//  - the model's pages as the tabs of a tab control, each page's rows shown
//    only on its tab; the controls are the window's own children over the
//    tab control (below them all, so that it never paints over them);
//  - a row as common controls: a switch as a check box, a level as a
//    trackbar with its number and unit, a choice as a list box (the model
//    says what it highlights, and hears when the user moves it), a pick as a
//    drop-down list, names as an editable combo box of suggestions over a
//    list box, a key combination as a field that takes the next combination
//    pressed (empty, with its placeholder, while it waits for one); the
//    row's buttons beside it, each with its tooltip and disabled when the
//    model says it cannot work now; the row's tooltip on its label and
//    controls. Under the tabs, in a place of its own that never moves, a
//    line for the model's message, and a progress bar with its Cancel
//    button while a task runs;
//  - keyboard: Tab through the controls (the toolkit's loop hands this
//    window's messages to IsDialogMessageW), Alt with a control's or a
//    tab's access key, Ctrl+Tab and Ctrl+PageDown to the next tab, Enter on
//    a button presses it and in the combo box presses the row's first
//    button, Esc hides;
//  - files dropped on it (WM_DROPFILES) go to the model as UTF-8 paths;
//  - the pack picker (GetOpenFileNameW) and the Yes/No question it owns
//    (PanelDialogs.h).
// Each kind of row is in one place, PanelRows.cpp; the key field in
// PanelKeyField.cpp, the font at the window's DPI in PanelDpi.cpp, the
// layout in PanelLayout.cpp and the tooltips in PanelTips.cpp.
// Every redraw reads panel() and changes the controls in place; the rows
// are made again only when the model's set of rows changes.
#include <windows.h>
#include <shellapi.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Panel.h"

namespace rondu::ui::win32 {

class PanelWindow {
public:
    // Made hidden; the model's onChange redraws it from then on.
    PanelWindow(HINSTANCE instance, HWND owner, PanelModel& model, HICON bigIcon, HICON smallIcon);
    ~PanelWindow();
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    // Shows the window and brings it to the front.
    void show();
    HWND hwnd() const { return hwnd_; }
    const PanelModel& model() const { return model_; }
    // A key for the window before the dialog manager sees it: true when
    // taken (Ctrl+Tab and its kin, and Alt with a tab's access key, which turn the pages).
    bool takesKey(const MSG& msg);

    // The window class, so outside tools (and the tests) can find it.
    static constexpr const wchar_t* kClass = L"RonduPanel";

private:
    struct Row {
        std::string name;
        RowKind kind = RowKind::Switch;
        HWND label = nullptr;    // the caption beside the control; none for a switch
        HWND control = nullptr;  // check box, trackbar, list box, drop-down list or key field
        HWND field = nullptr;    // names: the combo box; a level: its number
        std::vector<HWND> buttons;
        int page = 0;            // its tab
        PanelRow shown;          // what the controls show now
        std::vector<HWND> windows() const;  // every window of the row
    };

    // What the buttons of a row take: the item highlighted, the name typed.
    struct Taken {
        std::string selected, typed;
    };
    // What a kind of row does (PanelRows.cpp); a call left empty does nothing.
    struct RowKindWays {
        // Makes the row's label, control and field, and a button that goes among them.
        void (*make)(PanelWindow& window, Row& row, const PanelRow& described, int id) = nullptr;
        // Shows what the model holds now over what it held before; true when
        // the controls must move.
        bool (*show)(PanelWindow& window, Row& row, const PanelRow& before, const PanelRow& now) = nullptr;
        // A notification of the row's control (WM_COMMAND), or of its scroll (WM_HSCROLL).
        void (*heard)(PanelWindow& window, const Row& row, WORD code) = nullptr;
        void (*scrolled)(PanelWindow& window, const Row& row, WORD code) = nullptr;
        // Enter with the focus on it; true when taken.
        bool (*entered)(PanelWindow& window, const Row& row, HWND focus) = nullptr;
        Taken (*taken)(const Row& row) = nullptr;
        bool labelled = true;  // a label beside it; else its caption is its control's
        bool ownKeys = false;  // its control takes every key, none for the window
    };
    static const RowKindWays& ways(RowKind kind);

    // Control ids: a row's controls from kFirstRowId on, kIdsPerRow to a row:
    // the control, its field, then its buttons.
    static constexpr int kFirstRowId = 100;
    static constexpr int kIdsPerRow = 16;
    static constexpr int kControlPart = 0, kFieldPart = 1, kFirstButtonPart = 2;
    // Posted to itself: the window draws the model again once the message
    // that posted it is done with.
    static constexpr UINT kRedrawLater = WM_APP + 1;
    // Posted to itself: the window turns to the model's direction.
    static constexpr UINT kMirrorLater = WM_APP + 2;

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK keyFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(WORD id, WORD code, HWND child);
    void keyPressed(HWND field, WPARAM key);
    void dropped(HDROP drop);

    void redraw();
    void mirror();
    void makeRows(const Panel& panel);
    bool update(Row& row, const PanelRow& now);
    bool updateFooter(const Panel& panel);
    HWND child(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int id);
    void addButton(Row& row, int id);  // the row's next button
    void setFont();  // PanelDpi.cpp
    int textWidth(const std::string& text) const;
    void layout();  // PanelLayout.cpp
    void showPage(int page);
    // PanelTips.cpp
    void addButtonTips();
    void setTip(HWND tool, const std::string& text);
    void placeTips();

    // Tooltips of disabled buttons, which get no mouse messages: shown over
    // their place in this window, from this id on.
    static constexpr UINT_PTR kFirstButtonTip = 1;

    HINSTANCE instance_;
    PanelModel& model_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    int unitX_ = 6, unitY_ = 13;  // the font's average character width and height, in pixels
    std::vector<Row> rows_;            // in the model's order
    std::vector<std::size_t> order_;   // rows_ in the order made: page by page
    HWND tabs_ = nullptr, tips_ = nullptr;
    HWND message_ = nullptr, progress_ = nullptr, cancel_ = nullptr;
    std::vector<PanelPage> pages_;  // the tabs as drawn
    std::map<HWND, std::wstring> tipTexts_;  // each tool's tooltip, as given
    int page_ = 0;           // the tab shown
    bool mirrored_ = false;  // laid out right to left (WS_EX_LAYOUTRTL)
    bool mirrorPosted_ = false, remake_ = false;
    Panel drawn_;            // the footer as drawn
    HWND focus_ = nullptr;   // the control that had the focus when the window lost it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // watched by the model's onChange
};

}  // namespace rondu::ui::win32
