// The settings window's layout: every control placed in dialog units of the
// font (after the Windows layout guides: 7 around the edge, 4 between
// controls, buttons 50 wide and 14 high, a check box 10 high), on its page
// of the tab control, and the window sized to hold the tallest page.
#include "ui/win32/PanelWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "base/win32/WideText.h"
#include "ui/AccessKeys.h"
#include "ui/win32/PanelDpi.h"

namespace rondu::ui::win32 {

namespace {

// The text a caption with its access key shows: the key's '&' drawn as a line.
std::string shownText(const std::string& caption, char key) {
    const std::string marked = withAccessKey(caption, key);
    std::string shown;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == '&' && i + 1 < marked.size()) ++i;
        shown += marked[i];
    }
    return shown;
}

// A page is at least this tall, in dialog units: room for a list of schemes.
constexpr int kLeastPageHeight = 150;

}  // namespace

void PanelWindow::layout() {
    if (!hwnd_) return;
    const DpiScope aware(hwnd_);
    auto x = [&](int units) { return MulDiv(units, unitX_, 4); };
    auto y = [&](int units) { return MulDiv(units, unitY_, 8); };
    const int margin = x(7), gapX = x(4), gapY = y(4), rowGap = y(6);
    const int buttonHeight = y(14), fieldHeight = y(14), boxHeight = y(10), levelHeight = y(18);

    int labelWidth = 0, buttonWidth = x(50), switchWidth = 0, numberWidth = 0;
    for (const Row& row : rows_) {
        const int caption = textWidth(shownText(row.shown.caption, row.shown.accessKey));
        if (row.label) labelWidth = std::max(labelWidth, caption);
        else switchWidth = std::max(switchWidth, caption + x(16));
        for (const PanelAction& action : row.shown.actions)
            buttonWidth = std::max(buttonWidth, textWidth(shownText(action.caption, action.accessKey)) + x(12));
        if (row.kind == RowKind::Level)
            numberWidth = std::max(numberWidth, textWidth(std::to_string(row.shown.highest) + " " + row.shown.unit) + x(2));
    }
    buttonWidth = std::max(buttonWidth, textWidth(drawn_.cancelCaption) + x(12));
    // One column of labels and one of controls, the same on every page, the
    // check boxes in the controls' column.
    const int controlsLeft = labelWidth ? labelWidth + x(8) : 0;
    const int controlsWidth = std::max(x(130) + gapX + buttonWidth, switchWidth);
    const int contentWidth = controlsLeft + controlsWidth;
    const int besideButtons = controlsWidth - gapX - buttonWidth;

    auto place = [](HWND hwnd, int left, int top, int w, int h) {
        SetWindowPos(hwnd, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    };
    auto heightOf = [](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return static_cast<int>(r.bottom - r.top);
    };
    // A combo box's own height follows its font; the height given is that of its open list.
    for (const Row& row : rows_) {
        if (row.kind == RowKind::Names) place(row.field, 0, 0, besideButtons, y(100));
        if (row.kind == RowKind::Pick) place(row.control, 0, 0, controlsWidth, y(100));
    }

    // Places one row at (left, top) of its page, its list taller by extra;
    // gives its height. Measures only, when not placing.
    auto placeRow = [&](const Row& row, int left, int top, int extra, bool placing) {
        const int controls = left + controlsLeft, buttonsLeft = controls + besideButtons + gapX;
        auto label = [&](int controlHeight) {
            if (placing)
                place(row.label, left, top + std::max(0, (std::min(controlHeight, fieldHeight) - unitY_) / 2),
                      labelWidth, unitY_);
        };
        auto buttons = [&](int from) {  // stacked from the row's top; their height
            int at = from;
            for (HWND button : row.buttons) {
                if (placing) place(button, buttonsLeft, at, buttonWidth, buttonHeight);
                at += buttonHeight + gapY;
            }
            return row.buttons.empty() ? 0 : at - gapY - top;
        };
        switch (row.kind) {
        case RowKind::Switch:
            if (placing) place(row.control, controls, top, controlsWidth, boxHeight);
            return boxHeight;
        case RowKind::Level:
            label(levelHeight);
            if (placing) {
                place(row.control, controls, top, controlsWidth - gapX - numberWidth, levelHeight);
                place(row.field, controls + controlsWidth - numberWidth, top + std::max(0, (fieldHeight - unitY_) / 2),
                      numberWidth, unitY_);
            }
            return levelHeight;
        case RowKind::Choice: {
            const int height = std::max(y(60), buttons(top)) + extra;
            label(height);
            if (placing) place(row.control, controls, top, row.buttons.empty() ? controlsWidth : besideButtons, height);
            return height;
        }
        case RowKind::Names: {
            const int comboHeight = heightOf(row.field);
            const int listTop = top + std::max(comboHeight, buttonHeight) + gapY;
            const int listBottom = std::max(listTop + y(40), top + buttons(top)) + extra;
            label(comboHeight);
            if (placing) {
                place(row.field, controls, top, besideButtons, y(100));
                place(row.control, controls, listTop, besideButtons, listBottom - listTop);
            }
            return listBottom - top;
        }
        case RowKind::Pick: {
            const int height = heightOf(row.control);
            label(height);
            if (placing) place(row.control, controls, top, controlsWidth, y(100));
            return height;
        }
        case RowKind::KeyCombination:
            label(fieldHeight);
            if (placing) place(row.control, controls, top, row.buttons.empty() ? controlsWidth : besideButtons, fieldHeight);
            return std::max(fieldHeight, buttons(top));
        }
        return 0;
    };

    // The rows in the order they were made, which is each page's order.
    std::vector<const Row*> order;
    for (const std::size_t i : order_) order.push_back(&rows_[i]);
    const int pages = std::max<int>(1, static_cast<int>(pages_.size()));
    std::vector<int> natural(static_cast<std::size_t>(pages), 0);
    for (const Row* row : order) {
        int& height = natural[static_cast<std::size_t>(row->page)];
        height += (height ? rowGap : 0) + placeRow(*row, 0, 0, 0, false);
    }
    const int pageHeight = std::max(y(kLeastPageHeight), *std::max_element(natural.begin(), natural.end()));

    // The tab control around the pages: its frame and tabs from the page's size.
    int left = margin, top = margin, tabsBottom = margin + pageHeight, outerWidth = contentWidth;
    if (tabs_) {
        const int pad = x(4);
        RECT frame{0, 0, contentWidth + 2 * pad, pageHeight + 2 * pad};
        SendMessageW(tabs_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
        place(tabs_, margin, margin, frame.right - frame.left, frame.bottom - frame.top);
        left = margin - frame.left + pad;
        top = margin - frame.top + pad;
        tabsBottom = margin + (frame.bottom - frame.top);
        outerWidth = frame.right - frame.left;
    }
    const int width = outerWidth + 2 * margin;
    std::vector<int> at(static_cast<std::size_t>(pages), top);
    std::vector<bool> stretched(static_cast<std::size_t>(pages), false);
    for (const Row* row : order) {
        const std::size_t page = static_cast<std::size_t>(row->page);
        // The page's first list takes what the page has to spare.
        const bool list = row->kind == RowKind::Choice || row->kind == RowKind::Names;
        const int extra = list && !stretched[page] ? pageHeight - natural[page] : 0;
        if (list) stretched[page] = true;
        at[page] += placeRow(*row, left, at[page], extra, true) + rowGap;
    }

    // Under the tabs, two lines for the message, and beside them the
    // progress bar with Cancel: always in their places, so that nothing
    // moves when they change.
    const int footer = tabsBottom + gapY, footerHeight = std::max(2 * unitY_, buttonHeight);
    const int progressWidth = x(60), cancelLeft = width - margin - buttonWidth;
    const int progressLeft = cancelLeft - gapX - progressWidth;
    place(message_, margin, footer, progressLeft - gapX - margin, 2 * unitY_);
    place(progress_, progressLeft, footer + (buttonHeight - y(10)) / 2, progressWidth, y(10));
    place(cancel_, cancelLeft, footer, buttonWidth, buttonHeight);
    const int height = footer + footerHeight + margin;

    RECT frame{0, 0, width, height};
    const DpiCalls& calls = dpiCalls();
    if (!calls.adjustForDpi || !calls.adjustForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi_))
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeTips();
    // A caption set before its control grew was cut to the old size.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace rondu::ui::win32
