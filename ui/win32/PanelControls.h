#pragma once
// What the settings window's files share about its controls: their text,
// their lists and the keys held, over the plain Win32 calls.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "ui/AccessKeys.h"

namespace rondu::ui::win32::panel {

using platform::win32::utf8;
using platform::win32::wide;

inline std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline void setText(HWND hwnd, const std::string& text) {
    const std::wstring now = wide(text);
    if (windowText(hwnd) != now) SetWindowTextW(hwnd, now.c_str());
}

inline void fill(HWND list, UINT reset, UINT add, const std::vector<std::string>& items) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, reset, 0, 0);
    for (const std::string& item : items)
        SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

inline int indexOf(const std::vector<std::string>& items, const std::string& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The item a list box has selected, "" for none.
inline std::string selectedItem(HWND list, const std::vector<std::string>& items) {
    if (!list) return {};
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                         : std::string();
}

inline bool down(int key) { return GetKeyState(key) < 0; }

// A level's number as shown beside its trackbar: "100 %".
inline std::string levelText(int level, const std::string& unit) {
    return unit.empty() ? std::to_string(level) : std::to_string(level) + " " + unit;
}

// The upper-case letter or digit of a key's character, as access keys are; 0 for another.
inline char upperKey(WPARAM character) { return character < 0x80 ? accessKeyOf(static_cast<char>(character)) : 0; }

// The field of an editable combo box.
inline HWND comboField(HWND combo) { return FindWindowExW(combo, nullptr, WC_EDITW, nullptr); }

}  // namespace rondu::ui::win32::panel
