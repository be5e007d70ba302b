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

}  // namespace rondu::ui
