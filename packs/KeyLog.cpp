#include "packs/KeyLog.h"

#include <cstdio>
#include <string>

#include "packs/PackMap.h"
#include "platform/VirtualKeyNames.h"
#include "schemes/ImportReasons.h"

namespace rondu::packs {
namespace {

constexpr std::string_view kBlanks = " \t";
// A line quoted in a message is cut here: a log may hold anything.
constexpr std::size_t kQuotedChars = 60;
// More digits than a time of any recording we read could need; a longer
// figure is a mistake, not a time.
constexpr std::size_t kMaxTimeDigits = 12;

std::string figure(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g ms", ms);
    return text;
}

// The line as it may be shown: control bytes as '?', cut short.
std::string quoted(std::string_view line) {
    std::string text;
    for (const char c : line.substr(0, kQuotedChars)) text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (line.size() > kQuotedChars) text += "...";
    return "\"" + text + "\"";
}

[[noreturn]] void refuse(std::size_t line, const std::string& why) {
    throw PackError("line " + std::to_string(line) + ": " + why, schemes::reason::kKeyLog);
}

// Digits, and perhaps a point and more digits: no sign, no exponent.
bool parseTime(std::string_view text, double& ms) {
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || whole.size() + fraction.size() > kMaxTimeDigits) return false;
    if (point != std::string_view::npos && fraction.empty()) return false;
    ms = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') return false;
        ms = ms * 10 + (c - '0');
    }
    double scale = 0.1;
    for (const char c : fraction) {
        if (c < '0' || c > '9') return false;
        ms += (c - '0') * scale;
        scale /= 10;
    }
    return true;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> found;
    while (true) {
        const auto start = line.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) return found;
        line.remove_prefix(start);
        const auto end = line.find_first_of(kBlanks);
        found.push_back(line.substr(0, end));
        if (end == std::string_view::npos) return found;
        line.remove_prefix(end);
    }
}

}  // namespace

std::vector<KeyEvent> readKeyLog(std::string_view text, double recordingMs) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<KeyEvent> events;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto parts = fields(line);
        if (parts.empty() || parts[0].starts_with('#')) continue;
        KeyEvent event;
        event.line = number;
        const bool state = parts.size() == 3 && (parts[2] == "down" || parts[2] == "up");
        if (!state || !parseTime(parts[0], event.ms))
            refuse(number, quoted(line) + " is not TIME KEY down|up (TIME in milliseconds)");
        event.key = platform::virtualKeyCode(parts[1]);
        if (event.key == 0) refuse(number, quoted(std::string(parts[1])) + " is not a key name");
        event.down = parts[2] == "down";
        if (!events.empty() && event.ms < events.back().ms)
            refuse(number, figure(event.ms) + " comes before line " + std::to_string(events.back().line) + "'s " +
                               figure(events.back().ms) + ": the events are not in time order");
        if (event.ms > recordingMs)
            refuse(number, figure(event.ms) + " is past the end of the recording (" + figure(recordingMs) + ")");
        events.push_back(event);
    }
    return events;
}

}  // namespace rondu::packs
