#include "ui/qt/Fonts.h"

#include <QStringList>
#include <cmath>
#include <map>

namespace rondu::ui::qt {
namespace {

// The named family first, for a machine that has it; then look-alikes that
// Debian ships (DejaVu is installed with every desktop, WenQuanYi for CJK).
QStringList familiesFor(const std::string& name) {
    static const std::map<std::string, QStringList> lookAlikes = {
        // Narrow humanist sans: the condensed cut keeps the hotkey line inside the window.
        {"tahoma", {"DejaVu Sans Condensed", "Liberation Sans", "DejaVu Sans"}},
        {"ms sans serif", {"DejaVu Sans Condensed", "Liberation Sans", "DejaVu Sans"}},
        {"verdana", {"DejaVu Sans"}},
        {"eurostile", {"DejaVu Sans"}},
        {"ms pgothic", {"WenQuanYi Micro Hei", "DejaVu Sans"}},
    };
    QStringList families{QString::fromStdString(name)};
    const auto it = lookAlikes.find(QString::fromStdString(name).toLower().toStdString());
    if (it != lookAlikes.end()) families += it->second;
    families += "WenQuanYi Micro Hei";  // any CJK text the others lack
    return families;
}

}  // namespace

QFont toQFont(const Font& font) {
    QFont result;
    result.setFamilies(familiesFor(font.name));
    result.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

}  // namespace rondu::ui::qt
