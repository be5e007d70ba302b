#include "app/SoundState.h"

#include "app/SysTray.h"

namespace rondu::app {

namespace {

constexpr std::string_view kCut = "…";

// The longest start of text of at most bytes bytes that ends on a whole
// UTF-8 character.
std::string_view wholeCharacters(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

}  // namespace

std::string stateTip(const SoundState& state, const MenuCaptions& c) {
    std::string tip(kTrayTip);
    if (state.on()) return tip;
    std::string_view before, after, program;
    switch (state.why) {
    case Quiet::None: return tip;
    case Quiet::Muted: before = c.tipMuted; break;
    case Quiet::FullScreen: before = c.tipQuietFullscreen; break;
    case Quiet::Call: before = c.tipQuietCalls; break;
    case Quiet::Program:
        before = c.tipQuietInBefore;
        program = state.program;
        after = c.tipQuietInAfter;
        break;
    }
    const std::size_t fixed = tip.size() + c.tipBefore.size() + before.size() + after.size() + c.tipAfter.size();
    std::string name(program);
    if (fixed + program.size() > kTrayTipBytes) {
        const std::size_t room = kTrayTipBytes > fixed + kCut.size() ? kTrayTipBytes - fixed - kCut.size() : 0;
        name = std::string(wholeCharacters(program, room)).append(kCut);
    }
    return tip.append(c.tipBefore).append(before).append(name).append(after).append(c.tipAfter);
}

}  // namespace rondu::app
