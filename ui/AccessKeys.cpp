#include "ui/AccessKeys.h"

#include "base/AsciiCase.h"

namespace rondu::ui {

namespace {
bool usable(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

char accessKeyOf(char c) {
    const char upper = asciiUpper(c);
    return usable(upper) ? upper : 0;
}

std::vector<char> chooseAccessKeys(const std::vector<std::string>& hints, std::string_view taken) {
    std::string used;
    for (const char c : taken) used += asciiUpper(c);
    std::vector<char> keys;
    for (const std::string& hint : hints) {
        char key = 0;
        for (const char c : hint) {
            const char candidate = accessKeyOf(c);
            if (candidate && used.find(candidate) == std::string::npos) {
                key = candidate;
                break;
            }
        }
        if (key) used += key;
        keys.push_back(key);
    }
    return keys;
}

std::string withAccessKey(std::string_view caption, char key) {
    std::string drawn;
    bool marked = key == 0;
    for (const char c : caption) {
        if (!marked && asciiUpper(c) == key) {
            drawn += '&';
            marked = true;
        }
        drawn += c;
        if (c == '&') drawn += '&';
    }
    if (!marked) drawn.append("(&").append(1, key).append(")");
    return drawn;
}

}  // namespace rondu::ui
