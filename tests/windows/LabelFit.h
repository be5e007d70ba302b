// Whether every label of a window shows its whole text: measured with the
// label's own font as the static control draws it, against the label and
// against the window's client area.
#pragma once
#include <windows.h>

// Lists each label's measure on the output, each cut-off text on stderr.
bool labelsFit(HWND window);
