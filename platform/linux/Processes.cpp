#include "platform/linux/Processes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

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

std::vector<std::string> runningProgramsOfThisUser(const std::string& proc) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(proc, error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat info {};
        if (stat(entry.path().c_str(), &info) != 0 || info.st_uid != getuid()) continue;
        std::error_code unreadable;
        std::string name = executableName(entry.path().string(), unreadable);
        if (!unreadable && usableProgramName(name)) names.insert(std::move(name));
    }
    return {names.begin(), names.end()};
}

}  // namespace rondu::platform::linux_
