// The window's font at its DPI, and the dialog units measured in it.
#include "ui/win32/PanelWindow.h"

#include <algorithm>

#include "ui/win32/FormControls.h"
#include "ui/win32/PanelControls.h"
#include "ui/win32/PanelDpi.h"

namespace rondu::ui::win32 {

using namespace panel;

void PanelWindow::setFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const DpiCalls& calls = dpiCalls();
    const UINT size = sizeof metrics;
    if (!calls.parametersForDpi || !calls.parametersForDpi(SPI_GETNONCLIENTMETRICS, size, &metrics, 0, dpi_)) {
        // Older systems: the metrics are the system DPI's.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi_), screenDpi());
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (!font) return;
    // Dialog units of the font: its average character width and its height.
    const SIZE alphabet = textExtent(hwnd_, font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    unitX_ = std::max(1, static_cast<int>((alphabet.cx / 26 + 1) / 2));
    unitY_ = std::max(1, static_cast<int>(alphabet.cy));

    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_) DeleteObject(font_);
    font_ = font;
}

int PanelWindow::textWidth(const std::string& text) const { return textExtent(hwnd_, font_, wide(text)).cx; }

}  // namespace rondu::ui::win32
