#pragma once
// Windows and their controls as data: the toolkit builds the native window
// from this description. Positions and sizes are in twips (1/1440 inch,
// 15 twips per pixel at 96 dots per inch).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rondu::ui {

using WindowHandle = std::uint32_t;

constexpr int kTwipsPerPixel = 15;

struct Font {
    std::string name;
    float points = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Color&) const = default;
};

// A monochrome mouse pointer: rows of '#' (black), '.' (white) and ' '
// (transparent); the hot spot is the pixel that points.
struct Cursor {
    int width = 32;
    int height = 32;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::string> rows;
};

enum class ControlType { Label, Image, Button };

struct Control {
    ControlType type = ControlType::Label;
    std::string name;
    int index = -1;  // element of a control array, -1 for a single control
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;
    std::optional<Font> font;         // the window's font when absent
    std::optional<Color> foreColor;   // the system's text colour when absent
    bool autoSize = false;            // grows or shrinks to its text
    const Cursor* pointer = nullptr;  // the default arrow when absent
    bool tabStop = false;             // takes the keyboard focus
};

struct WindowStyle {
    std::string caption;
    bool hiddenHost = false;  // never shown: no caption, border, taskbar entry; disabled for input
    bool dialogFrame = false;
    bool closeBox = false;
    bool minMaxButtons = false;
    bool inTaskbar = false;
    bool centred = false;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    Font font;
    bool showsProgramIcon = true;
    // Mirrored, for a language written right to left: the controls' places
    // measured from the right edge, the text read from the right.
    bool rightToLeft = false;
};

}  // namespace rondu::ui
