// rondu-scheme on Linux: makes Rondu schemes from other programs' sound packs.
#include <iostream>

#include "packs/linux/LinuxTool.h"

int main(int argc, char** argv) {
    return rondu::packs::runSchemeTool(std::vector<std::string>(argv + 1, argv + argc),
                                       rondu::packs::linuxToolSystem(), std::cout, std::cerr);
}
