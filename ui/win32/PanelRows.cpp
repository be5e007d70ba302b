// Each kind of row in one place: the controls it makes, how they show what
// the model holds, what they tell the model, and what its buttons take.
#include "ui/win32/PanelWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "ui/win32/PanelControls.h"

namespace rondu::ui::win32 {

using namespace panel;

const PanelWindow::RowKindWays& PanelWindow::ways(RowKind kind) {
    // A label before its control: Alt and its access key reach the control.
    static constexpr auto label = [](PanelWindow& w, Row& row) {
        row.label = w.child(WC_STATICW, L"", SS_LEFT | SS_NOTIFY, 0, -1);
    };
    static const RowKindWays kSwitch{
        .make = [](PanelWindow& w, Row& row, const PanelRow&, int id) {
            row.control = w.child(WC_BUTTONW, L"", BS_AUTOCHECKBOX | WS_TABSTOP, 0, id + kControlPart);
        },
        .show = [](PanelWindow&, Row& row, const PanelRow&, const PanelRow& now) {
            SendMessageW(row.control, BM_SETCHECK, now.value == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
            return false;
        },
        .heard = [](PanelWindow& w, const Row& row, WORD code) {
            if (code != BN_CLICKED) return;
            const bool on = SendMessageW(row.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            const std::string name = row.name;
            w.model_.change(name, on ? "1" : "0");
        },
        .labelled = false,
    };
    static const RowKindWays kLevel{
        .make = [](PanelWindow& w, Row& row, const PanelRow&, int id) {
            label(w, row);
            row.control = w.child(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0,
                                  id + kControlPart);
            row.field = w.child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, id + kFieldPart);
        },
        .show = [](PanelWindow&, Row& row, const PanelRow& before, const PanelRow& now) {
            bool moved = false;
            if (before.lowest != now.lowest || before.highest != now.highest || before.marks != now.marks) {
                SendMessageW(row.control, TBM_SETRANGEMIN, FALSE, now.lowest);
                SendMessageW(row.control, TBM_SETRANGEMAX, TRUE, now.highest);
                // The marks alone where there are any (the ends always show):
                // a tick at 100 % among ticks every tenth would not stand out.
                SendMessageW(row.control, TBM_CLEARTICS, FALSE, 0);
                if (now.marks.empty())
                    SendMessageW(row.control, TBM_SETTICFREQ, std::max(1, (now.highest - now.lowest + 1) / 10), 0);
                for (const int mark : now.marks) SendMessageW(row.control, TBM_SETTIC, 0, mark);
                SendMessageW(row.control, TBM_SETPAGESIZE, 0, std::max(1, (now.highest - now.lowest + 1) / 10));
                InvalidateRect(row.control, nullptr, TRUE);
                moved = true;  // the number's width
            }
            // Not under a thumb being dragged: it would jump back.
            if (GetCapture() != row.control) {
                SendMessageW(row.control, TBM_SETPOS, TRUE, std::atoi(now.value.c_str()));
                setText(row.field, levelText(std::atoi(now.value.c_str()), now.unit));
            }
            return moved;
        },
        // A trackbar: its number follows the thumb; the level changes when
        // the thumb is let go, or at once on a key or a click beside it.
        .scrolled = [](PanelWindow& w, const Row& row, WORD code) {
            const int level = static_cast<int>(SendMessageW(row.control, TBM_GETPOS, 0, 0));
            setText(row.field, levelText(level, row.shown.unit));
            if (code != TB_THUMBTRACK && std::to_string(level) != row.shown.value) {
                const std::string name = row.name;
                w.model_.change(name, std::to_string(level));
            }
        },
    };
    static const RowKindWays kChoice{
        .make = [](PanelWindow& w, Row& row, const PanelRow&, int id) {
            label(w, row);
            row.control = w.child(WC_LISTBOXW, L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                                  WS_EX_CLIENTEDGE, id + kControlPart);
        },
        .show = [](PanelWindow&, Row& row, const PanelRow& before, const PanelRow& now) {
            if (before.items != now.items) fill(row.control, LB_RESETCONTENT, LB_ADDSTRING, now.items);
            // The model's highlight (LB_SETCURSEL tells no one).
            if (before.items != now.items || before.selected != now.selected)
                SendMessageW(row.control, LB_SETCURSEL, static_cast<WPARAM>(indexOf(now.items, now.selected)), 0);
            return false;
        },
        // A click highlights (what the buttons take); a double click or Enter chooses.
        .heard = [](PanelWindow& w, const Row& row, WORD code) {
            if (code != LBN_DBLCLK && code != LBN_SELCHANGE) return;
            const std::string item = selectedItem(row.control, row.shown.items);
            const std::string name = row.name;
            if (item.empty()) return;
            if (code == LBN_DBLCLK) w.model_.change(name, item);
            else w.model_.select(name, item);
        },
        .entered = [](PanelWindow& w, const Row& row, HWND focus) {
            if (focus != row.control) return false;
            const std::string item = selectedItem(row.control, row.shown.items);
            const std::string name = row.name;
            if (!item.empty()) w.model_.change(name, item);
            return true;
        },
        .taken = [](const Row& row) { return Taken{selectedItem(row.control, row.shown.items), {}}; },
    };
    static const RowKindWays kPick{
        .make = [](PanelWindow& w, Row& row, const PanelRow&, int id) {
            label(w, row);
            row.control =
                w.child(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, id + kControlPart);
        },
        .show = [](PanelWindow&, Row& row, const PanelRow& before, const PanelRow& now) {
            // Not while its list is open under the user's eyes.
            if (SendMessageW(row.control, CB_GETDROPPEDSTATE, 0, 0)) {
                row.shown.items = before.items;
                row.shown.value = before.value;
                return false;
            }
            if (before.items != now.items) fill(row.control, CB_RESETCONTENT, CB_ADDSTRING, now.items);
            SendMessageW(row.control, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(now.value.c_str())), 0);
            return false;
        },
        // Chosen by a click or Enter in its open list, or at once by a key on
        // the closed box; going through the open list chooses nothing yet.
        // Once the list has closed, the box shows the model's choice again:
        // the one made, or, after Esc, the one before.
        .heard = [](PanelWindow& w, const Row& row, WORD code) {
            if (code == CBN_CLOSEUP) {
                PostMessageW(w.hwnd_, kRedrawLater, 0, 0);
                return;
            }
            const LRESULT index = SendMessageW(row.control, CB_GETCURSEL, 0, 0);
            const bool dropped = SendMessageW(row.control, CB_GETDROPPEDSTATE, 0, 0);
            const bool chosen = code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped);
            const std::string name = row.name;
            if (chosen && index >= 0 && std::to_string(index) != row.shown.value)
                w.model_.change(name, std::to_string(index));
        },
    };
    static const RowKindWays kNames{
        .make = [](PanelWindow& w, Row& row, const PanelRow& described, int id) {
            label(w, row);
            // The field to type a name in comes first, with the button that
            // adds it; the list under it, with the rest.
            row.field = w.child(WC_COMBOBOXW, L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
                                id + kFieldPart);
            if (!described.actions.empty()) w.addButton(row, id);
            row.control = w.child(WC_LISTBOXW, L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                                  WS_EX_CLIENTEDGE, id + kControlPart);
        },
        .show = [](PanelWindow& w, Row& row, const PanelRow& before, const PanelRow& now) {
            // The combo box's own field takes the mouse over most of it.
            w.setTip(comboField(row.field), now.tooltip);
            if (now.placeholder != before.placeholder) {  // on its own field: not every combo box draws one
                const std::wstring placeholder = wide(now.placeholder);
                SendMessageW(comboField(row.field), EM_SETCUEBANNER, FALSE,
                             reinterpret_cast<LPARAM>(placeholder.c_str()));
            }
            if (before.items != now.items) {
                const std::string selected = selectedItem(row.control, before.items);
                fill(row.control, LB_RESETCONTENT, LB_ADDSTRING, now.items);
                if (const int index = indexOf(now.items, selected); index >= 0)
                    SendMessageW(row.control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
                // The name typed is in the list now: the field is free for the next.
                const std::string typed = utf8(windowText(row.field));
                if (indexOf(now.items, typed) >= 0 && indexOf(before.items, typed) < 0)
                    SetWindowTextW(row.field, L"");
            }
            // Not while its list is open under the user's eyes; what is typed stays.
            if (before.suggestions != now.suggestions && !SendMessageW(row.field, CB_GETDROPPEDSTATE, 0, 0)) {
                const std::wstring typed = windowText(row.field);
                fill(row.field, CB_RESETCONTENT, CB_ADDSTRING, now.suggestions);
                SetWindowTextW(row.field, typed.c_str());
            } else if (before.suggestions != now.suggestions) {
                row.shown.suggestions = before.suggestions;  // for the next redraw
            }
            return false;
        },
        .taken = [](const Row& row) {
            return Taken{selectedItem(row.control, row.shown.items), utf8(windowText(row.field))};
        },
    };
    static const RowKindWays kKeyCombination{
        .make = [](PanelWindow& w, Row& row, const PanelRow&, int id) {
            label(w, row);
            // Not read-only, which would draw it grey as if disabled: it
            // takes no text all the same (keyFieldProc).
            row.control =
                w.child(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, id + kControlPart);
            // A combination reads left to right in every language: in a
            // mirrored window, read from the right, Ctrl+Shift+F12 would show
            // as 12F+Shift+Ctrl.
            const LONG_PTR ex = GetWindowLongPtrW(row.control, GWL_EXSTYLE);
            if (ex & WS_EX_LAYOUTRTL)
                SetWindowLongPtrW(row.control, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL | WS_EX_RTLREADING));
            SetWindowSubclass(row.control, keyFieldProc, 1, reinterpret_cast<DWORD_PTR>(&w));
        },
        .show = [](PanelWindow&, Row& row, const PanelRow& before, const PanelRow& now) {
            if (now.placeholder != before.placeholder) {
                const std::wstring placeholder = wide(now.placeholder);
                SendMessageW(row.control, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder.c_str()));
            }
            // While it waits, empty; once it took a combination, that one.
            if (GetFocus() != row.control || before.value != now.value) setText(row.control, now.value);
            return false;
        },
        .ownKeys = true,
    };
    switch (kind) {
    case RowKind::Switch: return kSwitch;
    case RowKind::Level: return kLevel;
    case RowKind::Choice: return kChoice;
    case RowKind::Pick: return kPick;
    case RowKind::Names: return kNames;
    case RowKind::KeyCombination: return kKeyCombination;
    }
    return kSwitch;
}

}  // namespace rondu::ui::win32
