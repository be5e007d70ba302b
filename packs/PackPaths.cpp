#include "packs/PackPaths.h"

#include <cstddef>
#include <vector>

namespace rondu::packs {

std::optional<std::string> safeRelative(std::string_view name) {
    std::string path(name);
    for (char& c : path) {
        // ':' makes drive letters ("C:x") and, on Windows, alternate streams.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':') return std::nullopt;
        if (c == '\\') c = '/';
    }
    if (path.empty() || path[0] == '/') return std::nullopt;
    std::string out;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + begin, end - begin);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        begin = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::string safeFolderName(std::string_view name) {
    constexpr std::string_view kReserved = "/\\:*?\"<>|.";
    constexpr std::size_t kMaxBytes = 64;
    std::string out;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || kReserved.find(c) != std::string_view::npos)
            out += '_';
        else
            out += c;
    }
    const auto first = out.find_first_not_of(" _");
    if (first == std::string::npos) return "";
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    if (out.size() > kMaxBytes) {
        out.resize(kMaxBytes);
        // Do not end inside a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out.erase(out.find_last_not_of(' ') + 1);
    }
    return out;
}

std::filesystem::path utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Text(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace rondu::packs
