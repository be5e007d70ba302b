#include "platform/VirtualKeyNames.h"

#include <algorithm>
#include <string>

#include "platform/VirtualKeys.h"

namespace rondu::platform {
namespace {

// Letters, digits and F1-F12 are made from their ranges; the rest are the
// constants of VirtualKeys.h one by one.
const std::vector<NamedKey> kSingles = {
    {VK_BACK, "BACK"},         {VK_TAB, "TAB"},           {VK_CLEAR, "CLEAR"},
    {VK_RETURN, "RETURN"},     {VK_SHIFT, "SHIFT"},       {VK_CONTROL, "CONTROL"},
    {VK_MENU, "MENU"},         {VK_PAUSE, "PAUSE"},       {VK_CAPITAL, "CAPITAL"},
    {VK_ESCAPE, "ESCAPE"},     {VK_SPACE, "SPACE"},       {VK_PRIOR, "PRIOR"},
    {VK_NEXT, "NEXT"},         {VK_END, "END"},           {VK_HOME, "HOME"},
    {VK_LEFT, "LEFT"},         {VK_UP, "UP"},             {VK_RIGHT, "RIGHT"},
    {VK_DOWN, "DOWN"},         {VK_PRINT, "PRINT"},       {VK_SNAPSHOT, "SNAPSHOT"},
    {VK_INSERT, "INSERT"},     {VK_DELETE, "DELETE"},     {VK_LWIN, "LWIN"},
    {VK_RWIN, "RWIN"},         {VK_APPS, "APPS"},         {VK_MULTIPLY, "MULTIPLY"},
    {VK_ADD, "ADD"},           {VK_SUBTRACT, "SUBTRACT"}, {VK_DECIMAL, "DECIMAL"},
    {VK_DIVIDE, "DIVIDE"},     {VK_NUMLOCK, "NUMLOCK"},   {VK_SCROLL, "SCROLL"},
    {VK_OEM_1, "OEM_1"},       {VK_OEM_PLUS, "OEM_PLUS"}, {VK_OEM_COMMA, "OEM_COMMA"},
    {VK_OEM_MINUS, "OEM_MINUS"}, {VK_OEM_PERIOD, "OEM_PERIOD"}, {VK_OEM_2, "OEM_2"},
    {VK_OEM_3, "OEM_3"},       {VK_OEM_4, "OEM_4"},       {VK_OEM_5, "OEM_5"},
    {VK_OEM_6, "OEM_6"},       {VK_OEM_7, "OEM_7"},       {VK_OEM_102, "OEM_102"},
};

std::vector<NamedKey> makeTable() {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
    static const std::vector<std::string> functions = [] {
        std::vector<std::string> names;
        for (int n = 1; n <= 12; ++n) names.push_back("F" + std::to_string(n));
        return names;
    }();
    static const std::vector<std::string> keypad = [] {
        std::vector<std::string> names;
        for (int n = 0; n <= 9; ++n) names.push_back("NUMPAD" + std::to_string(n));
        return names;
    }();
    std::vector<NamedKey> table = kSingles;
    for (int i = 0; i < 26; ++i) table.push_back({VK_A + i, std::string_view(letters).substr(i, 1)});
    for (int i = 0; i < 10; ++i) table.push_back({VK_0 + i, std::string_view(digits).substr(i, 1)});
    for (int n = 1; n <= 12; ++n) table.push_back({functionKey(n), functions[n - 1]});
    for (int n = 0; n <= 9; ++n) table.push_back({VK_NUMPAD0 + n, keypad[n]});
    std::sort(table.begin(), table.end(), [](const NamedKey& a, const NamedKey& b) { return a.code < b.code; });
    return table;
}

bool sameName(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> table = makeTable();
    return table;
}

int virtualKeyCode(std::string_view name) {
    for (const NamedKey& key : namedKeys())
        if (sameName(key.name, name)) return key.code;
    return 0;
}

}  // namespace rondu::platform
