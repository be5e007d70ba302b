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
    std::string tip(c.trayTip);
    if (state.on()) return tip;
    std::string_view reason;
    switch (state.why) {
    case Quiet::None: return tip;
    case Quiet::Muted: reason = c.tipMuted; break;
    case Quiet::FullScreen: reason = c.tipQuietFullscreen; break;
    case Quiet::Call: reason = c.tipQuietCalls; break;
    case Quiet::Program: reason = c.tipQuietIn; break;
    }
    // The program's name, cut short where the whole would not fit.
    const std::string fixed = tip + filled(c.tipReason, filled(reason, ""));
    std::string name(state.why == Quiet::Program ? state.program : std::string());
    if (fixed.size() + name.size() > kTrayTipBytes) {
        const std::size_t room = kTrayTipBytes > fixed.size() + kCut.size() ? kTrayTipBytes - fixed.size() - kCut.size() : 0;
        name = std::string(wholeCharacters(name, room)).append(kCut);
    }
    return tip.append(filled(c.tipReason, filled(reason, name)));
}

}  // namespace rondu::app
