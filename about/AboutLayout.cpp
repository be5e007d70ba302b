#include "about/AboutLayout.h"

#include <string>
#include <utility>

#include "platform/VirtualKeyNames.h"

#include "about/AuthorInfo.h"

namespace rondu::about {
namespace {

ui::Font tahoma(bool underline = false) { return ui::Font{"Tahoma", 8.25f, false, false, underline}; }

ui::Control singleLabel(std::string name, std::string caption, int left, int top, int width, int height,
                        ui::Font font) {
    ui::Control c;
    c.type = ui::ControlType::Label;
    c.name = std::move(name);
    c.caption = std::move(caption);
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.font = std::move(font);
    c.autoSize = true;
    return c;
}

ui::Control label(AboutLabel index, std::string caption, int left, int top, int width, int height, ui::Font font) {
    ui::Control c = singleLabel("lbl", std::move(caption), left, top, width, height, std::move(font));
    c.index = index;
    return c;
}

ui::Control link(AboutLabel index, std::string caption, int left, int top, int width, int height) {
    ui::Control c = label(index, std::move(caption), left, top, width, height, tahoma(true));
    c.foreColor = kLinkBlue;
    c.pointer = &handPointer();
    return c;
}

std::vector<ui::Control> makeControls(const app::AboutCaptions& c, const typing::Hotkey& hotkey) {
    std::vector<ui::Control> controls;

    ui::Control image;
    image.type = ui::ControlType::Image;
    image.name = "Image1";
    image.left = 120, image.top = 240, image.width = 240, image.height = 240;
    controls.push_back(image);

    controls.push_back(label(kTitleLabel, "Rondu ", 840, 360, 600, 255, ui::Font{"Eurostile", 12.0f, true}));

    ui::Control tagline = singleLabel("Label1", std::string(c.tagline), 1320, 720, 2055, 375,
                                      ui::Font{"MS PGothic", 12.0f, false, true});
    tagline.autoSize = false;
    controls.push_back(tagline);

    controls.push_back(label(kCreditLabel, app::filled(c.credit, kAuthorName), 2880, 1080, 1440, 195, tahoma()));
    controls.push_back(label(kEmailLabel, std::string(c.email), 840, 1440, 480, 195, tahoma()));
    controls.push_back(link(kEmailLink, std::string(kAuthorEmail), 1440, 1440, 1635, 195));
    controls.push_back(label(kHomepageLabel, std::string(c.homepage), 600, 1800, 735, 195, tahoma()));
    controls.push_back(link(kHomepageLink, std::string(kHomepage), 1440, 1800, 1530, 195));
    controls.push_back(label(kHotkeyLabel, hotkeyLine(hotkey, c), 240, 2280, 4110, 195, tahoma()));

    ui::Control ok;
    ok.type = ui::ControlType::Button;
    ok.name = "cmdOK";
    ok.caption = std::string(c.ok);
    ok.left = 1560, ok.top = 2760, ok.width = 1335, ok.height = 375;
    ok.font = ui::Font{"MS Sans Serif", 8.25f};
    ok.tabStop = true;  // the only control that takes the focus
    controls.push_back(ok);
    return controls;
}

}  // namespace

ui::WindowStyle aboutStyle(const app::LanguageInfo& language) {
    ui::WindowStyle s;
    s.caption = std::string(language.about->title);
    s.rightToLeft = language.rightToLeft;
    s.dialogFrame = true;
    s.closeBox = true;
    s.centred = true;
    s.clientWidth = 4590;
    s.clientHeight = 3300;
    s.font = ui::Font{"Verdana", 14.25f};
    return s;
}

std::vector<ui::Control> aboutControls(const app::LanguageInfo& language, const typing::Hotkey& hotkey) {
    return makeControls(*language.about, hotkey);
}

const ui::WindowStyle& aboutStyle() {
    static const ui::WindowStyle style = aboutStyle(app::english());
    return style;
}

const std::vector<ui::Control>& aboutControls() {
    static const std::vector<ui::Control> controls = makeControls(*app::english().about, typing::Hotkey{});
    return controls;
}

std::string hotkeyLine(const typing::Hotkey& hotkey, const app::AboutCaptions& captions) {
    std::string keys;
    const std::pair<bool, const char*> modifiers[] = {{hotkey.ctrl, "Ctrl"}, {hotkey.shift, "Shift"}, {hotkey.alt, "Alt"}};
    for (const auto& [held, name] : modifiers)
        if (held) keys.append(keys.empty() ? "" : " ").append(name);
    keys.append(" + ").append(platform::virtualKeyName(hotkey.key));
    return app::filled(captions.hotkey, keys);
}

const ui::Cursor& handPointer() {
    // '#' black outline, '.' white fill, ' ' transparent.
    static const ui::Cursor hand{32, 32, 7, 3, {
        "                                ",
        "                                ",
        "                                ",
        "      ##                        ",
        "     #..#                       ",
        "     #..#                       ",
        "     #..#                       ",
        "     #..#                       ",
        "     #..###                     ",
        "     #..#..###                  ",
        "     #..#..#..##                ",
        "     #..#..#..#.#               ",
        "  ## #..#..#..#..#              ",
        " #..##........#..#              ",
        " #...#...........#              ",
        "  #..............#              ",
        "   #.............#              ",
        "   #.............#              ",
        "    #...........#               ",
        "    #...........#               ",
        "     #.........#                ",
        "     #.........#                ",
        "      #.......#                 ",
        "      #########                 ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                "    }};
    return hand;
}

}  // namespace rondu::about
