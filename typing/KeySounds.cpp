#include "typing/KeySounds.h"

#include "platform/System.h"
#include "typing/KeyColumns.h"

namespace rondu::typing {

KeySounds::KeySounds(platform::System& system)
    : system_(system), player_(system), random_(std::random_device{}()) {}

void KeySounds::choose(std::string_view scheme) {
    scheme_ = std::string(scheme);
    sounds_ = SchemeSounds::read(system_, scheme);
    lastTake_.clear();
    if (sounds_.extended())
        for (const std::string& file : sounds_.files())
            if (!player_.load(scheme_, file)) sounds_.drop(file);
    ownKeys_ = sounds_.keysOfTheirOwn();
}

std::string KeySounds::pick(int virtualKey, KeyClass cls, KeyAction action) {
    // A plain scheme: the class file, as it always was, and nothing on
    // release; a mouse button only what the scheme has for it.
    if (!sounds_.extended() && cls != KeyClass::Mouse)
        return action == KeyAction::Press ? std::string(classFile(cls)) : std::string();
    const Takes* takes = sounds_.find(virtualKey, cls, action);
    if (!takes) return {};
    const std::size_t count = takes->files.size();
    std::size_t take = 0;
    if (count > 1) {
        // One of the others, each as likely: skip over the last one.
        const auto last = lastTake_.find(takes);
        if (last == lastTake_.end()) {
            take = std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
        } else {
            take = std::uniform_int_distribution<std::size_t>(0, count - 2)(random_);
            if (take >= last->second) ++take;
        }
        lastTake_[takes] = take;
    }
    return takes->files[take];
}

// With stereo on every sound is placed, a centred key too: then all of them
// reach the output with two channels, where a switch between one and two
// would cost a stream (on Windows it cuts the sounds still playing).
void KeySounds::play(std::int16_t soundYes, std::string_view file, int virtualKey) {
    const std::optional<int> pan = stereo_ ? std::optional<int>(keyPan(virtualKey)) : std::nullopt;
    if (sounds_.extended()) player_.playVoice(soundYes, scheme_, file, pan);
    else player_.play(soundYes, scheme_, file, pan);
}

}  // namespace rondu::typing
