#include "ui/Toolkit.h"

namespace rondu::ui {

void Toolkit::doEvents() {
    if (ended_) throw ProgramEnded{};
    pumpEvents();
    if (ended_) throw ProgramEnded{};
}

void Toolkit::end() {
    if (ended_) return;
    ended_ = true;
    quit();
}

std::string Toolkit::dir(std::string_view pattern, int attributes) {
    auto [folder, names] = splitPattern(pattern);
    enumeration_.start(names, static_cast<std::uint32_t>(attributes), listFolder(folder));
    return enumeration_.next();
}

std::string Toolkit::dir() { return enumeration_.next(); }

}  // namespace rondu::ui
