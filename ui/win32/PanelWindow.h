#pragma once
// The settings window on Win32, drawn from the core's model (ui/Panel.h):
//  - a top-level window owned by the toolkit's hidden owner (no taskbar
//    button), made per-monitor DPI aware on its own (the thread's awareness
//    set around its making, where the system has it), laid out in dialog
//    units of the system's message font at the window's DPI, and laid out
//    again on WM_DPICHANGED and when the message font changes;
//  - a row as common controls: a switch as a check box, a level as a
//    trackbar with its number, a choice as a list box (the model says what it
//    highlights, and hears when the user moves it), a pick as a drop-down
//    list, names as an editable combo box of suggestions over a list box, a
//    key combination as a read-only field that takes the next combination
//    pressed; the row's buttons beside it. Under the rows a line for the model's message, and a
//    progress bar with its Cancel button while a task runs;
//  - keyboard: Tab through the controls (the toolkit's loop hands this
//    window's messages to IsDialogMessageW), Enter on a button presses it
//    and in the combo box presses the row's first button, Esc hides;
//  - files dropped on it (WM_DROPFILES) go to the model as UTF-8 paths;
//  - the pack picker (GetOpenFileNameW) and the Yes/No question it owns.
// Every redraw reads panel() and changes the controls in place; the rows
// are made again only when the model's set of rows changes.
#include <windows.h>
#include <shellapi.h>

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
        PanelRow shown;          // what the controls show now
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK keyFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(WORD id, WORD code, HWND child);
    void keyPressed(HWND field, WPARAM key);
    void dropped(HDROP drop);

    void redraw();
    void makeRows(const Panel& panel);
    bool update(Row& row, const PanelRow& now);
    bool updateFooter(const Panel& panel);
    HWND child(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int id);
    void setFont();
    int textWidth(const std::string& text) const;
    void layout();

    HINSTANCE instance_;
    PanelModel& model_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    int unitX_ = 6, unitY_ = 13;  // the font's average character width and height, in pixels
    std::vector<Row> rows_;
    HWND rule_ = nullptr, message_ = nullptr, progress_ = nullptr, cancel_ = nullptr;
    Panel drawn_;            // the footer as drawn
    HWND focus_ = nullptr;   // the control that had the focus when the window lost it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // watched by the model's onChange
};

// The system's file picker for a pack (a .zip or a pack's config.json),
// owned by owner; "" when the user cancelled.
std::string choosePack(HWND owner, const std::string& caption);
// A question with Yes and No, owned by owner: true for Yes.
bool confirm(HWND owner, const std::string& caption, const std::string& question);

}  // namespace rondu::ui::win32
