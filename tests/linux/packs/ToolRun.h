#pragma once
// rondu-scheme run in the test's own process, its status and both streams kept.
#include <sstream>
#include <string>
#include <vector>

#include "packs/SchemeTool.h"
#include "packs/linux/LinuxTool.h"

namespace rondu::test {

struct Run {
    int status = 0;
    std::string out, err;
};

inline Run runTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = packs::runSchemeTool(args, packs::linuxToolSystem(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace rondu::test
