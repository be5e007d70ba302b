#include "audio/MediaCommandParse.h"

#include <charconv>
#include <optional>
#include <vector>

#include "base/AsciiCase.h"

namespace rondu::audio {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on blanks; a word that starts with a double quote runs to the next
// one, so paths with spaces stay one word.
std::optional<std::vector<std::string>> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) return words;
        if (text[i] == '"') {
            std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < text.size() && !isBlank(text[i])) ++i;
            words.emplace_back(text.substr(start, i - start));
        }
    }
}

MediaCommand failed(std::uint32_t error) {
    MediaCommand command;
    command.error = error;
    return command;
}

MediaCommand parseOpen(const std::vector<std::string>& words) {
    if (words.size() < 2 || words[1].empty()) return failed(mci::kMissingDeviceName);
    MediaCommand command;
    command.verb = MediaVerb::Open;
    command.path = words[1];
    bool haveAlias = false;
    for (std::size_t i = 2; i < words.size(); i += 2) {
        const std::string& keyword = words[i];
        bool isType = sameNameIgnoringCase(keyword, "type");
        if (!isType && !sameNameIgnoringCase(keyword, "alias")) return failed(mci::kUnrecognizedKeyword);
        if (i + 1 == words.size() || words[i + 1].empty()) return failed(mci::kMissingStringArgument);
        if (isType) {
            if (!sameNameIgnoringCase(words[i + 1], "waveaudio")) return failed(mci::kInvalidDeviceName);
        } else {
            command.alias = words[i + 1];
            haveAlias = true;
        }
    }
    if (!haveAlias) return failed(mci::kMissingParameter);
    return command;
}

MediaCommand parseOnAlias(MediaVerb verb, const std::vector<std::string>& words) {
    if (words.size() < 2 || words[1].empty()) return failed(mci::kMissingDeviceName);
    if (words.size() > 2) return failed(mci::kUnrecognizedKeyword);
    MediaCommand command;
    command.verb = verb;
    command.alias = words[1];
    return command;
}

// setaudio <name> pan to <n>: a whole number, a minus sign allowed, no plus.
MediaCommand parseSetAudio(const std::vector<std::string>& words) {
    if (words.size() < 2 || words[1].empty()) return failed(mci::kMissingDeviceName);
    if (words.size() > 2 && !sameNameIgnoringCase(words[2], "pan")) return failed(mci::kUnrecognizedKeyword);
    if (words.size() > 3 && !sameNameIgnoringCase(words[3], "to")) return failed(mci::kUnrecognizedKeyword);
    if (words.size() < 5) return failed(mci::kMissingParameter);
    if (words.size() > 5) return failed(mci::kUnrecognizedKeyword);
    const std::string& value = words[4];
    int pan = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), pan);
    if (fault == std::errc::result_out_of_range) return failed(mci::kOutOfRange);
    if (fault != std::errc() || end != value.data() + value.size()) return failed(mci::kBadInteger);
    if (pan < -kPanLimit || pan > kPanLimit) return failed(mci::kOutOfRange);
    MediaCommand command;
    command.verb = MediaVerb::SetAudio;
    command.alias = words[1];
    command.pan = pan;
    return command;
}

}  // namespace

MediaCommand parseMediaCommand(std::string_view text) {
    auto words = splitWords(text);
    if (!words) return failed(mci::kNoClosingQuote);
    if (words->empty()) return failed(mci::kMissingCommandString);
    const std::string& verb = words->front();
    if (sameNameIgnoringCase(verb, "open")) return parseOpen(*words);
    if (sameNameIgnoringCase(verb, "play")) return parseOnAlias(MediaVerb::Play, *words);
    if (sameNameIgnoringCase(verb, "close")) return parseOnAlias(MediaVerb::Close, *words);
    if (sameNameIgnoringCase(verb, "setaudio")) return parseSetAudio(*words);
    return failed(mci::kUnrecognizedCommand);
}

}  // namespace rondu::audio
