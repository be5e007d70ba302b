#include "packs/Json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "packs/Limits.h"
#include "packs/PackMap.h"

namespace rondu::packs {
namespace {

// Drops the commas that stand right before a closing bracket (whitespace and
// comments between them allowed), outside strings and comments, and checks
// the nesting depth on the way.
std::string withoutTrailingCommas(std::string_view text, const std::string& fileName) {
    std::string out;
    out.reserve(text.size());
    std::size_t depth = 0;
    std::size_t i = 0;
    auto skipComment = [&](std::size_t at) -> std::size_t {  // end of a comment starting at `at`, or `at`
        if (at + 1 >= text.size() || text[at] != '/') return at;
        if (text[at + 1] == '/') {
            const auto end = text.find('\n', at);
            return end == std::string_view::npos ? text.size() : end;
        }
        if (text[at + 1] == '*') {
            const auto end = text.find("*/", at + 2);
            return end == std::string_view::npos ? text.size() : end + 2;
        }
        return at;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const auto start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text.size());
            out.append(text.substr(start, i - start));
            continue;
        }
        if (const auto end = skipComment(i); end != i) {
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) throw PackError(fileName + ": JSON nested too deep");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ',') {
            std::size_t j = i + 1;
            for (;;) {
                while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
                const auto end = skipComment(j);
                if (end == j) break;
                j = end;
            }
            if (j < text.size() && (text[j] == ']' || text[j] == '}')) {
                out += ' ';  // keeps byte offsets for the error message
                ++i;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

nlohmann::json parseLenientJson(std::string_view text, const std::string& fileName) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    const auto cleaned = withoutTrailingCommas(text, fileName);
    try {
        return nlohmann::json::parse(cleaned, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < e.byte && i < cleaned.size(); ++i) line += cleaned[i] == '\n';
        throw PackError(fileName + ": broken JSON at line " + std::to_string(line));
    } catch (const nlohmann::json::exception&) {  // a number out of range, say
        throw PackError(fileName + ": JSON this program cannot hold (a number out of range?)");
    }
}

std::optional<double> numberOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace rondu::packs
