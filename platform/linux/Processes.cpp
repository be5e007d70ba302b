#include "platform/linux/Processes.h"

#include <climits>
#include <filesystem>
#include <fstream>

namespace rondu::platform::linux_ {

namespace {
// The longest program name taken: a file name's limit.
constexpr std::size_t kLongestName = NAME_MAX;
// What an executable replaced since its start (an upgrade) reads as.
constexpr std::string_view kDeleted = " (deleted)";

std::string executableName(const std::string& folder, std::error_code& error) {
    std::string path = std::filesystem::read_symlink(folder + "/exe", error).string();
    if (error) return {};
    if (std::string_view(path).ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return std::filesystem::path(path).filename().string();
}
}  // namespace

std::string nameOfProcess(unsigned long pid) {
    const std::string folder = "/proc/" + std::to_string(pid);
    std::error_code error;
    std::string name = executableName(folder, error);
    if (!error) return name;
    std::ifstream comm(folder + "/comm");
    std::getline(comm, name);
    return name;
}

bool usableProgramName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '|') return false;
    return true;
}

}  // namespace rondu::platform::linux_
