#pragma once
// A sound output the user can choose: its id stays the same across restarts
// and replugging (the sound server's sink name on Linux, the endpoint id on
// Windows); the description is what the system shows for it.
#include <string>

namespace rondu::base {

struct OutputDevice {
    std::string id;
    std::string description;
};

}  // namespace rondu::base
