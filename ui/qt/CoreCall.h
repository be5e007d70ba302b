#pragma once
// Every call from a Qt handler into the program goes through here: a
// handler that ended the program while pumping events unwinds with
// ProgramEnded, which must not cross Qt's event dispatch.
#include <utility>

#include "ui/Toolkit.h"

namespace rondu::ui::qt {

template <typename Call>
void callCore(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const ProgramEnded&) {
    }
}

}  // namespace rondu::ui::qt
