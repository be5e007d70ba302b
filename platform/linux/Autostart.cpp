#include "platform/linux/Autostart.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace rondu::platform::linux_ {
namespace {

namespace fs = std::filesystem;

// An argument of the Exec key: quoted, with the characters that are special
// inside quotes escaped, then the string escapes every value takes.
std::string execArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string escapedValue(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string autostartFile(const std::string& configHome) { return configHome + "/autostart/rondu.desktop"; }

std::string configHomeOfThisProcess() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::string(home) + "/.config" : "";
}

std::string autostartEntry(const std::string& program, const std::string& launcher,
                           const std::string& workingFolder) {
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Rondu\n"
        "Comment=Plays a short sound whenever you type\n"
        "Icon=rondu\n"
        "Terminal=false\n";
    if (!launcher.empty()) {
        entry += "Exec=" + escapedValue(execArgument(launcher)) + "\n";
    } else {
        entry += "Exec=" + escapedValue(execArgument(program)) + "\n";
        entry += "Path=" + escapedValue(workingFolder) + "\n";
    }
    return entry;
}

bool autostartEnabled(const std::string& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (trimmed(line.substr(0, equals)) == "Hidden" && trimmed(line.substr(equals + 1)) == "true") return false;
    }
    return true;
}

bool writeAutostart(const std::string& file, const std::string& text) {
    std::error_code error;
    fs::create_directories(fs::path(file).parent_path(), error);
    if (error) return false;
    // Written beside and renamed into place: never half an entry.
    const std::string partial = file + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            fs::remove(partial, error);
            return false;
        }
    }
    fs::rename(partial, file, error);
    if (!error) return true;
    std::error_code ignored;
    fs::remove(partial, ignored);
    return false;
}

bool removeAutostart(const std::string& file) {
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

}  // namespace rondu::platform::linux_
