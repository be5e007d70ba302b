#include "audio/Voices.h"

#include <algorithm>

namespace rondu::audio {

std::size_t Voice::framesLeft() const {
    std::size_t rest = pcm->frames() - pos;
    return fadeTotal ? std::min(rest, fadeLeft) : rest;
}

void Voice::fadeOut() {
    if (fadeTotal) return;
    fadeTotal = std::max<std::size_t>(1, static_cast<std::size_t>(pcm->rate * kFadeSeconds));
    fadeLeft = fadeTotal;
}

Voice& addVoice(std::vector<Voice>& voices, PcmPtr pcm, VoiceIds& ids, float level) {
    if (voices.size() >= kMaxVoices) voices.erase(voices.begin());
    Voice& voice = voices.emplace_back();
    voice.id = ids.next();
    voice.pcm = std::move(pcm);
    voice.level = level;
    return voice;
}

Voice* findVoice(std::vector<Voice>& voices, std::uint64_t id) {
    auto found = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    return found == voices.end() ? nullptr : &*found;
}

}  // namespace rondu::audio
